/*
 * Keeps one lazily built table of chapters and answers which chapter a level belongs to. Building
 * takes two steps in a fixed order: a new table with no stars, then the star count. After a won
 * level both steps run again, and a copy of the earlier table shows which chapters have just
 * become full.
 */
#include "map/chapters/KChapters.h"

#include <optional>
#include <string>
#include <vector>

#include "foundation/KGameSettings.h"
#include "foundation/KLocalization.h"
#include "map/scene/KSceneMap.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"

namespace {

// An empty optional means "not built yet", which is not the same as a table without chapters.
std::optional<std::map<int32_t, Chapter>>& Table() {
    static std::optional<std::map<int32_t, Chapter>> table;
    return table;
}

}  // namespace

std::map<int32_t, Chapter>& KChapters::Chapters() {
    if (!Table()) {
        ResetChapters();
        SetChapterStarsFromLevelScores();
    }
    return *Table();
}

void KChapters::ResetChapters() {
    // Entry n of the boundaries is the last level of chapter n.
    const std::vector<int32_t>& ends = KGameSettings::mapLevelParts();
    std::map<int32_t, Chapter> table;
    // With boundaries 0, 10, 25, chapter 2 spans levels 11 to 25: 15 levels and 45 available
    // stars.
    for (size_t n = 1; n < ends.size(); ++n) {
        const auto number = static_cast<int32_t>(n);
        const int32_t levels = ends[n] - ends[n - 1];
        table.emplace(number, Chapter(KLocalization::Get("chapter" + std::to_string(number) + "_title"), number,
                                      0, 3 * levels, levels, ends[n - 1] + 1, ends[n]));
    }
    Table() = std::move(table);
}

void KChapters::SetChapterStarsFromLevelScores() {
    if (!Table()) ResetChapters();
    const std::map<int32_t, LevelStats>& scores = KPlayer::GetLevelScores();
    const int32_t lastChapter = GetChapterNumber(KPlayer::GetLevelScoresCount());
    for (auto& [number, chapter] : *Table()) {
        if (number > lastChapter) break;
        // Starts from zero, so a second call on the same table does not count the stars twice.
        chapter.starsCollected = 0;
        for (int32_t level = chapter.startLevel; level <= chapter.endLevel; ++level) {
            auto score = scores.find(level);
            if (score == scores.end()) break;
            chapter.starsCollected += score->second.starsCollected;
        }
    }
}

void KChapters::SetChapterStarsForLevel(int32_t /*level*/, int32_t /*stars*/) {
    // A copy, not a reference: ResetChapters replaces the contents of the table that Chapters()
    // returns.
    const std::map<int32_t, Chapter> before = Chapters();
    ResetChapters();
    SetChapterStarsFromLevelScores();
    const std::map<int32_t, Chapter>& after = *Table();
    for (const auto& [number, old] : before) {
        auto now = after.find(number);
        // A chapter that was already full is passed over, so it is not announced again.
        if (now == after.end() || old.starsCollected >= old.starsAvailable) continue;
        if (now->second.starsCollected < now->second.starsAvailable) continue;
        KSceneMap::chapterCompleted = number;
        KPlayerPrefs::SetCompletedChaptersNumber(number);
        KSceneMap::IncrementShowNewChapters();
    }
}

int32_t KChapters::GetChapterNumber(int32_t level) {
    const std::vector<int32_t>& ends = KGameSettings::mapLevelParts();
    for (size_t n = 1; n < ends.size(); ++n)
        if (ends[n] >= level) return static_cast<int32_t>(n);
    return 1;
}

bool KChapters::IsLeveleEndOFChapter(int32_t level) {
    const std::vector<int32_t>& ends = KGameSettings::mapLevelParts();
    // The first boundary at or above the level decides: with 10 and 25, level 10 is an end and
    // level 11 is not.
    for (size_t n = 1; n < ends.size(); ++n)
        if (ends[n] >= level) return ends[n] == level;
    return false;
}

int32_t KChapters::GetLevelNumber(int32_t chapter, int32_t levelInChapter) {
    if (chapter < 2) return levelInChapter;
    if (chapter == 2) return levelInChapter + 10;
    if (chapter == 3) return levelInChapter + 25;
    // From chapter 4 on each chapter adds 20: level 3 of chapter 5 is 3 + 100 - 40 = 63.
    return levelInChapter + 20 * chapter - 40;
}

void KChapters::Clear() {
    Table().reset();
}
