/*
 * Follows profile pictures from a test picture server into player records, and from there into the
 * rows that show them. The tests put records into KPlayer's static lists, start the routines of
 * KSingletoneFacebook or let a row ask by itself, then run frames until the answers are in. A
 * picture's shade goes with its user id, so one pixel tells whose it is, while the server's
 * request counts reveal repeated, skipped or early downloads. The medal test at the end needs no
 * pictures.
 */
#include <gtest/gtest.h>

#include "engine/HttpClient.h"
#include "map/quests/KQuests.h"
#include "platform/ConnectivityProbe.h"
#include "platform/FakeConnectivityProbe.h"
#include "player/KPlayer.h"
#include "social/lives/KFriendBox.h"
#include "social/lives/KFriendHighScore.h"
#include "social/lives/KFBFriend.h"
#include "social/network/KAFacebook.h"
#include "social/network/KSingletoneFacebook.h"
#include "social/network/PlaceholderAvatars.h"
#include "engine/Templates.h"
#include "support/PictureServer.h"
#include "support/PlayerStateFixture.h"

namespace {

class UserPicturesTest : public testsupport::PlayerStateTest {
protected:
    UserPicturesTest() {
        // The singletons and static lists outlive a test, so leftovers are reset here and the
        // lists emptied in the destructor.
        KSingletoneFacebook::Instance().ResetForTests();
        auto probe = std::make_unique<platform::FakeConnectivityProbe>();
        platform::InstallConnectivityProbe(std::move(probe));
        KQuests::Instance()->avatarImages = PlaceholderAvatars::All();
    }
    ~UserPicturesTest() override {
        KPlayer::listFBFriendsUsingApp.clear();
        KPlayer::listInvitableFBUFriends.clear();
        KPlayer::myFBUser = KFBUser();
        platform::InstallConnectivityProbe(nullptr);
    }
    // Lets the routines send their downloads, then waits for the answers.
    void Settle() {
        // Before a routine has sent anything, nothing is in flight and the wait below would end at
        // once. The frames after the wait let the routines store what arrived.
        Frames(3);
        RunUntilReal([&] { return engine::HttpClient::InFlight() == 0; });
        Frames(3);
    }
    KFBUser User(const std::string& id, bool fails = false) {
        if (fails) pictures.Fail(id);
        return KFBUser(id, "User " + id, pictures.FileUrl(id), false, nullptr, std::nullopt, 0);
    }
    static bool IsAvatar(const engine::SpritePtr& sprite) {
        const auto& all = PlaceholderAvatars::All();
        return std::find(all.begin(), all.end(), sprite) != all.end();
    }
    // Needs a sprite with a texture, as neither pointer is checked.
    static uint8_t Red(const engine::SpritePtr& sprite) { return sprite->texture()->GetPixel(1, 1).r; }

