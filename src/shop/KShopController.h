#pragma once

#include <functional>
#include <string>
#include <vector>

#include "foundation/Reward.h"

// Grants what the shop and the features that reward the player hand out.
class KShopController {
public:
    // Runs after the gold of a list has been synchronised, or at the end when it has none.
    using AfterAction = std::function<void()>;

    // Grants each reward in order; `product` and `log` name the source in the records. Kinds that
    // have no grant yet are logged and skipped. A skin item's amount is the item's id within the
    // skin `extraInfo`.
    static void ClaimRewards(const std::vector<Reward>& rewards, const std::string& product, const std::string& log,
                             const std::string& extraInfo = {}, AfterAction afterAction = {});
    // One reward; false when its kind has no grant yet.
    static bool ClaimReward(const Reward& reward, const std::string& product, const std::string& log,
                            AfterAction afterAction);
    // Buys a product through the platform's store; `onSuccess` runs once the store reports it
    // bought. A sticker offer then shows the shop's own notice and its reward popup, which grants.
    // A cancelled or failed purchase grants nothing.
    static void BuyPackage(const std::string& productId, const std::string& contentName,
                           std::function<void()> onSuccess, const std::string& content = {});
    // A makeover item bought for real money (its product id is the item's id): granted as a skin
    // item reward, then the item popup celebrates it.
    static void GrantMakeoverItem(const std::string& itemId);
    // Owns the item under the skin (once), kept on the device.
    static void GrantSkinItem(const Reward& reward, const std::string& skinId, const std::string& product,
                              const std::string& log);
};
