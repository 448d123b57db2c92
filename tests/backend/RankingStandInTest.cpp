// The stand-in's part of the ranking event's backend: the copy it keeps of each player's event,
// the groups a test or a developer sets for the leaderboard, and the window's close that moves
// a player's event to its result.
#include <gtest/gtest.h>
#include <httplib.h>

#include <string>

#include "StandIn.h"

namespace {

using Json = nlohmann::json;

class RankingStandInTest : public ::testing::Test {
protected:
    // A fatal failure here makes the framework skip the test body, so no request is sent to a
    // server that did not start.
    void SetUp() override { ASSERT_GT(server.Start(), 0); }

    // Returns the raw result, so the tests of the control paths can read the HTTP status. The path
    // is given without its leading slash.
    httplib::Result Post(const std::string& path, const Json& body) {
        httplib::Client client("127.0.0.1", server.Port());
        return client.Post(("/" + path).c_str(), body.dump(), "application/json");
    }
    // The envelope's object.
    Json Call(const std::string& endpoint, const Json& body) {
        auto res = Post(endpoint, body);
        EXPECT_TRUE(res && res->status == 200) << endpoint;
        if (!res) return Json();
        // The body is parsed twice: the outer JSON is a string, and that string's content is the
        // object's own JSON text. A request without a response has already failed the check above
        // and gives a null Json.
        return Json::parse(Json::parse(res->body).get<std::string>());
    }
    // The device id follows from the player's id ("ann" gives "dev-ann"), so every request for a
    // player names the same pair. The fields without a parameter are constant.
    static Json Sync(const std::string& fbId, int eventId, int state, int score, const std::string& passed) {
        return {{"EventId", eventId},  {"EventType", 0},     {"FbId", fbId},          {"DeviceId", "dev-" + fbId},
                {"State", state},      {"Score", score},     {"PassedLevels", passed}, {"StartLevel", 76},
                {"MaxLevel", 500},     {"DoubleBoosterActivationTime", 0},           {"DoubleBoosterState", 1}};
    }
    static Json Who(const std::string& fbId, int segment = 5) {
        return {{"EventType", 0}, {"FbId", fbId}, {"DeviceId", "dev-" + fbId}, {"MapSegment", segment}};
    }

