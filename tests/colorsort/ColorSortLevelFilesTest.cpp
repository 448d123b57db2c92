/*
 * Shows by search that the shipped levels can be won within their own move counts, and that the
 * level files are numbered without gaps. Level files are turned into boards of letters, on which a
 * breadth-first search tries the legal pours. The search is itself tested on small boards whose
 * answers can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "colorsort/ColorSortLevel.h"
#include "engine/Resources.h"
#include "support/EngineFixture.h"

using ColorSort::ColorSortLevel;

namespace {

// Levels above this number are checked for their file name but not solved.
constexpr int kShippedLevels = 20;

// A board as letters, one string per bottle, bottom first.
using Board = std::vector<std::string>;

// Sorting makes boards that differ only in the order of their bottles share one key, which keeps
// the search small. The separator keeps the bottles apart: "ab", "c" and "a", "bc" would otherwise
// read the same.
std::string Key(Board board) {
    std::sort(board.begin(), board.end());
    std::string key;
    for (const auto& b : board) key += b + "|";
    return key;
}

// A bottle must be empty, or full and of one colour. With capacity 4, "rrrr" passes and "rrr" does
// not. The empty test comes first because b[0] needs a segment.
bool Won(const Board& board, size_t capacity) {
    for (const auto& b : board)
        if (!b.empty() && (b.size() != capacity || b.find_first_not_of(b[0]) != std::string::npos))
            return false;
    return true;
}

// The fewest pours that win, searched breadth-first up to `limit` pours, under the game's rules.
std::optional<int> Shortest(const Board& start, size_t capacity, int limit) {
    std::set<std::string> seen{Key(start)};
    std::deque<std::pair<Board, int>> frontier{{start, 0}};
    while (!frontier.empty()) {
        // This copies the entry, so it outlives the pop below.
        auto [board, depth] = frontier.front();
        frontier.pop_front();
        // The queue yields boards in order of depth, so the first win found is a shortest one.
        // Testing before the limit lets a win at exactly `limit` pours count.
        if (Won(board, capacity)) return depth;
        if (depth == limit) continue;
        for (size_t i = 0; i < board.size(); ++i)
            for (size_t j = 0; j < board.size(); ++j) {
                const std::string &out = board[i], &in = board[j];
                if (i == j || out.empty() || in.size() >= capacity ||
                    (!in.empty() && in.back() != out.back()))
                    continue;
                Board next = board;
                // Moves the whole run of one colour as far as it fits: "ggrr" onto "r" gives "gg"
                // and "rrr", but onto "rrr" only one segment goes.
                do {
                    next[j].push_back(next[i].back());
                    next[i].pop_back();
                } while (!next[i].empty() && next[j].size() < capacity && next[i].back() == next[j].back());
                // Boards are marked when queued, not when taken out, so none is queued twice.
                if (seen.insert(Key(next)).second) frontier.push_back({std::move(next), depth + 1});
            }
    }
    return std::nullopt;
}

class ColorSortLevelFilesTest : public testsupport::EngineTest {};

TEST_F(ColorSortLevelFilesTest, EveryShippedLevelCanBeWonWithinItsMoves) {
    int previousColours = 0;
    for (int n = 1; n <= kShippedLevels; ++n) {
        SCOPED_TRACE("level " + std::to_string(n));
        auto level = ColorSortLevel::Load(n);
        ASSERT_TRUE(level.ok()) << level.error();
        EXPECT_EQ(level->vialLevel, 4);
        Board board;
        std::map<std::string, int> counts;
        std::map<std::string, char> letters;
        for (const auto& row : level->grid)
            for (const auto& bottle : row) {
                EXPECT_LE(bottle.segments.size(), 4u);
                std::string b;
                // Files list the top first and a Board the bottom first, hence the reverse walk.
                for (auto it = bottle.segments.rbegin(); it != bottle.segments.rend(); ++it) {
                    const std::string& name = (*it)->Type();
                    // The right side is evaluated first in C++17, so the size is read before the
                    // new entry exists: the first colour gets 'a', the second 'b'.
                    if (!letters.count(name)) letters[name] = static_cast<char>('a' + letters.size());
                    b.push_back(letters[name]);
                    ++counts[name];
                }
                board.push_back(b);
            }
        // A colour whose count is not a multiple of four could never fill its bottles exactly.
        for (const auto& [name, count] : counts) EXPECT_EQ(count % 4, 0) << name;
        // Harder through the set: never fewer colours than the level before.
        EXPECT_GE(static_cast<int>(counts.size()), previousColours);
        previousColours = static_cast<int>(counts.size());
        auto best = Shortest(board, 4, level->moves);
        ASSERT_TRUE(best.has_value()) << "no win within " << level->moves << " moves";
    }
    EXPECT_GE(previousColours, 7);
}

TEST_F(ColorSortLevelFilesTest, TheSolverFindsBoardsThatCannotBeWon) {
    // Five reds cannot fill bottles exactly; a win three pours away is out of reach in two.
    EXPECT_FALSE(Shortest({"rrrr", "r", "", ""}, 4, 20).has_value());
    // Blue to the empty bottle, red onto the three reds, then the single blue onto the three
    // blues.
    EXPECT_EQ(Shortest({"rrrb", "bbbr", ""}, 4, 5), 3);
    EXPECT_FALSE(Shortest({"rrrb", "bbbr", ""}, 4, 2).has_value());
}

TEST_F(ColorSortLevelFilesTest, EveryLevelFileOfTheFolderIsNumberedFromOne) {
    auto entries = engine::Resources::List(ColorSortLevel::kFolder);
    ASSERT_TRUE(entries.ok()) << entries.error();
    std::set<std::string> names;
    for (const auto& e : entries.value()) names.insert(e.name);
    EXPECT_GE(names.size(), static_cast<size_t>(kShippedLevels));
    // With N distinct names, finding 1 to N among them leaves room for no gap and no other name.
    // If 7 were missing and 21 present among 20 files, the loop would fail at 7.
    for (int n = 1; n <= static_cast<int>(names.size()); ++n)
        EXPECT_TRUE(names.count(std::to_string(n))) << n;
}

}  // namespace
