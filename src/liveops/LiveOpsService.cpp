/*
 * Keeps a sorted list of live-op factories and, at each start-up, turns it into the running live
 * ops, which `liveOps` owns. Initialize builds everything first, then waits for the player data,
 * and only then starts the once-a-second end check. Deliveries and lookups walk the same `liveOps`
 * list, matching by key or by class. The remote-offer calls forward to a manager that exists only
 * after InitializeBalancy, while ending an offer works on the shared offer list without it.
 */
#include "liveops/LiveOpsService.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

#include "analytics/SnowPlowAnalyticsManager.h"
#include "colorsort/event/Alchemist.h"
#include "engine/Log.h"
#include "events/legacy/LevelCrusherEventController.h"
#include "foundation/Notifier.h"
#include "foundation/TimeProvider.h"
#include "foundation/messages/OfferEndMessage.h"
#include "liveops/Calendar.h"
#include "liveops/LiveOpsTestFactory.h"
#include "liveops/chakrachamp/ChakraChamp.h"
#include "liveops/colorchase/ColorChase.h"
#include "liveops/flowerdash/FlowerDash.h"
#include "liveops/minesluckystreak/MinesLuckyStreak.h"
#include "monthlypass/MonthlyPassService.h"
#include "shell/popups/KSingletonePopupController.h"

namespace {

using Registration = LiveOpsService::LiveOpsRegistration;

// The game's own live ops; each later event adds its line at its place.
std::vector<Registration> GameLiveOps() {
    using Order = LiveOpsService::LiveOpsOrder;
    // Keep these in ascending order: RegisterLiveOps finds its place by binary search, which needs
    // a sorted list.
    return {
        {static_cast<int32_t>(Order::ChakraChamp), ChakraChampConfig::kLiveOpsKey,
         [] { return std::make_shared<ChakraChamp>(); }},
        {static_cast<int32_t>(Order::Calendar), CalendarConfig::kLiveOpsKey, [] { return std::make_shared<::Calendar>(); }},
        {static_cast<int32_t>(Order::MinesLuckyStreak), MinesLuckyStreakConfig::kLiveOpsKey,
         [] { return std::make_shared<MinesLuckyStreak>(); }},
        {static_cast<int32_t>(Order::Alchemist), ColorSort::AlchemistConfig::kLiveOpsKey,
         [] { return std::make_shared<ColorSort::Alchemist>(); }},
        {static_cast<int32_t>(Order::FlowerDash), FlowerDashConfig::kLiveOpsKey, [] { return std::make_shared<FlowerDash>(); }},
        {static_cast<int32_t>(Order::ColorChase), ColorChaseConfig::kLiveOpsKey, [] { return std::make_shared<ColorChase>(); }},
    };
}

// Built on first use, so a registration made during static initialization already finds the game's
// own entries.
std::vector<Registration>& RegistrationList() {
    static std::vector<Registration> list = GameLiveOps();
    return list;
}

}  // namespace

// ---- Registration ----

void LiveOpsService::RegisterLiveOps(int32_t order, std::string key, LiveOpsFactory make) {
    // Removing the old entry first lets a repeated key move to a new order instead of appearing
    // twice.
    UnregisterLiveOps(key);
    auto& list = RegistrationList();
    // After every registration of the same order: equal orders keep the order they came in.
    auto at = std::upper_bound(list.begin(), list.end(), order,
                               [](int32_t value, const Registration& r) { return value < r.order; });
    // With the game's own list, order 200 lands right after Calendar and before MinesLuckyStreak
    // at 300.
    list.insert(at, Registration{order, std::move(key), std::move(make)});
}

void LiveOpsService::UnregisterLiveOps(const std::string& key) {
    auto& list = RegistrationList();
    list.erase(
        std::remove_if(list.begin(), list.end(), [&key](const Registration& r) { return r.key == key; }),
        list.end());
}

// Returns a copy, so changing the result leaves the registry as it is.
std::vector<LiveOpsService::LiveOpsRegistration> LiveOpsService::Registrations() {
    return RegistrationList();
}

void LiveOpsService::ResetRegistrationsForTests() {
    // Live ops already made stay until the next CreateLiveOps.
    RegistrationList() = GameLiveOps();
}

// ---- Start-up ----

