/*
 * Counts failures of the player's next level and hands out an eased copy of its record once the
 * count reaches the threshold for its difficulty. The counts live in one static map, which
 * LoadLevelFail fills from the player prefs on first use and Store writes back as JSON.
 * SetLevelFail updates the map and GetBalancedLevel reads it, both acting only on the level after
 * the last scored one. The plain getters do not load, so before a load they find no counts.
 */
#include "gameplay/KLevelBalanceSystem.h"

#include "engine/JsonRecord.h"
#include "gameplay/KMetaData.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "ranking/KArenaData.h"
#include "shell/KDebug.h"

std::map<int32_t, int32_t> KLevelBalanceSystem::levelFail;
bool KLevelBalanceSystem::isLevelsInitialised = false;

namespace {

struct EasingRule {
    int32_t firstFrom;   // the first step from this many fails
    int32_t secondFrom;  // the second step as well from this many...
    int32_t every;       // ...on every this-many-th fail after it
};

// By designed difficulty 0 .. 4.
constexpr EasingRule kRules[] = {
    {5, 7, 2},    // 7, 9, 11 ...
    {10, 15, 3},  // 15, 18, 21 ...
    {15, 20, 3},  // 20, 23, 26 ...
    {20, 27, 4},  // 27, 31, 35 ...
    {25, 35, 5},  // 35, 40, 45 ...
};

// With 12 levels scored, level 13 is the next one; replays of older levels are neither counted nor
// eased.
bool IsNextLevel(int32_t level) {
    return level == KPlayer::GetLevelScoresCount() + 1;
}

}  // namespace

void KLevelBalanceSystem::LoadLevelFail() {
    if (isLevelsInitialised) return;
    // Set before parsing, so unreadable text is reported once and not parsed again on every call.
    isLevelsInitialised = true;
    levelFail.clear();
    std::string text = KPlayerPrefs::GetUserLevelPlayed();
    if (!text.empty()) {
        auto stored = engine::JsonRecord::Parse<std::map<int32_t, int32_t>>(text);
        if (stored)
            levelFail = std::move(*stored);
        else
            KDebug::LogError("Stored level fail counts are unreadable, starting afresh: " + stored.error());
    }
    // try_emplace leaves a stored count alone, so only levels without one start at 0.
    for (const auto& [level, stats] : KPlayer::GetLevelScores()) levelFail.try_emplace(level, 0);
}

void KLevelBalanceSystem::SetLevelFail(int32_t level, bool isFail) {
    if (KArenaData::arenaPlaying) return;
    LoadLevelFail();
    if (!IsNextLevel(level)) return;
    // The lookup creates a missing entry at 0, so a first-try success is stored as 0 fails.
    int32_t& count = levelFail[level];
    if (isFail) ++count;
    Store();
}

void KLevelBalanceSystem::Store() {
    KPlayerPrefs::SetUserLevelPlayed(engine::JsonRecord::ToText(levelFail));
    KPlayerPrefs::Save();
}

KLevel KLevelBalanceSystem::GetBalancedLevel(KLevel level) {
    LoadLevelFail();
    if (!IsNextLevel(level.levelIndex)) return level;
    // Keeps the index inside the five rows of kRules.
    if (level.levelDifficulty < 0 || level.levelDifficulty > 4) return level;
    const EasingRule& rule = kRules[level.levelDifficulty];
    const int32_t fails = GetLevelFailCount(level.levelIndex);
    if (fails < rule.firstFrom) return level;
    Change_LVL(level, true);
    // With difficulty 1, both steps apply at 15 and 18 fails, but at 16 and 17 the first step
    // alone. The record came in by value, so steps do not pile up from one load to the next.
    if (fails >= rule.secondFrom && (fails - rule.secondFrom) % rule.every == 0) Change_LVL(level, false);
    return level;
}

int32_t KLevelBalanceSystem::GetLevelFailCount(int32_t level) {
    auto it = levelFail.find(level);
    return it == levelFail.end() ? 0 : it->second;
}

int32_t KLevelBalanceSystem::GetNUmberOfAllFails() {
    int32_t sum = 0;
    for (const auto& [level, count] : levelFail) sum += count;
    return sum;
}

std::string KLevelBalanceSystem::GetLevelFailString() {
    std::string out;
    for (const auto& [level, count] : levelFail)
        out += std::to_string(level) + " - " + std::to_string(count) + ";";
    return out;
}

std::string KLevelBalanceSystem::GetArrayString(const std::vector<int32_t>& array) {
    std::string out;
    for (int32_t v : array) out += std::to_string(v) + ",";
    return out;
}

void KLevelBalanceSystem::Change_LVL(KLevel& level, bool isFirstStep) {
    level.randomesFactorForBallsInPath = Change_RNDFactor(level.randomesFactorForBallsInPath, isFirstStep);
    level.chakraSpeedIncrease = Change_ChakraSpeed(level.chakraSpeedIncrease, isFirstStep);
    level.speedOfBallInPath = Change_SpeedOfBall(level.speedOfBallInPath, isFirstStep);
    KMetaData::isLevelEasier = isFirstStep ? 1 : 2;
}

std::vector<int32_t> KLevelBalanceSystem::Change_RNDFactor(const std::vector<int32_t>& array,
                                                           bool isFirstStep) {
    if (isFirstStep || array.empty()) return array;
    // Drop the first and the sixth single-marble runs.
    std::vector<int32_t> out;
    out.reserve(array.size());
    int32_t ones = 0;
    // {1, 2, 1, 1, 1, 1, 1, 3} becomes {2, 1, 1, 1, 1, 3}.
    for (int32_t v : array) {
        if (v == 1) {
            ++ones;
            if (ones == 1 || ones == 6) continue;
        }
        out.push_back(v);
    }
    return out;
}

// 0.6 becomes 0.9 and 1.0 becomes 1.2. Zero must stay zero, because KLevelPath::SpecialBallInLevel
// takes it to mean that the level has no firechakra_ball.
float KLevelBalanceSystem::Change_ChakraSpeed(float value, bool isFirstStep) {
    if (!isFirstStep || value == 0) return value;
    return value < 0.8f ? value * 1.5f : value * 1.2f;
}

int32_t KLevelBalanceSystem::Change_SpeedOfBall(int32_t value, bool isFirstStep) {
    if (!isFirstStep || value == 0) return value;
    return value - 1;
}

void KLevelBalanceSystem::ResetForTests() {
    levelFail.clear();
    isLevelsInitialised = false;
}
