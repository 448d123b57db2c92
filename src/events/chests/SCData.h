#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/DateTime.h"
#include "engine/TimeSpan.h"
#include "foundation/Reward.h"

// What a finished star chest grants.
class SCReward {
public:
    std::vector<Reward> rewardItems;

    template <class F>
    void JsonFields(F& f) {
        f.field("rewardItems", rewardItems);
    }
};

// The star chest's record: collect a number of level stars before the timer ends. A zero
// `duration` marks a chest whose splash has been shown, which starts it.
class SCData {
public:
    int32_t version = 0;
    engine::DateTime startTime;
    engine::TimeSpan duration;
    engine::DateTime endTime;
    int32_t numberOfStarsNeeded = 0;
    std::optional<SCReward> reward;
    int32_t afterLevelPassed = 0;
    int32_t starsCollected = 0;
    int32_t starsCollectedInPreviousLevel = 0;
    engine::TimeSpan timeBeforeEndNotification;
    int32_t levelsPassedOnEventStart = 0;
    bool isUserJourney = false;

    void SetEndTime() { endTime = startTime + duration; }

    template <class F>
    void JsonFields(F& f) {
        f.field("version", version);
        f.field("startTime", startTime);
        f.field("duration", duration);
        f.field("endTime", endTime);
        f.field("numberOfStarsNeeded", numberOfStarsNeeded);
        f.field("reward", reward);
        f.field("afterLevelPassed", afterLevelPassed);
        f.field("starsCollected", starsCollected);
        f.field("starsCollectedInPreviousLevel", starsCollectedInPreviousLevel);
        f.field("timeBeforeEndNotification", timeBeforeEndNotification);
        f.field("levelsPassedOnEventStart", levelsPassedOnEventStart);
        f.field("isUserJourney", isUserJourney);
    }
};
