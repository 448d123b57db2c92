/*
 * Checks how level text becomes rows of coloured bottles, and how bad input is refused. Text is
 * first parsed into a plain file form, then built into a level by looking its colour numbers up in
 * the table loaded from the colours folder. The tests turn the resulting segments back into
 * numbers, so expectations read like the level files themselves.
 */
#include "colorsort/ColorSortLevel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "colorsort/BottleController.h"
#include "colorsort/ColorSegment.h"
#include "support/EngineFixture.h"

using ColorSort::ColorSegment;
using ColorSort::ColorSegmentPtr;
using ColorSort::ColorSortLevel;
using ColorSort::ColorSortLevelDto;

namespace {

class ColorSortLevelTest : public testsupport::EngineTest {
protected:
    // Loaded as a member initialiser, so it runs after the base fixture has been constructed.
    std::vector<ColorSegmentPtr> table = ColorSort::LoadColorTable();

    // Runs both steps, parsing and building. It uses EXPECT because gtest's ASSERT macros cannot
    // be used in a function that returns a value; on failure the test is marked failed and goes on
    // with an empty level.
    ColorSortLevel Build(const std::string& text) {
        auto dto = ColorSortLevelDto::Parse(text);
        EXPECT_TRUE(dto.ok()) << (dto.ok() ? "" : dto.error());
        if (!dto) return {};
        auto level = ColorSortLevel::FromDto(dto.value());
        EXPECT_TRUE(level.ok()) << (level.ok() ? "" : level.error());
        return level ? level.value() : ColorSortLevel{};
    }
    // A bottle's colours as 1-based table positions, top first.
    std::vector<int> Numbers(const ColorSort::BottleData& b) const {
        std::vector<int> out;
        for (const auto& s : b.segments) {
            auto it = std::find_if(table.begin(), table.end(),
                                   [&s](const ColorSegmentPtr& t) { return t->Type() == s->Type(); });
            // Adds one because level files count colours from 1; a segment whose name is not in
            // the table shows as -1.
            out.push_back(it == table.end() ? -1 : static_cast<int>(it - table.begin()) + 1);
        }
        return out;
    }
};

TEST_F(ColorSortLevelTest, TheColourTableIsTheColorsFolderSortedByName) {
    ASSERT_GE(table.size(), 5u);
    // The strict comparison also rules out two colours of the same name. The order matters because
    // level files refer to colours by position: an asset added in the middle of the sort order
    // would recolour existing levels.
    for (size_t i = 1; i < table.size(); ++i) EXPECT_LT(table[i - 1]->Type(), table[i]->Type());
    auto again = ColorSort::LoadColorTable();
    ASSERT_EQ(again.size(), table.size());
    for (size_t i = 0; i < table.size(); ++i) EXPECT_EQ(again[i]->Type(), table[i]->Type());
    // Clearly told apart on screen: every two colours differ by a good step on some channel.
    for (size_t i = 0; i < table.size(); ++i)
        for (size_t j = i + 1; j < table.size(); ++j) {
            engine::Color a = table[i]->SegmentColor(), b = table[j]->SegmentColor();
            // The largest difference over red, green and blue; alpha is left out. For example (1,
            // 0, 0) against (0.9, 0.5, 0) gives 0.5 and passes.
            float d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
            EXPECT_GT(d, 0.2f) << table[i]->Type() << " and " << table[j]->Type();
        }
}

TEST_F(ColorSortLevelTest, ColoursAreEqualByAssetNameOnly) {
    // Same name with different colours, and same colour with different names, so that only the
    // name can decide.
    ColorSegment red("Red", {1, 0, 0, 1}), otherRed("Red", {0, 0, 1, 1}), crimson("Crimson", {1, 0, 0, 1});
    EXPECT_TRUE(red.SameColor(otherRed));
    EXPECT_FALSE(red.SameColor(crimson));
}

TEST_F(ColorSortLevelTest, TheFileFormGivesRowsBottlesAndSegmentsInFileOrder) {
    ColorSortLevel level = Build(R"({"moves": 12, "vialLevel": 4, "grid": [
        [{"segments": [3, 1, 1]}, {"segments": []}],
        [{"segments": []}, {"segments": []}, {"segments": []}]]})");
    EXPECT_EQ(level.moves, 12);
    EXPECT_EQ(level.vialLevel, 4);
    ASSERT_EQ(level.grid.size(), 2u);
    ASSERT_EQ(level.grid[0].size(), 2u);
    ASSERT_EQ(level.grid[1].size(), 3u);  // a row of empty bottles only
    EXPECT_EQ(Numbers(level.grid[0][0]), (std::vector<int>{3, 1, 1}));
    EXPECT_EQ(level.grid[0][0].segments[1]->Type(), table[0]->Type());  // 1 is the first asset of the table
    for (const auto& b : level.grid[1]) EXPECT_TRUE(b.segments.empty());

    // In a bottle the first number is the top: colour 3 is what a pour takes first.
    ColorSort::BottleController::maxFill = 0;
    auto* o = engine::GameObject::Create("Bottle");
    auto* bottle = o->AddComponent<ColorSort::BottleController>();
    // Gives the bottle a set-up for capacity 4, matching the level's vialLevel, which Init needs
    // to succeed.
    bottle->bottleAmounts = {{4, std::make_shared<engine::Material>(), {}}};
    ASSERT_TRUE(bottle->Init(level.grid[0][0].segments, level.vialLevel));
    ASSERT_EQ(bottle->bottleFill.size(), 3u);
    // The bottle stores its fill bottom first, the reverse of the file: [3, 1, 1] becomes 1, 1, 3.
    // The back of the vector is thus the top, where pours take from.
    EXPECT_EQ(bottle->bottleFill.back()->Type(), table[2]->Type());
    EXPECT_EQ(bottle->bottleFill.front()->Type(), table[0]->Type());
}

