// Lives, asks and invites between friends and sharing, against the backend stand-in; and two
// players sending each other lives and asks through it.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/Scene.h"
#include "player/KPlayerPrefs.h"
#include "shell/popups/KPopupInfo.h"
#include "shell/startup/KSceneLoading.h"
#include "social/SocialTestFixture.h"
#include "social/lives/KPopupFacebookFriends.h"

namespace {

using engine::Json;
using platform::FakeAnswer;
using socialtest::SocialTest;
using Popups = KSingletonePopupController;

class SocialRequestsTest : public SocialTest {
protected:
    SocialRequestsTest() {
        sdk->initialized = sdk->loggedIn = true;
        KPlayer::SetPlayerFBID("me-1");
        SeedPlayer("me-1", 1);
        KPlayer::listFBAsksFromFriends = {"f-1", "f-3"};
        KPlayer::bannedFriendsSendLives.clear();
        KPlayer::bannedFriendsAskForLives.clear();
        KPlayer::bannedInvitableFriends.clear();
    }
    // The friends popup over the loading popup, as when the player presses send.
    void OpenFriendsPopupAndLoading() {
        manager->ShowPopupNow(Popups::PopupType::PopupInfo, {std::string("friends"), std::string(""), KPopupInfo::InfoType::INFO});
        manager->ShowPopupNow(Popups::PopupType::PopupLoading);
        // Makes sure both popups are really open, so that a later count of 0 shows the call closed
        // them.
        ASSERT_EQ(PopupCount(), 2);
    }
    // The "dataToUpdate" pairs of the social saves the stand-in got.
    std::vector<std::pair<std::string, std::string>> SocialSaves() const {
        std::vector<std::pair<std::string, std::string>> pairs;
        for (const auto& request : backend.Requests()) {
            if (request.endpoint != "SaveFBPlayerData") continue;
            Json body = Json::parse(request.body, nullptr, false);
            // Besides collecting the pairs, the helper checks that each social save names the
            // current player, so call it before changing the player's id.
            EXPECT_EQ(body.value("fbid", ""), KPlayer::GetPlayerFBID());
            for (const Json& pair : body.value("dataToUpdate", Json::array()))
                pairs.emplace_back(pair.value("Key", ""), pair.value("Value", ""));
        }
        return pairs;
    }
};

TEST_F(SocialRequestsTest, SendingLivesBansTheReceiversTellsTheBackendAndSaves) {
    // The receivers are f-1 and f-2 in both rounds. Answering asks takes f-1 off the list {f-1,
    // f-3} and leaves f-3; f-2 had not asked. A plain send leaves the list alone and is the one
    // that raises EvSendLife.
    struct Case {
        bool ask;
        std::vector<std::string> asksLeft;
        size_t sendLifeEvents;
    } cases[] = {{false, {"f-1", "f-3"}, 1}, {true, {"f-3"}, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ask ? "answering asks" : "plain send");
        backend.ClearRequests();
        saves.clear();
        calls.clear();
        KPlayer::listFBAsksFromFriends = {"f-1", "f-3"};
        // f-2 starts with a ban whose end is known. It is still sent a life, as the saved
        // "f-1,f-2" shows, but its ban must not be renewed.
        KPlayer::bannedFriendsSendLives = {{"f-2", "2030-01-01T00:00:00"}};
        // Records pile up over the rounds, so the number before the call is kept and exactly one
        // more is expected after it.
        const size_t gifts = SentRecords("gift_sent").size();
        OpenFriendsPopupAndLoading();
        KSingletoneFacebook::Instance().SendLifeToFriends({"f-1", "f-2"}, c.ask);
        EXPECT_EQ(PopupCount(), 0);
        ASSERT_TRUE(AwaitRequests(1));
        EXPECT_TRUE(KPlayer::IsFriendBannedSendLives("f-1"));
        EXPECT_EQ(KPlayer::bannedFriendsSendLives["f-2"], "2030-01-01T00:00:00") << "an existing ban stays as it was";
        // All receivers travel in a single pair, joined by commas, and not in one pair per friend.
        EXPECT_EQ(SocialSaves(), (std::vector<std::pair<std::string, std::string>>{{"LivesFromFriends", "f-1,f-2"}}));
        EXPECT_EQ(saves, (std::vector<std::string>{"FBSendLivesToFriend"}));
        EXPECT_EQ(KPlayer::listFBAsksFromFriends, c.asksLeft);
        EXPECT_EQ(CallsOf("EvSendLife").size(), c.sendLifeEvents);
        const auto records = SentRecords("gift_sent");
        ASSERT_EQ(records.size(), gifts + 1);
        EXPECT_EQ(records.back().data["gift"], "life");
        EXPECT_EQ(records.back().data["reason"], "facebook");
    }
}

// Bans, the save and the closing of the popups do not depend on the backend's answer: they hold
// both after an HTTP error and with no connection.
TEST_F(SocialRequestsTest, AFailedSocialSaveStillLeavesTheBansTheSaveAndNoPopups) {
    backend.InjectFault("SaveFBPlayerData", standin::Fault::HttpError);
    OpenFriendsPopupAndLoading();
    KSingletoneFacebook::Instance().SendLifeToFriends({"f-1"}, false);
    ASSERT_TRUE(AwaitRequests(1));
    EXPECT_EQ(PopupCount(), 0);
    EXPECT_TRUE(KPlayer::IsFriendBannedSendLives("f-1"));
    EXPECT_EQ(saves, (std::vector<std::string>{"FBSendLivesToFriend"}));

    // Offline nothing reaches the backend, and the same holds.
    network->SetOnline(false);
    OpenFriendsPopupAndLoading();
    KSingletoneFacebook::Instance().SendAskForLifeToFriends({"f-4"});
    // With no request to wait for, a few frames take the place of AwaitRequests.
    Frames(5);
    EXPECT_EQ(PopupCount(), 0);
    EXPECT_TRUE(KPlayer::IsFriendBannedAskForLives("f-4"));
}

TEST_F(SocialRequestsTest, AskingForLivesBansTheAskedAndFromALevelGoesHome) {
    // An empty scene under the game's name is enough, because the code under test has to find
    // "SceneGame" active to take the way home.
    engine::SceneManager::Register("SceneGame", [](engine::Scene&) {});
    engine::SceneManager::LoadScene("SceneGame");
    Frames(2);
    ASSERT_EQ(engine::SceneManager::ActiveSceneName(), "SceneGame");
    OpenFriendsPopupAndLoading();
    KSingletoneFacebook::Instance().SendAskForLifeToFriends({"f-5", "f-6"});
    EXPECT_EQ(PopupCount(), 0);
    EXPECT_EQ(KSceneLoading::sceneToLoad, "HomescreenScene");
    ASSERT_TRUE(AwaitRequests(1));
    EXPECT_TRUE(KPlayer::IsFriendBannedAskForLives("f-6"));
    // Asking and sending keep separate ban lists: a friend who was asked for a life can still be
    // sent one.
    EXPECT_FALSE(KPlayer::IsFriendBannedSendLives("f-6"));
    EXPECT_EQ(SocialSaves(), (std::vector<std::pair<std::string, std::string>>{{"AsksFromFriends", "f-5,f-6"}}));
    EXPECT_EQ(saves, (std::vector<std::string>{"FBSendAskToFriend"}));
}

TEST_F(SocialRequestsTest, AnInviteBansOnlyWhenTheNetworkSentIt) {
    struct Case {
        const char* name;
        FakeAnswer answer;
        bool cancelled;
        Json result;
        bool banned;
    } cases[] = {
        {"sent", FakeAnswer::AtOnce, false, nullptr, true},
        {"cancelled", FakeAnswer::AtOnce, true, nullptr, false},
        {"no request", FakeAnswer::AtOnce, false, Json{{"to", {"i-1"}}}, false},
        {"error", FakeAnswer::Fails, false, nullptr, false},
        {"late", FakeAnswer::Late, false, nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this a ban from the "sent" round would still be there in the "cancelled" round
        // and make it fail.
        KPlayer::bannedInvitableFriends.clear();
        sdk->appRequestReply = {.answer = c.answer, .result = c.result, .cancelled = c.cancelled};
        OpenFriendsPopupAndLoading();
        KSingletoneFacebook::Instance().InviteFriends({"i-1", "i-2"});
        EXPECT_EQ(PopupCount(), 0) << "gone without waiting for the answer";
        // The popups are already gone at this point; the 70 frames are for the "late" row, whose
        // ban appears only after its answer.
        Frames(70);
        EXPECT_EQ(KPlayer::IsFriendBannedInvite("i-2"), c.banned);
        // The sdk's calls are not cleared between rounds, so the last one is the invite of this
        // round.
        const auto* request = &sdk->CallsOf("AppRequest").back()->appRequest;
        EXPECT_EQ(request->to, (std::vector<std::string>{"i-1", "i-2"}));
        EXPECT_FALSE(request->maxRecipients.has_value());
        EXPECT_FALSE(request->title.empty());
    }
}

TEST_F(SocialRequestsTest, SharingNeedsTheNetworkAndASession) {
    // Three attempts in turn: offline, which shows a popup; online without a session, which must
    // not share; and online with one, which shares.
    network->SetOnline(false);
    KSingletoneFacebook::Instance().ShareOnFb("https://example.org/x", "Title", "Text", "https://example.org/x.png");
    ASSERT_TRUE(RunUntil([&] { return PopupCount() > 0; }));
    EXPECT_EQ(TopPopup(), "PopupInfo");
    EXPECT_TRUE(sdk->CallsOf("FeedShare").empty());
    manager->HidePopup();
    // Lets the popup close completely, so that the count of 0 at the end is not disturbed by it.
    Frames(30);

    network->SetOnline(true);
    sdk->loggedIn = false;
    KSingletoneFacebook::Instance().ShareOnFb("https://example.org/x", "Title", "Text", "https://example.org/x.png");
    EXPECT_TRUE(sdk->CallsOf("FeedShare").empty());

    sdk->loggedIn = true;
    KSingletoneFacebook::Instance().ShareOnFb("https://example.org/x", "Title", "Text", "https://example.org/x.png");
    // The count covers the whole test, so 1 also confirms that the two earlier attempts shared
    // nothing.
    ASSERT_EQ(sdk->CallsOf("FeedShare").size(), 1u);
    const platform::SocialFeedShare& share = sdk->CallsOf("FeedShare")[0]->share;
    EXPECT_EQ(share.linkName, "Title");
    // The title is used twice, as the name of the link and as its caption.
    EXPECT_EQ(share.linkCaption, "Title");
    EXPECT_EQ(share.mediaSource, "https://example.org/x.png");
    EXPECT_EQ(PopupCount(), 0);
}

// Two devices on one stand-in: A sends B a life, B asks A for one.
TEST_F(SocialRequestsTest, BetweenTwoPlayersLivesAndAsksArriveOnTheNextLoad) {
    SeedPlayer("A-1", 2);
    SeedPlayer("B-2", 2);
    auto loadLists = [&] {
        // Both players live in one process and share the static lists, so they are emptied before
        // each load. What is found afterwards came from the backend, not from the player before.
        KPlayer::listFBLivesFromFriends.clear();
        KPlayer::listFBAsksFromFriends.clear();
        KPopupFacebookFriends::ShouldShowAnswerRequests = false;
        KDBWebService::Instance()->KGetFBPlayerData();
        Frames(1);
    };
    auto as = [&](const std::string& id) {
        KPlayer::SetPlayerFBID(id);
        // The bans belong to the device being left and must not carry over, or B's ask and A's
        // gift would mix on one set of lists.
        KPlayer::bannedFriendsSendLives.clear();
        KPlayer::bannedFriendsAskForLives.clear();
    };

    as("A-1");
    // No player "stranger" was seeded. An unknown receiver must not keep the life from reaching
    // B-2.
    KSingletoneFacebook::Instance().SendLifeToFriends({"B-2", "stranger"}, false);
    ASSERT_TRUE(AwaitRequests(1));

    as("B-2");
    // Forgets the request of the send, so that the wait after loadLists is met by the load's own
    // request.
    backend.ClearRequests();
    loadLists();
    ASSERT_TRUE(AwaitRequests(1));
    EXPECT_EQ(KPlayer::listFBLivesFromFriends, (std::vector<std::string>{"A-1"}));
    // A received life does not raise the flag; an ask does, as A's load shows further down.
    EXPECT_FALSE(KPopupFacebookFriends::ShouldShowAnswerRequests);
    backend.ClearRequests();
    KSingletoneFacebook::Instance().SendAskForLifeToFriends({"A-1"});
    ASSERT_TRUE(AwaitRequests(1));

    as("A-1");
    backend.ClearRequests();
    loadLists();
    ASSERT_TRUE(AwaitRequests(1));
    EXPECT_EQ(KPlayer::listFBAsksFromFriends, (std::vector<std::string>{"B-2"}));
    EXPECT_TRUE(KPopupFacebookFriends::ShouldShowAnswerRequests);
    EXPECT_TRUE(KPlayer::listFBLivesFromFriends.empty()) << "a life goes to the receiver, not back";
}

}  // namespace
