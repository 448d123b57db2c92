// The flower race's streaks against the backend stand-in: they travel with the live ops' player
// data, best streak included, and a bad start-up fetch leaves the device's streaks as they were.
#include <gtest/gtest.h>

#include "Fault.h"
#include "engine/GameObject.h"
#include "liveops/LiveOpsService.h"
#include "liveops/flowerdash/FlowerDash.h"
#include "player/KPlayerPrefs.h"
#include "support/BackendFixture.h"
#include "support/ManualTimeProvider.h"

namespace {

class FlowerDashStandInTest : public testsupport::BackendTest {
protected:
    FlowerDashStandInTest() {
        service = engine::GameObject::Create("LiveOpsService")->AddComponent<LiveOpsService>();
    }
    ~FlowerDashStandInTest() override { service->liveOps.clear(); }

    bool RunInitialize() {
        bool done = false;
        auto run = [&]() -> engine::Routine {
            co_await service->Initialize();
            done = true;
        };
        service->StartCoroutine(run());
        return RunUntilReal([&] { return done; });
    }
    FlowerDash* Race() const { return service->GetLiveOps<FlowerDash>(); }
    static int32_t Best() { return KPlayerPrefs::GetInt(FlowerDashPlayerData::BestScoreKey(), 0); }

    testsupport::InstalledClock clock;
    LiveOpsService* service = nullptr;
};

TEST_F(FlowerDashStandInTest, ABadFetchLeavesTheDevicesStreaks) {
    ShortenTimeLimits();
    backend.SetHoldTime(std::chrono::milliseconds(2500));
    KPlayerPrefs::SetString("FlowerDashPlayerData", R"({"SaveTime":5,"CurrentScore":3,"BestScore":4})", true);
    for (standin::Fault fault : {standin::Fault::Garbled, standin::Fault::EmptyBody, standin::Fault::HttpError,
                                 standin::Fault::Timeout}) {
        SCOPED_TRACE(standin::FaultName(fault));
        service->FetchedPlayerData = false;
        backend.InjectFault("GetEventsPlayerDataMultiKey", fault);
        ASSERT_TRUE(RunInitialize());
        ASSERT_NE(Race(), nullptr);
        EXPECT_EQ(Race()->PlayerData().SaveTime, 5);
        EXPECT_EQ(Race()->PlayerData().CurrentScore, 3);
        EXPECT_EQ(Best(), 4);
    }
}

TEST_F(FlowerDashStandInTest, TheStreaksComeBackOnAnotherDevice) {
    ASSERT_TRUE(RunInitialize());
    FlowerDash* race = Race();
    ASSERT_NE(race, nullptr);
    const size_t before = backend.AnsweredCount("SaveEventsPlayerDataMultiKey");
    race->PlayerData().IncrementCurrentScore();
    race->PlayerData().IncrementCurrentScore();
    race->PlayerData().ResetScore();
    race->PlayerData().IncrementCurrentScore();
    // The first save goes at once, the later ones wait for it and travel as one.
    ASSERT_TRUE(RunUntilReal([&] { return backend.AnsweredCount("SaveEventsPlayerDataMultiKey") >= before + 2; }));
    // Another device of the same player: nothing of the race stored here.
    KPlayerPrefs::SetString("FlowerDashPlayerData", "", true);
    KPlayerPrefs::DeleteKey(FlowerDashPlayerData::BestScoreKey());
    ASSERT_TRUE(RunInitialize());
    EXPECT_EQ(Race()->PlayerData().CurrentScore, 1);
    EXPECT_EQ(Best(), 2);
}

}  // namespace
