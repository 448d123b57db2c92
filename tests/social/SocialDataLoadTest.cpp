// The data load after a profile answer, against the backend stand-in: the player's identity and
// record (first sign-in, account switch, the same account), the friends lists and the deletion
// of old app requests.
#include <gtest/gtest.h>

#include <algorithm>

#include "map/scene/KSceneMap.h"
#include "player/KPlayerPrefs.h"
#include "social/SocialTestFixture.h"

namespace {

using engine::Json;
using platform::FakeAnswer;
using socialtest::SocialTest;

class SocialDataLoadTest : public SocialTest {
protected:
    SocialDataLoadTest() { sdk->initialized = sdk->loggedIn = true; }

    void Load(std::map<std::string, Json> profile) {
        // The profile is passed in directly, so no sign-in or profile query comes first. Two
        // frames start the load, but backend answers may still be on their way, so tests that
        // depend on them wait with AwaitRequests or RunUntilReal.
        wrapper().LoadAllFacebookData(std::move(profile));
        Frames(2);
    }
    bool Saw(const std::string& endpoint) const {
        const auto seen = EndpointsSeen();
        return std::find(seen.begin(), seen.end(), endpoint) != seen.end();
    }
    // Requests of the client give up after a second whatever their own limit.
    void ShortenTimeLimits() {
        KDBWebService::SetTransport([](const KDBWebService::Request& request, KDBWebService::RequestDone done) {
            KDBWebService::Request shortened = request;
            shortened.limitTime = 1;
            KDBWebService::SendOverHttp(shortened, std::move(done));
        });
    }
    // A device already signed in as `id` with `levels` passed levels.
    void SignedInAs(const std::string& id, int levels) {
        std::map<int32_t, LevelStats> scores;
        // Levels count from 1: SignedInAs("A-1", 3) gives the keys 1, 2 and 3, each with 100
        // points and one star. Tests later recognise the device's own record by this count.
        for (int level = 1; level <= levels; ++level) scores[level] = LevelStats{};
        for (auto& [level, stats] : scores) stats.pointsCollected = 100, stats.starsCollected = 1;
        KPlayer::SetLevelScores(scores);
        // The player's id goes first, because SetUserFBID is given no id of its own to store.
        KPlayer::SetPlayerFBID(id);
        KPlayerPrefs::SetUserFBID();
    }
};

// An empty id and name both become "default". The real id that follows is then handled as an
// account switch, which fetches the record with GetAllUserDataMultiKey, and not as a first
// sign-in, which would call CreateUserWithFbId.
TEST_F(SocialDataLoadTest, AProfileWithoutAnIdIsDefaultAndALaterRealIdSwitchesTheAccount) {
    Load(Profile("", ""));
    EXPECT_EQ(KPlayer::GetPlayerFBID(), "default");
    EXPECT_EQ(KPlayer::myFBUser.fbName, "default");
    EXPECT_TRUE(KAFacebook::invitableFriendsLoaded);

    SeedPlayer("B-2", 12);
    Load(Profile("B-2", "Bea"));
    ASSERT_TRUE(AwaitRequests(2));
    EXPECT_TRUE(Saw("GetAllUserDataMultiKey"));
    EXPECT_FALSE(Saw("CreateUserWithFbId"));
    EXPECT_EQ(KPlayer::GetPlayerFBID(), "B-2");
    EXPECT_EQ(KPlayerPrefs::GetUserFBID(), "B-2");
    EXPECT_EQ(KPlayer::GetLevelScoresCount(), 12) << "the account's record replaced the device's";
    EXPECT_EQ(KPlayer::myFBUser.fbName, "Bea");
    EXPECT_FALSE(KPlayer::newGame);
    EXPECT_EQ(saves, (std::vector<std::string>{"FBSwitchPlayer"}));
    EXPECT_EQ(PopupCount(), 0) << "the automatic sign-in confirms nothing";
}

TEST_F(SocialDataLoadTest, AnExplicitSwitchConfirmsItAndPutsTheMapOnThePartOfTheNewProgress) {
    SignedInAs("A-1", 3);
    SeedPlayer("B-2", 30);
    // Marks the sign-in as the player's own choice. That is why a popup is expected here, while
    // the automatic switch in the test before shows none.
    wrapper().automaticLogin = false;
    Load(Profile("B-2", "Bea"));
    ASSERT_TRUE(AwaitRequests(2));
    EXPECT_EQ(KPlayer::GetLevelScoresCount(), 30);
    // The expected part is computed from level 30, the new account's progress, so the check holds
    // however the levels are divided among the map parts.
    EXPECT_EQ(KSceneMap::currentMapPart, KSceneMap::GetMapPart(30));
    EXPECT_EQ(TopPopup(), "PopupInfo");
}

TEST_F(SocialDataLoadTest, ASwitchWhoseRecordDoesNotArriveIsUndone) {
    ShortenTimeLimits();
    backend.SetHoldTime(std::chrono::milliseconds(3000));
    // Two ways for the record not to arrive: an error answer, and an answer held for 3 seconds
    // against the one-second limit. Both must end with the old id, name, stored id and 3 levels
    // back in place.
    for (standin::Fault fault : {standin::Fault::HttpError, standin::Fault::Timeout}) {
        SCOPED_TRACE(standin::FaultName(fault));
        SignedInAs("A-1", 3);
        KPlayer::myFBUser.fbName = "Ann";
        SeedPlayer("B-2", 30);
        // Requests and saves of the previous round are dropped, so that the empty saves below
        // speak for this round alone.
        backend.ClearRequests();
        saves.clear();
        backend.InjectFault("GetAllUserDataMultiKey", fault);
        wrapper().automaticLogin = false;
        Load(Profile("B-2", "Bea", {"f-1"}));
        ASSERT_TRUE(RunUntilReal([&] { return PopupCount() > 0; }, std::chrono::seconds(5)));
        EXPECT_EQ(TopPopup(), "PopupInfo") << "the connection problem";
        EXPECT_EQ(KPlayer::GetPlayerFBID(), "A-1");
        EXPECT_EQ(KPlayer::myFBUser.fbName, "Ann");
        EXPECT_EQ(KPlayerPrefs::GetUserFBID(), "A-1");
        EXPECT_EQ(KPlayer::GetLevelScoresCount(), 3) << "this account's progress stays its own";
        EXPECT_TRUE(saves.empty());
        EXPECT_TRUE(KPlayer::listFBFriendsUsingApp.empty()) << "the load ended there";
        // The popup has to be gone before the retry, or the wait for the confirming popup would be
        // met by this one.
        manager->HidePopup();
        Frames(30);

        // The next profile answer tries again.
        Load(Profile("B-2", "Bea"));
        // The fault is not cleared, yet this load succeeds: an injected fault is used up by the
        // request it spoils. Level count and popup are awaited separately because the popup may
        // come after the record.
        ASSERT_TRUE(RunUntilReal([&] { return KPlayer::GetLevelScoresCount() == 30; }, std::chrono::seconds(5)));
        EXPECT_EQ(KPlayer::GetPlayerFBID(), "B-2");
        ASSERT_TRUE(RunUntilReal([&] { return PopupCount() > 0; }, std::chrono::seconds(5)));
        manager->HidePopup();
        Frames(30);
    }
}

TEST_F(SocialDataLoadTest, TheFirstSignInInstallsTheBackendsPlayerAndRunsTheFollowUp) {
    // The id "0" stands for a device without an account, so the load takes the first sign-in path
    // and its first call is CreateUserWithFbId. The seeded 9 levels must replace the device's 4.
    SignedInAs("0", 4);
    SeedPlayer("C-3", 9);
    Load(Profile("C-3", "Cy"));
    ASSERT_TRUE(RunUntilReal([&] { return Saw("GetRazoRaviverBeastData"); }));
    const auto seen = LoadCalls();
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen[0], "CreateUserWithFbId");
    EXPECT_EQ(KPlayer::GetPlayerFBID(), "C-3");
    EXPECT_EQ(KPlayerPrefs::GetUserFBID(), "C-3");
    EXPECT_EQ(KPlayer::GetLevelScoresCount(), 9) << "the server copy is primary";
    // Searched for instead of compared with the whole list, so that other saves of the follow-up
    // do not matter.
    EXPECT_NE(std::find(saves.begin(), saves.end(), "FBFirstLogin"), saves.end());
    EXPECT_EQ(PopupCount(), 0);
}

