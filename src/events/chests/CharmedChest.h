#pragma once

#include "events/chests/CCData.h"
#include "events/chests/TimedChest.h"
#include "foundation/Singleton.h"

// The charmed chest event: pass a number of levels before its timer ends. Configured by the
// backend, or made on the device for a new player's journey.
class CharmedChest : public Singleton<CharmedChest>, public TimedChest<CCData> {
public:
    // The new player's chest: ten levels for a shockwave and half an hour of unlimited lives.
    void SetUserJourney();
    // True when the levels not yet scored are fewer than `needed`.
    static bool NotEnoughLevelsToStartEvent(int32_t needed);
    // What is left of a running window; zero once it has ended or without a record.
    engine::TimeSpan GetTimeLeft();
    // A day's chest of ten levels from `afterLevel` scored levels on.
    void CreateFixedChest(int32_t afterLevel);
    // A chest that starts at once, versioned above the stored one (debug menu).
    void SetTestEventData();
    // A level won for the first time while the chest runs; never above the goal.
    void AddLevelPassedIfNeeded();

    // Drops the cache, so the next read takes the store's record.
    static void ResetForTests();

protected:
    void ReportStart(int32_t scoredLevels, int32_t seconds, int32_t version) override;
    void ReportEnd(const CCData& data, int32_t seconds) override;
    int32_t Progress(const CCData& data) const override { return data.levelsPassed; }
    int32_t Goal(const CCData& data) const override { return data.numberOfPassedLevelsNeeded; }
    bool NotEnoughToStart(int32_t goal) const override { return NotEnoughLevelsToStartEvent(goal); }
    std::vector<Reward> RewardsToGrant(const CCData& data) override;
    void HideSidebarEntry() override;

private:
    friend class Singleton<CharmedChest>;
    CharmedChest();
};
