/*
 * Turns rewards and completed purchases into changes of the player's belongings. ClaimRewards
 * walks a list and sends skin items to GrantSkinItem and everything else to ClaimReward, which
 * picks the grant by reward kind. BuyPackage waits for the store's result, runs the caller's
 * callback and then handles a few product families by their id. The class keeps no state of its
 * own; results go to the player, skin, economy and monthly pass code.
 */
#include "shop/KShopController.h"

#include <algorithm>

#include "backend/economy/EconomyWrapper.h"
#include "events/skins/PlayerSkinData.h"
#include "events/stickers/KStickers.h"
#include "foundation/KLocalization.h"
#include "foundation/Notifier.h"
#include "gameplay/specials/boosters/PreLevelBoosterType.h"
#include "monthlypass/MonthlyPassMessages.h"
#include "monthlypass/MonthlyPassUtils.h"
#include "platform/Store.h"
#include "player/KPlayer.h"
#include "shell/KDebug.h"
#include "shell/popups/KPopupInfo.h"
#include "shell/popups/KSingletonePopupController.h"

namespace {

constexpr int32_t kSecondsPerMinute = 60;

}  // namespace

void KShopController::ClaimRewards(const std::vector<Reward>& rewards, const std::string& product,
                                   const std::string& log, const std::string& extraInfo, AfterAction afterAction) {
    // Becomes true at the first gold reward, which carries the after action. For life, gold 50,
    // gold 20 the action goes with the 50, and the 20 gets an empty one, so it is handed over
    // once.
    bool afterGiven = false;
    for (const Reward& reward : rewards) {
        // Skin items are handled here because they need the skin id from extraInfo, which
        // ClaimReward does not receive; there they would end in the default branch.
        if (reward.type == RewardType::SkinItem) {
            GrantSkinItem(reward, extraInfo, product, log);
            continue;
        }
        const bool gold = reward.type == RewardType::gold;
        ClaimReward(reward, product, log, gold && !afterGiven ? afterAction : AfterAction{});
        afterGiven = afterGiven || gold;
    }
    // Without gold there is no callback to wait for, so the action runs directly. This also covers
    // an empty list.
    if (!afterGiven && afterAction) afterAction();
}

void KShopController::GrantSkinItem(const Reward& reward, const std::string& skinId, const std::string& product,
                                    const std::string& log) {
    // An item is stored under its skin, so without a skin id there is nowhere to put it.
    if (skinId.empty()) {
        KDebug::LogWarning("A skin item from " + product + " names no skin; it is not granted");
        return;
    }
    // The reward's amount is the item's slot.
    PlayerSkinData::SkinData().AddSkinItem(skinId, static_cast<PlayerSkinItemType>(reward.amount), log);
}

// Works back from the item id to its skin and slot, then builds the same kind of reward that
// ClaimRewards would pass on. An id that leads to no skin grants nothing and opens no popup.
void KShopController::GrantMakeoverItem(const std::string& itemId) {
    const std::string skinId = PlayerSkinData::GetSkinByItemID(itemId);
    const PlayerSkin* skin = PlayerSkinData::FindSkin(skinId);
    if (!skin) return;
    Reward reward(RewardType::SkinItem, static_cast<int32_t>(skin->GetItemSlot(itemId)));
    GrantSkinItem(reward, skinId, itemId, "Shop");
    // The item is granted before this point, so a missing popup controller costs only the
    // celebration.
    if (auto* popups = KSingletonePopupController::Instance())
        popups->ShowPopupNext(KSingletonePopupController::PopupType::PopupMakeoverItemPurchased, {skinId});
}

