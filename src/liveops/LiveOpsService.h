#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Routine.h"
#include "events/legacy/LioraMakeover.h"
#include "events/legacy/LiveEventType.h"
#include "events/legacy/RazoRaviver.h"
#include "foundation/PersistentMonoSingleton.h"
#include "liveops/Calendar.h"
#include "liveops/LiveOps.h"
#include "shop/offers/RemoteOffer.h"

class SeasonalTicket;

// The registry of the live ops. For now the list of configured game-event definitions, the
// lookup by type and the start-up's entries; the live ops themselves join it with the live-ops
// framework.
class LiveOpsService : public PersistentMonoSingleton<LiveOpsService> {
public:
    // The base of the event definitions held in the registry.
    class GameEvent {
    public:
        virtual ~GameEvent() = default;
    };

    // Start-up: rebuilds the registry and activates the configured events.
    engine::Routine Initialize();
    // Start-up, online only: starts the remote live-ops offer service for the player.
    engine::Routine InitializeBalancy();
    // Online with a started offer service: marks the player's segment as handed over, once
    // unless forced.
    void TransferOldSegmentationToBalancyIfNeeded(bool force);

    // The beast-hatching event, once loaded from its stored record; none before.
    std::shared_ptr<RazoRaviver> RazoRaviver_;
    // The makeover event, once one was delivered or loaded; later deliveries of the run are
    // ignored.
    std::shared_ptr<LioraMakeover> LioraMakeover_;
    // A legacy event's delivered configuration: stored when its version rule takes it.
    void SetLegacyLiveOpsData(const std::string& json, LiveEventType eventType);
    // Whether a delivered edition replaces the stored one.
    static bool ShouldUseVersion(const std::optional<LiveEvent>& versionToUse,
                                 const std::optional<LiveEvent>& versionToDeactivate);

    // The monthly pass's configuration (empty offline); the pass's service starts from it.
    void InitializeMonthlyPass(const std::string& json);
    bool monthlyPassInitialized = false;
    std::string monthlyPassConfig;

    // At a home or map start: the legacy events' own activation. The beast-hatching event's
    // course, the season ticket and the makeover join the service with those events.
    void CheckLegacyLiveOpsActivation() {}
    // At a home or map start: a requested level start (with a level above 0) or season-ticket
    // popup, queued behind the open popups.
    void CheckPlayPopup();
    bool openPlayRequested = false;
    int32_t openPlayLevel = 0;
    bool openSeasonTicketRequested = false;

    bool initialized = false;
    // The remote offer service answered its start.
    bool offersStarted = false;
    static constexpr const char* kSegmentTransferredKey = "BALANCY_SEGMENT_TRANSFERRED";

    // The configured game-event definitions, in the order they are searched.
    std::vector<std::shared_ptr<GameEvent>> gameEvents;

    // The live ops, in the order the registry made them. The start-up makes the colour-sort event.
    std::vector<std::shared_ptr<LiveOps<>>> liveOps;
    // Set once the start-up has fetched every live op's player data; live-op saves wait for it.
    bool FetchedPlayerData = false;

    // Releases the live ops there are and makes the game's anew, each with its stored records.
    void CreateLiveOps();
    // Every live op's backend copy of its player data, fetched side by side; then
    // FetchedPlayerData. `overwrite` lets any stamped backend copy win (after a sign-in).
    engine::Routine FetchPlayerData(bool overwrite);
    // Once a second: a started live op whose end has passed is ended.
    engine::Routine EndCheckLoop();
    void CheckLiveOpsEnd();

    // The configuration keys of the live ops, for the backend's remote configurations.
    std::vector<std::string> GetLiveOpsConfigKeys() const;
    // Hands each live op the delivered configuration under its key, if any.
    void StartLiveOpsFromConfig(const std::map<std::string, std::string>& remoteConfigJsonsByKey);

    // The first live op that is a T, or none.
    template <class T>
    T* GetLiveOps() const {
        for (const auto& op : liveOps)
            if (auto* found = dynamic_cast<T*>(op.get())) return found;
        return nullptr;
    }
    std::vector<std::string> GetLiveOpsKeys() const;
    LiveOps<>* GetLiveOpsByKey(const std::string& key) const;

    void OnDestroy() override;

    // The calendar event while the registry holds one; none otherwise.
    ::Calendar* Calendar() const { return GetLiveOps<::Calendar>(); }

    // The season ticket while one runs; none otherwise.
    std::shared_ptr<SeasonalTicket> seasonalTicket;

    // The running remote offers, shared with the remote-offer manager.
    std::vector<std::shared_ptr<RemoteOffer>> offers;

    // The running remote offer that is a T, or none.
    template <class T>
    T* GetOffer() const {
        for (const auto& offer : offers)
            if (auto* found = dynamic_cast<T*>(offer.get())) return found;
        return nullptr;
    }

    // The first game event that is a T, or none.
    template <class T>
    T* GetGameEvent() const {
        for (const auto& event : gameEvents)
            if (auto* found = dynamic_cast<T*>(event.get())) return found;
        return nullptr;
    }
};
