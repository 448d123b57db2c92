#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "analytics/EvCurrencyChange.h"
#include "backend/economy/Economy.h"
#include "backend/economy/PlayerInventoryItem.h"
#include "engine/Routine.h"
#include "engine/Task.h"
#include "engine/ui/UIEvent.h"
#include "foundation/Singleton.h"
#include "player/KPlayerPrefs.h"

// The game's door to the economy service (gems and owned shooters), created on first use. It
// keeps the last balances and items it received, in memory and on the device, and queues gem
// and item grants made while the service cannot be reached (or before it was initialised);
// queued gems count in the balance. Every service answer continues on the main thread.
class EconomyWrapper : public Singleton<EconomyWrapper> {
public:
    static constexpr const char* Gem = "Gem";
    // Queued grants by currency, in the order queued.
    using OfflineBalances = KPlayerPrefs::IntListMap;

    // Raised after every applied balance change with the currency and its new service balance.
    engine::UIEvent<std::string, int32_t> onCurrencyChange;
    // True only while AddUpdateItemSilent runs its own part, never while its request is out.
    bool IsShooterAddingInProgress = false;

    // The start: the player's unique id authorises the client; online, the queued grants are
    // replayed; then the balances and items are loaded. Anything missing afterwards falls back to
    // the device's copies and leaves the service uninitialised. Completes in every case; a call
    // while a start runs makes one more start after it (calls meanwhile share that one).
    engine::Task<void> InitAsync(std::function<void()> onFinished = {});
    // Restores the caches that are missing from the device (empty when nothing readable).
    void FallbackInit();
    bool InitSuccesfull() const { return initSuccesfull_; }

    // Grants `amount` (above 0, else nothing) of `currency` behind the loading popup; offline or
    // before the service is initialised only the connection problem shows.
    void AddCoin(const std::string& currency, int32_t amount, const std::string& reason);
    // Grants `amount` (above 0; anything else does nothing) of `currency` with no popup. Until
    // the service is reachable and initialised, and when it does not take the grant, the amount
    // is queued under "Gem".
    void AddCoinSilent(const std::string& currency, int32_t amount, const std::string& reason);
    // Takes `amount` (above 0, else nothing) of `currency` behind the loading popup; before the
    // client was ever authorised only the connection problem shows.
    void SpendCoin(const std::string& currency, int32_t amount, const std::string& reason);
    // The service's last balance of `currency` plus its queued grants.
    int32_t GetBalance(const std::string& curencyKey) const;
    // Appends one grant to the stored queue.
    void AddOfflineCurrency(const std::string& currencyName, int32_t amount);
    // The stored queue; empty when nothing (or nothing readable) is stored.
    OfflineBalances OfflineBalanceChanges() const;
    // After a first sign-in: the grants queued while signed out on this device move behind the
    // signed-in player's own queues.
    void AdoptSignedOutQueues();
    // The social id the store keys carry while signed out.
    static constexpr const char* kSignedOut = "0";

    // For analytics: the service's balances by currency id, and the unlimited items by their
    // ItemGUID (each -1).
    std::map<std::string, int32_t> GetDictionaryOfPlayerCurrencies() const;
    std::map<std::string, int32_t> GetDictionaryOfPlayerItems() const;

    // A new list: the items queued offline, in queue order, then the cached service items; an
    // item is taken only when no item already in the list is the same instance (the same
    // InstanceGUID, or the same ItemGUID where one has no instance id). None before the cache
    // has been set by an initialisation.
    std::optional<std::vector<PlayerInventoryItem>> ListOfPlayerItems() const;
    // Replaces the cache of the service's items (in memory only).
    void SetListOfPlayerItems(std::vector<PlayerInventoryItem> items);
    // The service's balances as last received; none before an initialisation.
    const std::optional<PlayerBalanceMap>& ListOfPLayerBalances() const { return balances_; }
    // Replaces the balance cache and stores it.
    void SetListOfPLayerBalances(PlayerBalanceMap balances);

    // Item grants made while the service could not be reached, in the order queued (stored).
    std::vector<PlayerInventoryItem> OfflineInventory() const;
    // Queues an item behind the others; queued copies of the same instance are dropped.
    void AddOfflineInventory(PlayerInventoryItem item);
    // Writes an item (new or changed) with no popup: to the service when it is reachable and
    // initialised, else (or when the service does not take it) into the offline queue.
    void AddUpdateItemSilent(PlayerInventoryItem item);
    // Buys `item` for `amount` of `currency` (above 0, else nothing): offline or before the
    // service is initialised the connection problem shows, with too few gems PopupNoCoinsShooter
    // naming the item; otherwise the amount is taken, the item written, the loading and
    // description popups closed, PopupShopPurchase shown next, the shooter shop queued again,
    // and `onSuccess` runs. When the item cannot be written after the gems were taken, the gems
    // are given back.
    void BuyItem(PlayerInventoryItem item, const std::string& currency, int32_t amount, const std::string& reason,
                 const std::function<void()>& onSuccess);
    // Writes `item` behind the loading popup and then calls `callBack`; offline (or before the
    // initialisation) it is queued and `callBack` runs at once. When the service does not take
    // it, the connection problem shows and `callBack` is not called.
    void AddUpdateItem(PlayerInventoryItem item, const std::function<void()>& callBack);
    // Applies a balance the service returned: cached, stored, announced.
    void ChangeCurrency(const std::string& currency, const PlayerBalance& pb, int32_t amount,
                        const std::string& reason);
    // The currency-change event of a signed amount (gems only; other currencies send nothing).
    static void SendCurrencyChangeAnalytics(const std::string& currency, int32_t amount, const std::string& reason);
    static FHAnalytics::EvCurrencyChange::CurrencyTypes GetCurrencyTypeFromString(const std::string& currency);

    // Debug tools: the player's gems, items or both deleted on the service, then a new start
    // behind the loading popup (which closes once that start is under way). The device's caches
    // and queues stay: the start replays the queues and reloads the caches.
    void DeleteCoins();
    void DeleteInventory();
    void DeleteEverything();

    // Back to the state of a fresh start: no cache, nothing queued.
    void ResetForTests();
    // Stands for a service that answered its start (tests of the features it gates).
    void SetInitSuccesfullForTests(bool value) { initSuccesfull_ = value; }

private:
    bool Online() const;
    void Start(engine::TaskCompletionSource<void> done, std::function<void()> onFinished);
    engine::Routine InitRoutine(engine::TaskCompletionSource<void> done, std::function<void()> onFinished);
    void SendItemSilently(PlayerInventoryItem item);
    void RestartAfterDeletion();
    engine::Routine Replay();
    void Refund(const std::string& currency, int32_t amount, const std::string& reason);

    bool initSuccesfull_ = false;
    std::optional<std::vector<PlayerInventoryItem>> listOfPlayerItems_;
    std::optional<PlayerBalanceMap> balances_;
    // The start in progress; its routine ends with the world it runs in.
    engine::RoutineHandle initRoutine_;
    engine::Task<void> initTask_;
    // The start asked for while one ran; it begins when that one ends.
    std::optional<engine::Task<void>> nextStart_;
};
