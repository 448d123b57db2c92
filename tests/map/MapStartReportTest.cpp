/*
 * Counts EvStartApp calls across two map arrivals in one launch. The constructor presets the
 * static flags and adds an analytics recorder, Starts counts its entries, and firstGameEnter
 * carries the "already reported" state from the first arrival to the second.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analytics/KAnalyticsAppsFlyer.h"
#include "analytics/KAnalyticsController.h"
#include "player/KPlayerPrefs.h"
#include "shell/startup/KScenePlay.h"
#include "support/AnalyticsFixture.h"
#include "support/MapSceneFixture.h"

namespace {

// The map as the first scene of a launch (the web build's start-up ends there), with the
// attribution's conversion data already in.
class MapStartReportTest : public testsupport::MapSceneTestBase {
protected:
    MapStartReportTest() {
        KPlayerPrefs::SetPrivacyPolicyAccepted(true);
        KAnalyticsAppsFlyer::isInitCompleted = true;
        KScenePlay::firstGameEnter = false;
        KAnalyticsController::Instance()->AddAnalytics(std::make_unique<testsupport::RecordingAnalytics>(calls));
    }
    // Statics outlive the fixture, so both are put back for later tests.
    ~MapStartReportTest() override {
        KAnalyticsAppsFlyer::isInitCompleted = false;
        KScenePlay::firstGameEnter = false;
    }
    size_t Starts() const {
        size_t count = 0;
        for (const auto& call : calls) count += call.operation == "EvStartApp";
        return count;
    }

    // The recorder fills this list and Starts reads it.
    std::vector<testsupport::RecordingAnalytics::Call> calls;
};

TEST_F(MapStartReportTest, TheFirstMapOfALaunchReportsTheStartAndLaterVisitsDoNot) {
    Arrive();
    Frames(2);
    EXPECT_EQ(Starts(), 1u);
    EXPECT_TRUE(KScenePlay::firstGameEnter);
    // This arrival finds firstGameEnter true, so the count stays at 1.
    Arrive();
    Frames(2);
    EXPECT_EQ(Starts(), 1u);
}

}  // namespace
