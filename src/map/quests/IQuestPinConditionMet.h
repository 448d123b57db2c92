#pragma once

#include <cstdint>

#include "gameplay/KLevel.h"
#include "gameplay/LevelData.h"
#include "map/quests/BaseQuestData.h"

// Whether a task can be progressed on a level, judged from the level's record and its entry in
// its chapter's level table.
class IQuestPinConditionMet {
public:
    virtual ~IQuestPinConditionMet() = default;

    // False, logged, when the level's record or table entry cannot be read.
    bool IsConditionMet(int32_t level, const BaseQuestData& quest) const;
    virtual bool IsConditionMet(const KLevel& record, const LevelData& data, const BaseQuestData& quest) const = 0;
};

class BallQuest : public IQuestPinConditionMet {
public:
    using IQuestPinConditionMet::IsConditionMet;
    bool IsConditionMet(const KLevel& record, const LevelData& data, const BaseQuestData& quest) const override;
};

class VizozudQuest : public IQuestPinConditionMet {
public:
    using IQuestPinConditionMet::IsConditionMet;
    bool IsConditionMet(const KLevel& record, const LevelData& data, const BaseQuestData& quest) const override;
};

class FlowerQuest : public IQuestPinConditionMet {
public:
    using IQuestPinConditionMet::IsConditionMet;
    bool IsConditionMet(const KLevel& record, const LevelData& data, const BaseQuestData& quest) const override;
};

class PowerUpQuest : public IQuestPinConditionMet {
public:
    using IQuestPinConditionMet::IsConditionMet;
    bool IsConditionMet(const KLevel& record, const LevelData& data, const BaseQuestData& quest) const override;
};
