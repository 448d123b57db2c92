// The ranking event's re-sync calls against the backend stand-in: their bodies, the backend's
// copy of the event, the leaderboard, and exactly one of success and failure per request.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "backend/api/KDBWebService.h"
#include "engine/HttpClient.h"
#include "foundation/ABTestingController.h"
#include "foundation/DeviceInfo.h"
#include "player/KPlayer.h"
#include "ranking/JewelCarnival.h"
#include "ranking/KReCore.h"
#include "support/BackendFixture.h"
#include "support/ChapterDataFixture.h"

using namespace std::chrono_literals;
using standin::Fault;
using Body = KDBWebService::Body;
using Json = nlohmann::json;

namespace {

// What one re-sync delegate got.
struct ReSync {
    // The members stand in the order of the delegate's twelve parameters, because Call fills this
    // struct by position. Swapping two of the same type would still compile and mix up the values.
    int32_t eventId, state, score;
    std::string passed;
    int32_t startLevel, maxLevel, league;
    bool collected;
    int32_t position, rankUps;
    // Must stay a 64-bit integer. At the size used here, about 6.4e17, neighbouring doubles are
    // 128 apart, so a trip through double would lose the last digits.
    int64_t activation;
    int32_t boosterState;
    // Compares all members, so one EXPECT_EQ covers a whole answer.
    bool operator==(const ReSync&) const = default;
};

struct Leaderboard {
    int32_t nextRank = 0, lowerRank = 0;
    std::vector<KReLeaderboardEntry> rows;
};

class KDBWebServiceRankingEventTest : public testsupport::BackendTest {
protected:
    // Sets up a signed-in player with a ranking event under way. The chapter data is built before
    // the body runs, as the map part of the leaderboard request is worked out from the start
    // level.
    KDBWebServiceRankingEventTest() : chapters(100) {
        KPlayer::myFBUser.fbID = "me-1";
        KPlayer::SetDeviceID("device-9");
        auto event = std::make_shared<JewelCarnival>();
        event->EventID = 12;
        event->Type = KReType::ScavangerHunt;
        // The enums go out as numbers: this state as 2, the event type above as 2 and the
        // activated booster below as 3.
        event->State = KReCore::KReState::Rankings;
        event->Score = 340;
        event->StartLevel = 30;
        event->MaxLevel = 20;
        // One digit for each level, so this is sent as "102": three levels, two of them with
        // progress.
        event->CurrentProgress = {1, 0, 2};
        event->reJcDoubleBoosterCore.ActivationTime = 638700000000000000;
        event->reJcDoubleBoosterCore.state = ReJcDoubleBoosterCore::State::Activated;
        KPlayer::RankingEvent = event;
    }
    // All of this is static state that would otherwise reach the next test: the signed-in user,
    // the device id, the event, the segment and the remote variables.
    ~KDBWebServiceRankingEventTest() override {
        KPlayer::myFBUser = KFBUser();
        KPlayer::_deviceID.reset();
        KPlayer::RankingEvent.reset();
        KPlayer::SetSegmentation(0);
        ABTestingController::ResetForTests();
    }

