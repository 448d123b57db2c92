/*
 * Plays the animation timelines of the score label and the level banner and checks that their
 * closing events fire once, at the end of the clip. A small component registers for an event by
 * name and counts the calls, while the tests step time to just before and just after the clip's
 * end.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/GameObject.h"
#include "engine/anim/AnimationEvents.h"
#include "engine/anim/Animator.h"
#include "support/HUDFixture.h"

namespace {

// Counts the calls of one animation event on its object.
class EventCounter : public engine::Component {
public:
    // The name is only stored here; registration has to wait for Awake, when the component belongs
    // to an object.
    explicit EventCounter(std::string function) : function_(std::move(function)) {}
    void Awake() override {
        engine::AnimationEvents::Register(*this, function_, [this] { ++calls; });
    }
    int calls = 0;

private:
    std::string function_;
};

class KHUDTimelinesTest : public testsupport::HUDTest {
protected:
    // Builds an object with a counter and an animator and hands back both, the counter through the
    // reference. The counter is added first so that its handler is in place before the animator
    // can raise an event.
    engine::Animator* Play(const std::string& controller, const std::string& function,
                           EventCounter*& counter) {
        engine::GameObject* object = engine::GameObject::Create(controller + "Object");
        counter = object->AddComponent<EventCounter>(function);
        auto* animator = object->AddComponent<engine::Animator>();
        // A fatal assertion needs a function returning void, so a failed load is only recorded
        // here.
        EXPECT_TRUE(animator->LoadController(controller));
        return animator;
    }
};

TEST_F(KHUDTimelinesTest, EveryScoreLabelStateEndsByPuttingTheLabelAway) {
    EventCounter* counter = nullptr;
    engine::Animator* animator = Play("ScoreLabel", "OnEndAnimation", counter);
    const char* states[] = {"ScoreLabel_in", "Powerups_label_in", "Combo_nice",
                            "Combo_awesome", "Combo_fantastic",   "Strike",
                            "GapBonus",      "BonusCharm"};
    // The same counter serves every state, so the expected total grows by one per clip.
    int expected = 0;
    for (const char* state : states) {
        animator->Play(state, 0, 0);
        const float length = animator->GetClipLength(state);
        ASSERT_GT(length, 0) << state;
        // Stops at least two frames before the end, and the four frames below then cross it. A
        // clip of 1.02 s gives 20 - 2 = 18 frames, or 0.9 s, and then 1.1 s.
        Frames(static_cast<int>(length / 0.05f) - 2, 0.05);
        EXPECT_EQ(counter->calls, expected) << state << " ended early";
        Frames(4, 0.05);
        EXPECT_EQ(counter->calls, ++expected) << state;
    }
}

TEST_F(KHUDTimelinesTest, GoalBannerEndsByRemovingItself) {
    EventCounter* counter = nullptr;
    // No state is played by hand: the controller has to enter StartLevelBanner_in by itself.
    engine::Animator* animator = Play("StartLevelBanner", "DestroyMe", counter);
    const float length = animator->GetClipLength("StartLevelBanner_in");
    ASSERT_GT(length, 1.0f);
    Frames(static_cast<int>(length / 0.05f) - 2, 0.05);
    EXPECT_EQ(counter->calls, 0);
    Frames(4, 0.05);
    EXPECT_EQ(counter->calls, 1);
    // Five more seconds would reveal a clip that loops and raises its event again.
    Frames(100, 0.05);
    EXPECT_EQ(counter->calls, 1);  // once
}

}  // namespace
