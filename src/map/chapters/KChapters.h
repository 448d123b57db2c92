#pragma once

#include <cstdint>
#include <map>

#include "player/Chapter.h"

// The chapters of the world map: chapter n holds the same levels as map part n. The table is
// built from the map parts' boundaries and filled with the stars of the player's level scores.
class KChapters {
public:
    // Completion is found by rebuilding the table and comparing; there is no other path.
    static constexpr bool calculateAlways = true;

    // The table by chapter number; built and filled on first use.
    static std::map<int32_t, Chapter>& Chapters();
    // A new table from the boundaries, every chapter at 0 stars.
    static void ResetChapters();
    // Each chapter up to the one of the last scored level gets the stars of its levels, counted
    // from its first level and stopping at the first level without a score.
    static void SetChapterStarsFromLevelScores();
    // Rebuilds the table after a won level; a chapter that only now holds all its stars is
    // announced once (KSceneMap::chapterCompleted and the two stored counts). The arguments are
    // kept for the caller's sake and not read.
    static void SetChapterStarsForLevel(int32_t level, int32_t stars);

    // The first chapter whose end level is not below the level; 1 when none.
    static int32_t GetChapterNumber(int32_t level);
    // The level is the last of its chapter.
    static bool IsLeveleEndOFChapter(int32_t level);
    // The level number of the n-th level (1-based) of a chapter, as the map numbers its pins.
    static int32_t GetLevelNumber(int32_t chapter, int32_t levelInChapter);

    // Drops the table, for tests and a changed chapter data asset.
    static void Clear();
};
