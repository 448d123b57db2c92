/*
 * Plays the colour-sorting scene through simulated taps and button clicks, then checks the board's
 * rules, the drawn bottles and the callbacks a host would receive. A test opens the scene with or
 * without a Config, acts through the driver, lets frames run and reads the state back. The
 * recorded callbacks go into one list, so their order can be compared as well as their presence.
 * The board changes at the tap while the animation follows over more than a second, which is why
 * some checks come straight after a tap and others only after a wait.
 */
#include "colorsort/ColorSortGame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ColorSortSceneFixture.h"
#include "colorsort/LiquidRenderer.h"
#include "engine/anim/Animator.h"
#include "engine/render/SpriteRenderer.h"

using ColorSort::BottleController;
using ColorSort::ColorSortGame;
using ColorSort::Config;

namespace {

// Paths through the scene's object hierarchy; renaming or moving one of these objects in the scene
// breaks the lookups here.
constexpr const char* kMoves = "Canvas/MovesPanel/MovesLeft";
constexpr const char* kAddMoves = "Canvas/Boosts/AddMovesButton";
constexpr const char* kAddVial = "Canvas/Boosts/AddVialButton";
constexpr const char* kUndo = "Canvas/Boosts/UndoButton";
constexpr const char* kSettings = "Canvas/SettingsButton";
constexpr const char* kDeadEnd = "Canvas/NoMoreMoves";

class ColorSortGameTest : public colorsorttest::SceneTest {
protected:
    // Records the callbacks of a host, in order.
    Config Recording(std::optional<ColorSort::ColorSortLevel> level = std::nullopt) {
        // The settings and boost callbacks and the blocker stay unset; a test that needs one sets
        // it on the returned Config.
        Config c;
        c.Lvl = std::move(level);
        // The callbacks hold a pointer to this fixture, so they must not run after it is
        // destroyed. The text is kept as a bare pointer, which is fine for the string literals
        // passed below.
        auto note = [this](const char* what) { return [this, what] { calls.push_back(what); }; };
        c.OnFailLevel = note("Fail");
        c.OnWinLevel = note("Win");
        c.OnRaiseBottle = note("Raise");
        c.OnPour = note("Pour");
        c.OnMove = note("Move");
        c.OnMove2 = note("Move2");
        c.OnBottleCompleted = note("Completed");
        return c;
    }
    // Reads a slot's colour from the bottle's material and looks it up in the colour table by
    // exact equality. Slots count from 1 at the bottom. An alpha of zero marks an unused slot and
    // gives an empty name; a colour missing from the table gives "?".
    std::string Slot(BottleController& b, int slot) {
        engine::Color c = b.liquidMaterial()->GetColor("_Color" + std::to_string(slot));
        if (c.a == 0) return "";
        for (const auto& s : ColorSort::LoadColorTable())
            if (s->SegmentColor() == c) return s->Type();
        return "?";
    }
    std::string State(BottleController& b) { return b.bottleAnimation->GetCurrentAnimatorStateInfo().name; }

    // Shared by the scenes a test opens, so a loop that compares entries clears it for each case.
    std::vector<std::string> calls;
};

TEST_F(ColorSortGameTest, TheSceneIsBuiltFromTheBottleTemplateAndFoundByName) {
    Open();
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "ColorSortGame");
    EXPECT_EQ(driver->Text(kMoves), "20");
    for (const char* path : {kAddMoves, kAddVial, kUndo}) EXPECT_TRUE(driver->IsInteractable(path)) << path;
    ASSERT_NE(driver->Find(kSettings), nullptr);
    EXPECT_FALSE(driver->IsVisible(kSettings));  // no host, no settings
    ASSERT_NE(driver->Find(kDeadEnd), nullptr);
    EXPECT_FALSE(driver->IsVisible(kDeadEnd));
    ASSERT_EQ(game->allBottles().size(), 6u);
    for (const auto& h : game->allBottles()) {
        BottleController* b = h.get();
        EXPECT_EQ(b->gameObject().name(), "ColorSortBottle");
        EXPECT_NE(b->gameObject().FindChild("Liquid")->GetComponent<ColorSort::LiquidRenderer>(), nullptr);
        EXPECT_TRUE(b->col->enabled());
    }
    // The default level; slot 1 is the bottom: [2, 3, 4, 4] is green, green, yellow, blue upwards.
    EXPECT_EQ(Slot(*At(0, 0), 1), "04_Green");
    EXPECT_EQ(Slot(*At(0, 0), 2), "04_Green");
    EXPECT_EQ(Slot(*At(0, 0), 3), "03_Yellow");
    EXPECT_EQ(Slot(*At(0, 0), 4), "02_Blue");
    EXPECT_EQ(Slot(*At(1, 1), 1), "");
    // Four segments at 3/16 each make 0.75, so a full bottle does not reach 1.
    EXPECT_FLOAT_EQ(At(0, 0)->liquidMaterial()->GetFloat("_FillAmount"), 0.75f);
    // Each bottle draws with its own copy of the material.
    EXPECT_NE(At(0, 0)->liquidMaterial(), At(0, 1)->liquidMaterial());
}