    standin::StandIn server;
};

TEST_F(RankingStandInTest, TheWindowsCloseGivesTheResultAndTheBackendsStateStands) {
    Call("ReSyncStateWithDoubleReward", Sync("ann", 7, 2, 150, "1101"));
    auto closed = Post("_standin/ranking-reward-ready", {{"FbId", "ann"},
                                                          {"DeviceId", "dev-ann"},
                                                          {"Position", 3},
                                                          {"League", 2},
                                                          {"DbRankUps", 1},
                                                          {"CollectedReward", false}});
    ASSERT_TRUE(closed);
    EXPECT_EQ(closed->status, 200);

    // The device still thinks the rankings are being calculated: it gets the result back.
    Json reply = Call("ReSyncStateWithDoubleReward", Sync("ann", 7, 3, 150, "1101"));
    // The device sent state 3 and reads back 4, so after the close the stored state wins over the
    // device's.
    EXPECT_EQ(reply["State"], 4);
    EXPECT_EQ(reply["Position"], 3);
    EXPECT_EQ(reply["League"], 2);
    EXPECT_EQ(reply["DbRankUps"], 1);
    EXPECT_EQ(reply["CollectedReward"], false);

    // Despite the endpoint's name, the flag reads true after this call: the reward counts as
    // collected.
    Call("resetcollectedreward", {{"EventType", 0}, {"FbId", "ann"}, {"DeviceId", "dev-ann"}});
    EXPECT_EQ(Call("ReSyncStateWithDoubleReward", Sync("ann", 7, 4, 150, "1101"))["CollectedReward"], true);

    // The next event starts afresh but in the league the last one reached.
    reply = Call("ReSyncStateWithDoubleReward", Sync("ann", 8, 1, 0, "0"));
    // Event id 8 differs from the stored 7, so the device's state 1 is taken, and position,
    // rank-ups and the collected flag return to -1, 0 and false.
    EXPECT_EQ(reply["State"], 1);
    EXPECT_EQ(reply["League"], 2);
    EXPECT_EQ(reply["Position"], -1);
    EXPECT_EQ(reply["DbRankUps"], 0);
    EXPECT_EQ(reply["CollectedReward"], false);
}

TEST_F(RankingStandInTest, ASetGroupRanksTheCallerAmongItsRowsForThatTypeAndSegmentOnly) {
    Call("ReSyncStateWithDoubleReward", Sync("ann", 7, 2, 150, "1101"));
    // Bob is in the same event but in none of the set rows: he must be missing from the first
    // board and be back once the stored players are ranked.
    Call("ReSyncStateWithDoubleReward", Sync("bob", 7, 2, 90, "1"));
    ASSERT_EQ(Post("_standin/ranking-leaderboard", {{"EventType", 0},
                                                     {"MapSegment", 5},
                                                     {"Rows",
                                                      {{{"FbId", "x1"}, {"Name", "Xena"}, {"Score", 200}},
                                                       {{"FbId", "x2"}, {"Name", "Yuri"}, {"Score", 150}},
                                                       {{"FbId", "x3"}, {"Name", "Zoe"}, {"Score", 20}}}}})
                  ->status,
              200);

    Json board = Call("regetleaderboard", Who("ann"))["Leaderboard"];
    // Three set rows and the caller. The check is fatal because the loop below reads indexes 0 to
    // 3.
    ASSERT_EQ(board.size(), 4u);
    // Equal scores keep the group's order, the caller after the row set before it.
    const char* order[] = {"x1", "x2", "me", "x3"};
    // The scores run 200, 150, 150, 20. Ann's 150 ties with x2, so she stands third, and her own
    // row carries the id "me".
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(board[i]["FbId"], order[i]) << i;
    EXPECT_EQ(board[2]["Score"], 150);

    // Another segment, or a cleared group, ranks the event's stored players again.
    board = Call("regetleaderboard", Who("ann", 4))["Leaderboard"];
    ASSERT_EQ(board.size(), 2u);
    EXPECT_EQ(board[0]["FbId"], "me");
    // An empty list of rows is how a group is cleared, so the next board again holds just ann and
    // bob.
    ASSERT_EQ(Post("_standin/ranking-leaderboard", {{"EventType", 0}, {"MapSegment", 5}, {"Rows", Json::array()}})
                  ->status,
              200);
    EXPECT_EQ(Call("regetleaderboard", Who("ann"))["Leaderboard"].size(), 2u);
}

TEST_F(RankingStandInTest, ControlRequestsThatCannotApplySaySoAndChangeNothing) {
    Call("ReSyncStateWithDoubleReward", Sync("ann", 7, 2, 150, "1101"));
    // One request names a player who is not stored (404); each of the others lacks one required
    // field (400).
    const struct {
        const char* name;
        const char* path;
        Json body;
        int status;
    } cases[] = {
        {"an unknown player", "_standin/ranking-reward-ready",
         {{"FbId", "nobody"}, {"Position", 1}, {"League", 0}, {"DbRankUps", 0}}, 404},
        {"no position", "_standin/ranking-reward-ready", {{"FbId", "ann"}, {"League", 0}, {"DbRankUps", 0}}, 400},
        {"no segment", "_standin/ranking-leaderboard", {{"EventType", 0}, {"Rows", Json::array()}}, 400},
        {"a row without a score", "_standin/ranking-leaderboard",
         {{"EventType", 0}, {"MapSegment", 5}, {"Rows", {{{"FbId", "x"}, {"Name", "X"}}}}}, 400},
    };
    for (const auto& c : cases) {
        auto res = Post(c.path, c.body);
        ASSERT_TRUE(res) << c.name;
        EXPECT_EQ(res->status, c.status) << c.name;
    }
    // Ann's state is still 2, so the refused close without a position did not move her to a
    // result.
    Json reply = Call("ReSyncStateWithDoubleReward", Sync("ann", 7, 2, 150, "1101"));
    EXPECT_EQ(reply["State"], 2);
    // Only ann is on the board: the row without a score was not kept.
    EXPECT_EQ(Call("regetleaderboard", Who("ann"))["Leaderboard"].size(), 1u);
}

}  // namespace
