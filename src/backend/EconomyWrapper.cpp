/*
 * Keeps the player's items and currency changes on the device and sells items against them. Items
 * sit in two lists, a cache for the service's items and an offline queue, which are merged on
 * reading with the queued copy winning. Currency is stored through KPlayerPrefs as a list of
 * signed amounts per key, and a balance is the sum of that list. Connectivity and initSuccesfull_
 * together decide whether a write goes to the cache or the queue, and whether a purchase goes
 * ahead or shows the connection problem. InitAsync leaves that flag as it is.
 */
#include "backend/EconomyWrapper.h"

#include <algorithm>
#include <numeric>

#include "engine/Log.h"
#include "foundation/InfoPopupUtil.h"
#include "foundation/InternetConnectivity.h"
#include "gameplay/specials/shooters/ShooterManager.h"
#include "shell/popups/KSingletonePopupController.h"
#include "player/KPlayerPrefs.h"
#include "shell/KDebug.h"

namespace {

// A shooter has one item, found by its name: shooter items carry no instance id, so the name is
// what tells two of them apart.
std::vector<PlayerInventoryItem>::iterator FindByName(std::vector<PlayerInventoryItem>& list,
                                                      const std::string& itemGUID) {
    // InstanceGUID takes no part in the match. With no match the result is end(), which the
    // callers compare against before they use it.
    return std::find_if(list.begin(), list.end(),
                        [&](const PlayerInventoryItem& i) { return i.ItemGUID == itemGUID; });
}

// What is already in the list wins, so the order of the calls sets the priority. Repeats inside
// items are dropped too, since each pushed item is seen by the next search.
void AppendUnlessKnown(std::vector<PlayerInventoryItem>& list,
                       const std::vector<PlayerInventoryItem>& items) {
    for (const PlayerInventoryItem& item : items)
        if (FindByName(list, item.ItemGUID) == list.end()) list.push_back(item);
}

// The newer copy of an item takes the older one's place.
void Put(std::vector<PlayerInventoryItem>& list, PlayerInventoryItem item) {
    auto same = FindByName(list, item.ItemGUID);
    if (same != list.end())
        *same = std::move(item);
    else
        list.push_back(std::move(item));
}

}  // namespace

std::optional<std::vector<PlayerInventoryItem>> EconomyWrapper::ListOfPlayerItems() const {
    // No cache is not the same as an empty cache: with two items queued and no cache the caller
    // gets nullopt, not a list of two.
    if (!listOfPlayerItems_) return std::nullopt;
    std::vector<PlayerInventoryItem> list;
    // The queue goes in first, so an item both queued and cached appears once, as its queued copy.
    AppendUnlessKnown(list, offlineInventory_);
    AppendUnlessKnown(list, *listOfPlayerItems_);
    return list;
}

void EconomyWrapper::SetListOfPlayerItems(std::vector<PlayerInventoryItem> items) {
    listOfPlayerItems_ = std::move(items);
}

void EconomyWrapper::AddOfflineInventory(PlayerInventoryItem item) {
    Put(offlineInventory_, std::move(item));
}

void EconomyWrapper::AddUpdateItemSilent(PlayerInventoryItem item) {
    if (!InternetConnectivity::Check() || !initSuccesfull_) {
        AddOfflineInventory(std::move(item));
        return;
    }
    // Only an initialisation sets initSuccesfull_, and that needs the service client; the cache
    // is what the service's answer refreshes.
    if (!listOfPlayerItems_) listOfPlayerItems_.emplace();
    Put(*listOfPlayerItems_, std::move(item));
}