TEST_F(ColorSortGameTest, WithoutAHostTheBoostsActAtOnceAndFree) {
    Open();
    ASSERT_TRUE(driver->Click(kAddMoves));
    EXPECT_EQ(driver->Text(kMoves), "25");
    ASSERT_TRUE(driver->Click(kAddVial));
    EXPECT_FALSE(driver->IsVisible(kAddVial));
    auto grid = game->colorSortLogic->bottles();
    ASSERT_EQ(grid[1].size(), 4u);
    // The second row is centred on x 0 with a step of 0.5, so going from three bottles to four
    // moves the old ones too.
    const float xs[] = {-0.75f, -0.25f, 0.25f, 0.75f};
    for (int j = 0; j < 4; ++j) {
        EXPECT_NEAR(grid[1][j]->root->transform().position().x, xs[j], 1e-5f);  // moved at once
        EXPECT_NEAR(grid[1][j]->root->transform().position().y, -0.25f, 1e-5f);
    }
    EXPECT_TRUE(grid[1][3]->IsEmpty());
    // The blue on top of the first bottle has yellow below it, so just one segment moves and the
    // new bottle ends with a fill of 1.
    EXPECT_EQ(grid[1][3]->gameObject().name(), "ColorSortBottle");
    // The new bottle takes a pour.
    Tap(0, 0);
    Tap(1, 3);
    EXPECT_EQ(grid[1][3]->bottleFill.size(), 1u);
}

TEST_F(ColorSortGameTest, AWinOrALossWithoutHostCallbacksDoesNothing) {
    // The level is put straight into the shared config because Open without an argument loads the
    // scene by name and passes none. The single pour both uses the last move and completes four of
    // one colour, so the game ends with no callback to tell.
    ColorSortGame::config().Lvl =
        Level(R"({"moves": 1, "vialLevel": 4, "grid": [[{"segments": [1]}, {"segments": [1, 1, 1]}]]})");
    Open();
    Tap(0, 0);
    Tap(0, 1);
    Seconds(2);
    EXPECT_TRUE(game->colorSortLogic->finished());
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "ColorSortGame");
    EXPECT_EQ(driver->Text(kMoves), "0");
}

TEST_F(ColorSortGameTest, AHostGetsItsCallbacksAndTheInnerConfig) {
    Config c = Recording();
    int settings = 0, vials = 0;
    c.OnSettings = [&settings] { ++settings; };
    c.OnActivateVial = [&vials] { ++vials; };  // the host charges first; moves and undo left unset
    // Taken before the config is handed over, so the test can still reach the functions the game
    // offers to its host.
    auto inner = c.InnerConfig;
    Open(c);
    ASSERT_TRUE(driver->IsInteractable(kSettings));
    ASSERT_TRUE(driver->Click(kSettings));
    EXPECT_EQ(settings, 1);
    ASSERT_TRUE(driver->Click(kAddVial));
    EXPECT_EQ(vials, 1);
    EXPECT_EQ(game->allBottles().size(), 6u);  // nothing until the host carries the boost out
    ASSERT_TRUE(inner->ActivateVial && inner->ActivateExtraMoves && inner->ActivateUndo);
    inner->ActivateVial();
    EXPECT_EQ(game->allBottles().size(), 7u);
    ASSERT_TRUE(driver->Click(kAddMoves));  // unset: the inner effect, free
    EXPECT_EQ(driver->Text(kMoves), "25");
    // The host's route adds the same five moves as the button: 20, 25, then 30.
    inner->ActivateExtraMoves();
    EXPECT_EQ(driver->Text(kMoves), "30");
}