// Leaving these fields out is not an error, so a caller cannot tell a missing value from a written
// zero.
TEST_F(ColorSortLevelTest, MissingMovesAndCapacityReadZero) {
    ColorSortLevel level = Build(R"({"grid": [[{"segments": [1]}]]})");
    EXPECT_EQ(level.moves, 0);
    EXPECT_EQ(level.vialLevel, 0);
    EXPECT_EQ(level.bottleCount(), 1);
}

TEST_F(ColorSortLevelTest, LevelsTheFormatDoesNotForeseeAreRefusedWithTheirPlace) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Places in the messages count rows and bottles from 0, while colours count from 1. So
    // grid[0][1] is the second bottle of the first row, and colour 0 is refused just like 99.
    const Case cases[] = {
        {R"({"moves": 3, "vialLevel": 4})", "no \"grid\""},
        {R"({"grid": [[{"segments": [1]}, null]]})", "grid[0][1]: a bottle is null"},
        {R"({"grid": [[{"segments": [1]}], [{}]]})", "grid[1][0]: a bottle has no \"segments\""},
        {R"({"grid": [[{"segments": [1, 0]}]]})", "grid[0][0]: colour 0 is not in the colour table"},
        {R"({"grid": [[{"segments": [1]}, {"segments": [99]}]]})",
         "grid[0][1]: colour 99 is not in the colour table"},
        {R"({"grid": [[{"segments": ["red"]}]]})", "grid[0][0].segments[0]"},
        {R"({"grid": [{"segments": [1]}]})", "grid[0]: expected a row of bottles"},
        {"not json", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // A case may fail while parsing or while building. Either is accepted, as long as one of
        // them refuses the text and its message contains the expected part.
        auto dto = ColorSortLevelDto::Parse(c.text);
        std::string error;
        if (!dto) {
            error = dto.error();
        } else {
            auto level = ColorSortLevel::FromDto(dto.value());
            ASSERT_FALSE(level.ok());
            error = level.error();
        }
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

TEST_F(ColorSortLevelTest, TheDefaultLevelIsTwoRowsOfThreeAndEachCallIsNew) {
    ColorSortLevel a = ColorSortLevel::GetDefaultLevel();
    ColorSortLevel b = ColorSortLevel::GetDefaultLevel();
    EXPECT_EQ(a.moves, 20);
    EXPECT_EQ(a.vialLevel, 4);
    ASSERT_EQ(a.grid.size(), 2u);
    // Two rows, with each bottle's numbers top first as in a level file.
    const std::vector<std::vector<int>> expected[] = {{{2, 3, 4, 4}, {5, 3, 5, 2}, {4, 5, 5, 3}},
                                                      {{4, 2, 2, 3}, {}, {}}};
    for (size_t r = 0; r < 2; ++r) {
        ASSERT_EQ(a.grid[r].size(), 3u);
        for (size_t c = 0; c < 3; ++c) {
            EXPECT_EQ(Numbers(a.grid[r][c]), expected[r][c]);
            EXPECT_EQ(Numbers(b.grid[r][c]), expected[r][c]);
        }
    }
    // Changes the first level after both were built; the second must keep its segments and its row
    // length, which shows they share no storage.
    a.grid[0][0].segments.clear();
    a.grid[1].pop_back();
    EXPECT_EQ(Numbers(b.grid[0][0]), expected[0][0]);
    EXPECT_EQ(b.grid[1].size(), 3u);
}

TEST_F(ColorSortLevelTest, AMissingLevelFileIsNamedInTheError) {
    // No file has this number, so the load must fail with a message that contains the path it
    // tried.
    auto level = ColorSortLevel::Load(999);
    ASSERT_FALSE(level.ok());
    EXPECT_NE(level.error().find("Game/Mini-Games/Alchemist/999"), std::string::npos) << level.error();
}

}  // namespace
