/*
 * Tests the flight of an object to a target: the easing curves as plain functions, then whole
 * flights run frame by frame. The fixture sets the target and counts arrivals; a test chooses
 * time, style, delay or scaling before it calls ItemLerp, then runs frames until the end event.
 * The tolerances mostly equal about one frame of travel, because the last step is not snapped to
 * the target.
 */
#include "gameplay/KItemLerper.h"

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "support/EngineFixture.h"

namespace {

using LerpStyle = KItemLerper::LerpStyle;

class KItemLerperTest : public testsupport::EngineTest {
protected:
    KItemLerperTest() {
        item = engine::GameObject::Create("Item");
        // The item and the target lie at different depths, -3 and 5, so that a flight which also
        // moved z would be noticed.
        item->transform().SetPosition({0, 0, -3});
        target = engine::GameObject::Create("Counter");
        target->transform().SetPosition({6, 3, 5});
        lerper = item->AddComponent<KItemLerper>();
        // The target is held through a handle, and an empty handle means that there is nowhere to
        // fly.
        lerper->endPosition = target->handle();
        lerper->OnLerpEnd.AddListener([this] { ++arrivals; });
    }
    engine::GameObject* item = nullptr;
    engine::GameObject* target = nullptr;
    KItemLerper* lerper = nullptr;
    int arrivals = 0;
};

TEST(KItemLerperEase, EasingCurves) {
    struct Case {
        LerpStyle style;
        float t;
        float value;
    };
    // SmoothEase fits t * t * (3 - 2t): at 0.25 that is 0.0625 * 2.5 = 0.15625. The ease-in and
    // ease-out values fit a quarter cosine and sine wave run 1.1 times too far, so ease-out ends
    // at sin(1.1 * 90 degrees), about 0.9877.
    const Case cases[] = {
        {LerpStyle::Linear, 0.25f, 0.25f},
        {LerpStyle::SmoothEase, 0.25f, 0.15625f},
        {LerpStyle::SmoothEase, 0.5f, 0.5f},
        {LerpStyle::SmootherEase, 0.25f, 0.103515625f},
        {LerpStyle::EaseIn, 0.5f, 0.3505520f},
        {LerpStyle::EaseOut, 0.5f, 0.7604060f},
        // Both reach the whole way at about 91 % of the flight; ease-out then drifts back.
        {LerpStyle::EaseIn, 1 / 1.1f, 1.0f},
        {LerpStyle::EaseOut, 1.0f, 0.98768834f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(KItemLerper::Ease(c.style, c.t), c.value, 1e-4)
            << static_cast<int>(c.style) << " " << c.t;
}

TEST_F(KItemLerperTest, ALinearFlightTakesItsTimeAndThenRaisesItsEvent) {
    lerper->_time = 1;
    lerper->ItemLerp();
    EXPECT_TRUE(lerper->lerping);
    Frames(30);
    // Half of the second covers half of the 6 units. One frame moves the item 0.1, which the
    // tolerance just allows for.
    EXPECT_NEAR(item->transform().position().x, 3.0f, 0.11f);
    Frames(29);
    EXPECT_EQ(arrivals, 0);
    // Started between frames, its first step has no frame time; and sixty float frame times
    // may fall a hair short of the second.
    RunUntil([&] { return arrivals > 0; }, 3);
    EXPECT_EQ(arrivals, 1);
    EXPECT_FALSE(lerper->lerping);
    const auto at = item->transform().position();
    // Arrival may come one frame's travel short of the target, so the lower bound is 59 / 60 of
    // the way.
    EXPECT_GE(at.x, 6.0f * 59 / 60 - 1e-4f);
    EXPECT_LE(at.x, 6.0f + 1e-4f);
    EXPECT_EQ(at.z, -3);  // the depth never changes
    Frames(5);
    EXPECT_EQ(arrivals, 1);
}

TEST_F(KItemLerperTest, AnEaseOutFlightDriftsBackAndIsNotSnappedToTheTarget) {
    lerper->_time = 1;
    lerper->lerpStyle = LerpStyle::EaseOut;
    lerper->ItemLerp();
    RunUntil([&] { return arrivals > 0; }, 70);
    // The curve's last value times the distance, about 5.93. A final snap would give 6 and fail.
    EXPECT_NEAR(item->transform().position().x, 6.0f * 0.9877f, 0.01f);
}

TEST_F(KItemLerperTest, ADelayedScalingFlightFollowsAMovingTarget) {
    lerper->_time = 0.5f;
    lerper->delay = true;
    lerper->delayAmmount = 0.5f;
    lerper->endIsMoving = true;
    lerper->lerpScale = true;
    lerper->startScale = {1, 1, 1};
    lerper->endScale = {0.5f, 0.5f, 1};
    lerper->ItemLerp();
    // A third of a second is still inside the 0.5 s delay, so the item has not moved yet.
    Frames(20);
    EXPECT_EQ(item->transform().position().x, 0);
    // Moved after ItemLerp was called. A flight that kept the target's first position would end at
    // 6 instead of -6.
    target->transform().SetPosition({-6, 0, 0});
    RunUntil([&] { return arrivals > 0; }, 60);
    EXPECT_EQ(arrivals, 1);
    // A flight of 0.5 s has about 30 frames of 0.2 units, so the tolerance is a little over one
    // step.
    EXPECT_NEAR(item->transform().position().x, -6, 0.25f);
    EXPECT_NEAR(item->transform().localScale().x, 0.5f, 0.02f);
}

TEST_F(KItemLerperTest, TheTestSwitchFliesTheOwnObjectWhenEnabled) {
    auto* other = engine::GameObject::Create("Star");
    // Switched off while the component is added, so that it wakes with its fields already set when
    // the object is switched on again.
    other->SetActive(false);
    auto* star = other->AddComponent<KItemLerper>();
    star->test = true;
    star->_time = 0.2f;
    star->endPosition = target->handle();
    other->SetActive(true);
    Frames(30);
    EXPECT_FALSE(star->lerping);
    // Twelve frames for 6 units make 0.5 per frame, the most the end may fall short.
    EXPECT_NEAR(other->transform().position().x, 6, 0.5f);
}

TEST_F(KItemLerperTest, NoTargetNoFlight) {
    lerper->endPosition = {};
    lerper->ItemLerp();
    Frames(5);
    EXPECT_FALSE(lerper->lerping);
    EXPECT_EQ(arrivals, 0);
    EXPECT_EQ(item->transform().position().x, 0);
}

}  // namespace
