#pragma once

#include <cstdint>
#include <string>

// The start, end and reward records of a race against simulated opponents.
class RankingEventAnalyticsService {
public:
    RankingEventAnalyticsService(std::string key, int32_t version)
        : key_(std::move(key)), version_(version) {}

    void LogStartEvent() const;
    void LogEndEvent(int32_t placing, int32_t bestScore) const;
    // Reward type "<key>_placement_<placing>".
    void LogReward(int32_t placing) const;

    const std::string& key() const { return key_; }
    int32_t version() const { return version_; }

private:
    const std::string key_;
    const int32_t version_;
};
