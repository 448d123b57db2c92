/*
 * Opens real levels on the HUD and checks how the goal bar shows progress for the four level
 * types: its state class, icon, fill, text and animator state. Open loads a level and stores the
 * bar that Fill and AnimatorState read, so it has to run before either of them. The tests then
 * feed the bar through static events, through hud->tempTimeInLevel or through the HitsLeft
 * callback, and mostly run frames before they read the result. Frame counts and steps matter,
 * because the fill moves over time.
 */
#include "gameplay/LevelProgressBar.h"

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "gameplay/LevelProgressBarDestroyAllState.h"
#include "gameplay/LevelProgressBarDragonflyState.h"
#include "gameplay/LevelProgressBarGlobal.h"
#include "gameplay/LevelProgressBarTimeState.h"
#include "gameplay/LevelProgressBarVizozudState.h"
#include "support/HUDFixture.h"

namespace {

class LevelProgressBarTest : public testsupport::HUDTest {
protected:
    LevelProgressBarTest() { engine::Random::SetGlobalSeed(5); }
    // HitsLeft is static, and the boss test stores a lambda in it that refers to a local of its
    // own body. Clearing it keeps that dangling reference out of the next test.
    ~LevelProgressBarTest() override { LevelProgressBarVizozudState::HitsLeft = nullptr; }

    LevelProgressBar* Open(LevelSpec spec) {
        OpenLevel(spec);
        bar = hud->gameObject().FindChild("InGame/GoalBar")->GetComponent<LevelProgressBar>();
        return bar;
    }
    float Fill() const { return bar->bar->fillAmount(); }
    std::string Text() const { return driver->Text("HUD/InGame/GoalBar/Text"); }
    std::string AnimatorState() const { return bar->animator->GetCurrentAnimatorStateInfo(0).name; }