TEST_F(ColorSortGameTest, TapsRaiseLowerAndRefuse) {
    struct Step {
        int row, column;
    };
    struct Case {
        const char* name;
        std::vector<Step> taps;
        bool blocked;
        int raisedRow, raisedColumn;  // -1: nothing raised
        int pours;
    };
    // These run on the default level. Bottle (0, 0) has blue on top, (0, 1) is full and so refuses
    // it, and (1, 1) is empty and accepts it.
    const Case cases[] = {
        {"a tap raises a bottle", {{0, 0}}, false, 0, 0, 0},
        {"tapping it again lowers it", {{0, 0}, {0, 0}}, false, -1, -1, 0},
        {"a bottle that cannot receive lowers the raised one and stays down",
         {{0, 0}, {0, 1}},
         false,
         -1,
         -1,
         0},
        {"an empty bottle is never raised", {{1, 1}}, false, -1, -1, 0},
        {"a pour lowers everything", {{0, 0}, {1, 1}}, false, -1, -1, 1},
        {"the blocker ignores every tap", {{0, 0}}, true, -1, -1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one fixture, so entries of the previous case would otherwise still be at
        // the front of the list.
        calls.clear();
        Config config = Recording();
        if (c.blocked) config.ExternalBlocker = [] { return true; };
        Open(config);
        for (const auto& t : c.taps) {
            Tap(t.row, t.column);
            // Outlasts the 0.1 s raise, so the next tap and the height check meet a bottle that
            // has stopped moving.
            Seconds(0.2f);
        }
        BottleController* raised = game->_currentlyPressedBottle.get();
        if (c.raisedRow < 0) {
            EXPECT_EQ(raised, nullptr);
        } else {
            ASSERT_EQ(raised, At(c.raisedRow, c.raisedColumn));
            // Raised to the height of its hierarchy's top object plus 0.3 in 0.1 s.
            EXPECT_NEAR(RootY(c.raisedRow, c.raisedColumn), raised->startPosition.y + 0.3f, 1e-4f);
            EXPECT_EQ(calls.front(), "Raise");
        }
        // A pour adds one history entry; raising, lowering and refused taps add none.
        EXPECT_EQ(game->colorSortLogic->historySize(), c.pours);
        if (c.pours == 0) {
            EXPECT_NEAR(RootY(0, 1), 1.25f, 1e-4f);  // the refused receiver never rose
        }
    }
}

TEST_F(ColorSortGameTest, APouringBottleTakesNoTapWhileItsReceiverDoes) {
    Open(Recording());
    Tap(0, 0);
    // Traced on the default level: one blue goes from (0, 0) to (1, 1), then on to (1, 2), so the
    // history grows to 2 while the first pour is still being shown.
    Tap(1, 1);  // blue into the empty bottle
    ASSERT_EQ(game->colorSortLogic->historySize(), 1);
    Tap(0, 0);  // pouring: not taken
    EXPECT_EQ(game->_currentlyPressedBottle.get(), nullptr);
    Tap(1, 1);  // the receiver: raised while the pour still animates
    EXPECT_EQ(game->_currentlyPressedBottle.get(), At(1, 1));
    Tap(1, 2);  // and a second pour starts at once: the board changes at the tap
    EXPECT_EQ(game->colorSortLogic->historySize(), 2);
    EXPECT_EQ(At(1, 2)->bottleFill.size(), 1u);
    // Long enough for both pours to end; the first pourer must then take taps again and stand at
    // its resting height.
    Seconds(2);
    EXPECT_TRUE(At(0, 0)->col->enabled());
    EXPECT_NEAR(RootY(0, 0), 1.25f, 1e-4f);
}

// The clip's number is 4 minus the segments left in the pourer. A full bottle giving one keeps
// three and plays 1; the bottle [1, 1, 3] gives both its 1s, keeps one and plays 3; an emptied
// bottle plays 4. The side is the one the pourer stands on relative to the receiver, with the
// receiver's x deciding when they are in line.
TEST_F(ColorSortGameTest, ThePourClipFollowsTheSideAndWhatIsLeft) {
    struct Case {
        const char* name;
        const char* level;
        int fromRow, fromColumn, toRow, toColumn;
        const char* clip;
    };
    // Spells out the built-in default level, so these two cases do not depend on the config being
    // empty.
    const char* kDefault = R"({"moves": 20, "vialLevel": 4, "grid": [
        [{"segments": [2, 3, 4, 4]}, {"segments": [5, 3, 5, 2]}, {"segments": [4, 5, 5, 3]}],
        [{"segments": [4, 2, 2, 3]}, {"segments": []}, {"segments": []}]]})";
    const Case cases[] = {
        {"a full bottle gives one, from the left", kDefault, 0, 0, 1, 1, "LeftPour1"},
        {"a full bottle gives one, from the right", kDefault, 0, 2, 1, 1, "RightPour1"},
        {"one above the other, the receiver at x 0: from the right; it empties",
         R"({"moves": 5, "vialLevel": 4, "grid": [[{"segments": [1, 1]}], [{"segments": []}]]})", 0, 0, 1, 0,
         "RightPour4"},
        {"one above the other on the right half: from the left",
         R"({"moves": 5, "vialLevel": 4, "grid": [[{"segments": [2]}, {"segments": [1, 1, 3]}], [{"segments": [1]}, {"segments": []}]]})",
         0, 1, 1, 1, "LeftPour3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Open(Recording(Level(c.level)));
        Tap(c.fromRow, c.fromColumn);
        Tap(c.toRow, c.toColumn);
        // Fetched after Open, since each case loads the scene anew and the bottles of the previous
        // one must not be used.
        BottleController* out = At(c.fromRow, c.fromColumn);
        EXPECT_EQ(State(*out), c.clip);
        EXPECT_TRUE(out->isPouring());
        EXPECT_FALSE(out->col->enabled());
        // While pouring, the bottle's sprites are lifted by sorting order so that it draws over
        // its neighbours; afterwards they must drop below the lift again.
        for (const auto& s : out->sprites) EXPECT_GE(s->sortingOrder(), BottleController::kPourLift);
        Seconds(2);
        EXPECT_FALSE(out->isPouring());
        for (const auto& s : out->sprites) EXPECT_LT(s->sortingOrder(), BottleController::kPourLift);
    }
}

