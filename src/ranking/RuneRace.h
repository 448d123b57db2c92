#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/Math.h"
#include "foundation/RewardType.h"
#include "liveops/KDailyPrizeData.h"
#include "player/KPlayer.h"
#include "player/ListenerList.h"
#include "ranking/KReCore.h"
#include "ranking/RuneRaceCollectableData.h"

// The rune race kind of ranking event: runes won on levels are its score. A won level pays its
// main rune (smaller with every fail before the win) plus the minor runes taken in the winning
// attempt; bots follow a rule of their own.
class RuneRace : public KReCore {
public:
    // Levels before the window get slots from here on, counted back from StartLevel.
    static constexpr int32_t earlierLevelSlotOffset = 200;

    RuneRace() { Type = KReType::MedalRace; }

    using CrownType = RuneRaceCrownType;
    enum class PowerUp : int32_t { Magnet = 0, Double = 1, TimeAndSpawn = 2 };

    // A released power-up.
    struct PowerUpData {
        PowerUp powerUp = PowerUp::Magnet;
        float duration = 0;
        engine::Vector3 position{};
        KPlayer::PlayerAction playerAction = KPlayer::PlayerAction::None;
    };

    // A rune left the level, collected or expired.
    static inline ListenerList<const RuneRaceCollectableData&> OnCollectableDestroyed;
    static inline ListenerList<const PowerUpData&> OnPowerUpUsed;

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

    // The power-ups released in the level in progress, by kind and cause.
    static inline std::map<PowerUpActivation, int32_t> activatedPowerUps;

    // "Rune1" (wood), "Rune2" (bronze), "Rune5" (silver), "Rune10" (gold) with their counts of
    // this level, from the level's tally.
    std::vector<std::pair<std::string, int32_t>> GetAmountOfCollectedRunes() const;

    // The value's name; a value outside the list reads as its number.
    static std::string PowerUpActivationName(PowerUpActivation activation);

    // The rune of a kind from the value table: not collected, no place.
    static RuneRaceCollectableData GetVizuvArOzudozCollectableData(CrownType crownType);
    // The event skin's image; a missing one is logged.
    static engine::SpritePtr GetFromSkin(const std::string& key);
    static CrownType RankToCrown(int32_t rank);
    static CrownType GetNextLower(CrownType crownType);
    static std::string GetTryText(CrownType crownType);
    // The level points a collected minor rune adds.
    static int32_t GetCollectableHUDScore(CrownType crownType);
    static RuneRaceCollectorCollectedScoreData GetRuneRaceCollectorCollectedData();
    // The won level's rune total becomes what HandleScore adds.
    static void EndLevelCalculateCollectedStuff();
    // The level's runes and power-ups to the analytics; `claimed` for a won level.
    static void ReportRunesCollected(bool claimed);

    // The score of the bot at `index` in the order the leaderboard adds bots, stored under its
    // name's index `key`.
    int32_t GetBotScore(const KReLeaderboardEntry& entry, int32_t index, int32_t key);
    // Local ticks of the bot's next update: 5 to 59 minutes on (5 to 9 with the debug switch).
    static int64_t GetBotLastUpdateTime();
    // Whole numbers in [min, max) for the bots; tests replace it.
    static std::function<int32_t(int32_t, int32_t)>& BotDraw();

    // The power-up helpers.
    static void ActivatePowerUp(PowerUp powerUp, engine::Vector3 position, KPlayer::PlayerAction playerAction);
    static void IncremenPowerUpCounter(PowerUp powerUp, KPlayer::PlayerAction playerAction);
    static void ClearPowerUpActivation() { activatedPowerUps.clear(); }
    static float GetPowerupDuration(PowerUp powerUp);
    // Seconds to a kind's next placement after `total` earlier ones of it in the level.
    static float GetPowerUpSpawnTime(PowerUp powerUp, int32_t total);
    // How long a power-up stays on its marble.
    static float GetPowerUpBallDuration(PowerUp powerUp);
    static std::string GetPowerUpKey(PowerUp powerUp);
    static engine::SpritePtr GetPowerUpSprite(PowerUp powerUp);

protected:
    void WriteKindMembers(engine::Json& record) const override;
    engine::Result<void> ReadKindMembers(const engine::Json& record) override;
};
