/*
 * Keeps a player's gems and items in step with the economy service through two caches,
 * listOfPlayerItems_ and balances_, and two queues stored through KPlayerPrefs. A start runs from
 * InitAsync through Start to InitRoutine, which authorises the client, lets Replay send the queues
 * and then reads items and balances; FallbackInit fills what is still missing. Later calls send a
 * request and apply the reply in a continuation: a balance goes through ChangeCurrency, an item
 * list replaces the item cache. A silent grant or a refund that the service does not take goes
 * into a queue. GetBalance and ListOfPlayerItems merge cache and queue, so a queued grant counts
 * before it is sent.
 */
#include "backend/economy/EconomyWrapper.h"

#include <algorithm>
#include <memory>
#include <numeric>

#include "analytics/EvCollectableChange.h"
#include "analytics/SnowPlowAnalyticsManager.h"
#include "backend/economy/Authorization.h"
#include "engine/JsonRecord.h"
#include "engine/Log.h"
#include "foundation/CoroutineRunner.h"
#include "foundation/InfoPopupUtil.h"
#include "foundation/InternetConnectivity.h"
#include "gameplay/specials/shooters/ShooterManager.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "player/UserOriginalId.h"
#include "shell/KDebug.h"
#include "shell/popups/KSingletonePopupController.h"

using FHAnalytics::EvCurrencyChange;
using FHAnalytics::SnowPlowAnalyticsManager;

namespace {

using Popups = KSingletonePopupController;

// Two items are one instance when their instance ids match. Shooter items carry no instance
// id, and a shooter has one item, so without an id on both sides the name decides: by instance
// id alone, every shooter granted offline would take the place of the one queued before it.
bool SameInstance(const PlayerInventoryItem& a, const PlayerInventoryItem& b) {
    // One missing id is enough to fall back to the name: an item with ItemGUID "A" and no instance
    // id matches an "A" that has one. Two items that both carry ids never match by name alone.
    if (a.InstanceGUID.empty() || b.InstanceGUID.empty()) return a.ItemGUID == b.ItemGUID;
    return a.InstanceGUID == b.InstanceGUID;
}

std::vector<PlayerInventoryItem>::iterator FindSame(std::vector<PlayerInventoryItem>& list,
                                                    const PlayerInventoryItem& item) {
    return std::find_if(list.begin(), list.end(), [&](const PlayerInventoryItem& i) { return SameInstance(i, item); });
}

// The search runs over the growing list, so duplicates inside `items` are dropped too and the
// first one seen wins. The order of calls therefore decides which copy of an item survives.
void AppendUnlessKnown(std::vector<PlayerInventoryItem>& list, const std::vector<PlayerInventoryItem>& items) {
    for (const PlayerInventoryItem& item : items)
        if (FindSame(list, item) == list.end()) list.push_back(item);
}

// A cleared queue is stored as the JSON literal null.
constexpr const char* kCleared = "null";

void StoreOfflineInventory(const std::vector<PlayerInventoryItem>& items) {
    KPlayerPrefs::SetString(KPlayerPrefs::OFFLINE_INVENTORY, items.empty() ? kCleared : KPlayerPrefs::Serialize(items));
}

void StoreOfflineBalances(const EconomyWrapper::OfflineBalances& queued) {
    if (queued.empty())
        KPlayerPrefs::SetString(KPlayerPrefs::OFFLINE_ECONOMY, kCleared);
    else
        KPlayerPrefs::SetOfflineBalances(queued);
}

// A stored queue; nothing for a cleared or missing one (an unreadable one is logged).
template <class T>
std::optional<T> ReadQueue(const std::string& text) {
    // The literal is caught before the parser, so a queue that was emptied on purpose reads as
    // nothing rather than as text to deserialize.
    if (text == kCleared) return std::nullopt;
    return KPlayerPrefs::Deserialize<T>(text);
}

// Before the first authorisation the client cannot build a request; the call is refused instead.
bool Authorised() {
    // The check reports through an exception. Only NotAuthenticatedException becomes false here;
    // any other exception still reaches the caller.
    try {
        Authorization::Instance().CheckIsAuthenticated();
        return true;
    } catch (const NotAuthenticatedException&) {
        return false;
    }
}

// The whole item as text, which lets Replay compare every serialized field at once, where
// SameInstance looks at the ids alone.
std::string Text(const PlayerInventoryItem& item) {
    return engine::JsonRecord::ToText(item);
}

// The value of a finished call; a call that failed outright (a reply that does not read) counts
// as no answer, like a transport failure.
template <class T>
std::optional<T> Answer(const engine::Task<std::optional<T>>& task, const char* what) {
    // A faulted task is logged here, while an empty result is passed on without a log. Callers see
    // a single kind of failure, nullopt, and need only one branch for it.
    if (task.IsFaulted()) {
        engine::Log::Error(std::string("Economy service: ") + what + " failed: " + task.ErrorMessage());
        return std::nullopt;
    }
    return task.Result();
}

void CloseLoading() {
    if (Popups* popups = Popups::Instance()) popups->ClosePopupByType(Popups::PopupType::PopupLoading);
}

void ShowLoading() {
    if (Popups* popups = Popups::Instance()) popups->ShowPopupOver(Popups::PopupType::PopupLoading);
}

}  // namespace

