/*
 * Holds the state and the scene links of one reward cell. The cell keeps a ViewData of its own,
 * and the inline queries read its flags. Outside code changes that state through Data() and the
 * Mark methods, which set a flag and redraw nothing.
 */
#pragma once

#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/ui/Button.h"
#include "foundation/Reward.h"
#include "foundation/Subscription.h"
#include "shop/RewardItem.h"

struct MonthlyPassCreatureResources;

namespace MonthlyPass::View {

// One reward cell of a milestone row: the rewards (or the last milestone's chest), the claim
// and overlay buttons and the claimed and locked marks.
class MonthlyPassRewardView : public engine::Component {
public:
    // Locked and the premium pair are separate conditions: a cell can have Locked false and still
    // be premium locked.
    struct ViewData {
        std::vector<Reward> Rewards;
        bool Locked = false;
        bool Claimed = false;
        bool Premium = false;
        bool PremiumActivated = false;
        bool Chest = false;
        std::function<void()> ClaimAction;
        std::function<void()> PremiumLockedAction;

        void MarkAsClaimed() { Claimed = true; }
        void MarkAsUnlocked() { Locked = false; }
        void MarkPremiumActivated() { PremiumActivated = true; }
    };

    engine::Handle<RewardItem> firstRewardItem, secondRewardItem;
    engine::Handle<engine::GameObject> freeChest, premiumChest;
    engine::Handle<engine::Button> claimButton, overlayButton;
    engine::Handle<engine::GameObject> claimedIcon, lockedIcon;
    // Borrowed, not owned: whoever sets it must keep the resources alive as long as the cell uses
    // them.
    const MonthlyPassCreatureResources* creatureResources = nullptr;

    // A cell of `size` under `parent`.
    static MonthlyPassRewardView* Create(engine::GameObject& parent, const char* name, bool premium);

    void Initialize(ViewData data);
    ViewData& Data() { return _data; }
    void UpdateUI();
    bool IsClaimable() const;
    bool IsClaimed() const { return _data.Claimed; }
    engine::GameObject* ClaimButtonObject() const;
    void SubscribeToTutorialAction();

    void OnEnable() override;
    void OnDisable() override;

private:
    // Premium true with PremiumActivated false gives true; a free cell gives false whatever
    // PremiumActivated says.
    bool PremiumLocked() const { return _data.Premium && !_data.PremiumActivated; }
    void Claim();
    void OnTap();
    void SetButtonsInteractable(bool value);

    ViewData _data;
    std::vector<CustomEventSystem::Subscription> _subscriptions;
    CustomEventSystem::Subscription _tutorial;
};

}  // namespace MonthlyPass::View
