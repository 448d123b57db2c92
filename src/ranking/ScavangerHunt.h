#pragma once

#include <vector>

#include "map/quests/BaseQuestData.h"
#include "ranking/KReCore.h"

class IQuestPinConditionMet;

// The ranking event played through the quest manager's board of tasks: no qualification and no
// leagues; a level counts once the active task has counted it. Its look and popups follow the
// skin: pumpkins under Halloween, masks under any other.
class ScavangerHunt : public KReCore {
public:
    static constexpr int32_t Tasks = 15;

    ScavangerHunt() { Type = KReType::ScavangerHunt; }

    // Levels failed since the last finished one.
    int32_t LevelsFailedInARow = 0;

    bool canShowLeaderboard() const override;
    using KReCore::canShowLeaderboard;
    bool IsConsolationPriceOn() const override { return false; }
    bool HasLeagues() const override { return false; }
    bool CantProgressAnyMore() const override;
    PopupType InfoPopup() const override;
    PopupType LeaderBoardPopup() const override;
    int32_t GetMinLevel() const override { return 15; }
    int32_t GetLevelMaskIndex(int32_t level) const override { return level - 1; }
    bool IsLevelCompleted(int32_t level) const override;
    int32_t GetNextPlayablelevel() const override;
    void StartEvent() override;
    void HandleScore(int32_t levelIndex, int32_t score, int32_t level, bool wasLevelPassed) override;
    bool RecordProgress(int32_t level, int32_t score) override;
    bool RecordFail(int32_t level) override;
    bool ShouldShowOffer(PopupType& popup) override;
    void LoadReward(bool prevReward) override;
    void SetupPin(KRePin& pin, bool beaten, int32_t level) override;
    void IconClicked() override;
    void SideBarClicked() override;
    std::string GetRankingEventCurrencyName() const override;

    // The hunt's popups under the current skin.
    static bool Halloween();
    static PopupType MainScreenPopup();
    static PopupType TutorialPopup();
    // The rewards by position row, without leagues.
    static const std::vector<std::vector<KDailyPrizeData::DPRewardItem>>& ReRewardsNoLeagues();

    // The rule that says whether a task of this kind can be progressed on a pin; none for the
    // kinds every level serves.
    static const IQuestPinConditionMet* PinCondition(QuestType type);

protected:
    void WriteKindMembers(engine::Json& record) const override;
    engine::Result<void> ReadKindMembers(const engine::Json& record) override;
};