// The flag turns true only at the end of a start that has both caches. Grants made during the very
// first start are therefore queued even with a working connection, and they wait for the next
// start unless Replay has yet to read the queue.
bool EconomyWrapper::Online() const {
    return InternetConnectivity::Check() && initSuccesfull_;
}

// ---- Initialisation ----------------------------------------------------------------------

engine::Task<void> EconomyWrapper::InitAsync(std::function<void()> onFinished) {
    // A start asked for while one runs follows it: two replays never walk the same queue, and
    // the later start reads the player as they are then (a sign-in changes the player). Starts
    // asked for meanwhile share that one.
    if (initRoutine_ && !initTask_.IsDone()) {
        // The first request during a running start creates the shared follow-up and hooks it to
        // the end of that start; later requests find nextStart_ set and get the same task.
        if (!nextStart_) {
            engine::TaskCompletionSource<void> next;
            nextStart_ = next.task();
            initTask_.ContinueWith([this, next](const engine::Task<void>&) {
                // Cleared before Start, so a request made while the follow-up runs creates a new
                // follow-up instead of receiving the task of the one already under way.
                nextStart_.reset();
                Start(next, {});
            });
        }
        // The shared start is launched without a callback, so each caller's own callback is
        // attached to the common task and none replaces another.
        if (onFinished) nextStart_->ContinueWith([onFinished](const engine::Task<void>&) { onFinished(); });
        return *nextStart_;
    }
    engine::TaskCompletionSource<void> done;
    Start(done, std::move(onFinished));
    return done.task();
}

// Runs one start and completes `done` with it. InitAsync calls it only when no start is running,
// or from the continuation of the one that just ended.
void EconomyWrapper::Start(engine::TaskCompletionSource<void> done, std::function<void()> onFinished) {
    auto* runner = Util::CoroutineRunner::Instance();
    if (!runner) {
        // With no runner there is nothing to drive a coroutine, so the caches come from the device
        // and everything completes before this returns. The caller then holds a task that is
        // already done.
        FallbackInit();
        if (onFinished) onFinished();
        done.SetResult();
        return;
    }
    // Set before the coroutine starts, so initTask_ already belongs to this start when the routine
    // takes its first step; InitAsync relies on it to tell a running start from a finished one.
    initTask_ = done.task();
    initRoutine_ = runner->StartCoroutine(InitRoutine(done, std::move(onFinished)));
}

