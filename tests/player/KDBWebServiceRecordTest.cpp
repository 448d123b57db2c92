/*
 * Checks how the player record travels between the game and the backend: what a save, a full read,
 * the new-player call and the creation of a social player send, and what each makes of the reply.
 * A test puts values into the static KPlayer state, gives the recording transport its reply,
 * starts the coroutine on the service and runs two frames to let it finish. The result arrives
 * through a callback or in KPlayer, and the request stays in the transport for inspection. The
 * reply must be set before the coroutine starts.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "backend/api/KDBWebService.h"
#include "foundation/DeviceInfo.h"
#include "player/KPlayer.h"
#include "player/KSaveLoad.h"
#include "support/DebugSwitch.h"
#include "support/PlayerStateFixture.h"
#include "support/RecordingBackendTransport.h"

using engine::Json;

namespace {

// Keeps the order in which the pairs were sent, so comparing the result with a list checks order
// and duplicates as well as presence.
std::vector<std::string> Keys(const Json& pairs) {
    std::vector<std::string> keys;
    for (const auto& pair : pairs) keys.push_back(pair["Key"]);
    return keys;
}

// Serialises twice, since the reply is a JSON string that itself holds JSON: {"Request":true} goes
// out as "{\"Request\":true}".
std::string Envelope(const Json& reply) {
    return Json(reply.dump()).dump();
}

class KDBWebServiceRecordTest : public testsupport::PlayerStateTest {
protected:
    KDBWebServiceRecordTest() { DeviceInfo::SetDeviceIDForTests("dev-9"); }
    // The override is static and would reach the tests that run later, so it is taken off again
    // here.
    ~KDBWebServiceRecordTest() override { DeviceInfo::SetDeviceIDForTests(std::nullopt); }
    KDBWebService& service() { return *KDBWebService::Instance(); }
    // Runs the full read against the reply; the copy it hands back and its success flag.
    std::pair<std::optional<Player>, bool> Read(bool wwwError, const std::string& reply) {
        transport.AnswerAtOnce(wwwError, reply);
        // Left empty until the callback runs, which lets a test tell "never called back" from
        // "called back with a failure".
        std::optional<Player> got;
        bool success = false;
        auto keep = [&](const Player& p, bool ok) {
            got = p;
            success = ok;
        };
        service().StartCoroutine(service().KGetPlayerData(keep));
        // The callback writes to locals of this method, so the coroutine has to be done within
        // these frames, before they go out of scope.
        Frames(2);
        return {got, success};
    }

    testsupport::RecordingBackendTransport transport;
    testsupport::DebugSwitch debug{true};
};

TEST_F(KDBWebServiceRecordTest, AnEmptyChangeSetStillSendsTheFiveAddedKeys) {
    KPlayer::lastSaveTime = "2024-01-15T10:00:00Z";
    service().SavePlayerData({}, "");
    ASSERT_EQ(transport.requests.size(), 1u);
    const Json& body = transport.requests[0].dataToSend;
    EXPECT_EQ(transport.requests[0].wwwMethod, "SaveUserDataMultiKey");
    EXPECT_EQ(transport.requests[0].limitTime, 5.0f);
    // The identity travels in allKeys, apart from the changed values in dataToUpdate, which here
    // holds nothing but the five keys the service adds itself.
    EXPECT_EQ(Keys(body["allKeys"]), (std::vector<std::string>{"deviceId", "facebookId"}));
    EXPECT_EQ(Keys(body["dataToUpdate"]),
              (std::vector<std::string>{"LastSaveTime", "Platform", "Point", "Email", "PlayerName"}));
    EXPECT_EQ(body["dataToUpdate"][0]["Value"], "2024-01-15T10:00:00Z");
    EXPECT_EQ(body["dataToUpdate"][1]["Value"], "Desktop");
    EXPECT_EQ(body["dataToUpdate"][2]["Value"], "");
}

TEST_F(KDBWebServiceRecordTest, TheFullReadSendsTheIdentityAndMergesIntoACopy) {
    KPlayer::gold = 10;
    // Gold comes as text and Lives as a number on purpose: the merge has to accept both forms.
    auto [got, success] = Read(false, Envelope({{"Request", true}, {"Gold", "250"}, {"Lives", 2}}));
    ASSERT_TRUE(got);
    EXPECT_TRUE(success);
    EXPECT_EQ(got->gold, 250);
    EXPECT_EQ(got->lives, 2);
    EXPECT_EQ(KPlayer::gold, 10) << "the live state is the caller's to change";
    const Json& body = transport.requests[0].dataToSend;
    EXPECT_EQ(transport.requests[0].wwwMethod, "GetAllUserDataMultiKey");
    EXPECT_EQ(body.size(), 2u);
    // playerData is one of the two keys counted above. It is sent, but holds null, because a read
    // has no values to deliver.
    EXPECT_TRUE(body["playerData"].is_null());
}

TEST_F(KDBWebServiceRecordTest, AFailedOrUnreadableReadHandsBackTheLiveRecordUnchanged) {
    KPlayer::gold = 10;
    // Three ways to fail: the transport reports an error, the backend refuses although it sends a
    // value, and a field cannot be read. In the last one Gold is fine and Lives is not, so a merge
    // that stopped halfway would hand back 250 instead of 10.
    const std::vector<std::pair<bool, std::string>> replies = {
        {true, "refused"},
        {false, Envelope({{"Request", false}, {"Gold", "1"}})},
        {false, Envelope({{"Request", true}, {"Gold", "250"}, {"Lives", "many"}})},
    };
    for (const auto& [error, reply] : replies) {
        SCOPED_TRACE(reply);
        auto [got, success] = Read(error, reply);
        ASSERT_TRUE(got);
        EXPECT_FALSE(success);
        EXPECT_EQ(got->gold, 10) << "no half-merged copy";
    }
}

TEST_F(KDBWebServiceRecordTest, TheNewPlayersFlagComesFromTheReply) {
    struct Case {
        std::string reply;
        bool newGame;
        bool saved;
    };
    // Only an accepted reply that carries the flag counts. Then the game is saved, even when the
    // flag stays true as in the first row, and the text "False" is as good as the boolean. Without
    // the flag, or with a refusal, both the old value and the save file are left alone.
    const std::vector<Case> cases = {
        {Envelope({{"Request", true}, {"NewGame", true}}), true, true},
        {Envelope({{"Request", true}, {"NewGame", "False"}}), false, true},
        {Envelope({{"Request", true}}), true, false},
        {Envelope({{"Request", false}, {"NewGame", false}}), true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        // Starts each row from true, so a false afterwards can only have come from that row's
        // reply.
        KPlayer::newGame = true;
        saves.clear();
        transport.AnswerAtOnce(false, c.reply);
        service().StartCoroutine(service().KSetNewPlayer());
        Frames(2);
        EXPECT_EQ(KPlayer::newGame, c.newGame);
        EXPECT_EQ(!saves.saves().empty(), c.saved);
        if (c.saved) {
            EXPECT_EQ(saves.last().description, "NewGameSet");
        }
    }
    const Json& body = transport.requests.back().dataToSend;
    EXPECT_EQ(body["deviceID"], "dev-9");
    EXPECT_EQ(body["playerData"].size(), 20u) << "the device block";
}

TEST_F(KDBWebServiceRecordTest, ASocialPlayerIsCreatedWithTheDevicesScoresAndGarden) {
    // Gives the device a score of its own, so that the Levels value compared below stands for real
    // progress.
    KPlayer::GetLevelScores()[1] = LevelStats(100, 1);
    transport.AnswerAtOnce(false, Envelope({{"Request", true}, {"Potions", "77"}}));
    std::optional<Player> got;
    auto keep = [&](const Player& p) { got = p; };
    service().StartCoroutine(service().CreateUserWithFbId("4242", keep));
    Frames(2);
    ASSERT_TRUE(got);
    EXPECT_EQ(got->potions, 77);
    const Json& body = transport.requests[0].dataToSend;
    EXPECT_EQ(transport.requests[0].wwwMethod, "CreateUserWithFbId");
    EXPECT_EQ(body["fbid"], "4242");
    const auto keys = Keys(body["playerData"]);
    // Guards the index arithmetic below: size() is unsigned, and subtracting 2 from less would
    // wrap round to a huge index.
    ASSERT_GE(keys.size(), 2u);
    EXPECT_EQ(keys[keys.size() - 2], "Levels");
    EXPECT_EQ(keys.back(), "Garden");
    EXPECT_EQ(body["playerData"][keys.size() - 2]["Value"], KPlayer::GetLevelScoresToString());

    transport.AnswerAtOnce(true, "");
    // Without this the player left over from the first call would satisfy the check that the
    // callback ran again.
    got.reset();
    service().StartCoroutine(service().CreateUserWithFbId("4242", keep));
    Frames(2);
    ASSERT_TRUE(got) << "called back on failure too";
    // On failure the player handed over carries the live potions. The 77 of the earlier reply went
    // into a copy and not into KPlayer.
    EXPECT_EQ(got->potions, KPlayer::potions);
}

}  // namespace
