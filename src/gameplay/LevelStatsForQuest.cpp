/*
 * Records destroyed kinds in plain lists during play and turns them into counters and stars when
 * CleanUp runs. The counts by single type and the powerup total read those counters, so they stay
 * at 0 until then. The counts by destroyer read their lists directly and are current at any time.
 */
#include "gameplay/LevelStatsForQuest.h"

#include <algorithm>

#include "gameplay/KBall.h"
#include "gameplay/KMain.h"
#include "gameplay/KMetaData.h"
#include "player/KPlayer.h"

void LevelStatsForQuest::AddDestroyedBall(KBallType type) {
    allDestroyedBalls.push_back(type);
    // Only the first recorded colour bomb is removed, so each mega fire ball replaces at most one.
    if (type != KBallType::megakumbafire_ball) return;
    auto bomb = std::find(allDestroyedBalls.begin(), allDestroyedBalls.end(), KBallType::colorBomb_ball);
    if (bomb != allDestroyedBalls.end()) allDestroyedBalls.erase(bomb);
}

void LevelStatsForQuest::AdToDictWithChackra(KBallType type) {
    // Files the kind under the current destroyerBallType, so that field must be set before the
    // ball is recorded.
    destroyedWith[destroyerBallType].push_back(type);
}

void LevelStatsForQuest::CleanUp() {
    // A second pass would count each recorded ball twice.
    if (isCleaned) return;
    for (KBallType type : allDestroyedBalls) SortEntry(type);
    CalculateLevelStars();
    isCleaned = true;
}

void LevelStatsForQuest::SortEntry(KBallType type) {
    if (!KBall::IsPowerup(type)) {
        ++ballsDestroyedByType[type];
        return;
    }
    // A powerup is counted twice on purpose of the two tables: as a ball of its plain type and as
    // a member of its family.
    ++ballsDestroyedByType[KBall::UnspecialType(type)];
    const int32_t code = ToCode(type);
    // Swaps the last digit for 1 to get the family's key: 143 becomes 143 - 3 + 1 = 141.
    ++powerupsDestroyed[static_cast<KBallType>(code - code % 10 + 1)];
}

int32_t LevelStatsForQuest::StarsFor(int32_t score, const std::vector<int32_t>& thresholds) {
    int32_t stars = 0;
    for (size_t k = 0; k < thresholds.size() && k < 3; ++k) {
        // With thresholds 100, 200 and 300 a score of 250 earns 2 stars. The first one missed ends
        // the count.
        if (score < thresholds[k]) break;
        ++stars;
    }
    return stars;
}

void LevelStatsForQuest::CalculateLevelStars() {
    const int32_t level = KMetaData::CurrentLevel();
    LevelData entry;
    const KMain* main = KMain::Instance();
    const int32_t score = main ? main->scoreInCurrentLevel : 0;
    levelStars = KMetaData::TryGetLevel(level, entry) ? StarsFor(score, entry.scoreStars) : 0;
    const auto& scores = KPlayer::GetLevelScores();
    const auto stored = scores.find(level);
    const int32_t previous = stored == scores.end() ? 0 : stored->second.starsCollected;
    // Only an improvement counts: 3 stars after an earlier 1 gives 2. The stored score must still
    // be the older one here, or the difference is 0.
    if (levelStars > previous) newStarsWon = levelStars - previous;
}

int32_t LevelStatsForQuest::GetNumberOf(KBallType destroyer, KBallType destroyed) const {
    const auto entry = destroyedWith.find(destroyer);
    if (entry == destroyedWith.end()) return 0;
    if (destroyed == KBallType::any) return static_cast<int32_t>(entry->second.size());
    return static_cast<int32_t>(std::count(entry->second.begin(), entry->second.end(), destroyed));
}

int32_t LevelStatsForQuest::GetNumberOf(KBallType type) const {
    // A powerup must be asked for by its family's first code, as the table has no other keys.
    const auto& counts = KBall::IsPowerup(type) ? powerupsDestroyed : ballsDestroyedByType;
    const auto entry = counts.find(type);
    return entry == counts.end() ? 0 : entry->second;
}

int32_t LevelStatsForQuest::GetAllPoweupsDestroyedCount() const {
    int32_t sum = 0;
    for (const auto& [kind, count] : powerupsDestroyed) sum += count;
    return sum;
}