engine::Routine EconomyWrapper::InitRoutine(engine::TaskCompletionSource<void> done,
                                            std::function<void()> onFinished) {
    // A local of the coroutine, so it lives in the coroutine frame across the wait and the
    // predicate below can hold a reference to it.
    engine::Task<UniqueIdResponse> id = UserOriginalId::FetchAsync();
    // Each wait's predicate is named first: a closure made inside a co_await expression is
    // destroyed twice by this compiler.
    const std::function<bool()> gotAnswer = [&id] { return id.IsDone(); };
    co_await engine::WaitUntil(gotAnswer);
    // The fault check comes first, so Result is read only from a task that did not fail.
    const bool gotId = !id.IsFaulted() && id.Result().IsSuccess();
    if (gotId) {
        Authorization::Instance().Initialize(id.Result().uniqueId());
        if (InternetConnectivity::Check()) {
            // The replay has to finish before the reads below. A replayed grant has left the
            // queue, so balances read earlier would lack it and GetBalance would count it nowhere.
            co_await Replay();
            const Economy& economy = Economy::Instance();
            // Both requests go out before the wait, so they run side by side and one wait covers
            // them.
            engine::Task<std::optional<PlayerItemList>> items = economy.PlayerInventory().GetInventoryAsync();
            engine::Task<std::optional<PlayerBalanceMap>> balances = economy.PlayerBalance().GetBalancesAsync();
            const std::function<bool()> bothAnswered = [&items, &balances] {
                return items.IsDone() && balances.IsDone();
            };
            co_await engine::WaitUntil(bothAnswered);
            // An empty answer leaves that cache as it was.
            std::optional<PlayerItemList> gotItems = Answer(items, "reading the inventory");
            if (gotItems) {
                // Serialized before the move in the next statement, which leaves the local list
                // without its contents. This is the one place that writes the device copy of the
                // items; later item replies change only the cache in memory.
                KPlayerPrefs::SetString(KPlayerPrefs::ECONOMY_INVENTORY, KPlayerPrefs::Serialize(*gotItems));
                listOfPlayerItems_ = std::move(*gotItems);
            }
            std::optional<PlayerBalanceMap> gotBalances = Answer(balances, "reading the balances");
            if (gotBalances) SetListOfPLayerBalances(std::move(*gotBalances));
        }
    }
    if (gotId && listOfPlayerItems_ && balances_)
        initSuccesfull_ = true;
    else
        FallbackInit();
    // Runs while `done` is still open, so a callback that calls InitAsync is treated as asking
    // during a running start and gets a follow-up rather than a second routine beside this one.
    if (onFinished) onFinished();
    done.SetResult();
}

// Sends what was queued on the device. An entry leaves the queue only once the service took it,
// and only that entry: what was queued meanwhile, and what the service did not take, stays for
// the next start.
engine::Routine EconomyWrapper::Replay() {
    const Economy& economy = Economy::Instance();
    // Named copies: the loops wait inside, so nothing they walk may be a temporary.
    const OfflineBalances queuedGems = OfflineBalanceChanges();
    for (const auto& entry : queuedGems) {
        const std::string& currency = entry.first;
        const std::vector<int32_t>& amounts = entry.second;
        // One request carries the sum of a currency's queued amounts: 5 and 10 are sent as a
        // single increment of 15.
        const int32_t sum = std::accumulate(amounts.begin(), amounts.end(), int32_t{0});
        // Amounts that cancel out need no request, but they still leave the queue below.
        if (sum != 0) {
            auto sent = economy.PlayerBalance().IncrementBalanceAsync(currency, sum);
            const std::function<bool()> answered = [&sent] { return sent.IsDone(); };
            co_await engine::WaitUntil(answered);
            auto balance = Answer(sent, "replaying queued gems");
            // Without an answer this currency's amounts stay queued, and the loop goes on to the
            // next currency.
            if (!balance) continue;
            // Balances are read afterwards; only the queue changes here.
        }
        // The queue is read again because grants may have been added during the wait; writing back
        // the copy taken at the start would erase them.
        OfflineBalances now = OfflineBalanceChanges();
        std::vector<int32_t>& left = now[currency];
        // New amounts are appended at the back, so the ones just sent are the first in the list.
        // With 5 and 10 sent and 3 added meanwhile, the stored list is 5, 10, 3; two entries go
        // and 3 remains. The min keeps the range valid if the list has become shorter, or is
        // missing and was just created empty by the lookup above.
        left.erase(left.begin(), left.begin() + static_cast<std::ptrdiff_t>(std::min(left.size(), amounts.size())));
        if (left.empty()) now.erase(currency);
        StoreOfflineBalances(now);
    }
    const std::vector<PlayerInventoryItem> queuedItems = OfflineInventory();
    for (const PlayerInventoryItem& item : queuedItems) {
        auto sent = economy.PlayerInventory().AddInventoryItemAsync(item);
        const std::function<bool()> answered = [&sent] { return sent.IsDone(); };
        co_await engine::WaitUntil(answered);
        // An item the service did not take stays in the queue, and the remaining items are still
        // tried.
        if (!Answer(sent, "replaying a queued item")) continue;
        std::vector<PlayerInventoryItem> now = OfflineInventory();
        // Only the copy that was sent: a newer one queued meanwhile stays.
        auto same = std::find_if(now.begin(), now.end(),
                                 [&](const PlayerInventoryItem& queued) { return Text(queued) == Text(item); });
        // If the item was replaced by a changed version during the wait, its text no longer
        // matches, nothing is removed, and the newer version is sent at the next start.
        if (same != now.end()) now.erase(same);
        StoreOfflineInventory(now);
    }
}