    testsupport::PictureServer pictures;
};

TEST_F(UserPicturesTest, GetUserImageFillsTheRecordOrLeavesAnAvatarToTryAgain) {
    KSingletoneFacebook& social = KSingletoneFacebook::Instance();
    KPlayer::myFBUser = User("me");
    social.StartCoroutine(social.GetUserImage());
    Settle();
    ASSERT_TRUE(KPlayer::myFBUser.isImageLoaded);
    EXPECT_EQ(Red(KPlayer::myFBUser.profilePictureSprite), testsupport::PictureServer::Shade("me"));
    EXPECT_EQ(KPlayer::myFBUser.profilePictureSprite->pivot().x, 0);
    EXPECT_EQ(KPlayer::myFBUser.profilePictureSprite->pivot().y, 0);

    KPlayer::listFBFriendsUsingApp["f1"] = User("f1", true);
    social.StartCoroutine(social.GetUserImage(&KPlayer::listFBFriendsUsingApp["f1"]));
    Settle();
    const KFBUser& failed = KPlayer::listFBFriendsUsingApp["f1"];
    EXPECT_FALSE(failed.isImageLoaded);
    EXPECT_TRUE(IsAvatar(failed.profilePictureSprite));
    social.StartLoading1FriendImage(&KPlayer::listFBFriendsUsingApp["f1"]);
    Settle();
    // One request comes from GetUserImage and one from StartLoading1FriendImage: the avatar set
    // after the failure doesn't mark the record as loaded.
    EXPECT_EQ(pictures.Requests("/file/f1"), 2) << "a later call tries again";
}

TEST_F(UserPicturesTest, ARecordReplacedDuringTheDownloadIsFoundAgainById) {
    KSingletoneFacebook& social = KSingletoneFacebook::Instance();
    pictures.Hold();
    KPlayer::listFBFriendsUsingApp["f2"] = User("f2");
    social.StartLoading1FriendImage(&KPlayer::listFBFriendsUsingApp["f2"]);
    Frames(2);
    // A new sign-in builds a new map meanwhile.
    KPlayer::listFBFriendsUsingApp = {};
    // The record whose address was passed in is gone by now, so only the id can lead to the new
    // one. The f3 record shows that the picture doesn't land on a neighbour.
    KPlayer::listFBFriendsUsingApp["f3"] = User("f3");
    KPlayer::listFBFriendsUsingApp["f2"] = User("f2");
    pictures.Release();
    Settle();
    EXPECT_TRUE(KPlayer::listFBFriendsUsingApp["f2"].isImageLoaded);
    EXPECT_FALSE(KPlayer::listFBFriendsUsingApp["f3"].isImageLoaded);
}

TEST_F(UserPicturesTest, InvitableFriendsLoadOneAfterTheOther) {
    KSingletoneFacebook& social = KSingletoneFacebook::Instance();
    KPlayer::listInvitableFBUFriends = {User("i1"), User("i2"), User("i3")};
    // Marked as loaded without any download, so the loader has to skip it: i2 ends with no
    // requests.
    KPlayer::listInvitableFBUFriends[1].isImageLoaded = true;
    pictures.Hold();
    social.StartCoroutine(social.StartLoadingInvitableFriendImages(&KPlayer::listInvitableFBUFriends));
    RunUntilReal([&] { return pictures.TotalRequests() > 0; });
    // Extra frames give a second download the chance to show up before the count is checked.
    Frames(5);
    // The second download waits for the first.
    EXPECT_EQ(pictures.TotalRequests(), 1);
    pictures.Release();
    // Waits for the last record instead of calling Settle, which could stop in the gap between two
    // downloads, when nothing is in flight.
    RunUntilReal([&] { return KPlayer::listInvitableFBUFriends[2].isImageLoaded; });
    EXPECT_EQ(pictures.Requests("/file/i1"), 1);
    EXPECT_EQ(pictures.Requests("/file/i2"), 0);
    EXPECT_EQ(pictures.Requests("/file/i3"), 1);
    EXPECT_TRUE(KPlayer::listInvitableFBUFriends[0].isImageLoaded);
}

TEST_F(UserPicturesTest, RandomAvatarIsNoneWithoutAvatars) {
    EXPECT_TRUE(IsAvatar(KAFacebook::GetRandomAvatarImage()));
    KQuests::Instance()->avatarImages.clear();
    EXPECT_EQ(KAFacebook::GetRandomAvatarImage(), nullptr);
}

TEST_F(UserPicturesTest, AFriendRowShowsItsPictureOnTheNextPoll) {
    KFBFriend::RegisterTemplate();
    KPlayer::listFBFriendsUsingApp["f4"] = User("f4");
    // A known avatar gives the row a definite sprite to show until the download ends.
    KPlayer::listFBFriendsUsingApp["f4"].profilePictureSprite = PlaceholderAvatars::All()[0];
    engine::GameObject* object = engine::Templates::Instantiate(KFBFriend::kTemplate);
    auto* row = object->GetComponent<KFBFriend>();
    row->SetFriend(KPlayer::listFBFriendsUsingApp["f4"]);
    Frames(1);
    EXPECT_EQ(row->friendName->text(), "User f4");
    EXPECT_EQ(row->image->sprite(), PlaceholderAvatars::All()[0]);
    ASSERT_TRUE(RunUntilReal([] { return KPlayer::listFBFriendsUsingApp["f4"].isImageLoaded; }));
    // A loaded record doesn't change the row by itself; these frames let the row's next poll come
    // round and copy the sprite.
    Frames(70);
    EXPECT_TRUE(row->imageLoaded);
    EXPECT_EQ(Red(row->image->sprite()), testsupport::PictureServer::Shade("f4"));
    EXPECT_EQ(pictures.Requests("/file/f4"), 1);
    row->FriendBoxClicked();
    EXPECT_TRUE(row->toggleCheck->isOn());
}

TEST_F(UserPicturesTest, AFriendBoxAsksForItsPictureOnlyOnceInView) {
    KFriendBox::RegisterTemplate();
    KPlayer::listFBFriendsUsingApp["f5"] = User("f5");
    engine::GameObject* list = engine::GameObject::Create("List");
    list->AddComponent<engine::RectTransform>();
    engine::GameObject* object = engine::Templates::Instantiate(KFriendBox::kTemplate, list);
    auto* box = object->GetComponent<KFriendBox>();
    box->friend_ = KPlayer::listFBFriendsUsingApp["f5"];
    object->transform().SetLocalPosition({0, -400, 0});
    // Gives the box ample time to ask while out of view, so that the zero requests below mean
    // something.
    Frames(30);
    Settle();
    EXPECT_FALSE(box->isVisible);
    EXPECT_EQ(pictures.TotalRequests(), 0);
    // The list scrolls the row into view.
    list->transform().SetLocalPosition({0, 250, 0});
    // The box now sits at -400 + 250 = -150 relative to the list's parent, which counts as in
    // view.
    Frames(2);
    Settle();
    EXPECT_TRUE(box->isVisible);
    Frames(70);
    EXPECT_EQ(pictures.Requests("/file/f5"), 1);
    EXPECT_TRUE(box->isImgForThisBoxLoaded);
    EXPECT_EQ(Red(box->image->sprite()), testsupport::PictureServer::Shade("f5"));
}

TEST_F(UserPicturesTest, AHighScoreRowShowsOneMedalForItsRank) {
    KFriendHighScore::RegisterTemplate();
    auto* row = engine::Templates::Instantiate(KFriendHighScore::kTemplate)->GetComponent<KFriendHighScore>();
    // Ranks count from zero. The first three have a medal each and later ones share the fourth, so
    // index 17 gives medal 3.
    const struct {
        int32_t index;
        size_t medal;
    } cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {17, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        row->index = c.index;
        row->SetRank();
        // Checks every medal, not just the expected one: the row is reused, so going from index 0
        // to 1 must also switch medal 0 off.
        for (size_t m = 0; m < row->medals.size(); ++m) EXPECT_EQ(row->medals[m]->activeSelf(), m == c.medal);
    }
}

}  // namespace
