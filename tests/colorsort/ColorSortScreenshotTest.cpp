#include <gtest/gtest.h>

#include <string>

#include "ColorSortSceneFixture.h"
#include "colorsort/ColorSegment.h"
#include "colorsort/LiquidRenderer.h"
#include "engine/Input.h"
#include "engine/render/Color32.h"
#include "SourceDirs.h"

namespace {

// The run of `script/play colorsort --headless --input script/inputs/colorsort-pour.txt
// --frames 140 --screenshot pour.png`, drawn off-screen.
class ColorSortScreenshotTest : public colorsorttest::SceneTest {
protected:
    ColorSortScreenshotTest() : SceneTest(true) {}

    engine::Color32 Table(const std::string& name) {
        for (const auto& s : ColorSort::LoadColorTable())
            if (s->Type() == name) return engine::Color32::From(s->SegmentColor());
        ADD_FAILURE() << "no colour " << name;
        return {};
    }
    // The centre of a liquid slot (0 the bottom) of a bottle at rest, right of the shine.
    std::optional<engine::Color32> SlotPixel(int row, int column, int slot) {
        const engine::Rect area = ColorSort::LiquidRenderer{}.liquidArea;
        const float band = area.height / 4;
        engine::Vector3 p = At(row, column)->startPosition;
        p.x += area.xMin() + area.width * 0.75f;
        p.y += area.yMin() + band * (static_cast<float>(slot) + 0.5f);
        engine::Vector2 s = ScreenOf(p);
        return PixelAt(s.x, s.y);
    }
};

TEST_F(ColorSortScreenshotTest, TheScriptedPourShowsTheBoardAfterOnePour) {
    // Read as `marble --input` reads it: y from the top.
    auto script = engine::ScriptedInput::FromFile(
        std::string(MARBLE_ASSETS_DIR) + "/../script/inputs/colorsort-pour.txt",
        engine::ScriptedInput::PointerY::FromTop);
    ASSERT_NE(script, nullptr);
    app->AddInputSource(std::move(script));
    engine::SceneManager::LoadScene(ColorSort::ColorSortGame::kSceneName);
    Frames(140);
    game = engine::World::Current().FindObjectOfType<ColorSort::ColorSortGame>();
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->colorSortLogic->historySize(), 1);
    Draw();

    const engine::Color32 blue = Table("02_Blue"), yellow = Table("03_Yellow"), green = Table("04_Green"),
                          purple = Table("05_Purple");
    struct Expect {
        int row, column, slot;
        engine::Color32 color;
    };
    const Expect drawn[] = {
        {0, 0, 0, green},  {0, 0, 1, green},  {0, 0, 2, yellow},                     // the blue has gone
        {0, 1, 0, blue},   {0, 1, 1, purple}, {0, 1, 2, yellow}, {0, 1, 3, purple},  // untouched
        {1, 0, 0, yellow}, {1, 0, 3, green},  {1, 1, 0, blue},  // the poured segment at the bottom of the
                                                                // middle bottle
    };
    for (const auto& e : drawn) {
        SCOPED_TRACE(std::to_string(e.row) + "," + std::to_string(e.column) + " slot " +
                     std::to_string(e.slot));
        EXPECT_TRUE(Near(SlotPixel(e.row, e.column, e.slot), e.color, 8));
    }
    // Emptied slots show no liquid at all.
    for (auto [row, column, slot] : {std::tuple{0, 0, 3}, {1, 1, 1}, {1, 2, 0}})
        for (auto colour : {blue, yellow, green, purple})
            EXPECT_FALSE(Near(SlotPixel(row, column, slot), colour, 40));
}

}  // namespace