// Each cache is handled on its own, so one that the service did fill is kept. When both are
// present nothing changes, the flag included.
void EconomyWrapper::FallbackInit() {
    if (!listOfPlayerItems_) {
        listOfPlayerItems_ = KPlayerPrefs::Deserialize<std::vector<PlayerInventoryItem>>(
                                 KPlayerPrefs::GetString(KPlayerPrefs::ECONOMY_INVENTORY))
                                 .value_or(std::vector<PlayerInventoryItem>{});
        // Data restored from the device does not count as an initialised service. Online stays
        // false, so silent grants are queued instead of sent.
        initSuccesfull_ = false;
    }
    if (!balances_) {
        balances_ =
            KPlayerPrefs::Deserialize<PlayerBalanceMap>(KPlayerPrefs::GetString(KPlayerPrefs::ECONOMY_BALANCES))
                .value_or(PlayerBalanceMap{});
        initSuccesfull_ = false;
    }
}

// ---- Items ---------------------------------------------------------------------------------

std::optional<std::vector<PlayerInventoryItem>> EconomyWrapper::ListOfPlayerItems() const {
    if (!listOfPlayerItems_) return std::nullopt;
    std::vector<PlayerInventoryItem> list;
    // The queue goes first so that a queued change to an item hides the older cached copy of the
    // same instance.
    AppendUnlessKnown(list, OfflineInventory());
    AppendUnlessKnown(list, *listOfPlayerItems_);
    return list;
}

void EconomyWrapper::SetListOfPlayerItems(std::vector<PlayerInventoryItem> items) {
    listOfPlayerItems_ = std::move(items);
}

std::vector<PlayerInventoryItem> EconomyWrapper::OfflineInventory() const {
    return ReadQueue<std::vector<PlayerInventoryItem>>(KPlayerPrefs::GetString(KPlayerPrefs::OFFLINE_INVENTORY))
        .value_or(std::vector<PlayerInventoryItem>{});
}

// The newest version of an instance replaces any queued one and moves to the back, so the queue
// holds at most one entry that matches the added item.
void EconomyWrapper::AddOfflineInventory(PlayerInventoryItem item) {
    std::vector<PlayerInventoryItem> queued = OfflineInventory();
    queued.erase(std::remove_if(queued.begin(), queued.end(),
                                [&](const PlayerInventoryItem& q) { return SameInstance(q, item); }),
                 queued.end());
    queued.push_back(std::move(item));
    StoreOfflineInventory(queued);
}

void EconomyWrapper::AddUpdateItemSilent(PlayerInventoryItem item) {
    IsShooterAddingInProgress = true;
    if (!Online()) {
        AddOfflineInventory(std::move(item));
        IsShooterAddingInProgress = false;
        return;
    }
    SendItemSilently(std::move(item));
    IsShooterAddingInProgress = false;
}

