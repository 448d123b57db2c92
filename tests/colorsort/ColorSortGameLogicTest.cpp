/*
 * Exercises the rules of the sorting board: which pours are allowed, how much they move, how a
 * game ends, what undo restores and where bottles and camera are placed. Bottles are written as
 * strings with the bottom segment first and the top one last, four segments being full. The rule
 * tests pour through TryPoorLiquid and compare both the bottles and a log of callbacks, because
 * the order of the calls is part of the contract. Once a game has finished, pours and undo are
 * refused. The layout tests make no pours; they build a grid with a camera present and read
 * positions and view size.
 */
#include "colorsort/ColorSortGameLogic.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ColorSortFixture.h"
#include "engine/render/Camera.h"

using ColorSort::BottleController;
using ColorSort::ColorSortGameLogic;
using ColorSort::ColorSortState;
using colorsorttest::Letters;

namespace {

// Turns the win, out-of-moves, dead-end and move-count callbacks into one list of strings, so that
// a test can compare their order as well as their number.
class ColorSortGameLogicTest : public colorsorttest::LogicTest {
protected:
    // A one-row board of the given bottles, recording every callback in order.
    ColorSortGameLogic& Board(std::vector<std::vector<BottleController*>> grid, int moves) {
        // Assigning a new logic destroys the previous one, so a reference from an earlier Board
        // call must not be used again. The call log is not emptied here. The move callback is
        // attached after construction, so the starting count is not logged.
        logic = std::make_unique<ColorSortGameLogic>(
            grid, [this](ColorSortState s) { calls.push_back(s == ColorSortState::Win ? "Win" : "NoMoves"); },
            moves, [this] { calls.push_back("DeadEnd"); });
        logic->movesUpdate = [this](int m) { calls.push_back("moves " + std::to_string(m)); };
        return *logic;
    }