// Unlike a failed switch, a failed creation is not undone: the player takes the id "D-4", keeps
// the device's 4 levels, and the follow-up calls still run.
TEST_F(SocialDataLoadTest, AFirstSignInWhoseCreationFailsKeepsTheDevicesRecordUnderTheNewId) {
    ShortenTimeLimits();
    backend.SetHoldTime(std::chrono::milliseconds(3000));
    for (standin::Fault fault : {standin::Fault::Garbled, standin::Fault::Timeout}) {
        SCOPED_TRACE(standin::FaultName(fault));
        // Puts the device back to "0", since the round before left it signed in as "D-4" and a
        // second load would count as the same account.
        SignedInAs("0", 4);
        backend.ClearRequests();
        backend.InjectFault("CreateUserWithFbId", fault);
        Load(Profile("D-4", "Di"));
        // The limit leaves room for the Timeout round, where creation first has to run out its
        // second.
        ASSERT_TRUE(RunUntilReal([&] { return Saw("GetRazoRaviverBeastData"); }, std::chrono::seconds(8)));
        EXPECT_EQ(KPlayer::GetPlayerFBID(), "D-4");
        EXPECT_EQ(KPlayer::GetLevelScoresCount(), 4);
            EXPECT_NE(std::find(saves.begin(), saves.end(), "FBFirstLogin"), saves.end());
    }
}

