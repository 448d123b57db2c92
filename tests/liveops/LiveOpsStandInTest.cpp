// The registry against the backend stand-in: player data kept per event key, the start-up fetch
// under each kind of bad answer, and configurations whose windows are relative to the stand-in's
// clock.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ConfigEndpoints.h"
#include "Fault.h"
#include "backend/api/KDBWebService.h"
#include "colorsort/event/Alchemist.h"
#include "engine/GameObject.h"
#include "events/legacy/LevelCrusherEventController.h"
#include "liveops/LiveOpsService.h"
#include "player/KPlayerPrefs.h"
#include "support/BackendFixture.h"
#include "support/ManualTimeProvider.h"

namespace {

using ColorSort::Alchemist;

// Drives a LiveOpsService component through its start-up coroutine while the base fixture's
// backend answers, then compares what the live ops hold with what the prefs or the backend
// supplied. The clock is set to 12:00 on 10 March 2026, and the window test counts its expected
// dates from it. Every test runs RunInitialize before it looks up a live op or event controller.
class LiveOpsStandInTest : public testsupport::BackendTest {
protected:
    LiveOpsStandInTest() {
        service = engine::GameObject::Create("LiveOpsService")->AddComponent<LiveOpsService>();
        clock.clock->SetUtcNow(engine::DateTime(2026, 3, 10, 12, 0, 0));
    }
    // This body runs before the clock member and the base fixture are destroyed, so the live ops
    // go away while both still exist.
    ~LiveOpsStandInTest() override { service->liveOps.clear(); }

    // Wraps Initialize in a coroutine of its own, because only a coroutine can await it; the flag
    // set after the await tells the plain test code that it has finished. The lambda is a named
    // local since its captures live in the lambda object, which must outlast the running
    // coroutine.
    bool RunInitialize() {
        bool done = false;
        auto run = [&]() -> engine::Routine {
            co_await service->Initialize();
            done = true;
        };
        service->StartCoroutine(run());
        return RunUntilReal([&] { return done; });
    }
    // Ticks are 100 ns long, so ten million make a second; the division drops any fraction and
    // gives whole seconds since 1970.
    int64_t WallClock() const {
        return (TimeProvider::Current().Now().Ticks() - engine::DateTime(1970, 1, 1).Ticks()) / 10'000'000;
    }