// Follows one pour along its timeline, with waits that add up from the second tap: 0.25, 0.4, 0.8,
// 1.2 and 1.7 s. Changing a clip's length or the time of its event shifts what these moments see.
TEST_F(ColorSortGameTest, ThePourSequenceRunsItsStepsInOrder) {
    // Pour the single red onto the three: the receiver completes and the board is won.
    Open(Recording(
        Level(R"({"moves": 5, "vialLevel": 4, "grid": [[{"segments": [1, 1, 1]}, {"segments": [1]}]]})")));
    BottleController* in = At(0, 0);
    BottleController* out = At(0, 1);
    engine::Transform& panel = driver->Find("Canvas/MovesPanel")->transform();
    Tap(0, 1);
    // Drops the "Raise" of the first tap, so the list starts with the pour.
    calls.clear();
    Tap(0, 0);
    // At the tap: the rules' end callback first, then the pour's start; the receiver is sealed.
    EXPECT_EQ(calls, (std::vector<std::string>{"Win", "Move"}));
    EXPECT_FALSE(in->col->enabled());
    EXPECT_EQ(driver->Text(kMoves), "4");
    EXPECT_EQ(State(*out), "RightPour4");
    Seconds(0.25f);
    EXPECT_GT(panel.localScale().x, 1.05f);  // the moves display punches
    Seconds(0.15f);                          // past the clip's "StartPour" event at 0.3 s
    EXPECT_EQ(calls.back(), "Pour");
    EXPECT_TRUE(out->lRenderer->lRenderer->enabled());
    // The receiver's fill rises from its three segments by 3/16 over 0.3 s.
    float fill = in->liquidMaterial()->GetFloat("_FillAmount");
    EXPECT_GT(fill, 3 * BottleController::kFillPerSegment);
    EXPECT_LT(fill, 4 * BottleController::kFillPerSegment);
    Seconds(0.4f);
    // At 0.8 s the rise that began near 0.3 s has ended, and the punched panel is back at its
    // normal size.
    EXPECT_NEAR(in->liquidMaterial()->GetFloat("_FillAmount"), 0.75f, 1e-5f);
    EXPECT_NEAR(panel.localScale().x, 1.f, 1e-4f);
    Seconds(0.4f);  // past the wait: the pourer turns back
    EXPECT_EQ(calls.back(), "Move2");
    EXPECT_FALSE(out->lRenderer->lRenderer->enabled());
    Seconds(0.5f);
    // The whole list is compared, so a callback fired twice or out of turn fails too. "Win" comes
    // first although the cork is the last thing shown.
    EXPECT_EQ(calls, (std::vector<std::string>{"Win", "Move", "Pour", "Move2", "Completed"}));
    // "CorkIn" has played: the cork sits in the neck.
    engine::GameObject* cork = in->gameObject().FindChild("Cork");
    EXPECT_TRUE(cork->activeSelf());
    EXPECT_NEAR(cork->transform().localPosition().y, 0.5f, 1e-4f);
    EXPECT_TRUE(in->isFinished());
    EXPECT_NEAR(out->root->transform().position().x, out->startPosition.x, 1e-5f);
}

