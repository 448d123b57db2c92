/*
 * Plays the manager's presets and marble-burst routines against a recording vibrator and compares
 * the effects that arrive. The fixture installs the recorder first and then resets and fetches the
 * manager, whose static state would otherwise carry over from one test to the next. Presets reach
 * the recorder at once, while the burst routine also holds a flag, destroyStarted, that limits
 * ticks to one a frame. The tests therefore step frames to see that flag fall.
 */
#include <gtest/gtest.h>

#include "foundation/VibrationManager.h"
#include "platform/RecordingVibration.h"
#include "support/EngineFixture.h"
#include "support/TempStore.h"

namespace {

using platform::PredefinedEffect;
using Effects = std::vector<PredefinedEffect>;

class VibrationManagerTest : public testsupport::EngineTest {
protected:
    VibrationManagerTest() {
        auto fake = std::make_unique<platform::RecordingVibration>();
        // The raw pointer is taken before the move hands ownership to the platform; it is good
        // only while this recorder stays installed.
        vibration = fake.get();
        platform::InstallVibration(std::move(fake));
        VibrationManager::ResetForTests();
        manager = VibrationManager::Instance();
    }
    ~VibrationManagerTest() override {
        // The engine goes down first, so its objects and routines end while the recorder is still
        // there to receive calls.
        app.reset();
        platform::InstallVibration(nullptr);
        VibrationManager::ResetForTests();
    }
    // What a marble burst does: starts the tick routine on some host.
    void Burst(int marbles) {
        // The routines all start in the same frame, and each runs to its first wait inside
        // StartCoroutine, so a tick can be checked without stepping a frame.
        for (int i = 0; i < marbles; ++i) host->StartCoroutine(manager->DestroyBallVibration());
    }

    // These presets obey the off switch; the ones in DeveloperPresets play regardless of it.
    void GameplayPresets() {
        manager->PopScoreVibration();
        manager->ThunderboltBoosterVibration();
        manager->SuperStormBoosterVibration();
        manager->VizozudHitVibration();
        manager->BallShotVibration();
        manager->GunChakraShot();
    }
    void DeveloperPresets() {
        manager->DefaultVibration();
        manager->PopVibration();
        manager->PeakVibration();
        manager->NopeVibration();
    }

    // Members are built before the constructor body runs and destroyed after the destructor body,
    // so the store outlasts every reset of the manager.
    testsupport::TempStore store;
    platform::RecordingVibration* vibration = nullptr;
    VibrationManager* manager = nullptr;
    engine::Component* host = engine::GameObject::Create("Host")->AddComponent<engine::Component>();
};

TEST_F(VibrationManagerTest, PresetsPlayTheirSystemEffect) {
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(VibrationManager::Instance(), manager);
    GameplayPresets();
    DeveloperPresets();
    // The presets without an effect of their own play nothing.
    manager->LightVibration();
    manager->MediumVibration();
    manager->HeavyVibration();
    manager->RigidVibration();
    manager->SoftVibration();
    manager->ErrorVibration();
    manager->SuccessVibration();
    manager->WarningVibration();
    // Ten effects in call order: six from the gameplay presets, then Click, Tick, HeavyClick and
    // DoubleClick from the developer ones. The eight calls after them add nothing.
    EXPECT_EQ(vibration->effects(),
              (Effects{PredefinedEffect::Click, PredefinedEffect::Click, PredefinedEffect::Click,
                       PredefinedEffect::HeavyClick, PredefinedEffect::HeavyClick,
                       PredefinedEffect::HeavyClick, PredefinedEffect::Click, PredefinedEffect::Tick,
                       PredefinedEffect::HeavyClick, PredefinedEffect::DoubleClick}));
    for (const auto& played : vibration->played()) EXPECT_FALSE(played.cancelRunning);
}

TEST_F(VibrationManagerTest, SwitchOffSilencesGameplayButNotTheDeveloperMenu) {
    VibrationManager::SetIsVibrationDisabled(true);
    EXPECT_TRUE(VibrationManager::IsVibrationDisabled());
    GameplayPresets();
    Burst(3);
    // Frames are stepped before the check so that a tick arriving late would be caught too.
    Frames(2);
    EXPECT_TRUE(vibration->effects().empty());
    DeveloperPresets();
    EXPECT_EQ(vibration->effects().size(), 4u);
}

TEST_F(VibrationManagerTest, OneTickPerFrameOfBursts) {
    Frames(1);
    Burst(12);
    // Twelve routines yield one tick: the first raises the flag, and the others find it up until
    // the frame ends.
    EXPECT_EQ(vibration->effects(), Effects{PredefinedEffect::Tick});
    EXPECT_TRUE(VibrationManager::destroyStarted());
    Frames(1);
    EXPECT_FALSE(VibrationManager::destroyStarted());
    Burst(2);
    Frames(1);
    Burst(1);
    Frames(1);
    // One tick for the burst of twelve, one for the pair and one for the single marble.
    ASSERT_EQ(vibration->played().size(), 3u);
    EXPECT_NE(vibration->played()[1].frame, vibration->played()[2].frame);
}

TEST_F(VibrationManagerTest, AStoppedBurstDoesNotSilenceLaterOnes) {
    Burst(1);
    engine::GameObject::Destroy(&host->gameObject());  // the routine's host goes before the frame ends
    Frames(1);
    // The routine died with its host before it could finish, yet the flag must be down, or no
    // later burst would tick.
    EXPECT_FALSE(VibrationManager::destroyStarted());
    // The old host is destroyed, so a new one has to be in place before Burst uses the pointer
    // again.
    host = engine::GameObject::Create("Host2")->AddComponent<engine::Component>();
    Burst(1);
    // One tick came from the stopped burst and one from the new host.
    EXPECT_EQ(vibration->effects().size(), 2u);
}

TEST_F(VibrationManagerTest, DesktopVibratorOnlyLogs) {
    platform::InstallVibration(nullptr);
    auto level = engine::Log::MinimumLevel();
    // The vibration line is logged at debug level, so the threshold is lowered for this call and
    // then put back to what it was.
    engine::Log::SetMinimumLevel(engine::LogLevel::Debug);
    manager->DefaultVibration();
    engine::Log::SetMinimumLevel(level);
    EXPECT_EQ(log.CountContaining("Vibration: click"), 1);
}

}  // namespace
