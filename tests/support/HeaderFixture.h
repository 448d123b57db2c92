#pragma once

#include <vector>

#include "platform/RewardedAds.h"
#include "shop/AdsManager.h"
#include "support/AnalyticsFixture.h"

namespace testsupport {

// What a lives header under test needs around it: scripted advertisement videos behind a ready
// advertisement manager, an accepted privacy question, and the analytics calls recorded. Put
// after the scene's fixture among the bases, so it is undone before the scene goes.
class HeaderRig {
protected:
    HeaderRig();
    ~HeaderRig();

    platform::FakeRewardedAds* videos = nullptr;
    AdsManager* ads = nullptr;
    std::vector<RecordingAnalytics::Call> calls;
};

}  // namespace testsupport
