// The live-op popups' countdown and their one-open-at-a-time bubbles.
#include <gtest/gtest.h>

#include <memory>

#include "engine/GameObject.h"
#include "engine/anim/Animator.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Text.h"
#include "foundation/KLocalization.h"
#include "foundation/Notifier.h"
#include "foundation/TimeConverter.h"
#include "foundation/messages/OpenBubbleMessage.h"
#include "liveops/ui/InfoBubble.h"
#include "liveops/ui/TimerUI.h"
#include "support/EngineFixture.h"
#include "support/ManualTimeProvider.h"

namespace {

using engine::TimeSpan;

// The expected text comes from the formatter itself, so these tests check which second is shown
// and not how it is worded.
std::string Countdown(int32_t seconds) {
    return TimeConverter::FormatTime10(seconds, TimeConverter::ShortDateFormats::ShowSecondsOnlyWhenMinutes);
}

class TimerUITest : public testsupport::EngineTest {
protected:
    TimerUITest() {
        object = engine::DefaultControls::CreateText(nullptr, "Timer", "", 20, engine::Color::White());
        timer = object->AddComponent<TimerUI>();
        // The timer writes through this handle, so it is connected before any test calls
        // Initialize.
        timer->text = object->GetComponent<engine::Text>()->handle<engine::Text>();
    }
    testsupport::ManualTimeProvider& clock() { return *installed.clock; }
    std::string Shown() const { return timer->text->text(); }
    // Moves the clock and the frames together by `seconds`.
    void Pass(double seconds) {
        // Adding 0.5 rounds to the nearest frame. Without it, a product that lands just below a
        // whole number would lose a frame in the cast.
        const int frames = static_cast<int>(seconds * 60 + 0.5);
        for (int i = 0; i < frames; ++i) {
            // The clock moves before the frame, so an update in that frame already sees the new
            // time.
            clock().Advance(1.0 / 60);
            Frames(1);
        }
    }

