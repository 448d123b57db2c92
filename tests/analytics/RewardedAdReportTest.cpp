// A rewarded ad reports its start and its full watch to both trackers under one group id.
#include <gtest/gtest.h>

#include <memory>

#include "platform/SecondTracker.h"
#include "shop/AdPlacement.h"
#include "shop/AdsManager.h"
#include "support/AnalyticsFixture.h"
#include "support/HeaderFixture.h"

namespace {

// HeaderRig supplies the ads manager and the video player that the test drives. Bases are
// constructed in the order listed, so the analytics fixture is ready before the rig is built.
class RewardedAdReportTest : public testsupport::AnalyticsTest, protected testsupport::HeaderRig {
protected:
    RewardedAdReportTest() {
        auto recording = std::make_unique<platform::RecordingSecondTracker>();
        tracker = recording.get();
        platform::InstallSecondTracker(std::move(recording));
        // Initialised directly, as no pipeline start-up runs here and the recorder drops events
        // until its Init.
        tracker->Init("vuduzuvozid", "key", false, std::nullopt, "GooglePlay");
    }
    ~RewardedAdReportTest() override { platform::InstallSecondTracker(nullptr); }
    platform::RecordingSecondTracker* tracker = nullptr;
};

TEST_F(RewardedAdReportTest, StartAndWatchCarryOneGroupIdInBothTrackers) {
    int rewarded = 0;
    ads->PlayAd<MapRefillAd>([&rewarded] { ++rewarded; }, true, "refill");
    // The reward callback has already run when PlayAd returns, so no frames are needed before the
    // records are read.
    ASSERT_EQ(rewarded, 1);
    const auto started = SentRecords("ad_started");
    const auto watched = SentRecords("ad_watched");
    ASSERT_EQ(started.size(), 1u);
    ASSERT_EQ(watched.size(), 1u);
    // The id is not known beforehand, so the main tracker's start record serves as the reference
    // for the other three.
    const std::string group = started[0].data.at("group_id");
    EXPECT_EQ(watched[0].data.at("group_id"), group);
    EXPECT_EQ(watched[0].data.at("placement"), "refill");
    EXPECT_EQ(watched[0].data.at("rewarded"), true);
    EXPECT_EQ(watched[0].data.at("daily_count"), 1) << "counted once watched";
    ASSERT_EQ(tracker->EventNames(), (std::vector<std::string>{"ad_started", "ad_watched"}));
    EXPECT_EQ(tracker->events[0].parameters.at("group_id"), group);
    EXPECT_EQ(tracker->events[1].parameters.at("group_id"), group);
    EXPECT_EQ(tracker->events[1].parameters.at("ad_placement"), "refill");

    // A video closed early reports its start only.
    videos->watchToEnd = false;
    ads->PlayAd<MapRefillAd>([&rewarded] { ++rewarded; }, true, "refill");
    // Counts run over the whole test: the second start makes two, while the watched count stays at
    // the first ad's one.
    EXPECT_EQ(SentRecords("ad_started").size(), 2u);
    EXPECT_EQ(SentRecords("ad_watched").size(), 1u);
}

}  // namespace
