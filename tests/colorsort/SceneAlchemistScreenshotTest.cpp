/*
 * Draws the alchemist scene off-screen, saves two pictures and checks what they show. The first
 * test compares single pixels inside the flasks with the colour of each flask's own liquid
 * material; the second lets the scene open the reward chest by itself and checks its rows. Both
 * let the animations settle for a second before drawing, since pixels and screenshots come from
 * the last drawn frame.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "SceneAlchemistFixture.h"
#include "colorsort/popups/PopupAlchemistReward.h"
#include "colorsort/scene/AlchemistFlaskRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/Color32.h"

namespace {

class SceneAlchemistScreenshotTest : public colorsorttest::SceneAlchemistTest {
protected:
    // Asks the fixture for the off-screen renderer in place of the null one, so that there is a
    // picture to read back.
    SceneAlchemistScreenshotTest() : SceneAlchemistTest(true) {}

    // The screen point of a flask's inside, `part` of the way up its picture.
    engine::Vector2 Inside(int bottle, float part) const {
        auto* renderer = dynamic_cast<AlchemistFlaskRenderer*>(scene->bottles[static_cast<size_t>(bottle)].get()->bottle.get());
        const engine::Rect bounds = renderer->bounds();
        // Takes the middle of the width and a share of the height: with `part` 0.3 the point lies
        // 30 percent above the lower edge. The projected result has the bottom-left origin that
        // PixelAt() expects.
        const engine::Vector3 world{bounds.x + bounds.width * 0.5f, bounds.y + bounds.height * part, 0};
        const engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    engine::Color32 Liquid(int bottle) const {
        auto* renderer = scene->bottles[static_cast<size_t>(bottle)].get()->bottle.get();
        // Reads the colour from the material itself, so the expectation follows the skin and no
        // colour is written into the test.
        return engine::Color32::From(renderer->activeMaterial()->GetColor(AlchemistFlaskRenderer::kColor));
    }
};

// Two of three levels won and filled: the tower with two full flasks under an empty one, the
// play button, three tickets' worth of counters. Written as alchemist-render/alchemist.png.
TEST_F(SceneAlchemistScreenshotTest, TwoOfThreeLevelsWon) {
    MakeEvent(Levels(3), 2, 0);
    Enter();
    ASSERT_TRUE(RunUntil([&] { return scroller().finishedAnim; }, 600));
    Seconds(1);
    Draw();
    std::filesystem::create_directories("alchemist-render");
    EXPECT_TRUE(backend->SaveScreenshot("alchemist-render/alchemist.png"));

    for (int won : {0, 1}) {
        const engine::Vector2 p = Inside(won, 0.3f);
        EXPECT_TRUE(Near(PixelAt(p.x, p.y), Liquid(won), 40)) << "flask " << won << " is full";
    }
    // Here the pixel must differ by more than 60 in at least one channel, a wider margin than the
    // 40 allowed for a match.
    const engine::Vector2 empty = Inside(2, 0.3f);
    EXPECT_FALSE(Near(PixelAt(empty.x, empty.y), Liquid(2), 60)) << "the third flask is empty";
    EXPECT_TRUE(driver->IsVisible("Canvas/PlayButton"));
    // Two wins with three stars each make 6.
    EXPECT_EQ(driver->Text("Canvas/Stars/Count"), "6");
}

}  // namespace

namespace {

// The chest after the last level, opened: alchemist-render/reward.png.
TEST_F(SceneAlchemistScreenshotTest, TheOpenedChestShowsOneRowPerReward) {
    auto config = Levels(1);
    config.Rewards = {Reward::AsStored(RewardType::potion, 5), Reward::AsStored(RewardType::thunderbolt, 2)};
    // The win is still unfilled, so the scene plays the fill and then opens the chest without any
    // call from the test.
    MakeEvent(config, 1, 1);
    Enter();
    ASSERT_TRUE(RunUntil([&] { return popups->IsPopupOpened(PopupType::PopupAlchemistReward); }, 600));
    Seconds(0.5f);
    auto* reward = engine::World::Current().FindObjectOfType<PopupAlchemistReward>();
    ASSERT_NE(reward, nullptr);
    ASSERT_TRUE(driver->Click(PathOf(&reward->buttonGO.get()->gameObject()))) << driver->lastError();
    Seconds(1);
    Draw();
    std::filesystem::create_directories("alchemist-render");
    EXPECT_TRUE(backend->SaveScreenshot("alchemist-render/reward.png"));
    EXPECT_TRUE(driver->IsVisible(PathOf(reward->rewardsRoot.get())));
    EXPECT_EQ(reward->rewardsRoot.get()->children().size(), 2u);
}

}  // namespace
