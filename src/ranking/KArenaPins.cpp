#include "ranking/KArenaPins.h"

#include "gameplay/KMetaData.h"

int32_t KArenaPins::GetScoreStars(int32_t levelNumber, int32_t score) {
    LevelData level;
    if (!KMetaData::TryGetLevel(levelNumber, level)) return 0;
    int32_t stars = 0;
    for (int32_t threshold : level.scoreStars) {
        if (score < threshold || stars == 3) break;
        ++stars;
    }
    return stars;
}
