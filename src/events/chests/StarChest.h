#pragma once

#include "events/chests/SCData.h"
#include "events/chests/TimedChest.h"
#include "foundation/Singleton.h"

// The star chest event: collect a number of level stars before its timer ends. Configured by the
// backend, or made on the device for a new player's journey.
class StarChest : public Singleton<StarChest>, public TimedChest<SCData> {
public:
    // The new player's chest: twenty stars for unlimited lives, and gold for a player who has not
    // had the first chest's gold before.
    void SetUserJourney();
    // True when the stars still to be won on all levels (three a level) cannot reach `needed`.
    static bool NotEnoughStarsToStartEvent(int32_t needed);
    // Stars won while the chest runs; never above the goal.
    void AddStarsIfNeeded(int32_t stars);
    // The record's rewards, without gold while the stored chest is the user journey's.
    std::vector<Reward> ExtractRewardsExcludingGold(const SCData& data);
    // A chest that starts at once, versioned above the stored one (debug menu).
    void SetTestEventData();

    // Drops the cache, so the next read takes the store's record.
    static void ResetForTests();

protected:
    // Progress counts from the levels scored when the chest starts.
    void OnStart(SCData& data, int32_t scoredLevels) override {
        data.levelsPassedOnEventStart = scoredLevels;
    }
    void ReportStart(int32_t scoredLevels, int32_t seconds, int32_t version) override;
    void ReportEnd(const SCData& data, int32_t seconds) override;
    int32_t Progress(const SCData& data) const override { return data.starsCollected; }
    int32_t Goal(const SCData& data) const override { return data.numberOfStarsNeeded; }
    bool NotEnoughToStart(int32_t goal) const override { return NotEnoughStarsToStartEvent(goal); }
    std::vector<Reward> RewardsToGrant(const SCData& data) override {
        return ExtractRewardsExcludingGold(data);
    }
    void HideSidebarEntry() override;

private:
    friend class Singleton<StarChest>;
    StarChest();
};