engine::Routine LiveOpsService::Initialize() {
    InitializeLegacyEvents();
    // The shipped level-crusher definition, once per service.
    if (!GetGameEvent<LevelCrusherEventController>())
        for (auto& crusher : LevelCrusherEventController::LoadFromAssets()) gameEvents.push_back(std::move(crusher));
    CreateLiveOps();
    // The old service is disposed explicitly, since another holder of the shared pointer could
    // keep it alive after the reset.
    if (monthlyPassService_) monthlyPassService_->Dispose();
    monthlyPassService_.reset();
    monthlyPassService_ = std::make_shared<MonthlyPass::Logic::MonthlyPassService>();
    initialized = true;
    // The handler captures `this`, which is why OnDestroy resets the subscription.
    offerEnd_ = CustomEventSystem::Notifier::Instance().Subscribe<CustomEventSystem::OfferEndMessage>(
        [this](const CustomEventSystem::OfferEndMessage& message) { OnOfferEnd(message); });
    // The live ops are already in the list here, so lookups find them while the backend is still
    // being asked.
    co_await FetchPlayerData(false);
    StartCoroutine(EndCheckLoop());
}

void LiveOpsService::DisposeLiveOps() {
    // A raw pointer to an object the list owns, so it is cleared before the list lets go.
    calendar_ = nullptr;
    // Clearing the list alone may not destroy a live op, because a running fetch can still hold
    // it; Dispose makes it leave the bus now.
    for (const auto& op : liveOps) op->Dispose();
    liveOps.clear();
}

void LiveOpsService::CreateLiveOps() {
    DisposeLiveOps();
    for (const Registration& registration : RegistrationList()) {
        // A live op that cannot be made is left out; the others still start.
        try {
            // A factory that returns null is skipped without a log entry.
            if (auto op = registration.make()) liveOps.push_back(std::move(op));
        } catch (const std::exception& e) {
            engine::Log::Error("Live op " + registration.key + " not made: " + e.what());
        }
    }
    // Null when the calendar was not registered or its constructor threw.
    calendar_ = GetLiveOps<::Calendar>();
}

engine::Routine LiveOpsService::FetchPlayerData(bool overwrite) {
    // Shared with the started routines, which count it down as they finish: three fetching live
    // ops raise it to 3, and the wait below ends at 0.
    auto pending = std::make_shared<int>(0);
    for (const auto& op : liveOps) {
        // Live ops without fetched player data do not implement this interface and are passed
        // over.
        auto* fetcher = dynamic_cast<IPlayerDataFetcher*>(op.get());
        if (!fetcher) continue;
        // Counted before the routine starts, so a fetch that finishes at once brings the count
        // back to 0, not below it.
        ++*pending;
        // The routine keeps its live op alive: a second Initialize may release the list meanwhile.
        auto run = [](std::shared_ptr<LiveOps<>> keep, IPlayerDataFetcher* target, bool overwriteCopy,
                      std::shared_ptr<int> count) -> engine::Routine {
            struct Done {
                std::shared_ptr<int> count;
                // Runs on a thrown exception too, so one failed fetch cannot hold up the wait for
                // the rest.
                ~Done() { --*count; }
            } done{count};
            engine::Routine fetch = target->FetchPlayerData(overwriteCopy);
            co_await std::move(fetch);
            (void)keep;
        };
        // Everything goes in as arguments because a coroutine copies its parameters into its
        // frame; captures would stay in `run`, which is gone after this iteration.
        StartCoroutine(run(op, fetcher, overwrite, pending));
    }
    auto allFinished = [pending] { return *pending <= 0; };
    co_await engine::WaitUntil(allFinished);
    // Also set when the backend answered with failure, since such a fetch still finishes. From
    // here Save no longer needs its ignore flag.
    FetchedPlayerData = true;
}

engine::Routine LiveOpsService::EndCheckLoop() {
    for (;;) {
        co_await engine::WaitForSeconds(1.0f);
        CheckLiveOpsEnd();
    }
}

void LiveOpsService::CheckLiveOpsEnd() {
    // Without the analytics manager nothing is ended; the next pass tries again.
    if (!FHAnalytics::SnowPlowAnalyticsManager::Instance()) return;
    // A copy: an end may open popups and post messages, never change the list, but stay safe.
    const auto ops = liveOps;
    for (const auto& op : ops) {
        LiveOpsConfig* config = op->BaseConfig();
        // A live op that never started is not ended, however old its window, and HasEnded prevents
        // a second end.
        if (!config || !config->HasStarted || config->HasEnded) continue;
        // An end equal to the current time counts as passed: a difference of 0 ticks goes on to
        // End.
        if ((config->End - TimeProvider::Current().Now()).Ticks() > 0) continue;
        op->End();
        // Read again, because End is virtual and may have replaced the configuration. Marking it
        // ended makes the next pass skip it.
        if (LiveOpsConfig* ended = op->BaseConfig()) ended->EndLiveOps();
    }
}

