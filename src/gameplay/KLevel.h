#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/Random.h"
#include "engine/Result.h"
#include "gameplay/KBallType.h"

// The record of one marble level, as its JSON file holds it (missing keys stay zero: the feature
// is off), and the loader of those records.
class KLevel {
public:
    int32_t levelIndex = 0;
    int32_t pathIndex = 0;
    int32_t backgroundIndex = 0;
    int32_t addonIndex = 0;
    int32_t numberOfBallOnStartInit = 0;
    int32_t timeForInsertingBalls = 0;
    int32_t speedOfBallShot = 0;
    int32_t numberOfMoves = 0;
    std::vector<KBallType> typeOfballs;
    std::vector<int32_t> randomesFactorForBallsInPath;
    // "reverse", "slow", "stop", "plus5" -> {earliest delay, latest delay, lifetime} in seconds.
    std::map<std::string, std::vector<float>> powerUpArray;
    float timeToCompleteLevel = 0;
    float chakraSpeedIncrease = 0;
    int32_t speedOfBallInPath = 0;
    std::vector<float> freezeAveragePercents;
    int32_t dragonflyToCollect = 0;
    float fireflyAverageShow = 0;
    float mineAverageShow = 0;
    float skullAverageShow = 0;
    float gummyAverageShow = 0;
    float pearlAverageShow = 0;
    std::vector<float> flowerAppearanceTimeInLevel;
    int32_t specialArenaItemCount = 0;
    int32_t vizozudJumpTime = 0;
    std::vector<int32_t> vizozudHealth;
    std::vector<bool> vizozudPositionUsed;
    bool vizozudJumpOnEveryHit = false;
    float percentageForStartingSpeedUp = 0;
    float percentageForEndingSpeedUp = 0;
    float SnowBallHoleAverage = 0;
    int32_t SnowBallHoleLevel = 0;
    float GummyHoleAverage = 0;
    float SwapColorAverageChange = 0;
    float SwapColorBallPercentage = 0;
    int32_t levelDifficulty = 0;
    int32_t stoneCount = 0;
    int32_t gemCount = 0;
    int32_t lavaCount = 0;
    float fireworkPercent = 0;

    template <class F>
    void JsonFields(F& f) {
        f.field("levelIndex", levelIndex);
        f.field("pathIndex", pathIndex);
        f.field("backgroundIndex", backgroundIndex);
        f.field("addonIndex", addonIndex);
        f.field("numberOfBallOnStartInit", numberOfBallOnStartInit);
        f.field("timeForInsertingBalls", timeForInsertingBalls);
        f.field("speedOfBallShot", speedOfBallShot);
        f.field("numberOfMoves", numberOfMoves);
        f.field("typeOfballs", typeOfballs);
        f.field("randomesFactorForBallsInPath", randomesFactorForBallsInPath);
        f.field("powerUpArray", powerUpArray);
        f.field("timeToCompleteLevel", timeToCompleteLevel);
        f.field("chakraSpeedIncrease", chakraSpeedIncrease);
        f.field("speedOfBallInPath", speedOfBallInPath);
        f.field("freezeAveragePercents", freezeAveragePercents);
        f.field("dragonflyToCollect", dragonflyToCollect);
        f.field("fireflyAverageShow", fireflyAverageShow);
        f.field("mineAverageShow", mineAverageShow);
        f.field("skullAverageShow", skullAverageShow);
        f.field("gummyAverageShow", gummyAverageShow);
        f.field("pearlAverageShow", pearlAverageShow);
        f.field("flowerAppearanceTimeInLevel", flowerAppearanceTimeInLevel);
        f.field("specialArenaItemCount", specialArenaItemCount);
        f.field("vizozudJumpTime", vizozudJumpTime);
        f.field("vizozudHealth", vizozudHealth);
        f.field("vizozudPositionUsed", vizozudPositionUsed);
        f.field("vizozudJumpOnEveryHit", vizozudJumpOnEveryHit);
        f.field("percentageForStartingSpeedUp", percentageForStartingSpeedUp);
        f.field("percentageForEndingSpeedUp", percentageForEndingSpeedUp);
        f.field("SnowBallHoleAverage", SnowBallHoleAverage);
        f.field("SnowBallHoleLevel", SnowBallHoleLevel);
        f.field("GummyHoleAverage", GummyHoleAverage);
        f.field("SwapColorAverageChange", SwapColorAverageChange);
        f.field("SwapColorBallPercentage", SwapColorBallPercentage);
        f.field("levelDifficulty", levelDifficulty);
        f.field("stoneCount", stoneCount);
        f.field("gemCount", gemCount);
        f.field("lavaCount", lavaCount);
        f.field("fireworkPercent", fireworkPercent);
    }

    // The record of level N: a cached text, else a downloaded record, else the shipped file
    // (its A/B variant first). A file that is missing or broken gives a failure naming it.
    static engine::Result<KLevel> LoadLevel(int32_t levelIndex);
    static void RemoveFromCache(int32_t levelIndex);
    // A speed-up percentage of 0 means the default, 15.
    static void FixSpeedUpParams(KLevel& level);
    // Applies and pays for the pre-level boosters the player switched on for this level.
    static void AddPreLevelBoosters(KLevel& level);
    // Marble counts at which the mine-field booster places its mines.
    static std::vector<int32_t> GeneratePreDefinedmines(engine::Random& random = engine::Random::Global());

    // Level number -> the JSON text it was loaded from; lives for the process.
    static std::map<int32_t, std::string> cachedLevels;
};