// The continuation holds its own copy of the item, because it runs after this call has returned
// and may still need the item for the queue.
void EconomyWrapper::SendItemSilently(PlayerInventoryItem item) {
    Economy::Instance().PlayerInventory().AddInventoryItemAsync(item).ContinueWith(
        [this, item](const engine::Task<std::optional<PlayerItemList>>& task) {
            if (auto list = Answer(task, "writing an item")) {
                // The reply is the player's whole list, so it replaces the cache rather than being
                // merged into it.
                listOfPlayerItems_ = std::move(*list);
                return;
            }
            // Kept on the device and sent again at the next start, so a grant is not lost.
            engine::Log::Error("Update Item failed");
            AddOfflineInventory(item);
        });
}

// Unlike the silent variant, a request that fails while online does not put the item into the
// queue; the player sees the connection problem instead.
void EconomyWrapper::AddUpdateItem(PlayerInventoryItem item, const std::function<void()>& callBack) {
    if (!Online()) {
        AddOfflineInventory(std::move(item));
        if (callBack) callBack();
        return;
    }
    ShowLoading();
    Economy::Instance().PlayerInventory().AddInventoryItemAsync(item).ContinueWith(
        [this, callBack](const engine::Task<std::optional<PlayerItemList>>& task) {
            auto list = Answer(task, "writing an item");
            if (!list) {
                InfoPopupUtil::ShowConnectionProblem();
                CloseLoading();
                return;
            }
            listOfPlayerItems_ = std::move(*list);
            CloseLoading();
            // Loading is closed first, so this hides a popup that was open besides it.
            if (Popups* popups = Popups::Instance(); popups && popups->IsAnyPopupOpened()) popups->HidePopup();
            if (callBack) callBack();
        });
}

// Two requests run in sequence, price first and item second, so an item is never written before
// its price was taken. A failure of the first ends the purchase with nothing to undo; a failure of
// the second leads to Refund.
void EconomyWrapper::BuyItem(PlayerInventoryItem item, const std::string& currency, int32_t amount,
                             const std::string& reason, const std::function<void()>& onSuccess) {
    if (amount <= 0) return;
    if (!Online()) {
        InfoPopupUtil::ShowConnectionProblem();
        return;
    }
    if (GetBalance(Gem) < amount) {
        if (Popups* popups = Popups::Instance())
            popups->ShowPopupOver(Popups::PopupType::PopupNoCoinsShooter, {item.ItemGUID});
        return;
    }
    ShowLoading();
    const Economy& economy = Economy::Instance();
    economy.PlayerBalance().DecrementBalanceAsync(currency, amount).ContinueWith(
        [this, item, currency, amount, reason, onSuccess](const engine::Task<std::optional<PlayerBalance>>& spent) {
            auto balance = Answer(spent, "taking the price");
            if (!balance) {
                InfoPopupUtil::ShowConnectionProblem();
                CloseLoading();
                return;
            }
            // The new balance is applied and announced before the item is requested. If the item
            // then fails, a successful refund announces a second change in the other direction.
            ChangeCurrency(currency, *balance, -amount, reason);
            Economy::Instance().PlayerInventory().AddInventoryItemAsync(item).ContinueWith(
                [this, item, currency, amount, reason, onSuccess](const engine::Task<std::optional<PlayerItemList>>& added) {
                    auto list = Answer(added, "adding the bought item");
                    if (!list) {
                        // The gems were taken for an item the player did not get.
                        Refund(currency, amount, reason);
                        InfoPopupUtil::ShowConnectionProblem();
                        CloseLoading();
                        return;
                    }
                    listOfPlayerItems_ = std::move(*list);
                    KDebug::Log("EconomyWrapper: bought " + item.ItemGUID + " for " + std::to_string(amount) + " " +
                                currency + " (" + reason + ")");
                    Popups* popups = Popups::Instance();
                    if (popups) {
                        popups->ClosePopupByType(Popups::PopupType::PopupLoading);
                        popups->ClosePopupByType(Popups::PopupType::PopupShooterDescription);
                        Extensions::Parameters purchase;
                        // The shooter's data is passed along only when the item is a known
                        // shooter; otherwise the purchase popup gets no parameters.
                        if (const ShooterData* shooter = ShooterManager::Instance().FindShooter(item.ItemGUID))
                            purchase.push_back(*shooter);
                        popups->ShowPopupNext(Popups::PopupType::PopupShopPurchase, std::move(purchase));
                    }
                    // ChangeCurrency has already run, so the gem balance read here is the one
                    // after the purchase.
                    if (SnowPlowAnalyticsManager* pipeline = SnowPlowAnalyticsManager::Instance())
                        pipeline->LogEvent(EvCollectableChange(GetBalance(Gem), amount, item.ItemGUID,
                                                               pipeline->GetGroupId("", -1), reason, true));
                    if (popups) {
                        popups->ClosePopupByType(Popups::PopupType::PopupShooterShop);
                        popups->ShowPopupLater(Popups::PopupType::PopupShooterShop,
                                               {ShooterManager::Instance().shooters});
                    }
                    if (onSuccess) onSuccess();
                });
        });
}

