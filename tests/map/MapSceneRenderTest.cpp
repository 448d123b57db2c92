#include <gtest/gtest.h>

#include <filesystem>

#include "engine/Engine.h"
#include "engine/render/Color32.h"
#include "support/MapSceneFixture.h"

namespace {

class MapSceneRenderTest : public testsupport::MapSceneTestBase {
protected:
    MapSceneRenderTest() : MapSceneTestBase(true) {}

    std::optional<engine::Color32> PixelAt(engine::Vector2 screen) const {
        auto& r = backend->renderer();
        return r.ReadPixel(static_cast<int>(screen.x), r.height() - 1 - static_cast<int>(screen.y));
    }
    static bool Near(std::optional<engine::Color32> p, engine::Color32 e, int tolerance = 12) {
        return p && std::abs(p->r - e.r) <= tolerance && std::abs(p->g - e.g) <= tolerance &&
               std::abs(p->b - e.b) <= tolerance;
    }
};

TEST_F(MapSceneRenderTest, TheMapDrawsItsArtPinsAndTheHeroine) {
    CompleteLevels(2);
    Arrive(30);
    std::filesystem::create_directories("map-render");
    ASSERT_TRUE(backend->SaveScreenshot("map-render/map-part1.png"));
    const std::string box = "MapCanvas/MapScroll/Viewport/BackgroundRect/PlayerBox/Liora/Figure/";
    // The heroine's dress and face, drawn over the pin she stands on.
    EXPECT_TRUE(Near(PixelAt(driver->ScreenCenter(box + "Dress")), engine::Color32{225, 70, 140, 255}));
    EXPECT_TRUE(Near(PixelAt(driver->ScreenCenter(box + "Face")), engine::Color32{250, 215, 180, 255}));
    // A passed pin's blue face, a locked pin's grey one, and the sky of part 1 above them.
    auto blue = PixelAt(driver->ScreenCenter(PinPath(2) + "/PinImage") + engine::Vector2{-18, 0});
    ASSERT_TRUE(blue);
    EXPECT_GT(blue->b, blue->r + 60);
    auto grey = PixelAt(driver->ScreenCenter(PinPath(4) + "/PinImage") + engine::Vector2{-22, 12});
    ASSERT_TRUE(grey);
    EXPECT_LT(std::abs(grey->r - grey->b), 30);
    // The header across the top, the sky just below it.
    EXPECT_TRUE(Near(PixelAt({270, 940}), engine::Color32{20, 30, 62, 255}, 30));
    EXPECT_TRUE(Near(PixelAt({270, 828}), engine::Color32{0x8f, 0xd3, 0xf4, 255}));
}

}  // namespace
