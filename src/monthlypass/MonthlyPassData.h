#pragma once

#include <cstdint>
#include <vector>

#include "engine/DateTime.h"
#include "engine/JsonRecord.h"
#include "foundation/TimeProvider.h"
#include "monthlypass/MonthlyPassConfig.h"
#include "monthlypass/quests/QuestData.h"

// The player's pass record, kept whole on the pass store. Read in any letter case; written with
// numbers for the enumerations, which reads back the same.
namespace MonthlyPass::Logic {

struct MonthlyPassMilestonePlayerData {
    static constexpr bool JsonMemberNamesAnyCase = true;
    int32_t MilestoneNumber = 0;
    bool RegularRewardClaimed = false;
    bool PremiumRewardClaimed = false;

    void ToggleRegularRewardClaimed(bool value) { RegularRewardClaimed = value; }
    void TogglePremiumRewardClaimed(bool value) { PremiumRewardClaimed = value; }

    bool operator==(const MonthlyPassMilestonePlayerData&) const = default;

    template <class F>
    void JsonFields(F& f) {
        f.field("MilestoneNumber", MilestoneNumber);
        f.field("RegularRewardClaimed", RegularRewardClaimed);
        f.field("PremiumRewardClaimed", PremiumRewardClaimed);
    }
};

struct MonthlyPassMilestoneTrackPlayerData {
    static constexpr bool JsonMemberNamesAnyCase = true;
    // One per milestone of the configuration, in track order.
    std::vector<MonthlyPassMilestonePlayerData> Milestones;

    bool operator==(const MonthlyPassMilestoneTrackPlayerData&) const = default;

    template <class F>
    void JsonFields(F& f) {
        f.field("Milestones", Milestones);
    }
};

struct MonthlyPassData {
    static constexpr bool JsonMemberNamesAnyCase = true;
    int64_t SaveTime = 0;
    int32_t CumulativeXp = 0;
    // Creature indices 0 to 5 in unlock order; an index may stand twice.
    std::vector<int32_t> UnlockedCreatures;
    int32_t LastSeasonSeen = 0;
    engine::DateTime LastDaySeen = engine::DateTime::MinValue;
    bool PremiumActivated = false;
    // Local time of the current quests' draw.
    engine::DateTime LastQuestResetTime = engine::DateTime::MinValue;
    MonthlyPass::Logic::QuestSystemData QuestSystemData;
    MonthlyPassMilestoneTrackPlayerData MilestoneTrackPlayerData;

    // A fresh season: nothing earned, nothing seen, every milestone of `config` unclaimed.
    static MonthlyPassData CreateStartingData(const MonthlyPassConfig& config);

    void SetLastSeasonSeen(int32_t n) { LastSeasonSeen = n; }
    void TogglePremium(bool value) { PremiumActivated = value; }
    void UpdateLastQuestResetTime() { LastQuestResetTime = TimeProvider::Current().Now(); }
    // A negative amount takes XP back (a failed save's rollback).
    void AddXp(int32_t amount) { CumulativeXp += amount; }
    void UnlockCreature(int32_t index) { UnlockedCreatures.push_back(index); }
    // Removes the first occurrence only, so a creature granted twice keeps one unlock.
    void RevertUnlockCreature(int32_t index);

    bool operator==(const MonthlyPassData&) const = default;

    template <class F>
    void JsonFields(F& f) {
        f.field("SaveTime", SaveTime);
        f.field("CumulativeXp", CumulativeXp);
        f.field("UnlockedCreatures", UnlockedCreatures);
        f.field("LastSeasonSeen", LastSeasonSeen);
        f.field("LastDaySeen", LastDaySeen);
        f.field("PremiumActivated", PremiumActivated);
        f.field("LastQuestResetTime", LastQuestResetTime);
        f.field("QuestSystemData", QuestSystemData);
        f.field("MilestoneTrackPlayerData", MilestoneTrackPlayerData);
    }
};

}  // namespace MonthlyPass::Logic
