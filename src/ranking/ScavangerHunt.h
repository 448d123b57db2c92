#pragma once

#include "map/quests/BaseQuestData.h"
#include "ranking/KReCore.h"

class IQuestPinConditionMet;

// The ranking event played through the quest manager's board of tasks: a level counts once the
// active task has counted it.
class ScavangerHunt : public KReCore {
public:
    ScavangerHunt() { Type = KReType::ScavangerHunt; }

    int32_t GetLevelMaskIndex(int32_t level) const override { return level - 1; }
    bool IsLevelCompleted(int32_t level) const override;
    // Its scoring, pins and popups join with the hunt's own rules; until then it answers as
    // the empty event does.
    bool IsConsolationPriceOn() const override { return true; }
    void HandleScore(int32_t, int32_t, int32_t, bool) override {}
    void SetupPin(KRePin&, bool, int32_t) override {}
    PopupType InfoPopup() const override { return PopupType::None; }
    PopupType LeaderBoardPopup() const override { return PopupType::None; }
    bool HasLeagues() const override { return false; }

    // The rule that says whether a task of this kind can be progressed on a pin; none for the
    // kinds every level serves.
    static const IQuestPinConditionMet* PinCondition(QuestType type);
};