void EconomyWrapper::BuyItem(PlayerInventoryItem item, const std::string& currency, int32_t amount,
                             const std::string& reason, const std::function<void()>& onSuccess) {
    using Popups = KSingletonePopupController;
    // A price of -5 would pass the balance check and queue +5, so such a call ends here with no
    // popup and no onSuccess.
    if (amount <= 0) return;
    if (!InternetConnectivity::Check() || !initSuccesfull_) {
        InfoPopupUtil::ShowConnectionProblem();
        return;
    }
    // The purchase does not hang on the popup controller: with a null pointer the charge, the item
    // write and onSuccess still happen.
    Popups* popups = Popups::Instance();
    // An exact balance is enough: 30 buys at a price of 30, while 29 stops here with nothing
    // charged or written.
    if (GetBalance(currency) < amount) {
        if (popups) popups->ShowPopupNow(Popups::PopupType::PopupNoCoinsShooter, {item.ItemGUID});
        return;
    }
    if (popups) popups->ShowPopupNow(Popups::PopupType::PopupLoading);
    // The balance this build keeps is the device's queue, so the spend is queued beside the
    // grants it is paid from.
    AddOfflineCurrency(currency, -amount);
    // Copied before the item is moved away; the log line and the shooter look-up below still need
    // the name.
    const std::string id = item.ItemGUID;
    AddUpdateItemSilent(std::move(item));
    KDebug::Log("EconomyWrapper: bought " + id + " for " + std::to_string(amount) + " " + currency + " (" + reason +
                ")");
    if (popups) {
        popups->ClosePopupByType(Popups::PopupType::PopupLoading);
        popups->ClosePopupByType(Popups::PopupType::PopupShooterDescription);
        Extensions::Parameters purchase;
        // An item that matches no shooter still gets its purchase popup, with empty parameters.
        if (const ShooterData* shooter = ShooterManager::Instance().FindShooter(id)) purchase.push_back(*shooter);
        popups->ShowPopupNext(Popups::PopupType::PopupShopPurchase, std::move(purchase));
        popups->ClosePopupByType(Popups::PopupType::PopupShooterShop);
        popups->ShowPopupLater(Popups::PopupType::PopupShooterShop);
    }
    if (onSuccess) onSuccess();
}

void EconomyWrapper::AddUpdateItem(PlayerInventoryItem item, const std::function<void()>& callBack) {
    AddUpdateItemSilent(std::move(item));
    if (callBack) callBack();
}

void EconomyWrapper::AddCoin(const std::string& currency, int32_t amount, const std::string& reason) {
    if (amount <= 0) return;
    if (!InternetConnectivity::Check() || !initSuccesfull_) {
        InfoPopupUtil::ShowConnectionProblem();
        return;
    }
    KDebug::LogError("EconomyWrapper: no economy service to add " + std::to_string(amount) + " " + currency +
                     " (" + reason + ")");
}

void EconomyWrapper::AddCoinSilent(const std::string& currency, int32_t amount, const std::string& reason) {
    if (amount <= 0) return;
    if (!InternetConnectivity::Check() || !initSuccesfull_) {
        AddOfflineCurrency(Gem, amount);
        return;
    }
    // Only an initialisation sets initSuccesfull_, and that needs the service client.
    KDebug::LogError("EconomyWrapper: no economy service to add " + std::to_string(amount) + " " + currency +
                     " (" + reason + ")");
}

// Grants of 50 and 20 and a spend of 30 give 40. The stored queue is read again on each call, so a
// charge made just before is already counted.
int32_t EconomyWrapper::GetBalance(const std::string& curencyKey) const {
    const OfflineBalances queued = OfflineBalanceChanges();
    auto found = queued.find(curencyKey);
    if (found == queued.end()) return 0;
    return std::accumulate(found->second.begin(), found->second.end(), int32_t{0});
}

void EconomyWrapper::AddOfflineCurrency(const std::string& currencyName, int32_t amount) {
    // The whole map is read, extended and written back. The amount keeps its sign, and the other
    // currencies' lists return unchanged.
    OfflineBalances queued = OfflineBalanceChanges();
    queued[currencyName].push_back(amount);
    KPlayerPrefs::SetOfflineBalances(queued);
}

EconomyWrapper::OfflineBalances EconomyWrapper::OfflineBalanceChanges() const {
    return KPlayerPrefs::GetOfflineBalances().value_or(OfflineBalances{});
}

std::map<std::string, int32_t> EconomyWrapper::GetDictionaryOfPlayerCurrencies() const {
    // The service's balances arrive with its client; until then there are none.
    return {};
}

std::map<std::string, int32_t> EconomyWrapper::GetDictionaryOfPlayerItems() const {
    std::map<std::string, int32_t> items;
    // Without a cache ListOfPlayerItems gives nullopt, so the result is empty even when unlimited
    // items are queued.
    for (const PlayerInventoryItem& item : ListOfPlayerItems().value_or(std::vector<PlayerInventoryItem>{}))
        if (item.Unlimited) items.emplace(item.ItemGUID, -1);
    return items;
}

void EconomyWrapper::ResetForTests() {
    // Resets the members; the currency amounts live in KPlayerPrefs and are not touched here.
    initSuccesfull_ = false;
    listOfPlayerItems_.reset();
    offlineInventory_.clear();
}

engine::Task<void> EconomyWrapper::InitAsync(std::function<void()> onFinished) {
    engine::Log::Info("No economy service on this build: the stored balances stay in use");
    // Runs inside the call, before the caller holds the returned task.
    if (onFinished) onFinished();
    return engine::Task<void>::FromResult({});
}