TEST_F(SocialDataLoadTest, TheSameIdAgainChangesNoRecordButRebuildsNameAndFriends) {
    SignedInAs("E-5", 6);
    Load(Profile("E-5", "Eve", {"f-1", "f-2"}));
    ASSERT_TRUE(AwaitRequests(1));
    EXPECT_FALSE(Saw("CreateUserWithFbId"));
    EXPECT_FALSE(Saw("GetAllUserDataMultiKey"));
    EXPECT_TRUE(saves.empty());
    EXPECT_EQ(KPlayer::GetLevelScoresCount(), 6);
    EXPECT_EQ(KPlayer::myFBUser.fbName, "Eve");
    ASSERT_EQ(KPlayer::listFBFriendsUsingApp.size(), 2u);
    const KFBUser& first = KPlayer::listFBFriendsUsingApp.at("f-1");
    EXPECT_EQ(first.fbName, "Friend f-1");
    EXPECT_EQ(first.imageUrl, "http://127.0.0.1:1/f-1.png");
    // The address is only noted during the load; the picture itself has not been fetched.
    EXPECT_FALSE(first.isImageLoaded);
    EXPECT_EQ(first.maxLevel, 0);
    EXPECT_TRUE(KAFacebook::kumbaFriendsLoaded);
    for (const auto& request : backend.Requests()) {
        if (request.endpoint == "GetFriendsLevels") {
            EXPECT_EQ(Json::parse(request.body)["friendsList"].size(), 2u);
        }
    }
    // The loop above passes without checking anything if no such request was sent, so this line
    // makes sure there was one.
    EXPECT_TRUE(Saw("GetFriendsLevels"));
}

