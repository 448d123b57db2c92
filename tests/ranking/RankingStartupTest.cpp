// A configured ranking event as the game meets it: the stand-in's kept configuration arrives
// with the remote configurations, the start-up's two updates sync it, and the event runs through
// every state to its loaded reward against the stand-in.
#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "ConfigEndpoints.h"
#include "backend/api/KDBWebService.h"
#include "engine/HttpClient.h"
#include "engine/Routine.h"
#include "foundation/KGameSettings.h"
#include "platform/ConnectivityProbe.h"
#include "platform/FakeConnectivityProbe.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "player/LevelStats.h"
#include "ranking/DummyRankingEvent.h"
#include "ranking/JewelCarnival.h"
#include "ranking/RuneRace.h"
#include "ranking/RuneRaceCollector.h"
#include "gameplay/KMetaData.h"
#include "shell/startup/KLoadGameMobile.h"
#include "support/BackendFixture.h"
#include "support/ChapterDataFixture.h"
#include "support/ManualTimeProvider.h"
#include "SourceDirs.h"

using namespace std::chrono_literals;
using Json = nlohmann::json;
using S = KReCore::KReState;

namespace {

class RankingStartupTest : public testsupport::BackendTest {
protected:
    RankingStartupTest() : chapters(200) {
        KPlayer::myFBUser.fbID = "fb-eve";
        KPlayer::SetDeviceID("device-eve");
        std::map<int32_t, LevelStats> scores;
        // Eighty finished levels are more than the 75 a configured event asks for, and they make
        // 81 the event's start level.
        for (int32_t level = 1; level <= 80; ++level) scores[level] = LevelStats(1000, 3);
        KPlayer::SetLevelScores(scores);
        auto probe = std::make_unique<platform::FakeConnectivityProbe>();
        // Taken before the move, since the unique pointer is empty afterwards.
        network = probe.get();
        platform::InstallConnectivityProbe(std::move(probe));
    }
    ~RankingStartupTest() override {
        // Undone here because the probe and the player's members outlive the fixture: what is left
        // behind would reach the next test in this process.
        platform::InstallConnectivityProbe(nullptr);
        KPlayer::RankingEvent.reset();
        KPlayer::myFBUser = KFBUser();
        KPlayer::_deviceID.reset();
        KPlayer::SetLevelScores({});
    }