void EconomyWrapper::Refund(const std::string& currency, int32_t amount, const std::string& reason) {
    Economy::Instance().PlayerBalance().IncrementBalanceAsync(currency, amount).ContinueWith(
        [this, currency, amount, reason](const engine::Task<std::optional<PlayerBalance>>& task) {
            if (auto balance = Answer(task, "giving back the price")) {
                // The suffix tells the refund apart from the original spending in the log and in
                // analytics: a reason of "shop" becomes "shopRefund".
                ChangeCurrency(currency, *balance, amount, reason + "Refund");
                return;
            }
            // Sent again at the next start.
            engine::Log::Error("Economy service: the price of a failed purchase is kept on the device");
            // GetBalance counts the queue, so the price is back for the player at once. After a
            // price of 50 out of 200 the cache holds 150, and the queued 50 brings the result to
            // 200. No onCurrencyChange is raised for it.
            AddOfflineCurrency(currency, amount);
        });
}

// ---- Gems ----------------------------------------------------------------------------------

void EconomyWrapper::AddCoin(const std::string& currency, int32_t amount, const std::string& reason) {
    if (amount <= 0) return;
    if (!Online()) {
        InfoPopupUtil::ShowConnectionProblem();
        return;
    }
    ShowLoading();
    Economy::Instance().PlayerBalance().IncrementBalanceAsync(currency, amount).ContinueWith(
        [this, currency, amount, reason](const engine::Task<std::optional<PlayerBalance>>& task) {
            if (auto balance = Answer(task, "adding gems"))
                ChangeCurrency(currency, *balance, amount, reason);
            else
                InfoPopupUtil::ShowConnectionProblem();
            CloseLoading();
        });
}

void EconomyWrapper::SpendCoin(const std::string& currency, int32_t amount, const std::string& reason) {
    if (amount <= 0) return;
    // Asks for authorisation and not for Online, so spending is attempted even when the last start
    // fell back to the device's copies. A lost connection then shows up as a missing answer in the
    // continuation.
    if (!Authorised()) {
        InfoPopupUtil::ShowConnectionProblem();
        return;
    }
    ShowLoading();
    Economy::Instance().PlayerBalance().DecrementBalanceAsync(currency, amount).ContinueWith(
        [this, currency, amount, reason](const engine::Task<std::optional<PlayerBalance>>& task) {
            if (auto balance = Answer(task, "spending gems"))
                ChangeCurrency(currency, *balance, -amount, reason);
            else
                InfoPopupUtil::ShowConnectionProblem();
            CloseLoading();
        });
}

void EconomyWrapper::AddCoinSilent(const std::string& currency, int32_t amount, const std::string& reason) {
    if (amount <= 0) return;
    if (!Online()) {
        // Queueing raises no onCurrencyChange, so listeners hear nothing until a later change,
        // although GetBalance includes the gems immediately.
        AddOfflineCurrency(Gem, amount);
        return;
    }
    Economy::Instance().PlayerBalance().IncrementBalanceAsync(currency, amount).ContinueWith(
        [this, currency, amount, reason](const engine::Task<std::optional<PlayerBalance>>& task) {
            if (auto balance = Answer(task, "adding gems")) {
                ChangeCurrency(currency, *balance, amount, reason);
            } else {
                // Earned gems are kept on the device and sent at the next start.
                engine::Log::Error("Adding coins failed!");
                AddOfflineCurrency(Gem, amount);
            }
            CloseLoading();
        });
}

