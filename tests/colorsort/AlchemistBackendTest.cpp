// The colour-sort event through the backend stand-in: its configuration delivered with the
// remote configurations, its player data saved to and fetched from the backend, and the
// registry's end check.
#include <gtest/gtest.h>

#include <algorithm>

#include <filesystem>
#include <fstream>
#include <string>

#include "foundation/TimeProvider.h"
#include "AlchemistFixture.h"
#include "ConfigEndpoints.h"
#include "LiveOpsEndpoints.h"
#include "foundation/Notifier.h"
#include "foundation/messages/SceneMapLoadedMessage.h"
#include "player/KPlayerPrefs.h"
#include "SourceDirs.h"

namespace colorsorttest {
namespace {

using ColorSort::Alchemist;

// Takes the event through its exchange with the backend: a configuration comes in by the remote
// configuration call or straight from the example file, player data goes out and is read back at
// start-up, and the periodic check ends the event when its time is up. The service owns the list
// of live events, and coroutines started on it or on the client do the work, so the tests run the
// game until a flag or a stored value shows that a step is done.
class AlchemistBackendTest : public AlchemistTest {
protected:
    // Finds the player by the same key set the client uses for syncing, so it reads the record the
    // game itself writes. Empty when the player is unknown; otherwise whatever is stored for the
    // event, if anything.
    std::optional<std::string> BackendCopy() {
        auto player = backend.players().Find(standin::Identity::FromBody(
            {{"allKeys", KDBWebService::GetMultiKeySetupForSyncingInDynamoDbFormat(false)}}));
        if (!player) return std::nullopt;
        return backend.players().Get(*player, "EventsPlayerData/Alchemist");
    }
};

TEST_F(AlchemistBackendTest, TheConfigurationArrivesWithTheRemoteConfigurations) {
    // The event has to exist before the configurations come in, since it is the one that takes its
    // entry from them.
    service->CreateLiveOps();
    backend.AddEndpoint("GetRemoteConfig",
                        standin::RemoteConfigs({{"AlchemistConfig", engine::JsonRecord::Dump(ThreeLevels(3).ToJson())},
                                                {"LevelPlayRewardsConfig", "{}"}}));
    // Checked apart from the delivery: the event's key must also be among the keys the client
    // lists.
    const auto keys = KDBWebService::RemoteConfigKeys();
    EXPECT_NE(std::find(keys.begin(), keys.end(), "AlchemistConfig"), keys.end());
    bool done = false;
    // The lambda has a name because its coroutine reaches `done` through the closure, which must
    // live until the coroutine ends; a temporary one would be gone after the first suspension.
    auto fetch = [&]() -> engine::Routine {
        co_await KDBWebService::Instance()->GetRemoteConfigData();
        done = true;
    };
    KDBWebService::Instance()->StartCoroutine(fetch());
    ASSERT_TRUE(RunUntilReal([&] { return done; }));
    ASSERT_NE(Event()->Config(), nullptr);
    EXPECT_EQ(Event()->Config()->Version, 3);
    EXPECT_EQ(Event()->Config()->Levels.size(), 3u);
    EXPECT_TRUE(Event()->IsActive());
}

TEST_F(AlchemistBackendTest, TheStandInsExampleConfigurationIsAcceptedAsDelivered) {
    const auto path = std::filesystem::path(MARBLE_ASSETS_DIR) / "../tools/backend-standin/examples/alchemist-remote-config.json";
    std::ifstream in(path);
    ASSERT_TRUE(in) << path;
    const auto file = nlohmann::json::parse(in);
    service->CreateLiveOps();
    // Its window is relative to the stand-in's clock: here the game's own.
    const int64_t wallClock =
        (TimeProvider::Current().Now().Ticks() - engine::DateTime(1970, 1, 1).Ticks()) / 10'000'000;
    // The clock value is in seconds since 1970: ticks are 100 ns long, so 600,000,000 ticks after
    // that date give 60.
    service->StartLiveOpsFromConfig(
        {{"AlchemistConfig", standin::ResolveRelativeDates(file["AlchemistConfig"].dump(), wallClock)}});
    ASSERT_NE(Event()->Config(), nullptr);
    EXPECT_TRUE(Event()->IsActive());
    EXPECT_EQ(Event()->Config()->Levels.size(), 3u);
    // Every level number named by the example must load as a real level.
    for (const auto& level : Event()->Config()->Levels)
        for (int32_t n : level.Level) EXPECT_TRUE(ColorSort::ColorSortLevel::Load(n).ok()) << n;
}

TEST_F(AlchemistBackendTest, PlayerDataGoToTheBackendAndANewerBackendCopyWinsAtStartUp) {
    Alchemist& event = MakeEvent();
    event.PlayerData().SetTicketNumber(6, "gold");
    // Waits for the count of 6 and not just for any copy, because a save made earlier could hold
    // another count.
    ASSERT_TRUE(RunUntilReal([&] { return BackendCopy().has_value() && BackendCopy()->find("\"RemainingTickets\":6") != std::string::npos; }));

    // Another device played on: the backend's copy is newer than this device's.
    auto newer = engine::Json::parse(*BackendCopy());
    // SaveTime decides between the two copies, so the backend's is moved ahead of the local one.
    newer["SaveTime"] = newer["SaveTime"].get<int64_t>() + 1000;
    // Differs from the local 6, so the count read after the start tells which copy was taken.
    newer["RemainingTickets"] = 1;
    auto player = backend.players().Find(standin::Identity::FromBody(
        {{"allKeys", KDBWebService::GetMultiKeySetupForSyncingInDynamoDbFormat(false)}}));
    backend.players().Set(*player, "EventsPlayerData/Alchemist", newer.dump());

    // Imitates a fresh start: with the list emptied and the flag lowered, Initialize has to build
    // the events and fetch their data again.
    service->liveOps.clear();
    service->FetchedPlayerData = false;
    bool done = false;
    auto start = [&]() -> engine::Routine {
        co_await service->Initialize();
        done = true;
    };
    service->StartCoroutine(start());
    ASSERT_TRUE(RunUntilReal([&] { return done; }));
    EXPECT_TRUE(service->FetchedPlayerData);
    // Looked up anew, as the list was emptied and rebuilt since `event` was made.
    ASSERT_NE(Event(), nullptr);
    EXPECT_EQ(Event()->GetTicketCount(), 1);
    EXPECT_EQ(Event()->Config()->Version, 1);  // the stored configuration came with it
}

TEST_F(AlchemistBackendTest, TheEndCheckEndsAStartedEventOnceItsTimeIsUp) {
    Alchemist& event = MakeEvent();
    Enter("SceneMap");
    CustomEventSystem::Notifier::Instance().Notify(CustomEventSystem::SceneMapLoadedMessage(1));
    DrainPopups();
    ASSERT_TRUE(event.HasStarted());
    service->StartCoroutine(service->EndCheckLoop());
    // The check is already running here, so these frames show that it leaves an event alone while
    // its window is open.
    Frames(70);
    EXPECT_FALSE(event.HasEnded());
    // Moves the end to the present instead of the clock forward; the running loop notices it
    // within the next 70 frames.
    event.Config()->End = TimeProvider::Current().Now();
    Frames(70);
    EXPECT_TRUE(event.HasEnded());
    // The loop is still running after the end, yet the event is reported once.
    EXPECT_EQ(SentRecords("event_ended").size(), 1u);
    // Ended while the map is open: the failed screen, even though the event was never entered.
    EXPECT_TRUE(popups->IsPopupOpened(PopupType::PopupEventIntro));
}

}  // namespace
}  // namespace colorsorttest
