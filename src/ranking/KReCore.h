#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/DateTime.h"

#include "foundation/Extensions.h"
#include "ranking/KReLeaderboardEntry.h"
#include "ranking/KReType.h"
#include "ranking/ReJcDoubleBoosterCore.h"
#include "shell/popups/KSingletonePopupController.h"

// The ranking event the player takes part in. For now its state and the flags the player state
// and the level read; the kinds and their state machine join it with the ranking events.
class KReCore : public std::enable_shared_from_this<KReCore> {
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

    int32_t Score = 0;
    // The player's scored count when the event began, and the most levels it counts.
    int32_t StartLevel = 0;
    int32_t MaxLevel = 0;
    // The progress as the backend keeps it: each value's digits one after another, "0" when
    // there is none.
    std::string PassedLevelsString() const;
    // One value per character; a character that is no digit counts as 0.
    void SetPassedLevelsString(const std::string& text);

    // ---- The configuration ----
    // A new player's journey event rather than a configured one.
    bool IsUserJourney = false;
    // Currency needed to qualify, and the reward for qualifying.
    int32_t QualificationOrnaments = 0;
    int32_t QualificationReward = 0;
    int32_t QualificationRewardCount = 0;
    // The finished levels a player needs to take part.
    virtual int32_t GetMinLevel() const;
    // Takes the backend's event configuration: a new event (another id or kind) replaces the
    // player's, unless a journey event runs; a failure leaves the event as it was.
    static void LoadEvent(const std::string& json);

    // ---- The backend's copy ----
    // The configured event's id (0: none is configured, and nothing is synced).
    int32_t ServerId = 0;
    int32_t League = 0;
    int32_t RankUp = 0;
    bool RewardCollected = true;
    // The final 0-based position the backend gave; -1 none.
    int32_t RewardLeaderboardPosition = -1;
    // Promotion and relegation bounds and the rows of the last leaderboard fetched.
    int32_t NextRank = 0;
    int32_t LowerRank = 0;
    std::vector<KReLeaderboardEntry> _serverLeaderboard;
    bool HasReSyncFailed = false;
    bool IsReGetLeaderboardInProgress = false;
    bool HasReGetLeaderboardFailed = false;
    // A state-sync answer waits to be merged by PostSync.
    bool _serverInfoLoaded = false;
    int32_t _eventId = 0;
    KReState _serverState = KReState::Unavailable;
    int32_t _serverScore = 0;
    int32_t _serverStartLevel = 0;
    int32_t _serverMaxLevel = 0;
    std::string _serverPassedLevelsString;

    // Sends the event's state; the answer waits for PostSync, its league, rank-ups, reward
    // flags and double booster are taken at once. The flags tell a running and a failed sync.
    void AsyncReSyncState();
    void AsyncReGetLeaderboard();
    // Marks the reward collected here and on the backend, whatever the backend answers.
    void AsyncReMarkCollected();
    // Merges a waiting answer for this event when the backend's copy is further on; true when
    // the event took it.
    bool PostSync();
    // Levels with progress in a progress text (the digits 1 to 9).
    static int32_t GetLevelCount(const std::string& levels);

    bool IsActive() const { return State != KReState::Unavailable; }
    // The player can gain nothing more in this event; a kind that caps progress answers.
    virtual bool CantProgressAnyMore() const { return false; }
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
    // What the event's currency is called in the records, after the game's skin.
    virtual std::string GetRankingEventCurrencyName() const;
    // Ornaments the event hangs on a level's marbles; an event without ornaments has none.
    virtual int32_t GetOrnamentCountForLevel(int32_t /*level*/) const { return 0; }
    // Ornaments show while the event qualifies or ranks.
    virtual bool AreOrnementsActiveForLevel(int32_t /*level*/) const {
        return State == KReState::Qualification || State == KReState::Rankings;
    }
};
