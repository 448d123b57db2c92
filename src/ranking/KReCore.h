#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/DateTime.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/JsonRecord.h"
#include "engine/Result.h"

#include "foundation/Extensions.h"
#include "liveops/KDailyPrizeData.h"
#include "ranking/KReLeaderboardEntry.h"
#include "ranking/KReType.h"
#include "ranking/ReJcDoubleBoosterCore.h"
#include "shell/popups/KSingletonePopupController.h"

class KRePin;

// The ranking event the player takes part in: its stored record, its state machine and the
// popups it queues for the map and the home screen. The kinds fill in the abstract operations.
class KReCore : public std::enable_shared_from_this<KReCore> {
public:
    enum class KReState : int32_t {
        Unavailable = 0,
        Qualification = 1,
        Rankings = 2,
        CalculatingRankings = 3,
        RewardReady = 4,
    };
    using PopupType = KSingletonePopupController::PopupType;
    using PendingPopups = std::vector<std::pair<PopupType, Extensions::Parameters>>;

    KReCore() = default;
    virtual ~KReCore() = default;

    // Levels of a journey event (the last one is StartLevel + 19).
    static constexpr int32_t userJourneyLevelAmount = 20;
    // The widest window for which "all levels done" is announced.
    static constexpr int32_t nonUserJourneyLevelAmount = 60;

    // The popups the event has decided to show, in order, with their parameters.
    PendingPopups popupsToShow;

    // ---- The stored record ----
    // The event the player's progress belongs to.
    int32_t EventID = 0;
    KReState State = KReState::Unavailable;
    // One value per level slot (GetLevelMaskIndex): 0 not passed, above 0 passed.
    std::vector<int32_t> CurrentProgress;
    // Currency collected in this event.
    int32_t Score = 0;
    // The event's level window: new levels StartLevel up to MaxLevel - 1.
    int32_t StartLevel = 0;
    int32_t MaxLevel = 0;
    // League and league movement from the backend (KReLeague values).
    int32_t League = 0;
    int32_t RankUp = 0;
    bool RewardCollected = true;
    // The final 0-based position the backend gave; -1 none.
    int32_t RewardLeaderboardPosition = -1;
    // Fails per level.
    std::map<int32_t, int32_t> FailCounter;
    // Rewards ready to be claimed.
    std::vector<KDailyPrizeData::DPRewardItem> Rewards;
    // ServerId of the last event whose reward was loaded.
    int32_t LastClaimedRewardId = 0;
    // A local journey event that never talks to the backend.
    bool IsUserJourney = false;
    // The jewel carnival's double booster; the other kinds leave it Disabled.
    ReJcDoubleBoosterCore reJcDoubleBoosterCore;
    // The configured event's id (0: none is configured, and nothing is synced) and kind.
    int32_t ServerId = 0;
    KReType Type = KReType::JewelCarnival;
    // The event's window (UTC); the smallest date-time while none is configured.
    engine::DateTime DateStart = engine::DateTime::MinValue;
    engine::DateTime DateEnd = engine::DateTime::MinValue;
    // Currency needed to qualify, and the reward for qualifying (a RewardType value).
    int32_t QualificationOrnaments = 0;
    int32_t QualificationReward = 0;
    int32_t QualificationRewardCount = 0;
    // The 0-based leaderboard place last shown to the player.
    int32_t LastPlayerPosition = 49;
    // Promotion and relegation bounds, and the rows of the last leaderboard fetched.
    int32_t NextRank = 0;
    int32_t LowerRank = 0;
    std::vector<KReLeaderboardEntry> _serverLeaderboard;

    // The progress as the backend keeps it: each value's digits one after another, "0" when
    // there is none.
    std::string PassedLevelsString() const;
    // One value per character; a character that is no digit counts as 0.
    void SetPassedLevelsString(const std::string& text);

    // ---- Not stored ----
    // The level being entered is an event level.
    bool IsSkinEnabled = false;
    // After qualifying the league popup is owed.
    bool ShowLeaguesPopupLater = false;
    // Pins made on the map (GenerateButtonsOnMap).
    std::vector<engine::Handle<engine::GameObject>> pins;
    bool IsReSyncInProgress = false;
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

    // ---- Read-only ----
    bool IsActive() const { return State != KReState::Unavailable; }
    bool IsRewardReady() const { return !Rewards.empty(); }
    // Until the window's end while qualifying or ranking, an hour more while the rankings are
    // calculated, zero otherwise; negative once the end has passed.
    engine::TimeSpan RemainingTime() const;

