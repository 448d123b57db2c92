#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/DateTime.h"
#include "engine/Routine.h"
#include "events/skins/LioraMakeover.h"
#include "events/legacy/LiveEventType.h"
#include "events/razoraviver/RazoRaviver.h"
#include "foundation/PersistentMonoSingleton.h"
#include "foundation/Subscription.h"
#include "liveops/LiveOps.h"
#include "shop/BalancyManager.h"
#include "shop/offers/RemoteOffer.h"

class SeasonalTicket;
class Calendar;
class SeasonalSkinService;
namespace MonthlyPass::Logic {
class MonthlyPassService;
}
namespace CustomEventSystem {
struct OfferEndMessage;
struct LevelPassedMessage;
}

// The registry and driver of the live ops: it makes them once per start-up in a fixed order,
// names their configurations to the backend and hands each its delivery, fetches their player
// data before any may save, ends them on time and answers lookups. It also owns the monthly pass
// service, starts the legacy events, reopens an interrupted level popup and forwards to the
// remote-offer manager.
class LiveOpsService : public PersistentMonoSingleton<LiveOpsService> {
public:
    // The base of the event definitions held in the registry.
    class GameEvent {
    public:
        virtual ~GameEvent() = default;
    };

    // ---- Registration ----
    // Where each of the game's live ops stands; the registry makes them in ascending order.
    enum class LiveOpsOrder : int32_t {
        ChakraChamp = 100,
        Calendar = 200,
        MinesLuckyStreak = 300,
        Alchemist = 400,
        FlowerDash = 500,
        ColorChase = 600,
    };
    using LiveOpsFactory = std::function<std::shared_ptr<LiveOps<>>()>;
    struct LiveOpsRegistration {
        int32_t order = 0;
        std::string key;
        LiveOpsFactory make;
    };
    // Adds a live-op class at `order`, replacing a registration under the same key; the next
    // Initialize makes it. The game's own classes are registered from the start.
    static void RegisterLiveOps(int32_t order, std::string key, LiveOpsFactory make);
    template <class T>
    static void RegisterLiveOps(int32_t order) {
        RegisterLiveOps(order, LiveOps<>::GetKey<T>(), [] { return std::make_shared<T>(); });
    }
    template <class T>
    static void RegisterLiveOps(LiveOpsOrder order) {
        RegisterLiveOps<T>(static_cast<int32_t>(order));
    }
    static void UnregisterLiveOps(const std::string& key);
    // In the order the registry makes them.
    static std::vector<LiveOpsRegistration> Registrations();
    // Back to the game's own classes.
    static void ResetRegistrationsForTests();

    // ---- Start-up ----
    // Loads the legacy events, makes the live ops and a new monthly pass service at once; then
    // fetches every live op's player data and starts the end check.
    engine::Routine Initialize();
    // Makes the remote-offer manager with the shared offer list and starts it.
    engine::Routine InitializeBalancy();

    // ---- Configuration delivery ----
    // The configuration key of every live op, in list order.
    std::vector<std::string> GetLiveOpsConfigKeys() const;
    // Hands each live op the delivered configuration under its key, in list order. A text that
    // does not read stops the delivery there (LiveOpsConfigParseError).
    void StartLiveOpsFromConfig(const std::map<std::string, std::string>& remoteConfigJsonsByKey);
    // The monthly pass's configuration (empty offline) to its service.
    void InitializeMonthlyPass(const std::string& json);
    // The last text forwarded, and whether any was.
    bool monthlyPassInitialized = false;
    std::string monthlyPassConfig;

    // ---- Player data ----
    // Every fetching live op's backend copy, side by side; then FetchedPlayerData. `overwrite`
    // lets any stamped backend copy win (after a sign-in).
    engine::Routine FetchPlayerData(bool overwrite);
    // Set once the start-up has fetched every live op's player data; live-op saves wait for it.
    bool FetchedPlayerData = false;

    // ---- End check ----
    // Once a second: a started live op whose end has passed is ended.
    engine::Routine EndCheckLoop();
    void CheckLiveOpsEnd();

    // ---- Lookups ----
    // The live ops, in registry order.
    std::vector<std::shared_ptr<LiveOps<>>> liveOps;
    // The first live op that is a T, or none.
    template <class T>
    T* GetLiveOps() const {
        for (const auto& op : liveOps)
            if (auto* found = dynamic_cast<T*>(op.get())) return found;
        return nullptr;
    }
    std::vector<std::string> GetLiveOpsKeys() const;
    LiveOps<>* GetLiveOpsByKey(const std::string& key) const;
    // The first live op of exactly this class, or none.
    LiveOps<>* GetLiveOpsOfClass(std::type_index type) const;

