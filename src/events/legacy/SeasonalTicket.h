#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/DateTime.h"
#include "events/legacy/LiveEvent.h"
#include "foundation/Reward.h"

// The season ticket: a legacy event whose levels each add progress to a ticket while it runs.
// The season record (stored under "SEASONAL_TICKET_EVENT_DATA"), its start, activity and end, and
// what the level's popups read. The player's ticket data here is the event's own copy; the
// record the backend keeps is events/seasonalticket's (a class of the same name, not merged yet).
class SeasonalTicket : public LiveEvent {
public:
    static constexpr const char* eventDataKey = "SEASONAL_TICKET_EVENT_DATA";

    struct LevelData {
        int32_t firstLevel = 0;
        int32_t lastLevel = 0;
        // Window slots that lay beyond the game's last level when the window was made.
        int32_t remainingLevels = 0;
        // Level -> progress the level has added.
        std::map<int32_t, int32_t> levelProgress;

        static constexpr int32_t playableLevels = 100;
        static constexpr int32_t levelsToGoBack = 120;

        // A level of the ticket's window was played: a first win counts 2, a win after a loss
        // 1, a loss enters the level with 0. Levels outside the window are ignored.
        void LevelPlayed(int32_t level, bool completed) {
            if (level < firstLevel || level > lastLevel) return;
            auto found = levelProgress.find(level);
            if (completed) {
                if (found == levelProgress.end())
                    levelProgress[level] = 2;
                else if (found->second == 0)
                    found->second = 1;
            } else if (found == levelProgress.end()) {
                levelProgress[level] = 0;
            }
        }
        // Levels the window can still hold beyond the completed ones.
        static int32_t LevelsLeftToPlay();
        // The window from the next level on; at the game's end, 100 levels ending 20 before it.
        void CalculatePlayableLevels();
        // An older 50-level window grows to 100, kept inside the game.
        void FixUpLevelRange();
        int32_t GetTotalSpecialItemCount() const {
            int32_t total = 0;
            for (const auto& [level, count] : levelProgress) total += count;
            return total;
        }
    };
    struct Data {
        LevelData levelData;
        // The stage reached.
        int32_t currentRewardLevel = 0;
        // The ticket was bought, for the season numbered `versionNumber`.
        bool isTicketActive = false;
        int32_t versionNumber = 0;
        std::vector<int32_t> claimedFreeRewardIndexes;
        std::vector<int32_t> claimedTicketRewardIndexes;
    };

    SeasonalTicket() { liveEventType = LiveEventType::SeasonalTicket; }

    Data seasonalTicketData;
    // One reward per stage on each track; the list index is the stage.
    std::vector<Reward> freeRewards;
    std::vector<Reward> ticketRewards;
    // Cumulative special items at which each stage is reached; entry 0 is the starting stage.
    std::vector<int32_t> specialItemsByStages;
    int32_t beastRewardType = 0;
    int32_t beastRewardSubtype = 0;
    int32_t specialItemGoldCost = 0;
    bool isExchangeTutorialComplete = false;
    bool isActivateTutorialComplete = false;
    bool isLifeBonusRewardUnlocked = false;

    template <class F>
    void JsonFields(F& f) {
        LiveEvent::JsonFields(f);
        f.field("freeRewards", freeRewards);
        f.field("ticketRewards", ticketRewards);
        f.field("specialItemsByStages", specialItemsByStages);
        f.field("beastRewardType", beastRewardType);
        f.field("beastRewardSubtype", beastRewardSubtype);
        f.field("specialItemGoldCost", specialItemGoldCost);
        f.field("isExchangeTutorialComplete", isExchangeTutorialComplete);
        f.field("isActivateTutorialComplete", isActivateTutorialComplete);
        f.field("isLifeBonusRewardUnlocked", isLifeBonusRewardUnlocked);
    }

    // The stored season record, or a new event when none is stored or it does not read; in both
    // cases the end seen by the popups is the window's end.
    static SeasonalTicket LoadEventFromPlayerPrefs();
    static std::string GetPlayerPrefsData();
    static void SetPlayerPrefsData(const std::string& text);
    void SaveEventToPlayerPrefs() const;
    // Asks the backend for the player's ticket data; its answer settles the remote flag.
    static void LoadSeasonalTicketData(bool clearExistingData);

    // The player holds a bought ticket of this season.
    bool IsTicketActive() const {
        return seasonalTicketData.isTicketActive && seasonalTicketData.versionNumber == versionNumber;
    }
    // On the UTC clock.
    bool IsTimeForEventToStart() const;
    bool IsEventExpired() const;
    // Ticket data settled, not started, inside the window, enough levels completed, and active.
    bool CanEventStart();
    void StartEvent();
    void EventStarted();
    // Recomputes isActive: running until the window closes while stages or rewards are left;
    // a started event that stops being active ends here.
    bool UpdateAndCheckActiveStatus();
    void EndEvent();
    bool IsEventProgressCompleted() const;
    bool HasUnclaimedRewards() const;
    // Queues the main popup when the special items reach the next stage.
    void CheckLevelProgress() const;

    // Started and active.
    bool CanPlayerProgress() const { return isStarted && isActive; }
    // Whether the map shows the ticket; its post-end period and unclaimed rewards come with the
    // ticket's own screens, so for now while it can progress.
    bool IsEventActiveInScene() const { return CanPlayerProgress(); }
    bool HasProgressFor(int32_t level) const {
        const auto& progress = seasonalTicketData.levelData.levelProgress;
        auto found = progress.find(level);
        return found != progress.end() && found->second > 0;
    }
};