    // ---- Virtual operations ----
    // Set after every recorded level; while set, Rankings queues the leaderboard popup when
    // the player's place changed.
    virtual bool canShowLeaderboard() const { return _canShowLeaderboard; }
    virtual void canShowLeaderboard(bool value) { _canShowLeaderboard = value; }
    virtual bool IsConsolationPriceOn() const = 0;
    // The player can gain nothing more in this event.
    virtual bool CantProgressAnyMore() const { return false; }
    // Ornaments the event hangs on a level's marbles.
    virtual int32_t GetOrnamentCountForLevel(int32_t /*level*/) { return 0; }
    // Qualification begins: progress, score and rewards emptied, the window set from the
    // finished levels, PopupReStart queued.
    virtual void StartEvent();
    // The reward of the final position; with `prevReward` the league before the movement.
    virtual void LoadReward(bool prevReward);
    // Whether the event already counts the level as passed.
    virtual bool IsLevelCompleted(int32_t level) const;
    // The first level of the window not yet completed, then the first before it; -1 none or
    // outside Qualification and Rankings.
    virtual int32_t GetNextPlayablelevel() const;
    // Records a failed level; true when something changed.
    virtual bool RecordFail(int32_t /*level*/) { return false; }
    // The progress slot of a level; -1 when the level is not part of the event.
    virtual int32_t GetLevelMaskIndex(int32_t level) const = 0;
    // An offer the event wants shown now; none by default.
    virtual bool ShouldShowOffer(PopupType& popup) {
        popup = PopupType::None;
        return false;
    }
    // Applies a finished level to the slot `levelIndex`.
    virtual void HandleScore(int32_t levelIndex, int32_t score, int32_t level, bool wasLevelPassed) = 0;
    // Records a won level; false when the level is not part of the event.
    virtual bool RecordProgress(int32_t level, int32_t score);
    // The finished levels a player needs to take part.
    virtual int32_t GetMinLevel() const;
    // The map's sidebar entry and the event's button.
    virtual void SideBarClicked();
    virtual void IconClicked();
    // Dresses one of the event's map pins.
    virtual void SetupPin(KRePin& pin, bool beaten, int32_t level) = 0;
    // The kind's how-to-play and leaderboard popups.
    virtual PopupType InfoPopup() const = 0;
    virtual PopupType LeaderBoardPopup() const = 0;
    // What the event's currency is called in the records, after the game's skin.
    virtual std::string GetRankingEventCurrencyName() const;
    virtual bool HasLeagues() const = 0;

    // ---- The state machine ----
    // Moves the event on (`progress` a level or -1, `score` -1 for a fail) and saves a
    // changed event: Save, the player's save "ReUpdateState", then the state sync.
    virtual void UpdateState(bool somethineChanged, int32_t progress, int32_t score);
    // Hands the pending popups to the popup manager's later mode and empties the list; false
    // when nothing was pending.
    bool ShowPopups();
    // Ornaments show while the event qualifies or ranks, on levels not completed in it.
    bool AreOrnementsActiveForLevel(int32_t level) const;
    bool IsLevelTheLastOne(int32_t level) const { return level == StartLevel + userJourneyLevelAmount - 1; }
    // The rune race's crown of a level: 4 without fails, one less per fail, at least 1.
    int32_t GetCrown(int32_t level, int32_t defaultValue) const;
    // An event in the window, or with a state of its own, that start-up syncs with the backend
    // while online. `checkStart`: the window must have opened (the web build skips that test).
    bool NeedsReSyncAtStart(engine::DateTime utcNow, bool checkStart) const;

    // ---- Storage and configuration ----
    // The stored event (per-user "RANKINGEVENT") becomes KPlayer::RankingEvent; nothing stored,
    // another kind or a record that does not read gives the empty event.
    static void Load();
    // Writes the whole record under "RANKINGEVENT".
    void Save() const;
    // The record as stored (the kinds add their members).
    engine::Json ToJson() const;
    // Takes the backend's event configuration ("rankingEventData6"): a new id or kind replaces
    // the player's event, unless a journey event runs; a failure leaves the event as it was.
    static void LoadEvent(const std::string& json);
    // A journey event of the kind, starting now for two days; nothing while a hunt runs.
    static void SetRankingUserJourney(KReType type);
    // Developer operations: a test event, and 100 more currency.
    static void SetTestEvent(KReType type);
    void TestScore();
    // Every change of the booster's state goes through here; `save` stores and syncs the event.
    void SaveJCstate(ReJcDoubleBoosterCore::State state, bool save);

    // ---- The backend exchange and the rewards ----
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
    // The reward preview of a 0-based position (-1: the last row).
    std::vector<KDailyPrizeData::DPRewardItem> GetRewards(int32_t position) const;

    // ---- The leaderboard ----
    // The backend's rows with the player's local score, filled with bots to 50 rows, sorted.
    std::vector<KReLeaderboardEntry> GetLeaderboard();
    int32_t GetFakePlayerScore(float progress, int32_t index, int32_t max) const;
    int32_t GetMinimumPlayerScore() const;
    int32_t GetRealMembersCount() const;

    // ---- The map ----
    // One event pin beside every level pin of the map scene; the created pin objects.
    std::vector<engine::Handle<engine::GameObject>> GenerateButtonsOnMap();

protected:
    // The kinds' members after the core's; reading ignores what it does not know.
    virtual void WriteKindMembers(engine::Json& /*record*/) const {}
    virtual engine::Result<void> ReadKindMembers(const engine::Json& /*record*/) { return {}; }
    // The event as a freshly configured one: nothing played, nothing owed.
    void ResetProgress();
    // Save, the player's save and the state sync, in that order.
    void SaveAndSync();

    bool _canShowLeaderboard = false;

    friend struct KReCoreRecord;
};
