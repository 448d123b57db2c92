// The ranking event's exchange with the backend stand-in, seen from the event: a journey event
// answering itself, failures that change nothing but the flag, the popups a state change drops,
// the leaderboard fetch, and a configured event run from its configuration to its reward.
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <map>
#include <memory>
#include <string>

#include "backend/api/KDBWebService.h"
#include "engine/HttpClient.h"
#include "foundation/KGameSettings.h"
#include "player/KPlayer.h"
#include "player/LevelStats.h"
#include "ranking/DummyRankingEvent.h"
#include "ranking/JewelCarnival.h"
#include "support/BackendFixture.h"
#include "support/ChapterDataFixture.h"
#include "support/ManualTimeProvider.h"

using namespace std::chrono_literals;
using standin::Fault;
using Json = nlohmann::json;
using S = KReCore::KReState;
using PopupType = KSingletonePopupController::PopupType;

namespace {

// The event under test is also the player's current one, and the clock is set by hand, so its
// window opens and closes only when a test says so.
class ReSyncTest : public testsupport::BackendTest {
protected:
    ReSyncTest() : chapters(200) {
        KPlayer::myFBUser.fbID = "fb-ada";
        KPlayer::SetDeviceID("device-ada");
        event = std::make_shared<JewelCarnival>();
        event->ServerId = event->EventID = 12;
        event->State = S::Rankings;
        event->Score = 340;
        event->StartLevel = 76;
        event->MaxLevel = 200;
        event->SetPassedLevelsString("1101");
        // One day on either side of the manual clock keeps the window open until a test moves the
        // clock or DateEnd.
        event->DateStart = clock.clock->UtcNow().AddDays(-1);
        event->DateEnd = clock.clock->UtcNow().AddDays(1);
        // KPlayer and the fixture share this one object, so code that goes through
        // KPlayer::RankingEvent changes what the test reads through event.
        KPlayer::RankingEvent = event;
    }
    // The player's identity, scores, current event and the popup setting are static and outlive
    // the test, so each is put back here for the next one.
    ~ReSyncTest() override {
        KPlayer::RankingEvent.reset();
        KPlayer::myFBUser = KFBUser();
        KPlayer::_deviceID.reset();
        KPlayer::SetLevelScores({});
        KGameSettings::ReDisablePopupsOnStateChange = true;
    }
    // The flag falls when the sync itself ends; the second wait covers requests still on their way
    // after that. A failed ASSERT here leaves only this helper, and the calling test goes on.
    void WaitForSync() {
        ASSERT_TRUE(RunUntilReal([&] { return !event->IsReSyncInProgress; }, 15s));
        ASSERT_TRUE(RunUntilReal([] { return engine::HttpClient::InFlight() == 0; }, 15s));
    }
    // This posts with a client of its own and blocks until the answer, so it does not pass through
    // the engine's HttpClient, whose open requests WaitForSync counts.
    httplib::Result Control(const std::string& command, const Json& body) {
        httplib::Client http("127.0.0.1", backend.Port());
        return http.Post(("/_standin/" + command).c_str(), body.dump(), "application/json");
    }
    // The count covers all requests the backend has kept so far, so a test that sends several
    // compares it with an earlier value.
    size_t Sent(const std::string& endpoint) {
        size_t count = 0;
        for (const auto& request : backend.Requests()) count += request.endpoint == endpoint;
        return count;
    }

