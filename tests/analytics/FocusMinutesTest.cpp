// Whole minutes of unbroken focus reaching the milestone counters.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "analytics/GoogleAdsEventController.h"
#include "analytics/KSingletoneFocusChange.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "foundation/FrameRate.h"
#include "platform/FakeMobileAnalytics.h"
#include "support/AnalyticsFixture.h"

namespace {

// Focus changes enter through app, frames drive the component, and reportMinute notes each minute
// in reported before passing it to the milestone trigger. A test can so compare the raw minutes
// with the events that reach the fake backend.
class FocusMinutesTest : public testsupport::AnalyticsTest {
protected:
    FocusMinutesTest() {
        auto mobile = std::make_unique<platform::FakeMobileAnalytics>();
        // The pointer is taken before the move gives up ownership, so backend is usable only while
        // this fake stays installed.
        backend = mobile.get();
        platform::InstallMobileAnalytics(std::move(mobile));
        focus = engine::GameObject::Create("KSingletoneFocusChange")->AddComponent<KSingletoneFocusChange>();
        focus->reportMinute = [this](int32_t minutes) {
            reported.push_back(minutes);
            GoogleAdsEventController::Trigger(GoogleAdsEvent::UATotalMinutes, minutes);
        };
    }
    ~FocusMinutesTest() override {
        platform::InstallMobileAnalytics(nullptr);
        // Losing focus leaves the static UI pause set, and a test that ends unfocused would hand
        // it to the next one.
        FrameRate::UIResume();
    }

    // Quarter-second frames: longer ones would be cut to the engine's longest frame.
    void Seconds(int seconds) { Frames(seconds * 4, 0.25); }
    // Order and repeats are kept, so a comparison also catches a milestone fired twice or out of
    // turn.
    std::vector<std::string> Milestones() const {
        std::vector<std::string> names;
        for (const auto& call : backend->CallsOf("event"))
            if (call.name.starts_with("UATotalMinutes")) names.push_back(call.name);
        return names;
    }
    static std::vector<int32_t> OneTo(int32_t last) {
        std::vector<int32_t> minutes;
        for (int32_t m = 1; m <= last; ++m) minutes.push_back(m);
        return minutes;
    }

    platform::FakeMobileAnalytics* backend = nullptr;
    KSingletoneFocusChange* focus = nullptr;
    std::vector<int32_t> reported;
};

TEST_F(FocusMinutesTest, APeriodReportsItsWholeMinutesAndALossEndsIt) {
    app->SetFocused(true);
    EXPECT_FALSE(FrameRate::UIPaused());
    // 299 s hold four whole minutes; the last 59 s are dropped when the focus goes.
    Seconds(4 * 60 + 59);
    app->SetFocused(false);
    EXPECT_TRUE(FrameRate::UIPaused());
    EXPECT_FALSE(focus->IsTracking());
    EXPECT_EQ(reported, OneTo(4));
    EXPECT_TRUE(Milestones().empty());

    Seconds(600);  // unfocused: nothing counts
    EXPECT_EQ(reported.size(), 4u);
    app->SetFocused(true);
    EXPECT_FALSE(FrameRate::UIPaused());
    // Had the first period's 299 s been kept, these 61 s would complete minute 6 instead of minute
    // 1.
    Seconds(61);
    EXPECT_EQ(reported.back(), 1);
}

TEST_F(FocusMinutesTest, ThreeHoursFireEveryMilestoneOnceAndLaterMinutesNone) {
    app->SetFocused(true);
    // The extra 30 s keep minute 180 clear of the very last frame.
    Seconds(3 * 3600 + 30);
    EXPECT_EQ(reported, OneTo(180));
    const std::vector<std::string> milestones{"UATotalMinutes5",  "UATotalMinutes10", "UATotalMinutes15",
                                              "UATotalMinutes20", "UATotalMinutes25", "UATotalMinutes30",
                                              "UATotalMinutes40", "UATotalMinutes60", "UATotalMinutes90",
                                              "UATotalMinutes180"};
    EXPECT_EQ(Milestones(), milestones);
    Seconds(20 * 60);
    EXPECT_EQ(reported.back(), 200);
    EXPECT_EQ(Milestones(), milestones);
}

TEST_F(FocusMinutesTest, EachPeriodCountsFromZeroSoShortPeriodsRepeatTheEarlyMilestones) {
    for (int period = 0; period < 2; ++period) {
        app->SetFocused(true);
        // Two periods of 605 s would reach minute 20 if they were added up, and 15 and 20 would
        // show among the milestones.
        Seconds(10 * 60 + 5);
        app->SetFocused(false);
    }
    EXPECT_EQ(Milestones(), (std::vector<std::string>{"UATotalMinutes5", "UATotalMinutes10", "UATotalMinutes5",
                                                      "UATotalMinutes10"}));
}

TEST_F(FocusMinutesTest, ARepeatedGainRestartsTheCountAndAStoppedGameCountsNothing) {
    app->SetFocused(true);
    Seconds(90);
    app->SetFocused(true);
    // The 30 s left over from the first 90 s are lost at the second gain; kept, they would make 91
    // s here and the minute reported would be 2.
    Seconds(61);
    EXPECT_EQ(reported, (std::vector<int32_t>{1, 1}));

    engine::Time::SetTimeScale(0);
    Seconds(300);
    // The scale is engine-wide, so it goes back before the check.
    engine::Time::SetTimeScale(1);
    EXPECT_EQ(reported.size(), 2u);
}

}  // namespace
