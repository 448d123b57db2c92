/*
 * Checks that the spotlight controller turns a target's place into shader values and that the
 * overlay draws them. The fixture builds a camera, a canvas and a target on a 200 x 100 screen,
 * and Spotlight() adds an overlay and a controller that share one material. The tests move the
 * target or change the controller, run frames, and read the material back through Get(). Positions
 * run from -1 to 1 across the safe area. The last test compares drawn pixels instead of material
 * values.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpotlightOverlay.h"
#include "map/scene/ScreenSpotlightController.h"
#include "support/PresentationFixture.h"

namespace {

using engine::GameObject;
using engine::SpotlightOverlay;

// 200 x 100 pixels, white behind an overlay canvas holding the spotlight and its target.
class ScreenSpotlightTest : public testsupport::PresentationTest {
protected:
    ScreenSpotlightTest() : PresentationTest(200, 100, true) {
        GameObject* cam = GameObject::Create("Camera");
        cam->transform().SetPosition({0, 0, -10});
        camera = cam->AddComponent<engine::Camera>();
        camera->SetBackgroundColor(engine::Color::White());
        canvas = GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        target = GameObject::Create("Target", canvas);
        target->AddComponent<engine::RectTransform>()->SetSizeDelta({10, 10});
        Frames(1);  // the canvas is placed: its world is the screen's pixels from now on
        target->transform().SetPosition({100, 50, 0});
    }
    // The safe area is static state, so a notch set by one test is taken away before the next.
    ~ScreenSpotlightTest() override { engine::Screen::SetSafeArea(std::nullopt); }

    // Controller and overlay get the same material, and the fixture keeps it too, so Get() reads
    // exactly what the controller writes. The fields are filled before a frame runs, so the
    // controller's first update already has a target.
    ScreenSpotlightController* Spotlight() {
        GameObject* o = GameObject::Create("Spotlight", canvas);
        o->AddComponent<engine::RectTransform>()->Stretch();
        auto* overlay = o->AddComponent<SpotlightOverlay>();
        auto* c = o->AddComponent<ScreenSpotlightController>();
        c->spotlightMaterial = overlay->sharedMaterial();
        c->spotPoint = target->handle();
        material = overlay->sharedMaterial();
        return c;
    }
    // Valid only after Spotlight(), which sets the material.
    float Get(const char* property) const { return material->GetFloat(property); }

    engine::Camera* camera = nullptr;
    GameObject* canvas = nullptr;
    GameObject* target = nullptr;
    engine::MaterialPtr material;
};

TEST_F(ScreenSpotlightTest, TheSpotSitsWhereTheTargetIsAcrossTheSafeArea) {
    // Each value is the pixel divided by the size, times two, minus one. For the last row 250 /
    // 200 * 2 - 1 = 1.5 and 130 / 100 * 2 - 1 = 1.6, so a target outside the area is not clamped
    // to its edge.
    const struct {
        const char* name;
        engine::Vector3 at;
        float x, y;
    } cases[] = {
        {"the centre", {100, 50, 0}, 0, 0},
        {"the lower left corner", {0, 0, 0}, -1, -1},
        {"the upper right corner", {200, 100, 0}, 1, 1},
        {"beyond the safe area", {250, 130, 0}, 1.5f, 1.6f},
    };
    ScreenSpotlightController* spotlight = Spotlight();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        target->transform().SetPosition(c.at);
        Frames(1);  // it follows every frame
        EXPECT_NEAR(Get(SpotlightOverlay::kPositionX), c.x, 1e-4f);
        EXPECT_NEAR(Get(SpotlightOverlay::kPositionY), c.y, 1e-4f);
        // scrPosition keeps the plain pixel position, before it is scaled to the range of the
        // shader.
        EXPECT_NEAR(spotlight->scrPosition.x, c.at.x, 1e-3f);
    }
    // A notch: the position is counted over the safe area's size.
    engine::Screen::SetSafeArea(engine::Rect{0, 0, 100, 50});
    // 50 / 100 * 2 - 1 = 0 over the safe area, where the full width of 200 would give -0.5.
    target->transform().SetPosition({50, 25, 0});
    Frames(1);
    EXPECT_NEAR(Get(SpotlightOverlay::kPositionX), 0, 1e-4f);
    EXPECT_NEAR(Get(SpotlightOverlay::kPositionY), 0, 1e-4f);
}

TEST_F(ScreenSpotlightTest, AWorldTargetIsPlacedThroughTheCamera) {
    GameObject* ball = GameObject::Create("Ball");
    ball->transform().SetPosition({0, 0, 0});  // the camera's middle
    // The ball has no canvas above it, so its position is in world units. Read as pixels, the
    // origin would give -1; through the camera it lands on the middle of the screen and gives 0.
    Spotlight()->spotPoint = ball->handle();
    Frames(1);
    EXPECT_NEAR(Get(SpotlightOverlay::kPositionX), 0, 1e-3f);
    EXPECT_NEAR(Get(SpotlightOverlay::kPositionY), 0, 1e-3f);
}

TEST_F(ScreenSpotlightTest, WithoutCameraOrTargetTheSpotStaysWhereItWas) {
    ScreenSpotlightController* spotlight = Spotlight();
    // The spot is first moved to the corner, since -1 cannot be confused with a value of 0 that
    // was never written.
    target->transform().SetPosition({0, 0, 0});
    Frames(1);
    ASSERT_NEAR(Get(SpotlightOverlay::kPositionX), -1, 1e-4f);
    spotlight->spotPoint = {};
    Frames(2);
    EXPECT_NEAR(Get(SpotlightOverlay::kPositionX), -1, 1e-4f);

    // The camera is destroyed and a frame is run before the ball becomes the target. With a camera
    // the ball would move the spot to 0, as in the test above.
    GameObject::Destroy(&camera->gameObject());
    Frames(1);
    GameObject* ball = GameObject::Create("Ball");
    ball->transform().SetPosition({0, 0, 0});
    spotlight->spotPoint = ball->handle();
    Frames(2);
    EXPECT_NEAR(Get(SpotlightOverlay::kPositionX), -1, 1e-4f) << "a world target without a camera: no move";
}

TEST_F(ScreenSpotlightTest, AUITargetNeedsNoCameraAndIsLitInTheMiddleOfItsRectangle) {
    // A screen of UI only, as the map is: its canvas places the target.
    GameObject::Destroy(&camera->gameObject());
    Frames(1);
    ScreenSpotlightController* spotlight = Spotlight();
    auto* rect = target->GetComponent<engine::RectTransform>();
    // With the pivot in the lower left corner the position no longer marks the middle. The
    // controller has to add half the size: 80 + 40 / 2 = 100 and 40 + 20 / 2 = 50, the middle of
    // the screen.
    rect->SetPivot({0, 0});
    rect->SetSizeDelta({40, 20});
    target->transform().SetPosition({80, 40, 0});  // its lower left corner
    Frames(2);
    EXPECT_NEAR(spotlight->scrPosition.x, 100, 1e-3f);
    EXPECT_NEAR(spotlight->scrPosition.y, 50, 1e-3f);
    EXPECT_NEAR(Get(SpotlightOverlay::kPositionX), 0, 1e-4f);
    EXPECT_NEAR(Get(SpotlightOverlay::kPositionY), 0, 1e-4f);
}

TEST_F(ScreenSpotlightTest, TheSizeIsWrittenOnceAtTheStartAndHalfAgainAsLarge) {
    ScreenSpotlightController* spotlight = Spotlight();
    // The stored size is not the written one: 0.12 * 1.5 = 0.18 goes to the material. In the same
    // way the 0.2 set below arrives as 0.3, but only once UpdateSpotSize is called.
    EXPECT_FLOAT_EQ(spotlight->currentSpotSize, 0.12f);
    Frames(1);
    EXPECT_FLOAT_EQ(Get(SpotlightOverlay::kSize), 0.18f);
    spotlight->SetSpotSize(0.2f);
    Frames(1);
    EXPECT_FLOAT_EQ(Get(SpotlightOverlay::kSize), 0.18f) << "SetSpotSize only stores it";
    spotlight->UpdateSpotSize();
    EXPECT_FLOAT_EQ(Get(SpotlightOverlay::kSize), 0.3f);
    // 5 is halfway from 0 to 10, and halfway from 100 to 200 is 150.
    EXPECT_FLOAT_EQ(ScreenSpotlightController::ReMapValue(5, 0, 10, 100, 200), 150);
}

TEST_F(ScreenSpotlightTest, TheDarknessFadesInOverSixTenthsOfASecondAndOutAgain) {
    ScreenSpotlightController* spotlight = Spotlight();
    std::vector<float> seen;
    for (int i = 0; i < 8; ++i) {
        // The first frame still shows 0, so frame i stands for i * 0.125 s. Frame 4 is at 0.5 s
        // and gives 0.8 * 0.5 / 0.6, about 0.667. Frame 5 would be at 0.625 s, past the end, so
        // nothing more is written and the full 0.8 is not reached.
        Frames(1, 0.125);
        seen.push_back(Get(SpotlightOverlay::kTransparency));
    }
    // 0.8 of the share of 0.6 s gone, each frame below 0.6 s; the last such frame's value stays.
    const std::vector<float> expected = {0, 0.8f / 6 * 1.25f, 0.8f / 6 * 2.5f, 0.8f / 6 * 3.75f, 0.8f / 6 * 5,
                                         0.8f / 6 * 5, 0.8f / 6 * 5, 0.8f / 6 * 5};
    ASSERT_EQ(seen.size(), expected.size());
    for (size_t i = 0; i < seen.size(); ++i) EXPECT_NEAR(seen[i], expected[i], 1e-4f) << "frame " << i;

    spotlight->StartCoroutine(spotlight->FadeOut());
    // StartCoroutine runs the first step at once, so the value is back at the full 0.8 before a
    // frame has passed. The fade out starts from there and not from the 0.667 where the fade in
    // stopped.
    EXPECT_NEAR(Get(SpotlightOverlay::kTransparency), 0.8f, 1e-4f);
    Frames(6, 0.125);
    // The last step written is again the one at 0.5 s, which leaves about 0.133 and not 0.
    EXPECT_NEAR(Get(SpotlightOverlay::kTransparency), 0.8f - 0.8f / 6 * 5, 1e-4f);
}

TEST_F(ScreenSpotlightTest, TheDrawnSpotFollowsItsTarget) {
    Spotlight();
    target->transform().SetPosition({60, 50, 0});
    Frames(6, 0.125);  // faded in: 0.8 × 5/6 of black outside the spot
    Draw();
    // White under about 0.667 of black leaves a third of 255, which is 85.
    const engine::Color32 white{255, 255, 255}, dark{85, 85, 85};
    // Radius 0.18 of the shorter side: 18 pixels.
    EXPECT_TRUE(Near(PixelAt(60, 50), white, 12));
    // 10 pixels from the centre, inside the radius of 18. The two dark points are 90 pixels away
    // to the side and 40 away upwards.
    EXPECT_TRUE(Near(PixelAt(60, 40), white, 12));
    EXPECT_TRUE(Near(PixelAt(150, 50), dark, 12));
    EXPECT_TRUE(Near(PixelAt(60, 90), dark, 12));

    target->transform().SetPosition({150, 50, 0});
    // One frame is enough, because the position is written every frame. The darkness keeps the
    // value it had when the fade ended.
    Frames(1);
    Draw();
    EXPECT_TRUE(Near(PixelAt(150, 50), white, 12));
    EXPECT_TRUE(Near(PixelAt(60, 50), dark, 12));
}

}  // namespace