    // Being a member, it is constructed before the body that creates the timer, so the timer meets
    // the manual clock from the start.
    testsupport::InstalledClock installed;
    engine::GameObject* object = nullptr;
    TimerUI* timer = nullptr;
};

TEST_F(TimerUITest, CountsDownInWholeSecondsEveryHalfSecondInsideItsFormat) {
    // Fractions are cut off: 125.9 shows 125. After 0.5 s there are 125.4 left, still 125; after
    // another second 124.4, which shows 124.
    timer->Initialize(clock().Now().AddSeconds(125.9), 0, false, "Ends in {0}!");
    EXPECT_EQ(Shown(), "Ends in " + Countdown(125) + "!");
    Pass(0.5);
    EXPECT_EQ(Shown(), "Ends in " + Countdown(125) + "!");
    Pass(1.0);
    EXPECT_EQ(Shown(), "Ends in " + Countdown(124) + "!");
    EXPECT_TRUE(timer->IsTicking());

    // Seconds appear only while minutes are the largest unit.
    EXPECT_NE(Countdown(125), Countdown(126));
    EXPECT_EQ(Countdown(2 * 3600 + 10), Countdown(2 * 3600 + 20));
    EXPECT_EQ(TimerUI::Format(125, std::nullopt), Countdown(125));
}

TEST_F(TimerUITest, NearOrPastItsEndItShowsZeroAndStops) {
    // 0.4 s left: zero at once, one more wait, then it stops.
    timer->Initialize(clock().Now().AddSeconds(0.4), 0, false);
    EXPECT_EQ(Shown(), Countdown(0));
    EXPECT_TRUE(timer->IsTicking());
    // Just over the half-second interval, so exactly the one pending wait ends and finds the time
    // used up.
    Pass(0.55);
    EXPECT_FALSE(timer->IsTicking());
    EXPECT_EQ(Shown(), Countdown(0));

    // Started after its end: zero and stopped straight away.
    timer->Initialize(clock().Now().AddSeconds(-30), 0, false, "{0}");
    EXPECT_EQ(Shown(), Countdown(0));
    EXPECT_FALSE(timer->IsTicking());
    // Thirty seconds past the end, the time left is zero and not negative.
    EXPECT_EQ(timer->TimeLeft(), TimeSpan());
}

TEST_F(TimerUITest, TheUtcFormIgnoresTheDevicesTimeZone) {
    // Local time is now five hours ahead of UTC, so mixing the two clocks gives a visible error.
    clock().SetLocalOffset(TimeSpan::FromHours(5));
    timer->Initialize(clock().UtcNow().AddHours(1), 0, true);
    EXPECT_EQ(timer->TimeLeft(), TimeSpan::FromHours(1));
    timer->Initialize(clock().Now().AddHours(1), 0, false);
    EXPECT_EQ(timer->TimeLeft(), TimeSpan::FromHours(1));
    // The same UTC end read on the local clock would be off by the zone.
    timer->Initialize(clock().UtcNow().AddHours(1), 0, false);
    // The end is one hour ahead in UTC, but local time is five hours ahead: 1 - 5 = -4 hours,
    // which is cut to zero.
    EXPECT_EQ(timer->TimeLeft(), TimeSpan());
}

TEST_F(TimerUITest, TheHurryAnimationIsDecidedOncePerStart) {
    auto* hurry = object->AddComponent<engine::Animator>();
    ASSERT_TRUE(hurry->LoadController("TimerUIHurry"));
    timer->hurryAnimation = hurry->handle<engine::Animator>();

    // Eleven minutes left against a limit of ten: no hurry yet. Two minutes later nine are left,
    // but the limit is compared only on a start, and showing the object again counts as one.
    timer->Initialize(clock().Now().AddMinutes(11), 10, false);
    EXPECT_FALSE(hurry->enabled());
    Pass(2.0 * 60);  // under ten minutes now, but it was decided at the start
    EXPECT_FALSE(hurry->enabled());
    object->SetActive(false);
    EXPECT_FALSE(timer->IsTicking());
    object->SetActive(true);  // shown again: a new start
    EXPECT_TRUE(hurry->enabled());
    EXPECT_TRUE(timer->IsTicking());
    // A new end far beyond the limit has to switch the animation off again, not merely leave it
    // unset.
    timer->Initialize(clock().Now().AddHours(3), 10, false);
    EXPECT_FALSE(hurry->enabled());
}

TEST_F(TimerUITest, HiddenItWaitsAndAsATextItDoesNotCount) {
    object->SetActive(false);
    // Initialize on a hidden object keeps the end but writes no text and starts no ticking;
    // activation does both. The clock has not moved, so the full 180 seconds appear.
    timer->Initialize(clock().Now().AddMinutes(3), 0, false);
    EXPECT_FALSE(timer->IsTicking());
    EXPECT_EQ(Shown(), "");
    object->SetActive(true);
    EXPECT_TRUE(timer->IsTicking());
    EXPECT_EQ(Shown(), Countdown(180));

    KLocalization::SetTexts("EN", {{"event_ended", "Event over"}});
    // The argument is a text key, not the text. This mode also replaces the stored end: hiding and
    // showing again must not bring the three-minute countdown back.
    timer->InitializeAsText("event_ended");
    EXPECT_FALSE(timer->IsTicking());
    EXPECT_EQ(Shown(), "Event over");
    object->SetActive(false);
    object->SetActive(true);
    EXPECT_EQ(Shown(), "Event over");
    KLocalization::ResetForTests();
}

class InfoBubbleTest : public testsupport::EngineTest {
protected:
    engine::Handle<engine::Animator> MakeAnimator(const std::string& name) {
        auto* object = engine::GameObject::Create(name);
        auto* animator = object->AddComponent<engine::Animator>();
        // EXPECT and not ASSERT, because ASSERT macros return without a value and cannot be used
        // in a function that returns one.
        EXPECT_TRUE(animator->LoadController("ClickRewardPreviewBubble"));
        return animator->handle<engine::Animator>();
    }
    static std::string State(const engine::Handle<engine::Animator>& animator) {
        return animator->GetCurrentAnimatorStateInfo().name;
    }
};

TEST_F(InfoBubbleTest, OpeningOneClosesTheOtherAndAMessageWithoutABubbleClosesAll) {
    auto animatorA = MakeAnimator("A");
    auto animatorB = MakeAnimator("B");
    InfoBubble a(animatorA, "Bubble_PopOut", "Bubble_PopIn");
    InfoBubble b(animatorB, "Bubble_PopOut", "Bubble_PopIn");

    a.CloseBubble();  // closed already: nothing plays
    // Had the closed bubble played its closing animation, the state would be Bubble_PopIn.
    EXPECT_EQ(State(animatorA), "BubbleHidden");
    a.ToggleBubble();
    EXPECT_TRUE(a.IsOpen());
    EXPECT_EQ(State(animatorA), "Bubble_PopOut");
    // Only b is toggled; a closes because opening a bubble tells the others.
    b.ToggleBubble();
    EXPECT_TRUE(b.IsOpen());
    EXPECT_FALSE(a.IsOpen());
    EXPECT_EQ(State(animatorA), "Bubble_PopIn");

    // A message built without a bubble matches none of them, so even the open one treats it as
    // somebody else's and closes.
    CustomEventSystem::Notifier::Instance().Notify(OpenBubbleMessage());
    EXPECT_FALSE(b.IsOpen());
    EXPECT_EQ(State(animatorB), "Bubble_PopIn");
}

TEST_F(InfoBubbleTest, AReleasedBubbleNoLongerListensAndAMissingAnimatorIsSkipped) {
    auto animator = MakeAnimator("A");
    // Held by pointer so that the test can choose when it is destroyed, apart from when it is
    // disposed.
    auto released = std::make_unique<InfoBubble>(animator, "Bubble_PopOut", "Bubble_PopIn");
    released->ToggleBubble();
    released->Dispose();
    InfoBubble orphan(engine::Handle<engine::Animator>(), "Bubble_PopOut", "Bubble_PopIn");
    orphan.ToggleBubble();  // no animator: the flag alone
    EXPECT_TRUE(orphan.IsOpen());
    // The orphan has just opened, which would have closed any bubble still listening. The disposed
    // one stays open, so it no longer hears the message.
    EXPECT_TRUE(released->IsOpen());
    released.reset();
    CustomEventSystem::Notifier::Instance().Notify(OpenBubbleMessage());
    // With no animator to play, the orphan still listens and clears its flag. The bubble destroyed
    // just before must not be called by this notification.
    EXPECT_FALSE(orphan.IsOpen());
}

}  // namespace
