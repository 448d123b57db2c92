#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "gameplay/KBallType.h"

// What happened during one play of a marble level, for the quests and events that read it when
// the level ends. Gameplay records kinds as they go; CleanUp sorts them once and adds the stars.
class LevelStatsForQuest {
public:
    std::vector<KBallType> allDestroyedBalls;
    std::map<KBallType, int32_t> ballsDestroyedByType;
    // Keyed by the family's first code: 101 reverse, 121 slow, 141 stop, 181 plus5.
    std::map<KBallType, int32_t> powerupsDestroyed;
    std::map<KBallType, std::vector<KBallType>> destroyedWith;
    // The chakra kind destroying marbles at the moment.
    KBallType destroyerBallType = KBallType::any;
    int32_t collectedFlowers = 0;
    int32_t vizozudStandsDestroyed = 0;
    int32_t newStarsWon = 0;
    int32_t levelStars = 0;
    int32_t gapsMade = 0;
    int32_t doubleCombosCount = 0;
    int32_t tripleCombosCount = 0;
    bool isCleaned = false;

    // A mega fire ball takes the place of the colour bomb it grew from.
    void AddDestroyedBall(KBallType type);
    void AdToDictWithChackra(KBallType type);
    // Once per record: sorts the recorded kinds into the counters, then works out the stars.
    void CleanUp();
    // With `destroyed` any: everything the destroyer destroyed.
    int32_t GetNumberOf(KBallType destroyer, KBallType destroyed) const;
    int32_t GetNumberOf(KBallType type) const;
    int32_t GetAllPoweupsDestroyedCount() const;

    // Stars of `score` against the three thresholds: one for each reached, in order.
    static int32_t StarsFor(int32_t score, const std::vector<int32_t>& thresholds);

private:
    void SortEntry(KBallType type);
    void CalculateLevelStars();
};