// `amount` is the signed change and serves only the log and analytics; `pb` holds the resulting
// balance. A missing cache starts as an empty map, so the first reply for a currency can be
// applied too.
void EconomyWrapper::ChangeCurrency(const std::string& currency, const PlayerBalance& pb, int32_t amount,
                                    const std::string& reason) {
    PlayerBalanceMap balances = balances_.value_or(PlayerBalanceMap{});
    balances[currency] = pb;
    SetListOfPLayerBalances(std::move(balances));
    KDebug::Log("EconomyWrapper: " + currency + " " + std::to_string(amount) + " (" + reason + ") -> " +
                std::to_string(pb.Balance));
    // Raised after the cache is updated, so a handler that calls GetBalance reads the new value.
    // The event carries the service balance alone: with 80 there and 20 queued, handlers receive
    // 80 while GetBalance returns 100.
    onCurrencyChange.Invoke(currency, pb.Balance);
    SendCurrencyChangeAnalytics(currency, amount, reason);
}

EvCurrencyChange::CurrencyTypes EconomyWrapper::GetCurrencyTypeFromString(const std::string& currency) {
    return currency == Gem ? EvCurrencyChange::CurrencyTypes::gem : EvCurrencyChange::CurrencyTypes::none;
}

void EconomyWrapper::SendCurrencyChangeAnalytics(const std::string& currency, int32_t amount,
                                                 const std::string& reason) {
    const EvCurrencyChange::CurrencyTypes type = GetCurrencyTypeFromString(currency);
    // `none` marks a currency without an event of its own, so it ends here before the pipeline is
    // touched.
    if (type == EvCurrencyChange::CurrencyTypes::none) return;
    SnowPlowAnalyticsManager* pipeline = SnowPlowAnalyticsManager::Instance();
    if (!pipeline) return;
    const std::string groupId = pipeline->GetGroupId(EvCurrencyChange::Name(type), 0);
    pipeline->LogEvent(EvCurrencyChange(type, amount, groupId, reason));
}

void EconomyWrapper::SetListOfPLayerBalances(PlayerBalanceMap balances) {
    // Serialized before the move below, which would leave the parameter without its contents.
    KPlayerPrefs::SetString(KPlayerPrefs::ECONOMY_BALANCES, KPlayerPrefs::Serialize(balances));
    balances_ = std::move(balances);
}

// Works without a cache, counting it as 0. Each call reads and parses the stored queue again, so
// the result includes grants queued a moment ago.
int32_t EconomyWrapper::GetBalance(const std::string& curencyKey) const {
    int32_t balance = 0;
    if (balances_)
        if (auto cached = balances_->find(curencyKey); cached != balances_->end()) balance = cached->second.Balance;
    const OfflineBalances queued = OfflineBalanceChanges();
    if (auto found = queued.find(curencyKey); found != queued.end())
        balance = std::accumulate(found->second.begin(), found->second.end(), balance);
    return balance;
}

void EconomyWrapper::AddOfflineCurrency(const std::string& currencyName, int32_t amount) {
    OfflineBalances queued = OfflineBalanceChanges();
    // Kept as a separate entry and not added to the last one, because Replay removes sent grants
    // by counting entries from the front.
    queued[currencyName].push_back(amount);
    StoreOfflineBalances(queued);
}

EconomyWrapper::OfflineBalances EconomyWrapper::OfflineBalanceChanges() const {
    return ReadQueue<OfflineBalances>(KPlayerPrefs::GetString(KPlayerPrefs::OFFLINE_ECONOMY))
        .value_or(OfflineBalances{});
}

