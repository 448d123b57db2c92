/*
 * Feeds scripted input lines to the app and checks what Input reports frame by frame. The text is
 * parsed first, and bad lines are dropped with a warning; each Step then plays the lines of one
 * frame, counted from 0.
 */
#include <gtest/gtest.h>

#include "engine/Screen.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class Scripted : public testsupport::EngineTest {};

TEST_F(Scripted, PointerLinesCountFromTheTopAsScreenPixelsDoWhenAsked) {
    Screen::SetSize(540, 960);
    app->AddInputSource(
        ScriptedInput::FromText("0 down 100 50\n1 up 100 900\n", "top", ScriptedInput::PointerY::FromTop));
    app->Step(0.01);
    // Positions are held from the bottom: 960 - 50 = 910, and on the next frame 960 - 900 = 60.
    EXPECT_EQ(Input::mousePosition(), Vector2(100, 910));
    app->Step(0.01);
    EXPECT_EQ(Input::mousePosition(), Vector2(100, 60));
}

TEST_F(Scripted, APointerLineWithoutFiniteCoordinatesIsSkipped) {
    auto script =
        ScriptedInput::FromText("1 down nan 20\n1 move 10 inf\n1 up -inf 5\n1 scroll nan\n2 down 10 20\n");
    // The four lines with nan or inf give one warning each, and the good line after them still
    // loads.
    ASSERT_EQ(script->lines().size(), 1u);
    EXPECT_EQ(script->lines()[0].frame, 2);
    EXPECT_EQ(log.Count(LogLevel::Warning), 4);
}

TEST_F(Scripted, AFolderIsNoInputFile) {
    testsupport::TempDir folder;
    EXPECT_EQ(ScriptedInput::FromFile(folder.str()), nullptr);
    EXPECT_EQ(log.CountContaining("is a folder", LogLevel::Error), 1);
}

TEST_F(Scripted, ScriptDrivesPointerKeysAndCommands) {
    auto script = ScriptedInput::FromText(
        "# a comment\n"
        "1 down 10 20\n"
        "2 move 30 40   # trailing comment\n"
        "3 up 30 40\n"
        "3 key Escape\n"
        "4 aim 45\n"
        "x fire\n"
        "5 down 1\n");
    // Seven lines remain besides the comment; "x fire" has no frame number and "5 down 1" no y,
    // which leaves five.
    EXPECT_EQ(script->lines().size(), 5u);
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);  // the bad frame and the pointer without y
    app->AddInputSource(std::move(script));

    app->Step(0.01);  // frame 0
    EXPECT_FALSE(Input::GetMouseButtonDown());
    app->Step(0.01);  // frame 1
    EXPECT_TRUE(Input::GetMouseButtonDown());
    EXPECT_EQ(Input::mousePosition(), Vector2(10, 20));
    app->Step(0.01);  // frame 2
    EXPECT_FALSE(Input::GetMouseButtonDown());
    EXPECT_TRUE(Input::GetMouseButton());
    // The new position (30, 40) less (10, 20) of the frame before.
    EXPECT_EQ(Input::state().pointerDelta(), Vector2(20, 20));
    app->Step(0.01);  // frame 3
    EXPECT_TRUE(Input::GetMouseButtonUp());
    EXPECT_TRUE(Input::BackPressed());
    app->Step(0.01);  // frame 4
    EXPECT_FALSE(Input::GetKey("Escape"));
    // A word that is no pointer or key action, here aim, becomes a command with the rest of its
    // line as text arguments.
    ASSERT_EQ(Input::state().commands().size(), 1u);
    EXPECT_EQ(Input::state().commands()[0].action, "aim");
    EXPECT_EQ(Input::state().commands()[0].args, std::vector<std::string>{"45"});
}

}  // namespace
