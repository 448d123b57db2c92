// The debug panel in the running game: pressed through to its "Utils" page over the title.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "MarbleCommand.h"
#include "SourceDirs.h"
#include "engine/render/Texture2D.h"
#include "support/EngineFixture.h"

namespace {

bool Near(engine::Color32 c, int r, int g, int b) {
    return std::abs(c.r - r) < 30 && std::abs(c.g - g) < 30 && std::abs(c.b - b) < 30;
}

TEST(DebugPanelRoadTest, TheKeptInputOpensTheUtilsPageOverTheTitle) {
    testsupport::TempDir data;
    const std::string shot = data.str() + "/utils.png";
    const std::string input = std::string(MARBLE_ASSETS_DIR) + "/../script/inputs/debug-utils.txt";
    const testsupport::MarbleOutcome run = testsupport::Marble("--debug --headless --data " + data.str() + "/data --input " +
                                                               input + " --frames 700 --screenshot " + shot);
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("scene ScenePlay, 700 frames"), std::string::npos) << run.output;

    SDL_Surface* surface = IMG_Load(shot.c_str());
    ASSERT_NE(surface, nullptr) << IMG_GetError();
    auto picture = engine::Texture2D::FromSurface(surface);
    ASSERT_NE(picture, nullptr);
    // A picture read from a file counts its rows from the top.
    auto at = [&](int x, int y) { return picture->GetPixel(x, y); };
    // The page's first button is the cyan way back (the root has none), then the two green
    // children of "Utils", then its own white items.
    EXPECT_TRUE(Near(at(30, 85), 0, 255, 255)) << "<---";
    EXPECT_TRUE(Near(at(30, 132), 0, 255, 0)) << "Analytics";
    EXPECT_TRUE(Near(at(30, 180), 0, 255, 0)) << "Vibration";
    EXPECT_TRUE(Near(at(30, 276), 255, 255, 255)) << "Copy Firebase Token";
}

}  // namespace