    // The configurations kept beside the stand-in for a developer's run.
    static std::map<std::string, std::string> KeptConfigs(const char* name = "ranking-remote-config.json") {
        std::ifstream in(std::filesystem::path(MARBLE_ASSETS_DIR) / ".." / "tools" / "backend-standin" / "examples" /
                         name);
        std::map<std::string, std::string> configs;
        // A file that cannot be opened gives an empty map, and the callers' check for the event's
        // key then fails with a readable message. A file that opens but is not valid JSON throws
        // instead.
        if (!in) return configs;
        const Json file = Json::parse(in);
        // Each value goes back to text, because a remote configuration travels as a string under
        // its name. The tests parse that text again to learn the window and the threshold.
        for (auto it = file.begin(); it != file.end(); ++it) configs[it.key()] = it->dump();
        return configs;
    }
    // Wraps the routine in a second one that sets a flag after it, which gives the loop something
    // to wait for. The wrapper uses the flag and the lambda by reference, so the wait has to
    // happen here, while both are alive.
    void RunToEnd(engine::Routine routine) {
        bool done = false;
        auto wrapped = [&](engine::Routine inner) -> engine::Routine {
            co_await std::move(inner);
            done = true;
        };
        client().StartCoroutine(wrapped(std::move(routine)));
        // A failed ASSERT leaves just this helper, not the test that called it. The same holds for
        // the other helpers.
        ASSERT_TRUE(RunUntilReal([&] { return done; }, 15s));
    }
    void WaitForSync() {
        // A reference to the global pointer and not a copy, so the wait follows the player's
        // current event even if it is replaced meanwhile.
        const auto& event = KPlayer::RankingEvent;
        ASSERT_TRUE(RunUntilReal([&] { return !event->IsReSyncInProgress; }, 15s));
        // The event's own flag covers just its sync. Waiting until no request is in flight covers
        // any other that was sent alongside.
        ASSERT_TRUE(RunUntilReal([] { return engine::HttpClient::InFlight() == 0; }, 15s));
    }
    // Asks by sending a sync of its own and reading the copy in the answer. The score sent is 0,
    // so a score in the answer came from an earlier sync of the game. The state goes out as given,
    // and callers pass the one the event is in: 1 for Qualification, 2 for Rankings, 4 for
    // RewardReady.
    Json StandInCopy(int eventId, int state) {
        httplib::Client http("127.0.0.1", backend.Port());
        const Json body = {{"EventId", eventId},
                           {"EventType", 0},
                           {"FbId", "fb-eve"},
                           {"DeviceId", "device-eve"},
                           {"State", state},
                           {"Score", 0},
                           {"PassedLevels", "0"},
                           {"StartLevel", 0},
                           {"MaxLevel", 0},
                           {"DoubleBoosterActivationTime", 0},
                           {"DoubleBoosterState", 0}};
        auto res = http.Post("/ReSyncStateWithDoubleReward", body.dump(), "application/json");
        // A failed request gives a null value, which then fails the caller's comparison.
        if (!res || res->status != 200) return Json();
        // Parsed twice: the body is a JSON string whose content is itself the JSON text of the
        // event.
        return Json::parse(Json::parse(res->body).get<std::string>());
    }

    // A kept rune race configuration through the start-up, a won level and the leaderboard.
    void PlayRuneRace(const char* file, bool journey) {
        const auto configs = KeptConfigs(file);
        ASSERT_EQ(configs.count("rankingEventData6"), 1u) << "the kept configuration";
        const Json config = Json::parse(configs.at("rankingEventData6"));
        // One day into the configured window, whatever the real date, so the kept file does not go
        // stale.
        clock.clock->SetUtcNow(engine::DateTime(config["TicksStart"].get<int64_t>(), engine::DateTimeKind::Utc).AddDays(1));
        backend.AddEndpoint("GetRemoteConfig", standin::RemoteConfigs(configs));
        // Leaves an event in place before the configurations arrive, as at a real start.
        KReCore::Load();
        RunToEnd(client().GetConfig());
        auto race = std::dynamic_pointer_cast<RuneRace>(KPlayer::RankingEvent);
        ASSERT_NE(race, nullptr) << "type 1 makes a rune race";
        EXPECT_EQ(race->IsUserJourney, journey);
        RunToEnd(KLoadGameMobile::ReSyncRankingEvent(true));
        WaitForSync();
        // The threshold is 0: the first update ranks.
        race->UpdateState(false, -1, -1);
        ASSERT_EQ(race->State, S::Rankings);
        WaitForSync();

        // Level 81 won at the first try with a gold minor rune taken.
        KMetaData::CurrentLevel(81);
        ASSERT_TRUE(RuneRace::CanScoreOnLevel(81));
        // The score is read from the rune's own data, and the expectations below add it to 100
        // instead of repeating its value.
        auto minor = RuneRace::GetVizuvArOzudozCollectableData(RuneRace::CrownType::GoldMinor);
        minor.collected = true;
        RuneRaceCollector::collectedInAtmLevel = {RuneRaceCollector::MainRune(), minor};
        // Has to run before the update: it turns the collected runes into the points that the
        // update then adds to the score.
        RuneRace::EndLevelCalculateCollectedStuff();
        race->UpdateState(true, 81, 0);
        // The list is static, so without this the runes would still be there for the next level or
        // test.
        RuneRaceCollector::collectedInAtmLevel.clear();
        EXPECT_EQ(race->Score, 100 + minor.score);
        WaitForSync();
        if (!journey) {
            EXPECT_EQ(StandInCopy(race->ServerId, 2)["Score"], 100 + minor.score) << "synced to the stand-in";
        }

        race->AsyncReGetLeaderboard();
        ASSERT_TRUE(RunUntilReal([&] { return !race->IsReGetLeaderboardInProgress; }, 15s));
        // For a journey the request is reported as failed, yet the leaderboard below is expected
        // to be just as full: the 49 bots do not depend on an answer.
        EXPECT_EQ(race->HasReGetLeaderboardFailed, journey) << "a journey event asks no one";
        const auto board = race->GetLeaderboard();
        ASSERT_EQ(board.size(), 50u);
        const auto me = std::find_if(board.begin(), board.end(), [](const auto& row) { return row.IsMe; });
        ASSERT_NE(me, board.end());
        EXPECT_EQ(me->Score, 100 + minor.score);
        EXPECT_EQ(std::count_if(board.begin(), board.end(), [](const auto& row) { return row.FBID == KReLeaderboardEntry::BotId; }),
                  49) << "the player alone among bots";
        // The bots are stored in the event, so the 50 rows are these 49 and the player.
        ASSERT_EQ(race->bots.size(), 49u) << "kept with the event";
        // The map's key decides the range: bot 4 scores from 80 up to 199, bot 5 from 1 up to one
        // less than the player, who is the weakest real player here.
        for (const auto& [key, bot] : race->bots) {
            SCOPED_TRACE(key);
            // The first five start high whatever the player holds; the rest below the weakest player.
            EXPECT_GE(bot.Score, key < 5 ? 80 : 1);
            EXPECT_LT(bot.Score, key < 5 ? 200 : 100 + minor.score);
        }
    }