    // Each of the three calls with counting delegates; what the success delegate got is kept.
    struct Outcome {
        // Counted apart, so that a request that reports both ways, or twice the same way, can't
        // pass for one that reports once.
        int successes = 0, fails = 0;
        int calls() const { return successes + fails; }
    };
    // Picks the client call by its endpoint name. Any name other than the first two ends in the
    // reward call, so a misspelt one would test the wrong request. The delegates write through
    // this, so the fixture has to outlive them.
    std::shared_ptr<Outcome> Call(const std::string& endpoint) {
        auto outcome = std::make_shared<Outcome>();
        auto fail = [outcome] { ++outcome->fails; };
        if (endpoint == "ReSyncStateWithDoubleReward") {
            client().ReSyncState(
                [this, outcome](int32_t a, int32_t b, int32_t c, const std::string& d, int32_t e, int32_t f, int32_t g,
                                bool h, int32_t i, int32_t j, int64_t k, int32_t l) {
                    ++outcome->successes;
                    reSync = ReSync{a, b, c, d, e, f, g, h, i, j, k, l};
                },
                fail);
        } else if (endpoint == "regetleaderboard") {
            client().ReGetLeaderboard(
                [this, outcome](int32_t next, int32_t lower, const std::vector<KReLeaderboardEntry>& rows) {
                    ++outcome->successes;
                    leaderboard = Leaderboard{next, lower, rows};
                },
                fail);
        } else {
            client().ReSetCollectedReward([outcome] { ++outcome->successes; }, fail);
        }
        return outcome;
    }
    // Runs a call until it has reported, and a little longer to see that it reports once.
    std::shared_ptr<Outcome> Run(const std::string& endpoint) {
        // Works in three steps: wait for the first report, wait until no HTTP request is in
        // flight, then run five more frames in which a second report would show. The outcome is
        // shared, so such a late report still changes the counts the caller checks.
        auto outcome = Call(endpoint);
        EXPECT_TRUE(RunUntilReal([&] { return outcome->calls() > 0; }, 15s)) << "neither delegate";
        EXPECT_TRUE(RunUntilReal([] { return engine::HttpClient::InFlight() == 0; }));
        Frames(5);
        return outcome;
    }
    // The stand-in answers `endpoint` with the envelope of `reply`.
    void Answer(const std::string& endpoint, const Json& reply) {
        backend.AddEndpoint(endpoint, [reply](const Json&, standin::PlayerStore&) {
            return standin::Reply::Envelope(reply);
        });
    }
    // Needs at least one recorded request, as back() on an empty list is undefined.
    Body LastBody() { return Body::parse(backend.Requests().back().body); }

    testsupport::ChapterDataFixture chapters;
    // Empty until the first success, and not cleared by a failed call: after a failure it still
    // holds the last good answer.
    std::optional<ReSync> reSync;
    Leaderboard leaderboard;
};

// Lists the member names in the order sent, so that a wrong or misplaced member shows up by name
// before the whole bodies are compared.
std::vector<std::string> Keys(const Body& body) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : body.items()) keys.push_back(key);
    return keys;
}

// Mixes numbers with texts on purpose: State, PassedLevels, CollectedReward and the activation
// time are strings here. The delegate must get them as 3, "1120", true and a 64-bit integer. Each
// call builds a new object, so a test can remove or spoil one member of its copy.
Json FullReSync() {
    return {{"Request", true},     {"EventId", 13},
            {"State", "3"},        {"Score", 410},
            {"PassedLevels", "1120"}, {"StartLevel", 31},
            {"MaxLevel", 21},      {"League", 2},
            {"CollectedReward", "True"}, {"Position", 4},
            {"DbRankUps", 1},      {"DoubleBoosterActivationTime", "638700000000000123"},
            {"DoubleBoosterState", 4}};
}