void EconomyWrapper::AdoptSignedOutQueues() {
    const std::string& player = KPlayer::GetPlayerFBID();
    // While still signed out, the source and the target would be the same queue, and clearing it
    // at the end would wipe the grants.
    if (KPlayerPrefs::UsePrefsOnWeb() || player.empty() || player == kSignedOut) return;
    // The signed-out id is put in front of the key by hand, so these names address that queue and
    // not the current player's.
    const std::string gemsKey = std::string(kSignedOut) + KPlayerPrefs::OFFLINE_ECONOMY;
    const std::string itemsKey = std::string(kSignedOut) + KPlayerPrefs::OFFLINE_INVENTORY;
    const auto gems = ReadQueue<OfflineBalances>(KPlayerPrefs::GetString(gemsKey, "", true));
    const auto items = ReadQueue<std::vector<PlayerInventoryItem>>(KPlayerPrefs::GetString(itemsKey, "", true));
    if (!gems && !items) return;
    // Appended behind the player's own, so a replay under way sends what it started with.
    if (gems)
        for (const auto& [currency, amounts] : *gems)
            for (int32_t amount : amounts) AddOfflineCurrency(currency, amount);
    if (items)
        for (const PlayerInventoryItem& item : *items) AddOfflineInventory(item);
    // Cleared only after the grants are stored in the player's queues, so a stop in between can
    // repeat a grant but not lose it. Clearing also keeps a second call from adopting them again.
    KPlayerPrefs::SetString(gemsKey, kCleared, true);
    KPlayerPrefs::SetString(itemsKey, kCleared, true);
    KDebug::Log("EconomyWrapper: grants queued while signed out follow the player " + player);
}

std::map<std::string, int32_t> EconomyWrapper::GetDictionaryOfPlayerCurrencies() const {
    std::map<std::string, int32_t> currencies;
    if (balances_)
        for (const auto& [id, balance] : *balances_) currencies.emplace(id, balance.Balance);
    return currencies;
}

std::map<std::string, int32_t> EconomyWrapper::GetDictionaryOfPlayerItems() const {
    std::map<std::string, int32_t> items;
    // ListOfPlayerItems merges the queue in, so an unlimited item granted offline is reported as
    // well. value_or returns a new vector, which the loop keeps alive while it runs.
    for (const PlayerInventoryItem& item : ListOfPlayerItems().value_or(std::vector<PlayerInventoryItem>{}))
        if (item.Unlimited) items.emplace(item.ItemGUID, -1);
    return items;
}

// ---- Debug deletions ------------------------------------------------------------------------

void EconomyWrapper::RestartAfterDeletion() {
    InitAsync();
    CloseLoading();
}

void EconomyWrapper::DeleteCoins() {
    if (!Authorised()) {
        InfoPopupUtil::ShowConnectionProblem();
        return;
    }
    ShowLoading();
    Economy::Instance().PlayerBalance().DeleteAllAsync(Gem).ContinueWith(
        [this](const engine::Task<bool>&) { RestartAfterDeletion(); });
}

void EconomyWrapper::DeleteInventory() {
    if (!Authorised()) {
        InfoPopupUtil::ShowConnectionProblem();
        return;
    }
    ShowLoading();
    Economy::Instance().PlayerInventory().DeleteAllAsync().ContinueWith(
        [this](const engine::Task<bool>&) { RestartAfterDeletion(); });
}

// The requests are chained so that a single start follows both; starting it after the first would
// read balances that are about to be deleted.
void EconomyWrapper::DeleteEverything() {
    if (!Authorised()) {
        InfoPopupUtil::ShowConnectionProblem();
        return;
    }
    ShowLoading();
    // The balance deletion starts on the main thread too, where every request of the game starts.
    Economy::Instance().PlayerInventory().DeleteAllAsync().ContinueWith([this](const engine::Task<bool>&) {
        Economy::Instance().PlayerBalance().DeleteAllAsync(Gem).ContinueWith(
            [this](const engine::Task<bool>&) { RestartAfterDeletion(); });
    });
}

void EconomyWrapper::ResetForTests() {
    initSuccesfull_ = false;
    listOfPlayerItems_.reset();
    balances_.reset();
    // InitAsync looks at this handle first, so with it empty the next call begins a new start even
    // if initTask_ never completed.
    initRoutine_ = {};
    nextStart_.reset();
    IsShooterAddingInProgress = false;
    // A test's handlers go with the test.
    onCurrencyChange.RemoveAllListeners();
    KPlayerPrefs::SetString(KPlayerPrefs::OFFLINE_INVENTORY, "");
}
