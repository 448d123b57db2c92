/*
 * Checks that the number of levels is taken from the chapter data, follows a change to it, and
 * falls back to 0 with a single logged error when the data cannot be used.
 */
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "gameplay/KMetaData.h"
#include "map/chapters/ChapterLevelData.h"
#include "support/ChapterDataFixture.h"

namespace {

TEST(KMetaData, NumberOfAllLevelsComesFromTheChapterData) {
    testsupport::ChapterDataFixture chapters(1000);
    EXPECT_EQ(KMetaData::GetNumberOfAllLevels(), 1000);
    chapters.SetLevelCount(120);
    EXPECT_EQ(KMetaData::GetNumberOfAllLevels(), 120);
}

TEST(KMetaData, BrokenOrMissingChapterDataCountsNoLevelsAndSaysSo) {
    engine::LogCapture log;
    for (const char* text : {"{\"levelCount\": \"many\"}", "not json", "[1, 2]"}) {
        log.Clear();
        // Each text fails differently: a count of the wrong type, no JSON at all, and an array in
        // place of an object.
        testsupport::ChapterDataFixture chapters(text);
        EXPECT_EQ(KMetaData::GetNumberOfAllLevels(), 0) << text;
        EXPECT_EQ(KMetaData::GetNumberOfAllLevels(), 0) << text;  // cached: logged once
        EXPECT_EQ(log.CountContaining("Chapter data", engine::LogLevel::Error), 1) << text;
    }
    testsupport::ScopedAssetsFolder nothing(testsupport::FixturePath("skins"));
    // Discards the cached chapter data so that the next read looks in the folder without it. The
    // call at the end keeps that failed result from reaching later tests.
    ChapterLevelData::AssetEdited();
    log.Clear();
    EXPECT_EQ(KMetaData::GetNumberOfAllLevels(), 0);
    EXPECT_EQ(log.CountContaining("Chapter data", engine::LogLevel::Error), 1);
    ChapterLevelData::AssetEdited();
}

}  // namespace