TEST_F(KDBWebServiceRankingEventTest, EachCallSendsTheEventAndThePlayerInOrder) {
    // The expected bodies follow from the event and the player that the constructor sets. The
    // numbers are written as numbers and PassedLevels as text, because the comparison tells 2 from
    // "2".
    const struct {
        const char* endpoint;
        Body body;
    } cases[] = {
        {"ReSyncStateWithDoubleReward",
         {{"EventId", 12}, {"EventType", 2}, {"FbId", "me-1"}, {"DeviceId", "device-9"}, {"State", 2},
          {"Score", 340}, {"PassedLevels", "102"}, {"StartLevel", 30}, {"MaxLevel", 20},
          {"DoubleBoosterActivationTime", 638700000000000000}, {"DoubleBoosterState", 3}}},
        // Start level 30 lies in map part 3 (levels 26 to 40).
        {"regetleaderboard", {{"EventType", 2}, {"FbId", "me-1"}, {"DeviceId", "device-9"}, {"MapSegment", 3}}},
        {"resetcollectedreward", {{"EventType", 2}, {"FbId", "me-1"}, {"DeviceId", "device-9"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.endpoint);
        // Without this the count below would include the requests of the earlier cases.
        backend.ClearRequests();
        // The result is not looked at here; only the request that went out matters.
        Run(c.endpoint);
        ASSERT_EQ(backend.RequestCount(), 1u);
        EXPECT_EQ(backend.Requests().front().endpoint, c.endpoint);
        EXPECT_EQ(Keys(LastBody()), Keys(c.body));
        EXPECT_EQ(LastBody(), c.body);
    }
}

TEST_F(KDBWebServiceRankingEventTest, TheTwelveReSyncValuesArriveConvertedInOrder) {
    Answer("ReSyncStateWithDoubleReward", FullReSync());
    auto outcome = Run("ReSyncStateWithDoubleReward");
    EXPECT_EQ(outcome->successes, 1);
    EXPECT_EQ(outcome->fails, 0);
    // The last digits of the activation time, 123, survive only if the text is read straight into
    // an integer.
    EXPECT_EQ(reSync, (ReSync{13, 3, 410, "1120", 31, 21, 2, true, 4, 1, 638700000000000123, 4}));
}

TEST_F(KDBWebServiceRankingEventTest, TheSegmentOverrideCapsTheMapSegmentAtThree) {
    // With the override on, the player's segment is used, up to 3: 5 becomes 3 and 2 stays 2. With
    // it off, the start level decides and the cap doesn't apply, so level 70 gives 5. The first
    // and third rows both give 3 by different ways; the second and fourth tell the two rules
    // apart.
    const struct {
        bool override;
        int32_t segment, startLevel, expected;
    } cases[] = {
        {true, 5, 30, 3},
        {true, 2, 30, 2},
        {false, 5, 30, 3},
        {false, 5, 70, 5},  // map part 5: levels 61 to 80
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.override << " " << c.segment << " " << c.startLevel);
        // Remote variables are held as text, so the switch is the word "true" or "false".
        ABTestingController::RemoteVars()["MatchmSegOverride"] = c.override ? "true" : "false";
        KPlayer::SetSegmentation(c.segment);
        KPlayer::RankingEvent->StartLevel = c.startLevel;
        // Asked directly, with no request, so the rows need no answer from the backend.
        EXPECT_EQ(KDBWebService::LeaderboardMapSegment(), c.expected);
    }
}

// Exactly one of the two delegates, whatever comes back.
TEST_F(KDBWebServiceRankingEventTest, EveryRequestEndsInExactlyOneOfSuccessAndFail) {
    // One missing member or one value that can't be converted must fail the whole re-sync; the
    // delegate never gets a partly filled answer.
    Json noRankUps = FullReSync();
    noRankUps.erase("DbRankUps");
    Json badPosition = FullReSync();
    badPosition["Position"] = "fourth";
    // Stands in front of a bad row in two cases below, to show that one bad row fails the whole
    // leaderboard and isn't just skipped.
    const Json goodRow = {{"FbId", "p7"}, {"Name", "Ada"}, {"Score", 90}};
    // Each case gives either a reply or a fault. An empty reply leaves the endpoint as it is,
    // since there the fault decides what comes back.
    const struct {
        const char* name;
        const char* endpoint;
        std::optional<Json> reply;  // the envelope, or a fault
        std::optional<Fault> fault;
        bool succeeds;
    } cases[] = {
        {"a whole re-sync", "ReSyncStateWithDoubleReward", FullReSync(), {}, true},
        {"no rank-ups", "ReSyncStateWithDoubleReward", noRankUps, {}, false},
        {"a position that is no number", "ReSyncStateWithDoubleReward", badPosition, {}, false},
        {"a re-sync refused", "ReSyncStateWithDoubleReward", {}, Fault::RequestFalse, false},
        {"a leaderboard", "regetleaderboard",
         Json{{"Request", true}, {"NextRank", 5}, {"LowerRank", 40}, {"Leaderboard", {goodRow}}}, {}, true},
        {"a row with no score", "regetleaderboard",
         Json{{"Request", true}, {"NextRank", 5}, {"LowerRank", 40},
              {"Leaderboard", {goodRow, {{"FbId", "p8"}, {"Name", "Bo"}, {"Score", "many"}}}}},
         {}, false},
        {"a row that is no object", "regetleaderboard",
         Json{{"Request", true}, {"NextRank", 5}, {"LowerRank", 40}, {"Leaderboard", {goodRow, 3}}}, {}, false},
        {"no ranks", "regetleaderboard", Json{{"Request", true}, {"Leaderboard", Json::array()}}, {}, false},
        {"a garbled leaderboard", "regetleaderboard", {}, Fault::Garbled, false},
        {"a reward mark", "resetcollectedreward", Json{{"Request", true}}, {}, true},
        {"a reward mark refused", "resetcollectedreward", Json{{"Request", false}}, {}, false},
        {"an empty reward answer", "resetcollectedreward", {}, Fault::EmptyBody, false},
        {"a server error", "resetcollectedreward", {}, Fault::HttpError, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Faults are removed between cases, while replies set by Answer stay registered. A case
        // with a reply puts its own in the place of the last one for that endpoint.
        backend.ClearFaults();
        if (c.reply) Answer(c.endpoint, *c.reply);
        if (c.fault) backend.InjectFault(c.endpoint, *c.fault);
        auto outcome = Run(c.endpoint);
        EXPECT_EQ(outcome->successes, c.succeeds ? 1 : 0);
        EXPECT_EQ(outcome->fails, c.succeeds ? 0 : 1);
    }
    // A bad value must be turned into a call of fail. An exception that escaped a callback would
    // leave this text in the log.
    EXPECT_EQ(log.CountContaining("callback failed"), 0) << "nothing thrown";
}

TEST_F(KDBWebServiceRankingEventTest, ThePlayersOwnRowCarriesTheSocialIdInAnyLetterCase) {
    // The player's own row is marked by "ME" in place of a social id. It must come out with the id
    // set in the constructor, "me-1", and with IsMe true. The other ids, "-1" included, pass
    // unchanged, and the rows keep the order in which they were sent.
    Answer("regetleaderboard", {{"Request", true},
                                {"NextRank", 5},
                                {"LowerRank", 40},
                                {"Leaderboard",
                                 {{{"FbId", "p7"}, {"Name", "Ada"}, {"Score", 900}},
                                  {{"FbId", "ME"}, {"Name", "Me"}, {"Score", 340}},
                                  {{"FbId", "-1"}, {"Name", "Bot"}, {"Score", 12}}}}});
    ASSERT_EQ(Run("regetleaderboard")->successes, 1);
    EXPECT_EQ(leaderboard.nextRank, 5);
    EXPECT_EQ(leaderboard.lowerRank, 40);
    const std::vector<KReLeaderboardEntry> rows{
        {"Ada", "p7", 900, false, 0}, {"Me", "me-1", 340, true, 0}, {"Bot", "-1", 12, false, 0}};
    EXPECT_EQ(leaderboard.rows, rows);
}

TEST_F(KDBWebServiceRankingEventTest, TheStandInKeepsTheFurtherCopyAndRanksTheEventsPlayers) {
    ASSERT_EQ(Run("ReSyncStateWithDoubleReward")->successes, 1);
    EXPECT_EQ(reSync, (ReSync{12, 2, 340, "102", 30, 20, 0, false, -1, 0, 638700000000000000, 3}));

    // A device behind the backend gets the backend's copy back.
    KPlayer::RankingEvent->Score = 100;
    // One level against the stored two of "102", and 100 points against 340, so the stored copy is
    // ahead on both counts.
    KPlayer::RankingEvent->CurrentProgress = {1};
    ASSERT_EQ(Run("ReSyncStateWithDoubleReward")->successes, 1);
    EXPECT_EQ(reSync->score, 340);
    EXPECT_EQ(reSync->passed, "102");

    // Two more players of the same event, one ahead of the player.
    for (const auto& [id, score] : {std::pair{"rival-1", 500}, std::pair{"rival-2", 50}}) {
        KPlayer::myFBUser.fbID = id;
        KPlayer::SetDeviceID(std::string("device-of-") + id);
        KPlayer::RankingEvent->Score = score;
        KPlayer::RankingEvent->CurrentProgress = {1, 1, 1};
        ASSERT_EQ(Run("ReSyncStateWithDoubleReward")->successes, 1);
    }
    // The player's ids must be back before the request, because the leaderboard marks the row of
    // whoever asks.
    KPlayer::myFBUser.fbID = "me-1";
    KPlayer::SetDeviceID("device-9");
    ASSERT_EQ(Run("regetleaderboard")->successes, 1);
    ASSERT_EQ(leaderboard.rows.size(), 3u);
    EXPECT_EQ(leaderboard.rows[0].Score, 500);
    // The local event still holds the last rival's score of 50. The player's row stands second
    // because it is ranked by the 340 stored at the backend, not by what the device holds now.
    EXPECT_EQ(leaderboard.rows[1].FBID, "me-1");
    EXPECT_TRUE(leaderboard.rows[1].IsMe);
    EXPECT_EQ(leaderboard.rows[2].Score, 50);

    // The collected mark stays with the event.
    ASSERT_EQ(Run("resetcollectedreward")->successes, 1);
    // The mark is seen only through another re-sync, since the answer to the reward call carries
    // no values.
    ASSERT_EQ(Run("ReSyncStateWithDoubleReward")->successes, 1);
    EXPECT_TRUE(reSync->collected);
}

TEST_F(KDBWebServiceRankingEventTest, AnUnansweredReSyncFailsOnceAfterTenSeconds) {
    // Longer than the ten seconds the client waits, so a failure before 12 s can only come from
    // the client's own limit.
    backend.SetHoldTime(12s);
    backend.InjectFault("ReSyncStateWithDoubleReward", Fault::Timeout);
    const auto start = std::chrono::steady_clock::now();
    // Uses Call and not Run, which would also wait until nothing is in flight and so stretch the
    // measured time.
    auto outcome = Call("ReSyncStateWithDoubleReward");
    ASSERT_TRUE(RunUntilReal([&] { return outcome->calls() > 0; }, 15s));
    const auto waited = std::chrono::steady_clock::now() - start;
    // Half a second below the limit, which leaves room for the coarse steps of the frames.
    EXPECT_GE(waited, 9500ms);
    EXPECT_LT(waited, 12s) << "given up before the stand-in answered";
    // Time for a second report, which would raise one of the counts checked next.
    Frames(5);
    EXPECT_EQ(outcome->successes, 0);
    EXPECT_EQ(outcome->fails, 1);
}

// ---- The event's side of the exchange ----

TEST_F(KDBWebServiceRankingEventTest, ProgressTextsCountTheLevelsWithProgress) {
    // A level counts when its character is a digit other than 0. "0110" gives 2, and "10x9" gives
    // 2 as well: the 1 and the 9 count, the 0 and the x don't.
    for (const auto& [text, count] : {std::pair{"0", 0}, {"0110", 2}, {"1234", 4}, {"", 0}, {"10x9", 2}})
        EXPECT_EQ(KReCore::GetLevelCount(text), count) << text;
}

TEST_F(KDBWebServiceRankingEventTest, AWaitingAnswerIsTakenOnlyWhenTheBackendIsFurtherOn) {
    using S = KReCore::KReState;
    // The event itself is in Rankings with "102", so two levels, and 340 points. The state is
    // compared first, then the number of levels, then the score. "0201" also has two levels, so
    // there the score decides: 341 is taken and 339 is not. A later state wins even with no
    // progress, an earlier one loses even with four levels and 900 points, and Unavailable is
    // taken as the end of the event.
    const struct {
        const char* name;
        int32_t answerId;
        S answerState;
        const char* answerLevels;
        int32_t answerScore;
        bool taken;
    } cases[] = {
        {"more levels", 12, S::Rankings, "1110", 100, true},
        {"as many levels, more points", 12, S::Rankings, "0201", 341, true},
        {"as many levels, fewer points", 12, S::Rankings, "0201", 339, false},
        {"fewer levels, more points", 12, S::Rankings, "1", 900, false},
        {"a later state", 12, S::CalculatingRankings, "0", 0, true},
        {"an earlier state", 12, S::Qualification, "1111", 900, false},
        {"the backend ended it", 12, S::Unavailable, "0", 0, true},
        {"another event's answer", 11, S::RewardReady, "1111", 900, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto event = std::make_shared<JewelCarnival>();
        // The answer is matched against this id, so the case with id 11 is refused however far on
        // it is.
        event->ServerId = event->EventID = 12;
        event->State = S::Rankings;
        event->Score = 340;
        event->SetPassedLevelsString("102");
        // Sets by hand what an arrived answer would leave behind, which lets PostSync be tested
        // with no request. The other server fields below belong to the same answer.
        event->_serverInfoLoaded = true;
        event->_eventId = c.answerId;
        event->_serverState = c.answerState;
        event->_serverPassedLevelsString = c.answerLevels;
        event->_serverScore = c.answerScore;
        // The event's own start level is 0 here, so 44 can only come from an answer that was
        // taken.
        event->_serverStartLevel = 44;
        EXPECT_EQ(event->PostSync(), c.taken);
        EXPECT_EQ(event->State, c.taken ? c.answerState : S::Rankings);
        EXPECT_EQ(event->Score, c.taken ? c.answerScore : 340);
        EXPECT_EQ(event->StartLevel, c.taken ? 44 : 0);
        // An answer for another event keeps waiting; any other is used up.
        EXPECT_EQ(event->_serverInfoLoaded, c.answerId != 12);
    }
}

TEST_F(KDBWebServiceRankingEventTest, TheEventTakesTheBackendsFurtherCopyOnItsNextUpdate) {
    KReCore& event = *KPlayer::RankingEvent;
    // An event without it is not sent at all, so the sync below would fail at once.
    event.ServerId = 12;
    // Another device of the player got further.
    event.Score = 500;
    event.SetPassedLevelsString("1110");
    event.AsyncReSyncState();
    // This first sync leaves three levels and 500 points at the backend, the copy that the rest of
    // the test falls behind.
    ASSERT_TRUE(RunUntilReal([&] { return !event.IsReSyncInProgress; }));
    EXPECT_FALSE(event.HasReSyncFailed);

    // One level and 100 points: behind the stored copy on both counts, so the answer to the next
    // sync has to win.
    event.Score = 100;
    event.SetPassedLevelsString("1");
    event.UpdateState(true, -1, -1);  // saves and syncs
    EXPECT_TRUE(event.IsReSyncInProgress);
    ASSERT_TRUE(RunUntilReal([&] { return !event.IsReSyncInProgress; }));
    // The answer is only parked when it arrives. The event keeps its own values until the next
    // update takes the parked copy over and clears this flag.
    ASSERT_TRUE(event._serverInfoLoaded);
    event.UpdateState(false, -1, -1);
    EXPECT_EQ(event.Score, 500);
    EXPECT_EQ(event.PassedLevelsString(), "1110");
    EXPECT_FALSE(event._serverInfoLoaded);

    // The leaderboard and the reward mark.
    event.AsyncReGetLeaderboard();
    ASSERT_TRUE(RunUntilReal([&] { return !event.IsReGetLeaderboardInProgress; }));
    // Only this player has synced the event here, so the leaderboard has a single row.
    ASSERT_EQ(event._serverLeaderboard.size(), 1u);
    EXPECT_TRUE(event._serverLeaderboard[0].IsMe);
    EXPECT_EQ(event.NextRank, 5);
    event.RewardCollected = false;
    event.AsyncReMarkCollected();
    // Checked with no frame run since the call: the mark is set on the device at once and doesn't
    // wait for the backend.
    EXPECT_TRUE(event.RewardCollected);
    // Two re-syncs, the leaderboard and the reward mark make four. The update that took the copy
    // over sent nothing.
    ASSERT_TRUE(backend.WaitForRequests(4, 10s));
    EXPECT_EQ(backend.Requests().back().endpoint, "resetcollectedreward");
}

TEST_F(KDBWebServiceRankingEventTest, AFailedSyncLeavesTheEventAsItWasAndSaysSo) {
    KReCore& event = *KPlayer::RankingEvent;
    event.ServerId = 12;
    // Matches any endpoint and lasts for two replies, one for each of the calls below.
    backend.InjectFault("*", Fault::Garbled, 2);
    event.AsyncReSyncState();
    event.AsyncReGetLeaderboard();
    // Both flags must drop after a failure too, or the event would look busy for good.
    ASSERT_TRUE(RunUntilReal([&] { return !event.IsReSyncInProgress && !event.IsReGetLeaderboardInProgress; }));
    EXPECT_TRUE(event.HasReSyncFailed);
    EXPECT_TRUE(event.HasReGetLeaderboardFailed);
    EXPECT_FALSE(event._serverInfoLoaded);
    EXPECT_EQ(event.Score, 340);

    // An event the backend was never told of is not sent at all.
    backend.ClearRequests();
    // Has no ServerId. The call fails on the spot, so the flags can be read before any frame has
    // run.
    JewelCarnival unconfigured;
    unconfigured.AsyncReSyncState();
    EXPECT_FALSE(unconfigured.IsReSyncInProgress);
    EXPECT_TRUE(unconfigured.HasReSyncFailed);
    Frames(3);
    EXPECT_EQ(backend.RequestCount(), 0u);
}

}  // namespace
