/*
 * Sends a ranking event's start, end and reward records to the analytics pipeline. Each method
 * looks the pipeline up anew and does nothing when there is none, so callers need no check of
 * their own.
 */
#include "liveops/bots/RankingEventAnalyticsService.h"

#include "analytics/EvEventEnded.h"
#include "analytics/EvEventStarted.h"
#include "analytics/EvReward.h"
#include "analytics/SnowPlowAnalyticsManager.h"

namespace {

constexpr const char* kEventType = "Ranking";

}  // namespace

void RankingEventAnalyticsService::LogStartEvent() const {
    auto* pipeline = FHAnalytics::SnowPlowAnalyticsManager::Instance();
    if (!pipeline) return;
    pipeline->LogEvent(
        FHAnalytics::EvEventStarted(kEventType, key_, version_, 0, false, "", pipeline->GetGroupId("", -1)));
}

void RankingEventAnalyticsService::LogEndEvent(int32_t placing, int32_t bestScore) const {
    auto* pipeline = FHAnalytics::SnowPlowAnalyticsManager::Instance();
    if (!pipeline) return;
    pipeline->LogEvent(FHAnalytics::EvEventEnded(kEventType, key_, false, "", placing, 0, 0,
                                                 pipeline->GetGroupId("", -1), bestScore));
}

void RankingEventAnalyticsService::LogReward(int32_t placing) const {
    auto* pipeline = FHAnalytics::SnowPlowAnalyticsManager::Instance();
    if (!pipeline) return;
    // With the key "Race" and placing 2 the two names are "Race_placement_2" and
    // "RacePlacingReward"; only the first tells the placings apart.
    pipeline->LogEvent(FHAnalytics::EvReward(key_ + "_placement_" + std::to_string(placing),
                                             key_ + "PlacingReward", pipeline->GetGroupId("", -1)));
}
