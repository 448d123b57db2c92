#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "backend/PlayerInventoryItem.h"
#include "engine/Task.h"
#include "foundation/Singleton.h"
#include "player/KPlayerPrefs.h"

// The game's door to the economy service, created on first use. So far the player's inventory
// as the rest of the game reads it, and gem grants, which wait on the device until the service
// has been initialised (the service client joins later, so for now every grant waits).
class EconomyWrapper : public Singleton<EconomyWrapper> {
public:
    static constexpr const char* Gem = "Gem";
    // Queued grants by currency, in the order queued.
    using OfflineBalances = KPlayerPrefs::IntListMap;

    // Grants `amount` (above 0, else nothing) of `currency` behind the loading popup; offline or
    // before the service is initialised only the connection problem shows.
    void AddCoin(const std::string& currency, int32_t amount, const std::string& reason);
    // Grants `amount` (above 0; anything else does nothing) of `currency` with no popup. Until
    // the service is reachable and initialised, the amount is queued under "Gem".
    void AddCoinSilent(const std::string& currency, int32_t amount, const std::string& reason);
    // The service's last balance of `currency` (none yet) plus its queued grants.
    int32_t GetBalance(const std::string& curencyKey) const;
    // Appends one grant to the stored queue.
    void AddOfflineCurrency(const std::string& currencyName, int32_t amount);
    // The stored queue; empty when nothing (or nothing readable) is stored.
    OfflineBalances OfflineBalanceChanges() const;
    bool InitSuccesfull() const { return initSuccesfull_; }
    // The start of the service client; completes in every case. These builds have no economy
    // service to reach, so the device's stored balances and queues stay in use and the service
    // is not initialised.
    engine::Task<void> InitAsync(std::function<void()> onFinished = {});

    // For analytics: the service's balances by currency id, and the unlimited items by their
    // ItemGUID (each -1).
    std::map<std::string, int32_t> GetDictionaryOfPlayerCurrencies() const;
    std::map<std::string, int32_t> GetDictionaryOfPlayerItems() const;

    // A new list: the items queued offline, in queue order, then the cached service items; an
    // item is taken only when no item already in the list has its ItemGUID (the queued copy is
    // the newer). None before the cache has been set by an initialisation.
    std::optional<std::vector<PlayerInventoryItem>> ListOfPlayerItems() const;
    // Replaces the cache of the service's items.
    void SetListOfPlayerItems(std::vector<PlayerInventoryItem> items);

    // Item grants made while the service could not be reached, in the order queued.
    const std::vector<PlayerInventoryItem>& OfflineInventory() const { return offlineInventory_; }
    // Queues an item; a queued item of the same name is replaced in its place.
    void AddOfflineInventory(PlayerInventoryItem item);
    // Writes an item (new or changed) with no popup: to the service when it is reachable and
    // initialised, else into the offline queue.
    void AddUpdateItemSilent(PlayerInventoryItem item);
    // Buys `item` for `amount` of `currency` (above 0, else nothing): offline or before the
    // service is initialised the connection problem shows, with too few of the currency
    // PopupNoCoinsShooter naming the item; otherwise the amount is taken, the item written, the
    // loading and description popups closed, PopupShopPurchase shown next, the shooter shop
    // queued again, and `onSuccess` runs.
    void BuyItem(PlayerInventoryItem item, const std::string& currency, int32_t amount, const std::string& reason,
                 const std::function<void()>& onSuccess);
    // The same, then `callBack` in either case.
    void AddUpdateItem(PlayerInventoryItem item, const std::function<void()>& callBack);

    // Back to the state of a fresh start: no cache, nothing queued.
    void ResetForTests();
    // Stands for a service that answered its start (tests of the features it gates).
    void SetInitSuccesfullForTests(bool value) { initSuccesfull_ = value; }

private:
    bool initSuccesfull_ = false;
    std::optional<std::vector<PlayerInventoryItem>> listOfPlayerItems_;
    std::vector<PlayerInventoryItem> offlineInventory_;
};