// Only the gold case uses afterAction; for other kinds a caller has to run its action itself, as
// ClaimRewards does. The return value says that the kind has a grant, not how that grant went.
bool KShopController::ClaimReward(const Reward& reward, const std::string& product, const std::string& log,
                                  AfterAction afterAction) {
    const int32_t level = KPlayer::GetLevelScoresCount();
    switch (reward.type) {
        case RewardType::gold:
            // Both results passed to the callback are ignored, so the action runs whatever they
            // say.
            KPlayer::AddPlayerGold(reward.amount, product, [afterAction](bool, bool) {
                if (afterAction) afterAction();
            });
            return true;
        case RewardType::life:
            KPlayer::AddPlayerLives(reward.amount, product, log);
            return true;
        case RewardType::infinity_lives:
            // Timed rewards count minutes while the player's timers take seconds: an amount of 15
            // becomes 900. The infinite boosters below convert in the same way.
            KPlayer::SetInfinityLivesPlay(reward.amount * kSecondsPerMinute, log);
            return true;
        case RewardType::potion:
            KPlayer::AddPlayerPotions(reward.amount, log);
            return true;
        case RewardType::superstorm:
            KPlayer::UpdatePlayerBoosters(1, reward.amount, level, log);
            return true;
        case RewardType::thunderbolt:
            KPlayer::UpdatePlayerBoosters(2, reward.amount, level, log);
            return true;
        case RewardType::shockwave:
            KPlayer::UpdatePlayerBoosters(3, reward.amount, level, log);
            return true;
        case RewardType::ChakraCharge:
            KPlayer::UpdatePlayerBoosters(PreLevelBoosterType::ChakraCharge, reward.amount, level, log);
            return true;
        case RewardType::MineField:
            KPlayer::UpdatePlayerBoosters(PreLevelBoosterType::MineField, reward.amount, level, log);
            return true;
        case RewardType::RainbowRush:
            KPlayer::UpdatePlayerBoosters(PreLevelBoosterType::RainbowRush, reward.amount, level, log);
            return true;
        case RewardType::InfiniteChakraCharge:
            KPlayer::SetInfinitePreLevelBooster(PreLevelBoosterType::ChakraCharge, reward.amount * kSecondsPerMinute, log);
            return true;
        case RewardType::InfiniteMineField:
            KPlayer::SetInfinitePreLevelBooster(PreLevelBoosterType::MineField, reward.amount * kSecondsPerMinute, log);
            return true;
        case RewardType::InfiniteRainbowRush:
            KPlayer::SetInfinitePreLevelBooster(PreLevelBoosterType::RainbowRush, reward.amount * kSecondsPerMinute, log);
            return true;
        case RewardType::Gem:
            EconomyWrapper::Instance().AddCoinSilent(EconomyWrapper::Gem, reward.amount, log);
            return true;
        case RewardType::MonthlyPassCreature1:
        case RewardType::MonthlyPassCreature2:
        case RewardType::MonthlyPassCreature3:
        case RewardType::MonthlyPassCreature4:
        case RewardType::MonthlyPassCreature5:
        case RewardType::MonthlyPassCreature6:
            // The pass owns its creatures: it unlocks and saves them itself.
            CustomEventSystem::Notifier::Instance().Notify(CustomEventSystem::MonthlyPassClaimCreatureMessage(
                MonthlyPassUtils::GetCreatureIndexFromRewardType(reward.type)));
            return true;
        default:
            KDebug::LogWarning("No grant for reward kind " + std::to_string(static_cast<int32_t>(reward.type)) +
                               " from " + product);
            return false;
    }
}

void KShopController::BuyPackage(const std::string& productId, const std::string& contentName,
                                 std::function<void()> onSuccess, const std::string& content) {
    // The texts and the callback are captured by value because the store may answer after this
    // call has returned and the caller's strings are gone.
    platform::Store().Purchase(productId, [productId, contentName, content, onSuccess](const platform::PurchaseResult& r) {
        if (!r.completed()) {
            KDebug::Log("BuyPackage " + productId + " for " + contentName + ": " +
                        platform::PurchaseStatusName(r.status));
            return;
        }
        // The caller's callback comes before any popup below is requested, so its changes are
        // already made by then. An empty callback is allowed.
        if (onSuccess) onSuccess();
        if (PlayerSkinData::IsMakeoverOfferProduct(productId)) {
            GrantMakeoverItem(productId);
            return;
        }
        // Product families are recognised by a part of the id, so "stickeroffer_2" matches
        // "stickeroffer" further down. The checks run in order and the first match ends the
        // handling; a product that fits none is finished after onSuccess.
        if (productId.find("seasonal_ticket") != std::string::npos) {
            if (auto* popups = KSingletonePopupController::Instance())
                popups->ShowPopupNow(KSingletonePopupController::PopupType::PopupSeasonalTicketEnjoy);
            return;
        }
        if (productId.find("stickeroffer") == std::string::npos) return;
        auto* popups = KSingletonePopupController::Instance();
        if (!popups) return;
        // The purchase notice is queued ahead of the reward popup, so keep these two calls in this
        // order.
        popups->ShowPopupLater(KSingletonePopupController::PopupType::PopupInfo,
                               {KLocalization::Get("purchase_complete"), KLocalization::Get("purchase_complete_text"),
                                KPopupInfo::InfoType::PURCHASE},
                               true);
        popups->ShowPopupLater(KSingletonePopupController::PopupType::PopupDeepLinkReward,
                               {KStickers::GetReward(true), false});
    });
}