    LevelProgressBar* bar = nullptr;
};

TEST_F(LevelProgressBarTest, EachLevelTypeGetsItsStateAndIcon) {
    struct Case {
        LevelType type;
        // Index into the bar's icons; it does not follow the order of the rows.
        int icon;
    } cases[] = {{LevelType::DESTROY_ALL, 0},
                 {LevelType::TIMED, 2},
                 {LevelType::DRAGONFLY, 1},
                 {LevelType::VIZOZUD, 3}};
    for (const auto& c : cases) {
        LevelSpec spec;
        spec.type = c.type;
        spec.timeToCompleteLevel = 30;
        OpenLevel(spec);
        auto* b = hud->gameObject().FindChild("InGame/GoalBar")->GetComponent<LevelProgressBar>();
        ASSERT_NE(b->state, nullptr);
        // Checked before the comparison, since a missing icon would equal an unset sprite and let
        // the next line pass.
        ASSERT_NE(b->icons[static_cast<size_t>(c.icon)], nullptr);
        EXPECT_EQ(b->iconImage->sprite(), b->icons[static_cast<size_t>(c.icon)]);
        // dynamic_cast yields null for a different class, so this holds only when the level type
        // and the state class belong together.
        const bool right =
            (c.type == LevelType::DESTROY_ALL &&
             dynamic_cast<LevelProgressBarDestroyAllState*>(b->state.get())) ||
            (c.type == LevelType::TIMED && dynamic_cast<LevelProgressBarTimeState*>(b->state.get())) ||
            (c.type == LevelType::DRAGONFLY &&
             dynamic_cast<LevelProgressBarDragonflyState*>(b->state.get())) ||
            (c.type == LevelType::VIZOZUD && dynamic_cast<LevelProgressBarVizozudState*>(b->state.get()));
        EXPECT_TRUE(right) << static_cast<int>(c.type);
        // The next row opens a level of its own, so this HUD goes first, with a frame run in
        // between.
        engine::GameObject::Destroy(&hud->gameObject());
        Frames(1);
    }
}

TEST_F(LevelProgressBarTest, ClearAllBarWaitsHalfASecondAfterTheLastBurst) {
    Open({40, LevelType::DESTROY_ALL, {1, 2, 3}, 0, 10});
    StartGame();
    EXPECT_EQ(Text(), "0%");
    // Every burst restarts the wait. The bursts come at 0, 0.3, 0.6 and 0.9 s, so at the first
    // check 1.38 s have passed since the first one, and the bar still has not moved.
    for (int burst = 0; burst < 4; ++burst) {
        LevelProgressBarGlobal::OnBallDestroyed.Invoke();
        Frames(15, 0.02);  // 0.3 s
    }
    Frames(9, 0.02);  // 0.48 s after the last burst
    EXPECT_EQ(Fill(), 0.0f);
    Frames(60, 0.02);
    EXPECT_GT(Fill(), 0.0f);
    // The percentage is truncated, not rounded: a fill of 0.299 reads "29%".
    EXPECT_EQ(Text(), std::to_string(static_cast<int>(Fill() * 100)) + "%");
}

TEST_F(LevelProgressBarTest, ClearAllBarCreepsWhileMarblesAreStillComing) {
    Open({40, LevelType::DESTROY_ALL, {1, 2, 3}, 0, 10});
    hud->tempTimeInLevel = 5;  // half the insertion time: the target is 0.4 ahead
    Frames(1);
    LevelProgressBarGlobal::OnBallDestroyed.Invoke();
    Frames(90, 0.02);
    // After 1.8 s the fill is still far from the 0.4 target: it has to have moved, yet must not
    // pass 0.1. The 1e-6 only absorbs float rounding.
    EXPECT_GE(Fill(), 0.05f);
    EXPECT_LE(Fill(), 0.1f + 1e-6f);
}

TEST_F(LevelProgressBarTest, DragonflyBarCountsTheDragonfliesInTheHole) {
    LevelSpec spec;
    spec.type = LevelType::DRAGONFLY;
    spec.dragonflies = 4;
    Open(spec);
    EXPECT_EQ(Text(), "4");
    LevelProgressBarGlobal::OnDragonBallEnterHole.Invoke();
    // The text follows the event at once, with no frame run, while the fill below needs time.
    EXPECT_EQ(Text(), "1/4");
    LevelProgressBarGlobal::OnDragonBallEnterHole.Invoke();
    EXPECT_EQ(Text(), "2/4");
    Frames(60, 0.02);
    EXPECT_GT(Fill(), 0.0f);
    EXPECT_LT(Fill(), 0.5f);  // the dragonfly bar fills over 2 s
    // The first 60 frames cover 1.2 s of the 2 s fill; these bring it to 2.4 s, so the bar rests
    // at 2 of 4, or 0.5.
    Frames(60, 0.02);
    EXPECT_NEAR(Fill(), 0.5f, 1e-5);
}

TEST_F(LevelProgressBarTest, DisabledBarStopsListening) {
    LevelSpec spec;
    spec.type = LevelType::DRAGONFLY;
    spec.dragonflies = 4;
    Open(spec);
    // Compared as a difference, so other listeners on this static event do not matter.
    const int listeners = LevelProgressBarGlobal::OnDragonBallEnterHole.listenerCount();
    bar->gameObject().SetActive(false);
    EXPECT_EQ(LevelProgressBarGlobal::OnDragonBallEnterHole.listenerCount(), listeners - 1);
}

TEST_F(LevelProgressBarTest, TimedBarJumpsForwardAndSlidesBackWhenTimeIsAdded) {
    Open({40, LevelType::TIMED, {1, 2, 3}, 60});
    hud->tempTimeInLevel = 30;
    // With 30 of 60 seconds left the progress is 1 - 30/60 = 0.5, and a single frame is enough to
    // get there.
    Frames(1);
    EXPECT_NEAR(Fill(), 0.5f, 1e-5);
    EXPECT_EQ(Text(), "0:30");
    hud->tempTimeInLevel = 35;  // a plus-five
    // About 0.417, below the current 0.5, so the bar has to move backwards.
    const float target = 1 - 35.0f / 60;
    float last = Fill();
    for (int i = 0; i < 10; ++i) {
        Frames(1, 0.05);
        EXPECT_LT(Fill(), last);
        EXPECT_GT(Fill(), target);
        // Moving the reference along makes the fill drop on every one of the ten frames, not just
        // overall.
        last = Fill();
    }
}

TEST_F(LevelProgressBarTest, EndEffectPlaysOnlyOnAFullBarAndFullProgress) {
    Open({40, LevelType::TIMED, {1, 2, 3}, 60});
    hud->tempTimeInLevel = 0;
    Frames(2);
    EXPECT_TRUE(bar->state->barFilled);
    EXPECT_EQ(AnimatorState(), "ProgressBarGameplayEnd");

    engine::GameObject::Destroy(&hud->gameObject());
    Frames(1);
    Open({40, LevelType::TIMED, {1, 2, 3}, 60});
    // A straight line from 0 to 0.9: full progress now gives a fill of 0.9, which separates a
    // finished goal from a full bar.
    bar->progressCurve = SerializableAnimationCurve(
        {SerializableKeyframe(0, 0, 0.9f, 0.9f), SerializableKeyframe(1, 0.9f, 0.9f, 0.9f)});
    hud->tempTimeInLevel = 0;
    Frames(30);
    EXPECT_FALSE(bar->state->barFilled);
    EXPECT_EQ(AnimatorState(), "ProgressBarGameplayShake");  // above 0.8: the near-goal effects
}

TEST_F(LevelProgressBarTest, BossBarMovesWithHitsAndShakesOnTheLastOne) {
    int32_t left = 4;
    // Captured by reference, so assigning left later changes what the bar reads.
    LevelProgressBarVizozudState::HitsLeft = [&left] { return left; };
    Open({40, LevelType::VIZOZUD});
    EXPECT_EQ(Text(), "4");
    Frames(2);
    EXPECT_EQ(AnimatorState(), "NoShake");
    left = 2;
    Frames(2);
    EXPECT_EQ(Text(), "2");
    // Started at 4 hits with 2 left: (4 - 2) / 4 is 50 percent.
    EXPECT_FLOAT_EQ(bar->state->percentDone, 50);
    left = 1;
    Frames(2);
    EXPECT_EQ(AnimatorState(), "ProgressBarGameplayShake");
    EXPECT_TRUE(bar->particles[LevelProgressBar::FirstSprinkle]->isEmitting());
}

}  // namespace
