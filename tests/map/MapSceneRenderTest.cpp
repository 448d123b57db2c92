#include <gtest/gtest.h>

#include <filesystem>

#include "engine/Engine.h"
#include "engine/render/Color32.h"
#include "gameplay/KMetaData.h"
#include "map/hud/KStarForGardenLerp.h"
#include "engine/Paths.h"
#include "engine/anim/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollRect.h"
#include "map/scene/KPlayerAvatar.h"
#include "map/scene/decorations/FadeAnimation.h"
#include "map/scene/decorations/MapAnimeWaver.h"
#include "map/scene/decorations/ParalaxMapElements.h"
#include "map/scene/decorations/PositionWaverFlyOffscrean.h"
#include "map/scene/decorations/RandomizeAnimationStart.h"
#include "shell/popups/SystemPopups.h"
#include "support/MapSceneFixture.h"
#include "SourceDirs.h"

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

// After a first win past the garden level: the star on its way to the garden button, then the
// heroine in the air between the pins, both drawn over the map.
TEST_F(MapSceneRenderTest, TheGardenStarAndTheJumpingHeroineDrawOverTheMap) {
    SystemPopups::RegisterTemplates();  // the real blocker, which hides nothing
    CompleteLevels(64);
    KMetaData::CurrentLevel(64);
    KFlags::playMovingPlayerAnimation = true;
    Arrive(3);
    auto star = [&]() -> engine::GameObject* {
        auto* lerp = map->backgroundRect->gameObject().GetComponentInChildren<KStarForGardenLerp>(true);
        return lerp ? &lerp->gameObject() : nullptr;
    };
    ASSERT_TRUE(RunUntil([&] { return star() != nullptr; }, 240));
    Frames(48);  // the clip has sent it off and it is half way
    ASSERT_NE(star(), nullptr);
    std::filesystem::create_directories("map-render");
    ASSERT_TRUE(backend->SaveScreenshot("map-render/garden-star.png"));
    auto gold = PixelAt(driver->ScreenCenter(star()->Path()));
    ASSERT_TRUE(gold);
    EXPECT_GT(gold->r, 180);
    EXPECT_GT(gold->g, 140);
    EXPECT_LT(gold->b, 120) << "the star, not the map under it";

    ASSERT_TRUE(RunUntil([&] { return star() == nullptr; }, 120));
    auto* figure = map->playerBox->GetComponent<KPlayerAvatar>()->lioraAnimator.get();
    ASSERT_TRUE(RunUntil([&] { return figure->GetCurrentAnimatorStateInfo().name == "Liora_jump"; }, 30));
    Frames(36);  // 0.6 s: the top of her jump
    ASSERT_TRUE(backend->SaveScreenshot("map-render/jump.png"));
    const std::string box = "MapCanvas/MapScroll/Viewport/BackgroundRect/PlayerBox/Liora/Figure/";
    EXPECT_TRUE(Near(PixelAt(driver->ScreenCenter(box + "Dress")), engine::Color32{225, 70, 140, 255}));
}

// The shipped art's decorations run by themselves: birds swim their loops, motes rise, fireflies
// glow and fade, and the clouds shift when the map scrolls.
TEST_F(MapSceneRenderTest, TheMapsDecorationsMoveByThemselves) {
    const std::filesystem::path timeline = "Animations/MapDecor.json";
    std::filesystem::copy(std::filesystem::path(MARBLE_ASSETS_DIR) / timeline,
                          std::filesystem::path(engine::Paths::AssetsFolder()) / timeline);
    CompleteLevels(2);
    Arrive(30);
    engine::GameObject* art = &map->backgroundRect->gameObject();
    auto birds = art->GetComponentsInChildren<MapAnimeWaver>();
    auto motes = art->GetComponentsInChildren<PositionWaverFlyOffscrean>();
    auto glows = art->GetComponentsInChildren<FadeAnimation>();
    auto clouds = art->GetComponentsInChildren<ParalaxMapElements>();
    auto flowers = art->GetComponentsInChildren<RandomizeAnimationStart>();
    ASSERT_FALSE(birds.empty() || motes.empty() || glows.empty() || clouds.empty() || flowers.empty());
    std::filesystem::create_directories("map-render");
    ASSERT_TRUE(backend->SaveScreenshot("map-render/decorations-before.png"));
    const engine::Vector3 bird = birds[0]->transform().localPosition();
    const float mote = motes[0]->transform().localPosition().y;
    const float glow = glows[0]->group()->alpha();
    const engine::Vector3 cloud = clouds[0]->transform().localPosition();
    // A firefly on the screen, drawn at its glow: once its glow has changed by 0.3, its pixel differs.
    FadeAnimation* firefly = nullptr;
    for (FadeAnimation* g : glows) {
        const engine::Vector3 at = g->transform().position();  // the overlay canvas's world is the screen
        if (at.x > 10 && at.x < 530 && at.y > 10 && at.y < 800) firefly = g;
    }
    ASSERT_NE(firefly, nullptr);
    const engine::Vector2 fireflyOnScreen{firefly->transform().position().x, firefly->transform().position().y};
    const float lit = firefly->group()->alpha();
    const auto litPixel = PixelAt(fireflyOnScreen);
    ASSERT_TRUE(RunUntil([&] { return std::abs(firefly->group()->alpha() - lit) > 0.3f; }, 240));
    ASSERT_TRUE(backend->SaveScreenshot("map-render/decorations-glow.png"));
    EXPECT_FALSE(Near(PixelAt(fireflyOnScreen), *litPixel, 12)) << "the firefly glows and fades";

    Frames(90);
    EXPECT_GT(std::abs(birds[0]->transform().localPosition().x - bird.x), 5);
    EXPECT_GT(motes[0]->transform().localPosition().y, mote + 20);
    EXPECT_NE(glows[0]->group()->alpha(), glow);
    EXPECT_TRUE(flowers[0]->gameObject().GetComponent<engine::Animator>()->enabled());
    // Measured on the laid-out map: a cloud's shift is its distance from the view's middle over
    // half the art's width, never the sizes the art had before its first layout.
    map->scrollRect->SetNormalizedPosition({0.6f, 0});
    Frames(2);
    EXPECT_NE(clouds[0]->transform().localPosition().x, cloud.x) << "the clouds drift with the scroll";
    for (ParalaxMapElements* c : clouds) {
        const float centre = map->scrollRect->gameObject().transform().position().x;
        const float fraction = (centre - c->transform().position().x) / (map->backgroundRect->rect().width * 0.5f);
        EXPECT_NEAR(c->transform().localPosition().x, c->startPosition().x - 100 * c->maxMove * fraction, 1);
    }
    map->scrollRect->SetNormalizedPosition({0, 0});
    Frames(2);
    ASSERT_TRUE(backend->SaveScreenshot("map-render/decorations-after.png"));
}

}  // namespace
