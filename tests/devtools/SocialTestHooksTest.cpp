// The social-network front's test hooks against the backend stand-in.
#include "social/network/KSingletoneFacebook.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "player/KPlayer.h"
#include "support/BackendFixture.h"
#include "support/DebugSwitch.h"

using namespace std::chrono_literals;

namespace {

class SocialTestHooksTest : public testsupport::BackendTest {
protected:
    SocialTestHooksTest() {
        KPlayer::ResetForTests();
        KSingletoneFacebook::Instance().ResetForTests();
    }
    ~SocialTestHooksTest() override {
        KSingletoneFacebook::Instance().ResetForTests();
        KPlayer::ResetForTests();
    }
    // The body of the last request to `endpoint`, empty when none came.
    std::string LastBody(const std::string& endpoint) const {
        // Goes through all recorded requests, and a later match overwrites an earlier one. An
        // empty result can be waited on: the tests poll until the body is no longer empty.
        std::string body;
        for (const auto& request : backend.Requests())
            if (request.endpoint == endpoint) body = request.body;
        return body;
    }
    KSingletoneFacebook& front = KSingletoneFacebook::Instance();
};

TEST_F(SocialTestHooksTest, TheTestDataFillsTheSocialStateOnlyWithTheDebugSwitch) {
    {
        // The inner block ends this switch before the other one is made, so the two do not
        // overlap. With it off the hook must leave the player's data untouched.
        testsupport::DebugSwitch off(false);
        front.StartTestFb();
        EXPECT_TRUE(KPlayer::listFBFriendsUsingApp.empty());
        EXPECT_NE(KPlayer::GetPlayerFBID(), KSingletoneFacebook::kTestAccount);
    }
    testsupport::DebugSwitch on(true);
    front.StartTestFb();
    EXPECT_EQ(KPlayer::GetPlayerFBID(), KSingletoneFacebook::kTestAccount);
    EXPECT_EQ(std::string(KSingletoneFacebook::kTestAccount).size(), 17u);
    ASSERT_EQ(KPlayer::listFBFriendsUsingApp.size(), 12u);
    // The friends are keyed by their id, and the test data uses the id as the name too.
    EXPECT_EQ(KPlayer::listFBFriendsUsingApp.at("369").fbName, "369");
    std::vector<std::string> invitable;
    for (const auto& user : KPlayer::listInvitableFBUFriends) invitable.push_back(user.fbID);
    // Compared as a list, so the order counts as well.
    EXPECT_EQ(invitable, (std::vector<std::string>{"123", "456", "789", "741", "852", "963"}));
    EXPECT_EQ(KPlayer::listFBLivesFromFriends, (std::vector<std::string>{"123", "456"}));
    EXPECT_EQ(KPlayer::listFBAsksFromFriends, std::vector<std::string>{"123"});
    EXPECT_TRUE(KAFacebook::invitableFriendsLoaded);
    EXPECT_TRUE(KAFacebook::kumbaFriendsLoaded);
    EXPECT_EQ(KSingletoneFacebook::GetListInString({"1", "2", "3"}), "1,2,3");
}

TEST_F(SocialTestHooksTest, TheLivesHooksCallTheBackendsSocialEndpointsWithTheTestAccount) {
    testsupport::DebugSwitch on(true);
    front.TestSendLives();
    // The request travels outside the test's own steps, so it is awaited in real time, with 10 s
    // as the limit.
    ASSERT_TRUE(RunUntilReal([&] { return !LastBody("SaveFBPlayerData").empty(); }, 10s));
    const std::string saved = LastBody("SaveFBPlayerData");
    EXPECT_NE(saved.find("\"456\""), std::string::npos) << saved;
    // The test account comes first, then four more ids, joined by commas without spaces.
    EXPECT_NE(saved.find(std::string(KSingletoneFacebook::kTestAccount) + ",123,789,147,258"), std::string::npos)
        << saved;

    front.TestGetLives();
    ASSERT_TRUE(RunUntilReal([&] { return !LastBody("GetFBPlayerData").empty(); }, 10s));
    EXPECT_NE(LastBody("GetFBPlayerData").find(KSingletoneFacebook::kTestAccount), std::string::npos);
}

TEST_F(SocialTestHooksTest, TheTestAccountsPlayerIsInstalledOnlyFromAnAnswerThatReads) {
    testsupport::DebugSwitch on(true);
    standin::Identity account;
    account.socialId = KSingletoneFacebook::kTestAccount;
    // Gives the backend a player for the test account with 777 gold, a value that can reach the
    // game just through an answer that was read.
    const auto player = backend.players().FindOrCreate(account);
    ASSERT_TRUE(player);
    backend.players().Set(*player, "Gold", "777");
    backend.players().Set(*player, "Created", "1");

    // Shortens the waits so that the Timeout round ends well within the 10 s allowed below.
    ShortenTimeLimits();
    for (standin::Fault fault : {standin::Fault::Garbled, standin::Fault::Timeout}) {
        SCOPED_TRACE(standin::FaultName(fault));
        // A known amount that a failed answer must leave alone.
        KPlayer::gold = 40;
        backend.InjectFault("CreateUserWithFbId", fault);
        // Taken before the request starts, so the wait ends on this request and not on an earlier
        // one.
        const int ended = requestsEnded;
        front.StartCoroutine(front.TestGetFBData());
        ASSERT_TRUE(RunUntilReal([&] { return requestsEnded > ended; }, 10s));
        // The request has ended, but the coroutine needs frames to act on the answer; checking at
        // once could miss a wrong write.
        Frames(3);
        EXPECT_EQ(KPlayer::gold, 40);
    }
    const int ended = requestsEnded;
    // No fault is injected this time, so the same call must now succeed: each earlier fault has to
    // be used up by its own request.
    front.StartCoroutine(front.TestGetFBData());
    ASSERT_TRUE(RunUntilReal([&] { return requestsEnded > ended; }, 10s));
    Frames(3);
    EXPECT_EQ(KPlayer::gold, 777);
    EXPECT_EQ(KPlayer::GetPlayerFBID(), KSingletoneFacebook::kTestAccount);
}

}  // namespace