// ---- Configuration delivery ----

std::vector<std::string> LiveOpsService::GetLiveOpsConfigKeys() const {
    std::vector<std::string> keys;
    for (const auto& op : liveOps) keys.push_back(LiveOpsConfig::GetKey(op->Key));
    return keys;
}

void LiveOpsService::StartLiveOpsFromConfig(
    const std::map<std::string, std::string>& remoteConfigJsonsByKey) {
    const auto ops = liveOps;
    for (const auto& op : ops) {
        // The same key GetLiveOpsConfigKeys reports; a live op with no entry in the map keeps its
        // present configuration.
        auto found = remoteConfigJsonsByKey.find(LiveOpsConfig::GetKey(op->Key));
        if (found != remoteConfigJsonsByKey.end()) op->TryLoadConfig(found->second);
    }
}

void LiveOpsService::InitializeMonthlyPass(const std::string& json) {
    // Remembered even when there is no service to receive it.
    monthlyPassConfig = json;
    monthlyPassInitialized = true;
    if (monthlyPassService_) monthlyPassService_->LoadConfigAndInitialize(json);
}

// ---- Lookups ----

std::vector<std::string> LiveOpsService::GetLiveOpsKeys() const {
    std::vector<std::string> keys;
    for (const auto& op : liveOps) keys.push_back(op->Key);
    return keys;
}

LiveOps<>* LiveOpsService::GetLiveOpsByKey(const std::string& key) const {
    for (const auto& op : liveOps)
        if (op->Key == key) return op.get();
    return nullptr;
}

LiveOps<>* LiveOpsService::GetLiveOpsOfClass(std::type_index type) const {
    for (const auto& op : liveOps) {
        // Dereferenced so that typeid yields the object's runtime class. The match is exact: a
        // derived class does not count, unlike in GetLiveOps.
        const LiveOps<>& held = *op;
        if (std::type_index(typeid(held)) == type) return op.get();
    }
    return nullptr;
}

::SeasonalSkinService* LiveOpsService::SeasonalSkinService() const {
    return monthlyPassService_ ? monthlyPassService_->SeasonalSkinService() : nullptr;
}

// ---- Debug ----

void LiveOpsService::StartTestLiveOps(std::type_index liveOpsType, engine::DateTime start,
                                      engine::DateTime end) {
    const std::string config = LiveOpsTestFactory::GetTestConfig(liveOpsType, start, end);
    // An empty text ends the call quietly, before the live op is looked up.
    if (config.empty()) return;
    LiveOps<>* op = GetLiveOpsOfClass(liveOpsType);
    if (!op) throw std::out_of_range("No live op of the class " + LiveOpsTestFactory::ClassName(liveOpsType));
    // Takes the same path as a delivery, so the acceptance rule can still turn the test
    // configuration down.
    op->TryLoadConfig(config);
}

// ---- Remote offers ----

engine::Routine LiveOpsService::InitializeBalancy() {
    balancyManager_ = std::make_unique<BalancyManager>(offers);
    co_await balancyManager_->Initialize();
}

const BalancyManager::UserData* LiveOpsService::BalancyUserData() const {
    return balancyManager_ ? &balancyManager_->userData() : nullptr;
}

void LiveOpsService::InitializeBalancyLiveOps() {
    if (balancyManager_) balancyManager_->InitializeLiveOps();
}

void LiveOpsService::TransferOldSegmentationToBalancyIfNeeded(bool force) {
    if (balancyManager_) balancyManager_->TransferOldSegmentationToBalancyIfNeeded(force);
}

void LiveOpsService::ClearBalancyUserData() {
    if (balancyManager_) balancyManager_->ClearBalancyUserData();
}

void LiveOpsService::ClearWelcomePackData() {
    if (balancyManager_) balancyManager_->ClearWelcomePackData();
}

void LiveOpsService::ClearWelcomePackFromCache() {
    if (balancyManager_) balancyManager_->ClearWelcomePackFromCache();
}

void LiveOpsService::OnOfferEnd(const CustomEventSystem::OfferEndMessage& message) {
    // A temporary manager over the shared list, so an offer can end even before `balancyManager_`
    // is made.
    BalancyManager(offers).DestroyOfferOfClass(message.OfferType);
}

void LiveOpsService::OnDestroy() {
    // Subscriptions go first, so no message reaches the service while its live ops are being
    // released.
    offerEnd_.Reset();
    hatcheryLevelPassed_.Reset();
    DisposeLiveOps();
    if (monthlyPassService_) monthlyPassService_->Dispose();
    monthlyPassService_.reset();
}
