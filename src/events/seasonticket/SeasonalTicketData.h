#pragma once

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/DateTime.h"
#include "engine/JsonRecord.h"

// How far the player is through the season's popup tutorial. The numbers are stored.
enum class SeasonalTicketTutorialPhase : int32_t {
    FirstStage = 0,
    Completed = 1,
    SecondStage = 2,
    ThirdStage = 3,
    FourthStage = 4,
};

// The window of map levels on which the season's items count, and what each level earned.
class SeasonalTicketLevelData {
public:
    static constexpr int32_t playableLevels = 100;
    static constexpr int32_t levelsToGoBack = 120;

    // Level -> items earned: 2 won at the first try, 1 won after a loss, 0 played and lost.
    std::map<int32_t, int32_t> levelProgress;
    int32_t firstLevel = 0;
    int32_t lastLevel = 0;
    // Window slots that lay beyond the game's last level when the window was made.
    int32_t remainingLevels = 0;
    // A copy of the total for the debug tools.
    int32_t specialItemCount = 0;

    // The levels left in the game beyond the completed ones, at most a window's length.
    static int32_t LevelsLeftToPlay();
    // The window from the next level on; once every level is completed, a window that ends 20
    // levels before the game's last. Nothing until the level table is loaded.
    void CalculatePlayableLevels();
    // A window that ran past the game's end moves back once its last level was played.
    void RecalculateLevels();
    bool IsSeasonalTicketLevel(int32_t level) const { return level >= firstLevel && level <= lastLevel; }
    // The first window level not yet won, or the level after the window.
    int32_t NextLevelToPlay() const;
    // Ignored outside the window; saves the ticket data of the service's event.
    void LevelPlayed(int32_t level, bool completed);
    int32_t GetTotalSpecialItemCount() const {
        int32_t total = 0;
        for (const auto& [level, count] : levelProgress) total += count;
        return total;
    }
    void SetAvailableLevels(int32_t first, int32_t last) {
        firstLevel = first;
        lastLevel = last;
    }
    void SetLevelProgress(int32_t level, int32_t count) { levelProgress.emplace(level, count); }

    template <class F>
    void JsonFields(F& f) {
        f.field("levelProgress", levelProgress);
        f.field("firstLevel", firstLevel);
        f.field("lastLevel", lastLevel);
        f.field("remainingLevels", remainingLevels);
        f.field("specialItemCount", specialItemCount);
        f.writeOnly("NextLevelToPlay", NextLevelToPlay());
    }
};

// The player's progress in one season, kept on the device and on the backend. `timeSaved` (UTC)
// is stamped at every save and picks the newer of the two copies.
class SeasonalTicketData {
public:
    SeasonalTicketData() = default;
    explicit SeasonalTicketData(int32_t season) : versionNumber(season) {}

    engine::DateTime timeSaved = engine::DateTime::MinValue;
    int32_t nextRewardIndex = 0;
    SeasonalTicketTutorialPhase currentTutorialPhase = SeasonalTicketTutorialPhase::FirstStage;
    SeasonalTicketLevelData levelData;
    int32_t currentRewardLevel = 0;
    bool isTicketActive = false;
    std::vector<int32_t> purchasedTickets;
    std::vector<int32_t> claimedFreeRewardIndexes;
    std::vector<int32_t> claimedTicketRewardIndexes;
    int32_t versionNumber = 0;
    // An EvolutionStage number; only rises.
    int32_t beastEvolutionStage = 0;

    void AddClaimedFreeReward(int32_t stage) { AddOnce(claimedFreeRewardIndexes, stage); }
    void AddClaimedTicketReward(int32_t stage) { AddOnce(claimedTicketRewardIndexes, stage); }
    // Kept for the callers that clear before choosing a copy; the record has nothing to clear.
    void ClearData() {}
    // The reward cells count the track's creature rewards while they are built; never stored.
    void SetBeastRewardStageCounter(int32_t n) { beastRewardStageCounter_ = n; }
    int32_t GetBeastRewardStageCounter() const { return beastRewardStageCounter_; }
    void IncrementBeastRewardStageCounter() { ++beastRewardStageCounter_; }

    template <class F>
    void JsonFields(F& f) {
        f.field("timeSaved", timeSaved);
        f.field("nextRewardIndex", nextRewardIndex);
        f.field("currentTutorialPhase", currentTutorialPhase);
        f.field("levelData", levelData);
        f.field("currentRewardLevel", currentRewardLevel);
        f.field("isTicketActive", isTicketActive);
        f.field("purchasedTickets", purchasedTickets);
        f.field("claimedFreeRewardIndexes", claimedFreeRewardIndexes);
        f.field("claimedTicketRewardIndexes", claimedTicketRewardIndexes);
        f.field("versionNumber", versionNumber);
        f.field("beastEvolutionStage", beastEvolutionStage);
    }

private:
    static void AddOnce(std::vector<int32_t>& list, int32_t stage) {
        if (std::find(list.begin(), list.end(), stage) == list.end()) list.push_back(stage);
    }
    int32_t beastRewardStageCounter_ = 0;
};