    // The configured game-event definitions, in the order they are searched.
    std::vector<std::shared_ptr<GameEvent>> gameEvents;
    // The first game event that is a T, or none.
    template <class T>
    T* GetGameEvent() const {
        for (const auto& event : gameEvents)
            if (auto* found = dynamic_cast<T*>(event.get())) return found;
        return nullptr;
    }

    // The calendar live op, set when the registry makes it (the celebration notifications read
    // it); none without one.
    ::Calendar* Calendar() const { return calendar_; }

    // Made by every Initialize, the previous one released.
    const std::shared_ptr<MonthlyPass::Logic::MonthlyPassService>& MonthlyPassService() const {
        return monthlyPassService_;
    }
    void SetMonthlyPassServiceForTests(std::shared_ptr<MonthlyPass::Logic::MonthlyPassService> service) {
        monthlyPassService_ = std::move(service);
    }
    // The monthly pass service's season skins; none without the service.
    ::SeasonalSkinService* SeasonalSkinService() const;

    // ---- Debug ----
    // A ready-made test configuration for the window to the first live op of exactly that class.
    // A class without a test configuration, or without a live op, is an error to the caller.
    void StartTestLiveOps(std::type_index liveOpsType, engine::DateTime start, engine::DateTime end);

    // ---- Remote offers ----
    // The running remote offers, shared with the remote-offer manager.
    std::vector<std::shared_ptr<RemoteOffer>> offers;
    // The offers are the shared list's, so they answer before the manager exists too.
    template <class T>
    T* GetOffer() const {
        return BalancyManager::FindOffer<T>(offers);
    }
    template <class T>
    bool IsOfferActive() const {
        return GetOffer<T>() != nullptr;
    }
    template <class T>
    void DestroyOffer() {
        BalancyManager(offers).DestroyOfferOfClass(typeid(T));
    }
    BalancyManager* Balancy() const { return balancyManager_.get(); }
    // The remote service's profile of the player; none before the manager exists.
    const BalancyManager::UserData* BalancyUserData() const;
    void InitializeBalancyLiveOps();
    void TransferOldSegmentationToBalancyIfNeeded(bool force);
    void ClearBalancyUserData();
    void ClearWelcomePackData();
    void ClearWelcomePackFromCache();
    // The first offer of the message's class leaves the list and is released.
    void OnOfferEnd(const CustomEventSystem::OfferEndMessage& message);

    // ---- Legacy events ----
    // The beast-hatching event, once loaded from its stored record; none before.
    std::shared_ptr<RazoRaviver> RazoRaviver_;
    // The makeover event, once one was delivered; later deliveries of the run are ignored.
    std::shared_ptr<LioraMakeover> LioraMakeover_;
    // The season ticket, once loaded from its stored record; none before.
    std::shared_ptr<SeasonalTicket> seasonalTicket;
    // A legacy event's delivered configuration: stored when its version rule takes it.
    // A beast-hatching text that does not read throws std::runtime_error, stored nothing.
    void SetLegacyLiveOpsData(const std::string& json, LiveEventType eventType);
    // Whether a delivered edition replaces the stored one.
    static bool ShouldUseVersion(const std::optional<LiveEvent>& versionToUse,
                                 const std::optional<LiveEvent>& versionToDeactivate);
    // At a home or map start: the beast event, its evolved egg, the season ticket, the makeover.
    void CheckLegacyLiveOpsActivation();
    // A won level grows the hatching event's running egg (subscribed at start-up).
    void OnLevelPassedForHatchery(const CustomEventSystem::LevelPassedMessage& message);
    // At a home or map start: a requested level start (with a level above 0) or season-ticket
    // popup, queued behind the open popups.
    void CheckPlayPopup();
    bool shouldOpenPlayPopup = false;
    int32_t playPopupLevelNumber = 0;
    bool shouldOpenSeasonalTicketMainPopup = false;
    // The season ticket held here, loaded anew from its stored record and listed in the shop.
    void ReloadSeasonalTicket();
    // A won level of the season's window earns its items; false when the season did not take it.
    bool OnLevelPassedForSeasonalTicket(const CustomEventSystem::LevelPassedMessage& message);

    bool initialized = false;

    void OnDestroy() override;

    // Releases the live ops there are and makes the registered ones anew, each with its stored
    // records; a live op whose constructor throws is left out (logged).
    void CreateLiveOps();

private:
    void DisposeLiveOps();
    void InitializeLegacyEvents();
    CustomEventSystem::Subscription hatcheryLevelPassed_;

    ::Calendar* calendar_ = nullptr;
    std::shared_ptr<MonthlyPass::Logic::MonthlyPassService> monthlyPassService_;
    std::unique_ptr<BalancyManager> balancyManager_;
    CustomEventSystem::Subscription offerEnd_;
};