    testsupport::InstalledClock clock;
    LiveOpsService* service = nullptr;
};

TEST_F(LiveOpsStandInTest, ABadOrMissingAnswerKeepsTheDeviceCopyAndStillLetsTheLiveOpsSave) {
    ShortenTimeLimits();
    backend.SetHoldTime(std::chrono::milliseconds(2500));
    // The device copy a previous run left.
    KPlayerPrefs::SetString("AlchemistPlayerData", R"({"SaveTime":5,"RemainingTickets":4})", true);
    for (standin::Fault fault : {standin::Fault::Garbled, standin::Fault::EmptyBody,
                                 standin::Fault::HttpError, standin::Fault::Timeout}) {
        SCOPED_TRACE(standin::FaultName(fault));
        // Reset on each pass, so that the later check proves this run set the flag and not the one
        // before.
        service->FetchedPlayerData = false;
        backend.InjectFault("GetEventsPlayerDataMultiKey", fault);
        ASSERT_TRUE(RunInitialize());
        EXPECT_TRUE(service->FetchedPlayerData);
        Alchemist* event = service->GetLiveOps<Alchemist>();
        ASSERT_NE(event, nullptr);
        EXPECT_EQ(event->PlayerData().SaveTime, 5);
        EXPECT_EQ(event->PlayerData().RemainingTickets, 4);
    }
}

TEST_F(LiveOpsStandInTest, PlayerDataAreKeptPerPlayerAndEventKeyAndComeBackAtTheNextStart) {
    ASSERT_TRUE(RunInitialize());
    Alchemist* event = service->GetLiveOps<Alchemist>();
    event->PlayerData().RemainingTickets = 7;
    event->PlayerData().Save();
    // The save is complete only when the backend has answered it; starting again earlier could
    // fetch data without the 7.
    ASSERT_TRUE(RunUntilReal([&] { return backend.AnsweredCount("SaveEventsPlayerDataMultiKey") >= 1; }));
    // Another device of the same player: nothing stored here.
    KPlayerPrefs::SetString("AlchemistPlayerData", "", true);
    ASSERT_TRUE(RunInitialize());
    EXPECT_EQ(service->GetLiveOps<Alchemist>()->PlayerData().RemainingTickets, 7);
}

TEST_F(LiveOpsStandInTest, AWindowRelativeToTheStandInsClockMakesTheLiveOpRunNow) {
    ColorSort::AlchemistConfig config;
    config.Version = 2;
    config.Levels = {{{1}}};
    engine::Json text = config.ToJson();
    text["Start"] = "now-1h";
    text["End"] = "now+2d";
    backend.AddEndpoint("GetRemoteConfig",
                        standin::RemoteConfigsInOrder({{"AlchemistConfig", engine::JsonRecord::Dump(text)}},
                                                      [this] { return WallClock(); }));
    ASSERT_TRUE(RunInitialize());
    bool fetched = false;
    auto fetch = [&]() -> engine::Routine {
        co_await client().GetRemoteConfigData();
        fetched = true;
    };
    client().StartCoroutine(fetch());
    ASSERT_TRUE(RunUntilReal([&] { return fetched; }));
    Alchemist* event = service->GetLiveOps<Alchemist>();
    ASSERT_TRUE(event->HasData());
    EXPECT_EQ(event->StartTime(), TimeProvider::Current().Now().AddHours(-1));
    EXPECT_EQ(event->EndTime(), TimeProvider::Current().Now().AddDays(2));
    EXPECT_TRUE(event->IsActive());
}

// A text counts only when the whole quoted value is now, or now with a sign, a number and one of
// the units d, h, m or s. From noon, now+90m gives 13:30. An unknown unit (2x), a missing number
// or a longer word such as know+1d leaves the input as it was, spacing included, and so does input
// that is not JSON.
TEST(StandInRelativeDates, OnlyWholeRelativeTextsAreResolved) {
    const int64_t noon = 1773144000;  // 2026-03-10 12:00:00
    struct Case {
        const char* in;
        const char* out;
    };
    for (const Case& c : std::vector<Case>{
             {R"({"Start":"now"})", R"({"Start":"2026-03-10T12:00:00"})"},
             {R"({"Start":"now+2d","End":"now-3h"})",
              R"({"Start":"2026-03-12T12:00:00","End":"2026-03-10T09:00:00"})"},
             {R"({"A":["now+90m",{"B":"now+30s"}]})",
              R"({"A":["2026-03-10T13:30:00",{"B":"2026-03-10T12:00:30"}]})"},
             {R"({ "Start" : "nowhere", "N": "now+2x", "M": "now+", "O": "know+1d" })",
              R"({ "Start" : "nowhere", "N": "now+2x", "M": "now+", "O": "know+1d" })"},
             {"not json now+1d", "not json now+1d"},
         })
        EXPECT_EQ(standin::ResolveRelativeDates(c.in, noon), c.out) << c.in;
}

TEST_F(LiveOpsStandInTest, TheStartUpRegistersTheShippedLevelCrusherOnce) {
    ASSERT_TRUE(RunInitialize());
    // The second run is the point of the test: a start-up that registered without looking for an
    // existing controller would make the count 2.
    ASSERT_TRUE(RunInitialize());
    int crushers = 0;
    for (const auto& event : service->gameEvents)
        if (dynamic_cast<LevelCrusherEventController*>(event.get())) ++crushers;
    EXPECT_EQ(crushers, 1);
    ASSERT_TRUE(service->GetGameEvent<LevelCrusherEventController>());
    EXPECT_EQ(service->GetGameEvent<LevelCrusherEventController>()->infinityLivesFailCountCondition, 4);
}

}  // namespace