TEST_F(SocialDataLoadTest, AGarbledAnswerForTheFriendsLevelsLeavesTheFriendsAsBuilt) {
    SignedInAs("E-5", 1);
    backend.InjectFault("GetFriendsLevels", standin::Fault::Garbled);
    Load(Profile("E-5", "Eve", {"f-1"}));
    ASSERT_TRUE(AwaitRequests(1));
    ASSERT_EQ(KPlayer::listFBFriendsUsingApp.size(), 1u);
    EXPECT_TRUE(KPlayer::listFBFriendsUsingApp.at("f-1").levelsScores.empty());
    // The friends count as loaded even though their levels could not be read, so whatever waits
    // for this flag is not held up, and no popup is shown.
    EXPECT_TRUE(KAFacebook::kumbaFriendsLoaded);
    EXPECT_EQ(PopupCount(), 0);
}

TEST_F(SocialDataLoadTest, TheFirstSocialSignInEverIsCountedOnce) {
    SignedInAs("E-5", 1);
    Load(Profile("E-5", "Eve", {"f-1", "f-2", "f-3"}));
    // The second load differs in its friends but not in its player, and must add neither a second
    // EvFacebookLogin nor a second "snlogin" record.
    Load(Profile("E-5", "Eve", {"f-1"}));
    const auto logins = CallsOf("EvFacebookLogin");
    ASSERT_EQ(logins.size(), 1u) << testing::PrintToString(Operations());
    const auto records = SentRecords("snlogin");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].data["first_name"], "Eve");
}

TEST_F(SocialDataLoadTest, InvitableFriendsAreListedWithoutPicturesAndBadFriendIdsAreLeftOut) {
    SignedInAs("E-5", 1);
    auto profile = Profile("E-5", "Eve", {"f-1"});
    // An id with slashes would lead to another path if it were put into an address. It is dropped
    // and "f-1" stays, so the list has 1 entry and not 2.
    profile["friends"]["data"].push_back(FriendMap("../../me"));
    profile["invitable_friends"] = {{"data", {FriendMap("i-1"), FriendMap("i-2")}}};
    Load(profile);
    EXPECT_EQ(KPlayer::listFBFriendsUsingApp.size(), 1u);
    ASSERT_EQ(KPlayer::listInvitableFBUFriends.size(), 2u);
    EXPECT_EQ(KPlayer::listInvitableFBUFriends[1].fbID, "i-2");
    EXPECT_FALSE(KPlayer::listInvitableFBUFriends[1].isImageLoaded);
}

TEST_F(SocialDataLoadTest, PendingRequestsAreListedThenDeletedOneByOneWithSafeIdsOnly) {
    SignedInAs("E-5", 1);
    // Two ids of plain digits and underscore, and two that would change the path or add a query
    // once placed behind the slash. Only the first two may lead to a delete; the others stay
    // pending.
    sdk->pendingRequests = {"123_456", "789", "1/friends", "me?x=1"};
    Load(Profile("E-5", "Eve"));
    EXPECT_EQ(sdk->CallsOf("Graph", KAFacebook::kRequestsQuery).size(), 1u);
    std::vector<std::string> deleted;
    for (const auto& call : sdk->calls)
        if (call.method == platform::GraphMethod::Delete) deleted.push_back(call.path);
    EXPECT_EQ(deleted, (std::vector<std::string>{"/123_456", "/789"}));
    EXPECT_EQ(sdk->pendingRequests, (std::vector<std::string>{"1/friends", "me?x=1"}));
}

TEST_F(SocialDataLoadTest, AFailingRequestListingIsAskedForAgainAFewTimes) {
    SignedInAs("E-5", 1);
    sdk->graphReplies[KAFacebook::kRequestsQuery].answer = FakeAnswer::Fails;
    Load(Profile("E-5", "Eve"));
    // 1200 frames give every retry time to run, so the count is the final one: the first query
    // plus kMaxRequestRetries, and no more after that.
    Frames(60 * 20);
    EXPECT_EQ(sdk->CallsOf("Graph", KAFacebook::kRequestsQuery).size(), 1u + KAFacebook::kMaxRequestRetries);
}

}  // namespace