    testsupport::ChapterDataFixture chapters;
    testsupport::InstalledClock clock;
    std::shared_ptr<KReCore> event;
};

TEST_F(ReSyncTest, AJourneyEventPlaysTheBackendsPartItselfOnceTheRankingsAreCalculated) {
    event->IsUserJourney = true;
    event->ServerId = event->EventID = 0;
    event->Score = 37;
    event->State = S::Rankings;
    event->AsyncReSyncState();
    // No waiting is needed: a journey event settles the exchange inside the call, so the flags can
    // be read at once.
    EXPECT_FALSE(event->IsReSyncInProgress);
    EXPECT_TRUE(event->HasReSyncFailed) << "nothing to answer before the window closes";
    EXPECT_FALSE(event->_serverInfoLoaded);
    event->AsyncReGetLeaderboard();
    EXPECT_FALSE(event->IsReGetLeaderboardInProgress);
    EXPECT_TRUE(event->HasReGetLeaderboardFailed);

    // The event answers itself once it is calculating its rankings and its end has passed, so both
    // are set before the second try.
    event->State = S::CalculatingRankings;
    event->DateEnd = clock.clock->UtcNow().AddHours(-1);
    event->AsyncReSyncState();
    EXPECT_FALSE(event->IsReSyncInProgress);
    EXPECT_FALSE(event->HasReSyncFailed);
    ASSERT_TRUE(event->_serverInfoLoaded);
    EXPECT_EQ(event->_serverState, S::RewardReady);
    EXPECT_EQ(event->_serverScore, 37);
    EXPECT_EQ(event->_serverPassedLevelsString, "1101");
    EXPECT_FALSE(event->RewardCollected);
    // Its own bots all score below it.
    EXPECT_EQ(event->RewardLeaderboardPosition, 0);

    // The next update merges the answer and loads the journey's first-place reward.
    event->UpdateState(false, -1, -1);
    EXPECT_EQ(event->State, S::RewardReady);
    EXPECT_EQ(event->Rewards, KGameSettings::UJReward()[0]);
    // A few frames give a request queued by mistake the time to go out before the count is read.
    Frames(5);
    EXPECT_EQ(backend.RequestCount(), 0u) << "a journey event never calls the backend";
}

TEST_F(ReSyncTest, AFailedExchangeOnlySetsTheFlagAndTheNextSaveSendsTheEventAgain) {
    // For the Timeout case the client must give up before the backend's hold of 2 s is over, hence
    // the shortened limits.
    ShortenTimeLimits();
    backend.SetHoldTime(2s);
    const struct {
        const char* name;
        Fault fault;
    } cases[] = {{"garbled", Fault::Garbled},
                 {"empty", Fault::EmptyBody},
                 {"a server error", Fault::HttpError},
                 {"refused", Fault::RequestFalse},
                 {"no answer in time", Fault::Timeout}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        backend.ClearFaults();
        // An injected fault is spent on one request: the save further down reaches the same
        // endpoint and succeeds without the faults being cleared.
        backend.InjectFault("ReSyncStateWithDoubleReward", c.fault);
        event->AsyncReSyncState();
        WaitForSync();
        EXPECT_TRUE(event->HasReSyncFailed);
        EXPECT_FALSE(event->_serverInfoLoaded);
        EXPECT_EQ(event->State, S::Rankings);
        EXPECT_EQ(event->Score, 340);
        EXPECT_EQ(event->PassedLevelsString(), "1101");

        // Requests of earlier cases are still counted, so only the difference of one is
        // meaningful.
        const size_t before = Sent("ReSyncStateWithDoubleReward");
        event->UpdateState(true, -1, -1);
        WaitForSync();
        EXPECT_EQ(Sent("ReSyncStateWithDoubleReward"), before + 1);
        EXPECT_FALSE(event->HasReSyncFailed);
        // Without this merge _serverInfoLoaded would still be true when the next case expects it
        // to be false after its failure.
        event->UpdateState(false, -1, -1);  // uses up the answer
    }
}

TEST_F(ReSyncTest, AStateChangeFromTheBackendDropsThePendingPopupsWhenSoSet) {
    // In the last case the backend repeats the state the event already has, so the popups stay
    // although the setting is on.
    const struct {
        bool setting;
        S answer;
        bool dropped;
    } cases[] = {{true, S::CalculatingRankings, true},
                 {false, S::CalculatingRankings, false},
                 {true, S::Rankings, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.setting << " " << static_cast<int>(c.answer));
        KGameSettings::ReDisablePopupsOnStateChange = c.setting;
        event->State = S::Rankings;
        event->SetPassedLevelsString("1101");
        event->popupsToShow = {{PopupType::PopupReNotice, {}}};
        // PostSync works from these fields, so filling them by hand stands for a received answer
        // and no request is needed.
        event->_serverInfoLoaded = true;
        event->_eventId = 12;
        event->_serverState = c.answer;
        event->_serverPassedLevelsString = "11111";
        ASSERT_TRUE(event->PostSync());
        EXPECT_EQ(event->State, c.answer);
        EXPECT_EQ(event->popupsToShow.empty(), c.dropped);
    }
}

TEST_F(ReSyncTest, TheLeaderboardFetchReplacesTheRowsAndTheRanks) {
    event->AsyncReSyncState();  // the stand-in learns the player's score
    WaitForSync();
    ASSERT_EQ(Control("ranking-leaderboard", {{"EventType", 0},
                                              {"MapSegment", KDBWebService::LeaderboardMapSegment()},
                                              {"Rows", {{{"FbId", "p1"}, {"Name", "Bo"}, {"Score", 900}}}}})
                  ->status,
              200);
    // Two stale rows are planted: appending the new ones would give four, while replacing gives
    // the two expected below.
    event->_serverLeaderboard = {{"Old", "p0", 5, false, 0}, {"Old", "p9", 6, false, 0}};
    event->AsyncReGetLeaderboard();
    ASSERT_TRUE(RunUntilReal([&] { return !event->IsReGetLeaderboardInProgress; }, 15s));
    EXPECT_FALSE(event->HasReGetLeaderboardFailed);
    ASSERT_EQ(event->_serverLeaderboard.size(), 2u);
    EXPECT_EQ(event->_serverLeaderboard[0].FBID, "p1");
    EXPECT_TRUE(event->_serverLeaderboard[1].IsMe);
    EXPECT_EQ(event->_serverLeaderboard[1].FBID, "fb-ada");
    EXPECT_EQ(event->NextRank, 5);
    EXPECT_EQ(event->LowerRank, 40);
    // Two real rows and 48 bots under the lower of 900 and the local 340.
    const auto rows = event->GetLeaderboard();
    ASSERT_EQ(rows.size(), 50u);
    // Index 2 is the first bot, after the two real rows, and it scores just under the player's
    // 340.
    EXPECT_EQ(rows[2].Score, 338);
}

// The backend's whole part: the configuration, the sync after each save, the window's close
// with the place it gives, and the reward that place earns.
TEST_F(ReSyncTest, AConfiguredEventRunsFromItsConfigurationToItsReward) {
    // Levels 1 to 80 are already played, which makes 81 the level to win below.
    std::map<int32_t, LevelStats> scores;
    for (int32_t level = 1; level <= 80; ++level) scores[level] = LevelStats(1000, 3);
    KPlayer::SetLevelScores(scores);
    // Starting from the dummy shows that LoadEvent itself installs the configured event.
    KPlayer::RankingEvent = std::make_shared<DummyRankingEvent>();
    const engine::DateTime now = clock.clock->UtcNow();
    const Json config = {{"Type", 0},
                         {"Id", 31},
                         {"TicksStart", now.AddHours(-1).Ticks()},
                         {"TicksEnd", now.AddDays(2).Ticks()},
                         {"QualificationOrnaments", 30},
                         {"QualificationReward", 32},
                         {"QualificationRewardCount", 60},
                         {"HasLeagues", true}};
    KReCore::LoadEvent(config.dump());
    // LoadEvent puts a new object into KPlayer, so the fixture's pointer must be taken again or it
    // would still name the event with id 12.
    event = KPlayer::RankingEvent;
    ASSERT_NE(dynamic_cast<JewelCarnival*>(event.get()), nullptr);
    EXPECT_EQ(event->State, S::Qualification);
    WaitForSync();
    EXPECT_FALSE(event->HasReSyncFailed);

    // The 30 meets the configured QualificationOrnaments, so this one win ends the qualification.
    event->UpdateState(true, 81, 30);
    EXPECT_EQ(event->State, S::Rankings);
    WaitForSync();
    event->UpdateState(false, -1, -1);

    // Three days pass the configured end, which lies two days ahead. The clock alone moves the
    // event to CalculatingRankings; RewardReady has to come from the backend.
    clock.clock->Advance(3 * 24 * 3600);
    event->UpdateState(false, -1, -1);
    EXPECT_EQ(event->State, S::CalculatingRankings);
    WaitForSync();
    event->UpdateState(false, -1, -1);
    EXPECT_EQ(event->State, S::CalculatingRankings) << "the backend has not closed the window yet";

    ASSERT_EQ(Control("ranking-reward-ready", {{"FbId", "fb-ada"},
                                               {"DeviceId", "device-ada"},
                                               {"Position", 5},
                                               {"League", 1},
                                               {"DbRankUps", 1},
                                               {"CollectedReward", false}})
                  ->status,
              200);
    event->UpdateState(true, -1, -1);
    WaitForSync();
    // League, RankUp and the position are in place as soon as the answer has arrived, whereas
    // State waits for the next update.
    EXPECT_EQ(event->League, 1);
    EXPECT_EQ(event->RankUp, 1);
    EXPECT_EQ(event->RewardLeaderboardPosition, 5);
    event->UpdateState(false, -1, -1);
    EXPECT_EQ(event->State, S::RewardReady);
    // Place 5 reads row 3 of League 1. The RankUp of 1 is not added, since this is the current
    // reward and not the previous one.
    EXPECT_EQ(event->Rewards, KGameSettings::ReRewards()[1][3]);
    EXPECT_TRUE(event->RewardCollected);
    // Loading the reward leads to one more request, sent on its own, so the test has to wait for
    // it.
    ASSERT_TRUE(RunUntilReal([&] { return Sent("resetcollectedreward") == 1; }, 15s));
}

}  // namespace
