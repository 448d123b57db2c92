#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "events/chests/TCData.h"
#include "shell/popups/KPopup.h"

// Opens the first treasure chest the player has reached and not yet claimed, shows what it holds
// and pays it when the popup has closed.
class KPopupTresureChestsReward : public KPopup {
public:
    std::string rewardTemplate = "KTCRewardItem";
    engine::Handle<engine::GameObject> rewardsRoot, chestRoot;
    std::vector<engine::Handle<engine::GameObject>> rewardRows;
    engine::Handle<engine::Animator> animator, chestAnimator;
    engine::Handle<engine::Button> claimButton;
    engine::Handle<engine::CanvasGroup> fade;

    std::optional<TCData> data;
    // 1-based number of the chest being opened.
    int32_t myRewardIndex = 1;

    void Awake() override;
    void OnShow(const Parameters& params) override;
    void Hide() override;
    // After the claim's reverse opening: the map chest's after-state, then the way out.
    void Close();
    // Pays the chest being opened once, marks it claimed and stores the record.
    void ClaimReward();

    // The chest's rewards; a journey's chests pay no gold.
    static std::vector<Reward> ExtractRewardsExcludingGold(const TCReward& chest);

    static void RegisterTemplate();

private:
    int32_t HighestMapChest() const;
    engine::GameObject* MapChest(int32_t number) const;
    void MarkEveryChestClaimed();
    const TCReward* FirstReachedChest() const;
    void OnClaimClicked();
    engine::Routine Sequence();
    engine::Routine CloseAfter(float seconds);
    engine::Routine CloseNextFrame();

    int32_t levelsWithScores_ = 0;
    bool done_ = false;
};
