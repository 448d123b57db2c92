/*
 * Renders small 300 by 150 scenes and checks the result by sampling pixels. The skin test draws
 * the same button and icon under two editions, saves each picture as a PNG and loads it back, so
 * what it compares is the saved output and not component state. The gradient test skips the file
 * and samples the drawn frame directly. The sampled coordinates follow from the canvas size and
 * the element positions, so these must change together.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include <SDL_image.h>

#include "engine/Engine.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "shell/ui/ButtonSwapSpriteSkinable.h"
#include "shell/ui/KImageSkinComponent.h"
#include "shell/ui/KTextGradient.h"
#include "support/PresentationFixture.h"
#include "support/SkinFixture.h"

using engine::Color32;
using engine::GameObject;

namespace {

using SkinType = KSpecialSkinEdition::SkinType;

// A skinned button and a skinned image side by side, drawn in one seasonal edition.
class SkinRenderTest : public testsupport::PresentationTest {
protected:
    SkinRenderTest() : PresentationTest(300, 150) {}

    void Build() {
        GameObject* canvas = engine::DefaultControls::CreateCanvas("Canvas", {300, 150});
        GameObject* button = GameObject::Create("Button", canvas);
        // The object stays inactive until its keys and transition are set, so that activation
        // finds them filled in.
        button->SetActive(false);
        auto* rect = button->AddComponent<engine::RectTransform>();
        rect->SetSizeDelta({100, 60});
        // Offsets count from the canvas centre: 150 - 70 puts the button's centre at x 80, and its
        // width of 100 covers x 30 to 130.
        rect->SetAnchoredPosition({-70, 0});
        button->AddComponent<engine::Image>();
        auto* skinned = button->AddComponent<ButtonSwapSpriteSkinable>();
        skinned->transition = engine::Selectable::Transition::SpriteSwap;
        skinned->Event = KSkinEvent::Map;
        skinned->NormalKey = "ButtonNormal";
        skinned->PressedKey = "ButtonPressed";
        button->SetActive(true);

        GameObject* icon = GameObject::Create("Icon", canvas);
        icon->SetActive(false);
        auto* iconRect = icon->AddComponent<engine::RectTransform>();
        iconRect->SetSizeDelta({60, 60});
        // Here 150 + 80 gives x 230, and the width of 60 covers x 200 to 260, clear of the button.
        iconRect->SetAnchoredPosition({80, 0});
        icon->AddComponent<engine::Image>();
        auto* image = icon->AddComponent<KImageSkinComponent>();
        image->Event = KSkinEvent::Map;
        image->ImageKey = "Icon";
        icon->SetActive(true);
    }

    // Draws the scene in an edition and writes it as skin-render/<edition>.png.
    std::string Render(SkinType edition) {
        // The edition is chosen before the objects exist, so they come up with it already in
        // force.
        skins.UseEdition(edition);
        Build();
        Frames(1);
        std::filesystem::create_directories("skin-render");
        std::string path = "skin-render/" + std::string(KSpecialSkinEdition::Name(edition)) + ".png";
        // A failed save does not stop the method, so the canvas is still destroyed; the caller
        // then notices the picture it cannot read.
        EXPECT_TRUE(backend->SaveScreenshot(path));
        for (GameObject* o : {GameObject::Find("Canvas")})
            if (o) GameObject::Destroy(o);
        // A frame passes after the destroy, so that the next call starts without this canvas.
        Frames(1);
        return path;
    }

    // Returns null when the PNG cannot be loaded, which the test asserts on before it reads a
    // pixel.
    static std::shared_ptr<engine::Texture2D> Read(const std::string& path) {
        SDL_Surface* png = IMG_Load(path.c_str());
        return png ? engine::Texture2D::FromSurface(png) : nullptr;
    }

    testsupport::SkinFixtureScope skins;
};

TEST_F(SkinRenderTest, TheSameButtonAndImageShowEachEditionsSkin) {
    auto normal = Read(Render(SkinType::NORMAL));
    auto winter = Read(Render(SkinType::WINTER));
    ASSERT_NE(normal, nullptr);
    ASSERT_NE(winter, nullptr);
    // Image rows run down: the button's centre is at (80, 75), the icon's at (230, 75).
    EXPECT_TRUE(Near(normal->GetPixel(80, 75), Color32(40, 200, 60))) << "normal edition: a green button";
    EXPECT_TRUE(Near(winter->GetPixel(80, 75), Color32(40, 80, 220))) << "winter edition: a blue button";
    EXPECT_TRUE(Near(normal->GetPixel(230, 75), Color32(220, 40, 40))) << "normal edition: a red icon";
    EXPECT_TRUE(Near(winter->GetPixel(230, 75), Color32(40, 80, 220))) << "winter edition: a blue icon";
    // Outside the two elements the pictures agree.
    auto a = normal->GetPixel(150, 10), b = winter->GetPixel(150, 10);
    EXPECT_EQ(a, b);
}

TEST_F(SkinRenderTest, ATextGradientRecoloursTheDrawnText) {
    GameObject* canvas = engine::DefaultControls::CreateCanvas("Canvas", {300, 150});
    // Six full-block characters give nearly solid glyphs, so the middle row crosses lit pixels
    // along the whole label.
    GameObject* label = engine::DefaultControls::CreateText(canvas, "Label", "\u2588\u2588\u2588\u2588\u2588\u2588", 60);
    auto* rect = label->GetComponent<engine::RectTransform>();
    rect->SetSizeDelta({300, 150});
    label->GetComponent<engine::Text>()->SetAlignment(engine::TextAnchor::MiddleCenter);
    auto* gradient = label->AddComponent<KTextGradient>();
    gradient->BlendMode(KTextGradient::Blend::Override);
    ColorGradient redToBlue;
    redToBlue.keys = {{0, {1, 0, 0, 1}}, {1, {0, 0, 1, 1}}};
    gradient->EffectGradient(redToBlue);
    Frames(1);
    Draw();
    // Find the lit run across the middle row and compare its two ends.
    int first = -1, last = -1;
    // The first hit fixes the left end and each later hit moves the right end, so small gaps
    // between glyphs do not matter. Green is ignored, as the gradient runs from red to blue.
    for (int x = 0; x < 300; ++x) {
        auto p = PixelAt(static_cast<float>(x), 75);
        if (p && (p->r > 60 || p->b > 60)) {
            if (first < 0) first = x;
            last = x;
        }
    }
    ASSERT_GE(first, 0);
    // Rejects a missing or tiny label and keeps the two samples, three pixels in from each end,
    // well apart.
    ASSERT_GT(last - first, 60);
    auto left = PixelAt(static_cast<float>(first + 3), 75);
    auto right = PixelAt(static_cast<float>(last - 3), 75);
    ASSERT_TRUE(left && right);
    // Only the stronger channel is compared: three pixels into a run of 200 the gradient has
    // already moved 1.5 percent towards blue.
    EXPECT_GT(left->r, left->b) << "red at the left";
    EXPECT_GT(right->b, right->r) << "blue at the right";
}

}  // namespace
