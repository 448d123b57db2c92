#pragma once

#include <string>
#include <vector>

#include "engine/Handle.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "foundation/Reward.h"
#include "shell/popups/KPopup.h"

// What the charmed and star chest reward popups share: one button opens the chest, the same
// button then claims it, and the grant waits for the end of the closing animation, so a game
// closed between the two clicks grants nothing.
class KChestRewardBase : public KPopup {
public:
    engine::Handle<engine::Button> button;
    engine::Handle<engine::Animator> animator;
    engine::Handle<engine::GameObject> chestRoot, rewardsRoot;
    std::string rewardItemTemplate = "KTCRewardItem";

    void Awake() override;
    void OnShow(const Parameters& params) override;
    void Hide() override;
    void SetButtonText(const std::string& key);

    bool claimed() const { return claimed_; }

protected:
    // Reads the record; false when there is none.
    virtual bool ReadChest() = 0;
    virtual std::vector<Reward> ListedRewards() const = 0;
    virtual engine::Animator* ChestAnimator() = 0;
    virtual std::string ChestState(const char* step) const = 0;
    virtual void OnClaim() {}
    virtual void Grant() = 0;

    static void BuildLook(engine::GameObject& root, KChestRewardBase& popup, const std::string& title,
                          engine::Color chest);

private:
    void Open();
    void Claim();

    bool claimed_ = false;
    bool granted_ = false;
};
