#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "player/InGameResourceItem.h"
#include "shell/popups/KInGameResourceGO.h"
#include "shell/popups/KPopup.h"

// The first chest on the world map, after level 3: it reveals one reward; gold flies to the gold
// counter. The claim waits a few seconds so a hurried tap does not skip it.
class KPopupChestMap : public KPopup {
public:
    static constexpr float ClaimDelay = 3.0f;
    static constexpr float MoneyShotSeconds = 0.5f;

    std::string rewardItemTemplate = "ChestMapRewardItem";
    engine::Handle<engine::GameObject> rewardRoot;
    engine::Handle<engine::Animator> animator;
    engine::Handle<engine::Button> claimButton;
    engine::Handle<engine::GameObject> moneyTarget, moneyParticles, goldCounterRoot;
    engine::Handle<engine::Text> goldCounter;
    engine::Handle<engine::Image> glow;
    // superstorm, shockwave, thunderbolt, lives, gold, potions
    engine::Color superstormGlow, shockwaveGlow, thunderboltGlow, livesGlow, goldGlow, potionsGlow;

    engine::Handle<KInGameResourceGO> rewardItem;
    // Set for a gold reward: the reward item's flying money.
    engine::Handle<engine::GameObject> moneyShot;
    std::optional<InGameResourceItem> reward;

    void Awake() override;
    void OnShow(const Parameters& params) override;
    void Hide() override;
    // Adds a booster reward; other kinds add nothing.
    static void ClaimReward(const InGameResourceItem& item);

    static void RegisterTemplate();

private:
    void OnClaim();
    // Everything but gold, which lands with the money shot.
    void CreditOnClaim();
    void SetGlow(InGameResources type);
    engine::Routine EnableClaimAfter(float seconds);
    engine::Routine MoneyShot();

    bool claimed_ = false;
};
