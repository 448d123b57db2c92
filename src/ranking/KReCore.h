#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/DateTime.h"

#include "foundation/Extensions.h"
#include "ranking/KReType.h"
#include "ranking/ReJcDoubleBoosterCore.h"
#include "shell/popups/KSingletonePopupController.h"

// The ranking event the player takes part in. For now its state and the flags the player state
// and the level read; the kinds and their state machine join it with the ranking events.
class KReCore {
public:
    enum class KReState : int32_t {
        Unavailable = 0,
        Qualification = 1,
        Rankings = 2,
        CalculatingRankings = 3,
        RewardReady = 4,
    };

    virtual ~KReCore() = default;

    KReState State = KReState::Unavailable;
    // The kind of event (its skin is named after it).
    KReType Type = KReType::JewelCarnival;
    // The event the player's progress belongs to.
    int32_t EventID = 0;
    // One value per level slot (GetLevelMaskIndex): 0 not passed, above 0 passed.
    std::vector<int32_t> CurrentProgress;
    // The 0-based leaderboard place last shown to the player.
    int32_t LastPlayerPosition = 49;
    // The level being entered is an event level.
    bool IsSkinEnabled = false;
    // The event's window (UTC); the smallest date-time while none is configured.
    engine::DateTime DateStart = engine::DateTime::MinValue;
    engine::DateTime DateEnd = engine::DateTime::MinValue;
    // A state sync with the backend is running.
    bool IsReSyncInProgress = false;

    bool IsActive() const { return State != KReState::Unavailable; }
    // Until the window's end while qualifying or ranking, an hour more while the rankings are
    // calculated, zero otherwise; negative once the end has passed.
    engine::TimeSpan RemainingTime() const;

    // The jewel carnival's double booster; the other kinds leave it Disabled.
    ReJcDoubleBoosterCore reJcDoubleBoosterCore;
    // Every change of the booster's state goes through here; `save` stores the event.
    void SaveJCstate(ReJcDoubleBoosterCore::State state, bool save);

    // The stored event (per-user "RANKINGEVENT") becomes KPlayer::RankingEvent; nothing stored
    // or a record that does not read gives the empty event.
    static void Load();
    // Writes the event's state and window under "RANKINGEVENT".
    void Save() const;
    // Moves the event on after a level (`progress` a level or -1, `score` -1 for a fail). The
    // kinds' state machines join with the ranking events; the core saves a changed event.
    virtual void UpdateState(bool somethingChanged, int32_t progress, int32_t score);
    // An event in the window, or with a state of its own, that start-up syncs with the backend
    // while online. `checkStart`: the window must have opened (the web build skips that test).
    bool NeedsReSyncAtStart(engine::DateTime utcNow, bool checkStart) const;
    // The popups the event has decided to show, in order, with their parameters.
    std::vector<std::pair<KSingletonePopupController::PopupType, Extensions::Parameters>> popupsToShow;
    // Hands the pending popups to the popup manager's later mode and empties the list; false
    // when nothing was pending.
    bool ShowPopups();
    // An offer the event wants shown now (the kinds with an offer decide); none by default.
    virtual bool ShouldShowOffer(KSingletonePopupController::PopupType& popup) {
        popup = KSingletonePopupController::PopupType::None;
        return false;
    }
    // The progress slot of a level; -1 when the level is not part of the event.
    virtual int32_t GetLevelMaskIndex(int32_t /*level*/) const { return -1; }
    // Whether the event already counts the level as passed.
    virtual bool IsLevelCompleted(int32_t level) const;
    // Ornaments the event hangs on a level's marbles; an event without ornaments has none.
    virtual int32_t GetOrnamentCountForLevel(int32_t /*level*/) const { return 0; }
    // Ornaments show while the event qualifies or ranks.
    virtual bool AreOrnementsActiveForLevel(int32_t /*level*/) const {
        return State == KReState::Qualification || State == KReState::Rankings;
    }
};
