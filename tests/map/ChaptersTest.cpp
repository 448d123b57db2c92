// The chapter table, the map part of a level, and the announcement of a completed chapter.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "foundation/KLocalization.h"
#include "foundation/KGameSettings.h"
#include "map/chapters/ChapterLevelData.h"
#include "map/chapters/KChapters.h"
#include "map/chapters/KPopupChapters.h"
#include "map/scene/KSceneMap.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "support/PlayerStateFixture.h"
#include "support/ScopedAssetsFolder.h"
#include "SourceDirs.h"

namespace {

class ChaptersTest : public testsupport::PlayerStateTest {
protected:
    ChaptersTest() : PlayerStateTest(100) {
        KLocalization::SetTexts("EN", {{"chapter1_title", "The Meadow"}, {"chapter2_title", "The Lake"}});
        KChapters::Clear();
    }
    ~ChaptersTest() override {
        KChapters::Clear();
        KSceneMap::ResetStatics();
        KLocalization::ResetForTests();
    }

    // Scores for the given levels, each with its stars.
    static void Score(const std::map<int32_t, int32_t>& starsByLevel) {
        auto& scores = KPlayer::GetLevelScores();
        scores.clear();
        for (const auto& [level, stars] : starsByLevel) scores[level] = LevelStats(1000, stars);
    }
    static std::map<int32_t, int32_t> ThreeStars(int32_t from, int32_t to) {
        std::map<int32_t, int32_t> levels;
        for (int32_t level = from; level <= to; ++level) levels[level] = 3;
        return levels;
    }
};

TEST_F(ChaptersTest, TheTableFollowsTheMapPartsOfTheGamesSize) {
    struct Range {
        int32_t chapter, startLevel, endLevel;
    };
    const struct {
        int32_t levelCount;
        size_t chapters;
        std::vector<Range> ranges;
    } cases[] = {
        {80, 5, {{1, 1, 10}, {2, 11, 25}, {3, 26, 40}, {4, 41, 60}, {5, 61, 80}}},
        {100, 6, {{1, 1, 10}, {2, 11, 25}, {3, 26, 40}, {6, 81, 100}}},
        // Levels past the last boundary belong to no chapter of their own.
        {110, 6, {{6, 81, 100}}},
        {1000, 51, {{4, 41, 60}, {5, 61, 80}, {50, 961, 980}, {51, 981, 1000}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.levelCount);
        // An edited asset drops the table cut along the old boundaries.
        chapters.SetLevelCount(c.levelCount);
        const auto& table = KChapters::Chapters();
        ASSERT_EQ(table.size(), c.chapters);
        for (const Range& r : c.ranges) {
            SCOPED_TRACE(r.chapter);
            const Chapter& chapter = table.at(r.chapter);
            EXPECT_EQ(chapter.chapterNumber, r.chapter);
            EXPECT_EQ(chapter.startLevel, r.startLevel);
            EXPECT_EQ(chapter.endLevel, r.endLevel);
            EXPECT_EQ(chapter.levelsAvailable, r.endLevel - r.startLevel + 1);
            EXPECT_EQ(chapter.starsAvailable, 3 * chapter.levelsAvailable);
        }
        // The pins of a part are numbered by GetLevelNumber: it must agree with the table.
        for (const auto& [number, chapter] : table) {
            ASSERT_EQ(KChapters::GetLevelNumber(number, 1), chapter.startLevel) << number;
            ASSERT_EQ(KChapters::GetLevelNumber(number, chapter.levelsAvailable), chapter.endLevel) << number;
            ASSERT_EQ(KChapters::GetChapterNumber(chapter.startLevel), number);
            ASSERT_EQ(KChapters::GetChapterNumber(chapter.endLevel), number);
            ASSERT_TRUE(KChapters::IsLeveleEndOFChapter(chapter.endLevel)) << number;
        }
    }
    EXPECT_EQ(KChapters::Chapters().at(1).name, "The Meadow");
    EXPECT_EQ(KChapters::Chapters().at(2).name, "The Lake");
}

TEST_F(ChaptersTest, LevelsAndChaptersMapOntoEachOther) {
    const struct {
        int32_t level, chapter;
        bool endOfChapter;
    } levels[] = {
        {0, 1, false},  {1, 1, false},   {10, 1, true},   {11, 2, false}, {24, 2, false},
        {25, 2, true},  {26, 3, false},  {41, 4, false},  {100, 6, true},
        // Above the last boundary: chapter 1, and no chapter ends there.
        {101, 1, false},
    };
    for (const auto& c : levels) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(KChapters::GetChapterNumber(c.level), c.chapter);
        EXPECT_EQ(KChapters::IsLeveleEndOFChapter(c.level), c.endOfChapter);
    }
    const struct {
        int32_t chapter, levelInChapter, level;
    } numbers[] = {{0, 3, 3}, {1, 7, 7}, {2, 5, 15}, {3, 1, 26}, {4, 1, 41}, {6, 20, 100}};
    for (const auto& c : numbers)
        EXPECT_EQ(KChapters::GetLevelNumber(c.chapter, c.levelInChapter), c.level) << c.chapter;
}

TEST_F(ChaptersTest, StarsAreCountedFromAChaptersFirstLevelUpToTheFirstGap) {
    auto levels = [](std::map<int32_t, int32_t> a, const std::map<int32_t, int32_t>& b) {
        a.insert(b.begin(), b.end());
        return a;
    };
    const struct {
        const char* what;
        std::map<int32_t, int32_t> scores;
        int32_t chapter1, chapter2, chapter3;
    } cases[] = {
        {"nothing scored", {}, 0, 0, 0},
        {"part of chapter 1", {{1, 3}, {2, 1}, {3, 2}}, 6, 0, 0},
        {"chapter 1 full, chapter 2 begun", levels(ThreeStars(1, 10), {{11, 2}, {12, 2}}), 30, 4, 0},
        {"a gap in chapter 2 stops its count", levels(ThreeStars(1, 13), {{15, 3}, {16, 3}}), 30, 9, 0},
        {"a missing first level counts nothing", levels(ThreeStars(2, 10), {{11, 3}, {12, 3}}), 0, 6, 0},
        // Only chapters up to the one of the scored count are filled: 3 scores reach chapter 1.
        {"later chapters keep 0", {{26, 3}, {27, 3}, {28, 3}}, 0, 0, 0},
        {"up to chapter 3", ThreeStars(1, 27), 30, 45, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Score(c.scores);
        KChapters::ResetChapters();
        KChapters::SetChapterStarsFromLevelScores();
        const auto& table = KChapters::Chapters();
        EXPECT_EQ(table.at(1).starsCollected, c.chapter1);
        EXPECT_EQ(table.at(2).starsCollected, c.chapter2);
        EXPECT_EQ(table.at(3).starsCollected, c.chapter3);
        EXPECT_EQ(table.at(6).starsCollected, 0);
    }
}

TEST_F(ChaptersTest, AChapterIsAnnouncedOnceWhenItsLastStarArrives) {
    const struct {
        const char* what;
        std::map<int32_t, int32_t> before;
        int32_t wonLevel, stars;
        int32_t announced;  // 0 for none
    } cases[] = {
        {"the tenth three-star score", ThreeStars(1, 9), 10, 3, 1},
        {"level 10 with two stars", ThreeStars(1, 9), 10, 2, 0},
        {"the first level", {}, 1, 3, 0},
        {"the gap in chapter 1 closes", [] {
             auto l = ThreeStars(1, 8);
             l[10] = 3;
             return l;
         }(), 9, 3, 1},
        {"level 10 won past a gap", ThreeStars(1, 8), 10, 3, 0},
        {"chapter 2 after chapter 1", ThreeStars(1, 24), 25, 3, 2},
        {"a chapter already complete", ThreeStars(1, 10), 11, 3, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        KSceneMap::chapterCompleted = 0;
        KPlayerPrefs::SetCompletedChaptersNumber(0);
        KPlayerPrefs::SetShowNewChaptersFlag(4);
        Score(c.before);
        KChapters::ResetChapters();  // as the map's entry builds it
        KChapters::SetChapterStarsFromLevelScores();
        KPlayer::GetLevelScores()[c.wonLevel] = LevelStats(1000, c.stars);

        KChapters::SetChapterStarsForLevel(c.wonLevel, c.stars);

        EXPECT_EQ(KSceneMap::chapterCompleted, c.announced);
        EXPECT_EQ(KPlayerPrefs::GetShowCompletedChaptersNumber(), c.announced);
        EXPECT_EQ(KPlayerPrefs::GetShowNewChaptersNumber(), c.announced ? 5 : 4);
        // A second rebuild with nothing new announces nothing more.
        KChapters::SetChapterStarsForLevel(c.wonLevel, c.stars);
        EXPECT_EQ(KPlayerPrefs::GetShowNewChaptersNumber(), c.announced ? 5 : 4);
    }
    // The map takes the stored chapter back on its next entry.
    KPlayerPrefs::SetCompletedChaptersNumber(3);
    KSceneMap::chapterCompleted = 0;
    KSceneMap::ShowNewChaptersFlag();
    EXPECT_EQ(KSceneMap::chapterCompleted, 3);
}

TEST_F(ChaptersTest, ThePopupOpensTheChaptersUpToTheNextLevelAndFeaturesTheOneToPlay) {
    const struct {
        const char* what;
        int32_t scored;  // levels 1 to this at three stars
        int32_t chapterCompleted;
        int32_t unlocked, featured;
        const char *card1, *card2;
    } cases[] = {
        {"nothing scored", 0, 0, 1, 1, "InProgressDefaultState", "LockedDefaultState"},
        {"within chapter 1", 4, 0, 1, 1, "InProgressDefaultState", "LockedDefaultState"},
        // 10 closes a part and is not the last level: the next chapter is featured.
        {"chapter 1 done", 10, 0, 2, 2, "CompletedDefaultState", "InProgressDefaultState"},
        {"chapter 1 just completed", 10, 1, 2, 1, "FromInProgressToCompletedTransition", "InProgressDefaultState"},
        {"one short of chapter 2's end", 24, 0, 2, 2, "CompletedDefaultState", "InProgressDefaultState"},
        {"chapter 2 done", 25, 0, 3, 3, "CompletedDefaultState", "CompletedDefaultState"},
        // The last level closes the last part, and there is no chapter after it.
        {"every level", 100, 0, 6, 6, "CompletedDefaultState", "CompletedDefaultState"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CompleteLevels(c.scored);
        KChapters::ResetChapters();
        KChapters::SetChapterStarsFromLevelScores();
        const auto& table = KChapters::Chapters();
        EXPECT_EQ(KPopupChapters::UnlockedCount(), c.unlocked);
        EXPECT_EQ(KPopupChapters::FeaturedChapter(c.chapterCompleted), c.featured);
        EXPECT_EQ(KPopupChapters::CardState(table.at(1), c.unlocked, c.chapterCompleted), c.card1);
        EXPECT_EQ(KPopupChapters::CardState(table.at(2), c.unlocked, c.chapterCompleted), c.card2);
    }
}

TEST_F(ChaptersTest, AnIndexAtOrPastTheLastBoundaryStaysOnTheLastMapPart) {
    const struct {
        int32_t levelCount, levelIndex, mapPart;
    } cases[] = {
        {100, 9, 1},  {100, 10, 2},  {100, 24, 2},   {100, 25, 3},  {100, 99, 6},
        {110, 100, 6}, {110, 109, 6}, {110, 500, 6},
        // Every shipped level scored: the scored count is an index one past the last level.
        {80, 79, 5},  {80, 80, 5},   {80, 60, 5},    {80, 59, 4},
        {1000, 999, 51}, {1000, 979, 50},
        {100, -3, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.levelCount << " levels, index " << c.levelIndex);
        chapters.SetLevelCount(c.levelCount);
        EXPECT_EQ(KSceneMap::GetMapPart(c.levelIndex), c.mapPart);
    }
    // Index 0 is the part on show, not part 1.
    KSceneMap::currentMapPart = 4;
    EXPECT_EQ(KSceneMap::GetMapPart(0), 4);
    // Without the chapter data only the first two parts exist; an index past them stays on part 2.
    chapters.SetLevelCount(0);
    EXPECT_EQ(KSceneMap::GetMapPart(30), 2);
}

}  // namespace

namespace {

// The shipped chapter data and pictures: every chapter without a picture of its own borrows one
// that exists, and never the locked card's.
TEST(ShippedChapterImagesTest, EveryChapterWithoutItsOwnPictureIsSentToOneThatExists) {
    testsupport::ScopedAssetsFolder shipped(MARBLE_ASSETS_DIR);
    ChapterLevelData::AssetEdited();
    const std::vector<engine::SpritePtr> images = KPopupChapters::LoadChapterImages();
    ASSERT_GE(images.size(), 2u) << "the locked card's picture and at least chapter 1's";
    const int32_t chapters = KGameSettings::NumberOfChapters();
    ASSERT_GT(chapters, 0);
    for (int32_t n = 1; n <= chapters; ++n) {
        if (static_cast<size_t>(n) < images.size()) continue;
        const int32_t borrowed = ChapterLevelData::Instance().GetChapterMask(n);
        EXPECT_GE(borrowed, 1) << "chapter " << n;
        EXPECT_LT(static_cast<size_t>(borrowed), images.size()) << "chapter " << n;
    }
    ChapterLevelData::AssetEdited();
}

}  // namespace