    std::unique_ptr<ColorSortGameLogic> logic;
    std::vector<std::string> calls;
};

TEST_F(ColorSortGameLogicTest, AllowedPoursFollowTheRulesInOrder) {
    struct Case {
        const char* name;
        std::string out, in;
        bool allowed;
    };
    // The last letter is the top. A receiver with four segments refuses even a matching colour, so
    // room is checked before colour, and an empty receiver has no top to compare with.
    const Case cases[] = {
        {"empty source", "", "", false},
        {"full receiver", "b", "rrgb", false},
        {"full receiver of the same top colour", "b", "rrbb", false},
        {"empty receiver takes anything", "rg", "", true},
        {"same top colour", "rb", "gb", true},
        {"different top colours", "rb", "bg", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* out = Bottle(c.out);
        auto* in = Bottle(c.in);
        auto& board = Board({{out, in}}, 10);
        EXPECT_EQ(board.AnyValidMoves(*out, *in), c.allowed);
    }
}

TEST_F(ColorSortGameLogicTest, PoursMoveTheRunOnTopAsFarAsThereIsRoom) {
    struct Case {
        const char* name;
        std::string out, in;
        int moved;
        std::string outAfter, inAfter;
    };
    // The amount is the smaller of the run on top and the room left. From "gbbb" into "rrb" the
    // run is 3 but there is room for 1. In "bgbb" the run is 2, because the g below it cuts off
    // the lowest b.
    const Case cases[] = {
        {"three of one colour into an empty bottle", "gbbb", "", 3, "g", "bbb"},
        {"room for one of a run of three", "gbbb", "rrb", 1, "gbb", "rrbb"},
        {"only the run on top moves", "bgbb", "", 2, "bg", "bb"},
        {"full receiver refused", "gb", "rrrb", 0, "gb", "rrrb"},
        {"empty source refused", "", "r", 0, "", "r"},
        {"different tops refused", "gb", "rg", 0, "gb", "rg"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* out = Bottle(c.out);
        auto* in = Bottle(c.in);
        // Keeps a pour open after the move, so that no dead end joins the log. When "gbbb" has
        // become "g" beside "bbb", those two cannot pour into each other, but the g on top of
        // "rgrg" still fits onto "g".
        auto* other = Bottle("rgrg");
        auto& board = Board({{out, in, other}}, 10);
        calls.clear();
        EXPECT_EQ(board.TryPoorLiquid(*out, *in), c.moved);
        EXPECT_EQ(Letters(*out), c.outAfter);
        EXPECT_EQ(Letters(*in), c.inAfter);
        EXPECT_EQ(board.Moves(), c.moved ? 9 : 10);
        // A refusal calls nothing; a pour announces its one move.
        EXPECT_EQ(calls, c.moved ? std::vector<std::string>{"moves 9"} : std::vector<std::string>{});
    }
}

TEST_F(ColorSortGameLogicTest, TheEndOfTheGameIsReportedInsideThePour) {
    struct Case {
        const char* name;
        std::vector<std::string> bottles;  // the pour is from bottle 0 into bottle 1
        int moves;
        std::vector<std::string> calls;
        bool finished;
    };
    // The move is counted first, then the end is judged, with a win ahead of running out: the
    // first row reaches 0 moves and still wins. In the dead-end row "gr" and "bbr" become "g" and
    // "bbrr"; both other bottles are full with r and b on top, and neither fits onto g. A dead end
    // does not finish the game, so undo or an extra bottle can still help.
    const Case cases[] = {
        {"the last move completes the board: a win, not out of moves",
         {"r", "rrr", "gggg"},
         1,
         {"moves 0", "Win"},
         true},
        {"out of moves", {"rg", "g", "rrb", "bb"}, 1, {"moves 0", "NoMoves"}, true},
        {"moves left but no pour: the dead end", {"gr", "bbr", "gbgb"}, 5, {"moves 4", "DeadEnd"}, false},
        {"moves left and pours left: nothing more", {"gr", "r", "", "gbb"}, 5, {"moves 4"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<BottleController*> row;
        for (const auto& b : c.bottles) row.push_back(Bottle(b));
        auto& board = Board({row}, c.moves);
        calls.clear();
        // A refused pour would log nothing, so this makes sure the row really reached the end
        // check.
        EXPECT_GT(board.TryPoorLiquid(*row[0], *row[1]), 0);
        EXPECT_EQ(calls, c.calls);
        EXPECT_EQ(board.finished(), c.finished);
    }
}

TEST_F(ColorSortGameLogicTest, AFullBoardWithOneMixedBottleIsNotWon) {
    auto* mixed = Bottle("rrrg");
    auto* blue = Bottle("bbb");
    auto* last = Bottle("b");
    auto& board = Board({{mixed, blue, last}}, 10);
    calls.clear();
    // The emptied bottle can still take a pour, which is why the log holds the move and no dead
    // end.
    ASSERT_EQ(board.TryPoorLiquid(*last, *blue), 1);  // full, full, empty: one bottle mixes colours
    EXPECT_EQ(calls, std::vector<std::string>{"moves 9"});
    EXPECT_FALSE(board.finished());
}

TEST_F(ColorSortGameLogicTest, AfterRunningOutOfMovesAddedMovesReopenNothing) {
    auto* a = Bottle("rg");
    auto* b = Bottle("g");
    auto* c = Bottle("");
    auto& board = Board({{a, b, c}}, 1);
    ASSERT_GT(board.TryPoorLiquid(*a, *b), 0);
    ASSERT_TRUE(board.finished());
    // The rules alone would allow this pour, since c is empty; it is refused because the game has
    // finished.
    EXPECT_FALSE(board.AnyValidMoves(*a, *c));
    // Setting the count announces it even after the end, but does not clear the finished state, so
    // the pour below moves nothing with 5 moves in hand.
    board.Moves(board.Moves() + 5);
    EXPECT_EQ(board.Moves(), 5);
    EXPECT_EQ(calls.back(), "moves 5");
    EXPECT_EQ(board.TryPoorLiquid(*a, *c), 0);
    EXPECT_EQ(Letters(*a), "r");
    EXPECT_FALSE(board.EvaluateNoMoreMoves());
}

TEST_F(ColorSortGameLogicTest, TheStartingBoardIsNeverReportedAsADeadEnd) {
    auto* a = Bottle("rgrg");
    auto* b = Bottle("grgr");
    Board({{a, b}}, 10);
    // The return value is true when a pour exists, so false here means the board is stuck. The
    // dead-end callback belongs to a pour that leaves the board stuck, and none has been made.
    EXPECT_FALSE(logic->EvaluateNoMoreMoves());
    EXPECT_TRUE(calls.empty());
}

TEST_F(ColorSortGameLogicTest, TheDeadEndSearchWalksOrderedPairs) {
    // Only the pour from the last bottle into the first is allowed: a search of unordered pairs
    // (or of i < j only) misses it.
    auto* first = Bottle("rrg");
    auto* middle = Bottle("bgbr");
    auto* last = Bottle("bbbg");
    // The two bottles that matter lie in different rows, so the search must also cross rows. The g
    // on top of the full last bottle fits the one free place in the first; the other way round is
    // refused because the last is full.
    Board({{first}, {middle, last}}, 10);
    EXPECT_FALSE(logic->AnyValidMoves(*first, *last));
    EXPECT_TRUE(logic->EvaluateNoMoreMoves());
    // A full single-coloured bottle and an empty one count as a pour.
    Board({{Bottle("rrrr"), Bottle("")}}, 10);
    EXPECT_TRUE(logic->EvaluateNoMoreMoves());
}

TEST_F(ColorSortGameLogicTest, UndoTakesBackTheLastPoursWithTheirMoves) {
    auto* a = Bottle("gbbb");
    auto* b = Bottle("rb");
    auto* c = Bottle("");
    auto& board = Board({{a, b, c}}, 10);
    ASSERT_EQ(board.TryPoorLiquid(*a, *c), 3);  // a "g", c "bbb"
    ASSERT_EQ(board.TryPoorLiquid(*b, *c), 1);  // b "r", c "bbbb"
    calls.clear();
    // One entry stands for a whole pour, however many segments it moved: the next call gives three
    // b's back to a and also returns a single entry.
    auto undone = board.UndoPours(1);
    ASSERT_EQ(undone.size(), 1u);
    EXPECT_EQ(Letters(*b), "rb");
    EXPECT_EQ(Letters(*c), "bbb");
    EXPECT_EQ(calls, std::vector<std::string>{"moves 9"});
    // More than there is: what is left, in reverse order.
    EXPECT_EQ(board.UndoPours(5).size(), 1u);
    EXPECT_EQ(Letters(*a), "gbbb");
    EXPECT_EQ(Letters(*c), "");
    // Each undone pour returns its one move, from 8 back to 9 and then to the starting 10.
    EXPECT_EQ(board.Moves(), 10);
    EXPECT_TRUE(board.UndoPours(5).empty());
}

TEST_F(ColorSortGameLogicTest, UndoIsRefusedOnceTheGameHasEnded) {
    auto* a = Bottle("r");
    auto* b = Bottle("rrr");
    auto& board = Board({{a, b}}, 3);
    ASSERT_GT(board.TryPoorLiquid(*a, *b), 0);
    ASSERT_TRUE(board.finished());
    // The winning pour is still the latest one, yet it cannot be taken back; the receiver keeps
    // its four segments.
    EXPECT_TRUE(board.UndoPours(5).empty());
    EXPECT_EQ(Letters(*b), "rrrr");
}

class ColorSortLayoutTest : public colorsorttest::LogicTest {
protected:
    // The logic is not handed a camera, so the one meant for it is marked by its tag. It must
    // exist before the logic is constructed, since the view size is set there.
    engine::Camera* MakeCamera(float aspect) {
        auto* o = engine::GameObject::Create("Main Camera");
        o->SetTag("MainCamera");
        auto* camera = o->AddComponent<engine::Camera>();
        camera->SetAspect(aspect);
        return camera;
    }
    std::vector<std::vector<BottleController*>> Grid(std::vector<int> rows) {
        std::vector<std::vector<BottleController*>> grid;
        for (int n : rows) {
            auto& row = grid.emplace_back();
            for (int i = 0; i < n; ++i) row.push_back(Bottle(""));
        }
        return grid;
    }
    // Checks the stored start position as well as the object's real place, since the two could
    // drift apart when a row is laid out again.
    static void ExpectAt(const BottleController& b, float x, float y) {
        EXPECT_NEAR(b.startPosition.x, x, 1e-5f);
        EXPECT_NEAR(b.startPosition.y, y, 1e-5f);
        EXPECT_NEAR(b.root->transform().position().x, x, 1e-5f);
        EXPECT_NEAR(b.root->transform().position().y, y, 1e-5f);
    }
};

TEST_F(ColorSortLayoutTest, TheDefaultGridAndTheExtraBottle) {
    auto* camera = MakeCamera(0.5625f);
    auto grid = Grid({3, 3});
    ColorSortGameLogic logic(grid, nullptr, 20, nullptr);
    // Bottles stand 0.5 apart and are centred on 0, so a row of n starts at -(n - 1) / 4: -0.5 for
    // three and -0.75 for four. The two rows are 1.5 apart.
    const float xs[] = {-0.5f, 0, 0.5f};
    for (int j = 0; j < 3; ++j) {
        ExpectAt(*grid[0][j], xs[j], 1.25f);
        ExpectAt(*grid[1][j], xs[j], -0.25f);
    }
    EXPECT_NEAR(camera->orthographicSize(), 2.5f / 0.5625f * 0.5f, 1e-5f);

    auto* extra = Bottle("");
    // The extra bottle joins the end of the last row. That row is centred anew for four bottles,
    // while the row above keeps its places.
    logic.AddBottle(*extra);
    const float four[] = {-0.75f, -0.25f, 0.25f, 0.75f};
    auto rows = logic.bottles();
    ASSERT_EQ(rows[1].size(), 4u);
    EXPECT_EQ(rows[1][3], extra);
    for (int j = 0; j < 4; ++j) ExpectAt(*rows[1][j], four[j], -0.25f);
    for (int j = 0; j < 3; ++j) ExpectAt(*rows[0][j], xs[j], 1.25f);
}

TEST_F(ColorSortLayoutTest, RowHeightsAndTheCameraFollowTheGrid) {
    EXPECT_FLOAT_EQ(ColorSortGameLogic::GetStartingHeight(1), 0);
    EXPECT_FLOAT_EQ(ColorSortGameLogic::GetStartingHeight(2), 1.25f);
    // Three rows start lower than two, so the starting height cannot be read as growing with the
    // number of rows.
    EXPECT_FLOAT_EQ(ColorSortGameLogic::GetStartingHeight(3), 1);
    EXPECT_FLOAT_EQ(ColorSortGameLogic::GetStartingWidth(5), -1);
    struct Case {
        std::vector<int> rows;
        float aspect, size;
    };
    // The size is half the board's width divided by the aspect, with 0.5 of width per bottle in
    // the longest row. Seven bottles need 3.5 and eight need 4; two would need 1, so the least
    // width of 2.5 applies.
    const Case cases[] = {
        {{2}, 0.5625f, 2.5f / 0.5625f * 0.5f},           // narrow: the width never falls below 2.5
        {{7, 3}, 0.5625f, 3.5f / 0.5625f * 0.5f},        // wide: the longest row counts
        {{8}, 1.5f, 4.f / 1.5f * 0.5f},                  // a landscape screen
        {{2, 2, 2, 2}, 0.5625f, 2.5f / 0.5625f * 0.5f},  // rows do not enter
    };
    for (const auto& c : cases) {
        auto* camera = MakeCamera(c.aspect);
        ColorSortGameLogic logic(Grid(c.rows), nullptr, 1, nullptr);
        EXPECT_NEAR(camera->orthographicSize(), c.size, 1e-5f);
        // The old camera is untagged and switched off so that the next case's logic finds its own
        // camera and not this one.
        camera->gameObject().SetTag("");
        camera->SetEnabled(false);
    }
}

}  // namespace
