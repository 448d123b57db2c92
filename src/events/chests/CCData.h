#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/DateTime.h"
#include "engine/TimeSpan.h"
#include "foundation/Reward.h"

// What a finished charmed chest grants.
class CCReward {
public:
    std::vector<Reward> rewardItems;

    template <class F>
    void JsonFields(F& f) {
        f.field("rewardItems", rewardItems);
    }
};

// The charmed chest's record: pass a number of levels before the timer ends. A zero `duration`
// marks a chest whose splash has been shown, which starts it.
class CCData {
public:
    int32_t version = 0;
    engine::DateTime startTime;
    engine::TimeSpan duration;
    engine::DateTime endTime;
    int32_t numberOfPassedLevelsNeeded = 0;
    std::optional<CCReward> reward;
    int32_t afterLevelPassed = 0;
    int32_t levelsPassed = 0;
    engine::TimeSpan timeBeforeEndNotification;
    bool isUserJourney = false;

    void SetEndTime() { endTime = startTime + duration; }

    template <class F>
    void JsonFields(F& f) {
        f.field("version", version);
        f.field("startTime", startTime);
        f.field("duration", duration);
        f.field("endTime", endTime);
        f.field("numberOfPassedLevelsNeeded", numberOfPassedLevelsNeeded);
        f.field("reward", reward);
        f.field("afterLevelPassed", afterLevelPassed);
        f.field("levelsPassed", levelsPassed);
        f.field("timeBeforeEndNotification", timeBeforeEndNotification);
        f.field("isUserJourney", isUserJourney);
    }
};