TEST_F(ColorSortGameTest, TheBoughtUndoTakesPoursBackAndUncorks) {
    // The third bottle stays mixed, so completing the red one does not win the board and the game
    // goes on to accept an undo.
    Open(Recording(Level(
        R"({"moves": 9, "vialLevel": 4, "grid": [[{"segments": [1, 1, 1]}, {"segments": [1]}, {"segments": [2, 3, 2, 3]}, {"segments": []}]]})")));
    Tap(0, 1);
    Tap(0, 0);  // the red completes the first bottle
    Seconds(2);
    ASSERT_TRUE(At(0, 0)->isFinished());
    ASSERT_EQ(driver->Text(kMoves), "8");
    ASSERT_TRUE(driver->Click(kUndo));
    // Undo refunds the move (9, 8, then 9 again) and puts the segment back. The completed bottle
    // is unsealed at once and can be tapped again.
    EXPECT_EQ(driver->Text(kMoves), "9");
    EXPECT_EQ(At(0, 1)->bottleFill.size(), 1u);
    EXPECT_FALSE(At(0, 0)->isFinished());
    EXPECT_TRUE(At(0, 0)->col->enabled());
    EXPECT_EQ(log.CountContaining("Undo"), 1);
    Frames(10);
    EXPECT_FALSE(At(0, 0)->gameObject().FindChild("Cork")->activeSelf());
}

TEST_F(ColorSortGameTest, TheDeadEndPanelOffersABottleAnUndoAndGivingUp) {
    // Red onto red leaves no pour: 1 red, 2 green, 3 blue.
    const char* kDeadEndLevel =
        R"({"moves": 9, "vialLevel": 4, "grid": [[{"segments": [1, 2]}, {"segments": [1, 3, 3]}, {"segments": [3, 2, 3, 2]}]]})";
    struct Case {
        const char* button;
        int bottles;
        bool finished;
        const char* lastCall;
    };
    // Adding a bottle and undoing trigger none of the recorded callbacks, so "Move" from the pour
    // stays last. Giving up ends the game and reports the failure.
    const Case cases[] = {
        {"Canvas/NoMoreMoves/Box/AddVialButton", 4, false, "Move"},
        {"Canvas/NoMoreMoves/Box/UndoButton", 3, false, "Move"},
        {"Canvas/NoMoreMoves/Box/GiveUpButton", 3, true, "Fail"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        calls.clear();
        Open(Recording(Level(kDeadEndLevel)));
        Tap(0, 0);
        Tap(0, 1);
        ASSERT_TRUE(driver->IsVisible(kDeadEnd));
        // The panel covers the board: no tap reaches a bottle.
        engine::GameObject* top = driver->TopAt(ScreenOf(At(0, 0)->startPosition));
        ASSERT_NE(top, nullptr);
        // Searching backwards from position 0 can match only at the start, so this tests that the
        // path begins with the panel's.
        EXPECT_EQ(top->Path().rfind("Canvas/NoMoreMoves", 0), 0u) << top->Path();
        ASSERT_TRUE(driver->Click(c.button)) << driver->lastError();
        EXPECT_FALSE(driver->IsVisible(kDeadEnd));
        EXPECT_EQ(static_cast<int>(game->allBottles().size()), c.bottles);
        EXPECT_EQ(game->colorSortLogic->finished(), c.finished);
        EXPECT_EQ(calls.back(), c.lastCall);
        Seconds(2);
    }
}

TEST_F(ColorSortGameTest, ACapacityWithoutLiquidSetUpIsNotPlayable) {
    Open(Recording(
        Level(R"({"moves": 5, "vialLevel": 3, "grid": [[{"segments": [1, 1]}, {"segments": []}]]})")));
    // One message for each of the two bottles.
    EXPECT_EQ(log.CountContaining("No config with 3"), 2);
    EXPECT_FALSE(game->playable());
    EXPECT_EQ(game->colorSortLogic, nullptr);
    // The centre of the 540 x 960 screen, given as raw pixels because Tap needs the game logic,
    // which is null here.
    driver->TapAt({270, 480});
    // The buttons can still be clicked without a board and must not touch the missing logic.
    ASSERT_TRUE(driver->Click(kAddMoves));
    ASSERT_TRUE(driver->Click(kUndo));
    EXPECT_TRUE(calls.empty());
}

}  // namespace
