#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "foundation/RewardType.h"
#include "liveops/KDailyPrizeData.h"
#include "ranking/KReCore.h"

// The rune race kind of ranking event: runes won on levels are its score. So far its stored
// record, its level slots and fails, and the ways a power-up of a level was set off.
class RuneRace : public KReCore {
public:
    // Levels before the window get slots from here on, counted back from StartLevel.
    static constexpr int32_t earlierLevelSlotOffset = 200;

    RuneRace() { Type = KReType::MedalRace; }

    // The simulated opponents of this event by their name's index.
    std::map<int32_t, KReLeaderboardEntry> bots;
    int32_t earnedPoints = 0;
    bool claimedInitialReward = false;
    bool tutorialPointsReceived = false;
    // The rune total of the level just won (the level's tally sets it).
    static inline int32_t currentLevelScore = 0;

    // The kind a reward item shows as in the previews: the booster, potion and lives kinds keep
    // their value, gold moves to its own, anything else shows nothing.
    static RewardType GetRewardTypeFrom(KDailyPrizeData::DPItemType type);

    // Only while no arena level runs and the current event is a rune race in Rankings.
    static bool CanScoreOnLevel(int32_t level);

    bool IsConsolationPriceOn() const override { return false; }
    bool RecordFail(int32_t level) override;
    int32_t GetLevelMaskIndex(int32_t level) const override;
    void HandleScore(int32_t levelIndex, int32_t score, int32_t level, bool wasLevelPassed) override;
    void SetupPin(KRePin& pin, bool beaten, int32_t level) override;
    PopupType InfoPopup() const override { return PopupType::PopupRuneRaceTutorial; }
    PopupType LeaderBoardPopup() const override { return PopupType::PopupRuneRaceLeaderboard; }
    std::string GetRankingEventCurrencyName() const override;
    bool HasLeagues() const override { return true; }

    enum class PowerUpActivation : int32_t {
        None = 0,
        MagnetByNormalBall = 1,
        MagnetByChakraBall = 2,
        MagnetByBooster = 3,
        DoubleByNormalBall = 4,
        DoubleByChakraBall = 5,
        DoubleByBooster = 6,
        SpawnByNormalBall = 7,
        SpawnByChakraBall = 8,
        SpawnByBooster = 9,
    };

    // The level's rune tally: gold, silver, bronze and wood runes collected in the current level.
    std::vector<int32_t> amounts;
    // "Rune1" (wood), "Rune2" (bronze), "Rune5" (silver), "Rune10" (gold) with their counts of
    // this level; all 0 while the tally is not complete.
    std::vector<std::pair<std::string, int32_t>> GetAmountOfCollectedRunes() const;

    // The value's name; a value outside the list reads as its number.
    static std::string PowerUpActivationName(PowerUpActivation activation);

protected:
    void WriteKindMembers(engine::Json& record) const override;
    engine::Result<void> ReadKindMembers(const engine::Json& record) override;
};