    testsupport::ChapterDataFixture chapters;
    testsupport::InstalledClock clock;
    // Borrowed: the installed probe is owned by the platform code, so this must not be deleted
    // here.
    platform::FakeConnectivityProbe* network = nullptr;
};

TEST_F(RankingStartupTest, TheKeptConfigurationRunsThroughTheStartUpAndEveryStateToItsReward) {
    const auto configs = KeptConfigs();
    ASSERT_EQ(configs.count("rankingEventData6"), 1u) << "the kept configuration";
    const Json config = Json::parse(configs.at("rankingEventData6"));
    const engine::DateTime start(config["TicksStart"].get<int64_t>(), engine::DateTimeKind::Utc);
    const engine::DateTime end(config["TicksEnd"].get<int64_t>(), engine::DateTimeKind::Utc);
    // The clock must be inside the window before the configuration arrives, because loading it
    // also runs the update that starts the event.
    clock.clock->SetUtcNow(start.AddDays(1));
    backend.AddEndpoint("GetRemoteConfig", standin::RemoteConfigs(configs));

    // The loader: nothing stored, then the configurations, then the start-up's updates.
    KReCore::Load();
    ASSERT_NE(dynamic_cast<DummyRankingEvent*>(KPlayer::RankingEvent.get()), nullptr);
    RunToEnd(client().GetConfig());
    // Taken after the fetch, since a new configuration replaces the player's event and an earlier
    // pointer would still show the empty one.
    std::shared_ptr<KReCore> event = KPlayer::RankingEvent;
    ASSERT_NE(dynamic_cast<JewelCarnival*>(event.get()), nullptr);
    EXPECT_EQ(event->ServerId, config["Id"].get<int32_t>());
    EXPECT_EQ(event->State, S::Qualification);
    EXPECT_EQ(event->StartLevel, 81);
    RunToEnd(KLoadGameMobile::ReSyncRankingEvent(true));
    WaitForSync();
    EXPECT_FALSE(event->HasReSyncFailed);
    EXPECT_EQ(StandInCopy(event->ServerId, 1)["State"], 1) << "the stand-in keeps the sent event";

    // The next start reads the stored event back.
    KReCore::Load();
    // Loading builds a new object, so the pointer is taken again. The old one would pass the
    // checks below without proving anything about the stored record.
    event = KPlayer::RankingEvent;
    ASSERT_NE(dynamic_cast<JewelCarnival*>(event.get()), nullptr);
    EXPECT_EQ(event->State, S::Qualification);

    // Qualifying on levels, then ranking.
    event->UpdateState(true, 81, 60);
    // The 60 ornaments are not enough by themselves.
    EXPECT_EQ(event->State, S::Qualification);
    WaitForSync();
    // Brings the sum to exactly the threshold: with 250 it would be 60 + 190. Reaching it is
    // enough, it need not be passed.
    event->UpdateState(true, 82, config["QualificationOrnaments"].get<int32_t>() - 60);
    EXPECT_EQ(event->State, S::Rankings);
    WaitForSync();
    // An update without a won level must not move the event on while its window is open.
    event->UpdateState(false, -1, -1);
    EXPECT_EQ(event->State, S::Rankings);

    // The window closes; the stand-in holds the results until it is told they are ready.
    clock.clock->SetUtcNow(end.AddSeconds(1));
    event->UpdateState(false, -1, -1);
    EXPECT_EQ(event->State, S::CalculatingRankings);
    WaitForSync();
    // A second update shows that the event waits for the results, and does not move on just
    // because it is updated again.
    event->UpdateState(false, -1, -1);
    EXPECT_EQ(event->State, S::CalculatingRankings);

    httplib::Client http("127.0.0.1", backend.Port());
    // The league and the position differ, so the lookup of the reward below would show it if the
    // two were swapped.
    const Json results = {{"FbId", "fb-eve"},   {"DeviceId", "device-eve"}, {"Position", 1},
                          {"League", 2},        {"DbRankUps", 1},           {"CollectedReward", false}};
    auto closed = http.Post("/_standin/ranking-reward-ready", results.dump(), "application/json");
    ASSERT_TRUE(closed && closed->status == 200);

    // The next start's two updates: the sync, then the merge with the reward loaded.
    RunToEnd(KLoadGameMobile::ReSyncRankingEvent(true));
    WaitForSync();
    EXPECT_EQ(event->State, S::RewardReady);
    EXPECT_EQ(event->RewardLeaderboardPosition, 1);
    EXPECT_EQ(event->League, 2);
    // The league comes first and the position second, both used as they are: league 2 and position
    // 1 pick entry [2][1].
    EXPECT_EQ(event->Rewards, KGameSettings::ReRewards()[2][1]);
    // The collected mark and the sync travel side by side, so the backend's copy is what holds it.
    EXPECT_EQ(StandInCopy(event->ServerId, 4)["CollectedReward"], true);
    // Checked with an ASSERT because back() on an empty queue is undefined.
    ASSERT_FALSE(event->popupsToShow.empty());
    EXPECT_EQ(event->popupsToShow.back().first, KSingletonePopupController::PopupType::PopupReLeaderboardLoading);

    // Three days after the end the reward is gone and the event waits for the next one.
    clock.clock->SetUtcNow(end.AddDays(3).AddSeconds(2));
    event->UpdateState(false, -1, -1);
    EXPECT_EQ(event->State, S::Unavailable);
    EXPECT_TRUE(event->Rewards.empty());
    // Lets the last sync finish before the fixture takes the event away.
    WaitForSync();
}

TEST_F(RankingStartupTest, AConfiguredRuneRaceRunsAgainstTheStandIn) {
    PlayRuneRace("rune-race-remote-config.json", false);
}

TEST_F(RankingStartupTest, AJourneyRuneRaceFromTheStandInPlaysItsBackendLocally) {
    PlayRuneRace("rune-race-journey-remote-config.json", true);
}

}  // namespace
