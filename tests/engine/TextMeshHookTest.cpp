/*
 * Checks that a component implementing the mesh modifier interface can recolour text on its way to
 * the screen. The fixture centres one white label on a 200 x 100 canvas. The test then draws it
 * without a modifier, with one enabled and with it disabled, running a frame before each draw and
 * reading the centre pixel after it.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/MeshModifier.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/PresentationFixture.h"

using namespace engine;

namespace {

// Paints every corner of its text one colour and remembers how many it saw.
class Painter : public Component, public IMeshModifier {
public:
    Color32 paint{0, 200, 0, 255};
    size_t seen = 0;
    void ModifyMesh(std::vector<UIVertex>& vertices) override {
        seen = vertices.size();
        for (auto& v : vertices) v.color = paint;
    }
};

class TextMeshHookTest : public testsupport::PresentationTest {
protected:
    TextMeshHookTest() : PresentationTest(200, 100) {
        GameObject* canvas = DefaultControls::CreateCanvas("Canvas", {200, 100});
        // Full block characters fill their cells, so the pixel read at the centre lies inside the
        // middle glyph and not on the background.
        label = DefaultControls::CreateText(canvas, "Label", "\u2588\u2588\u2588", 50, Color::White());
        label->GetComponent<RectTransform>()->SetSizeDelta({200, 100});
        label->GetComponent<Text>()->SetAlignment(TextAnchor::MiddleCenter);
    }
    GameObject* label = nullptr;
};

TEST_F(TextMeshHookTest, AnEnabledModifierRecoloursTheDrawnText) {
    Frames(1);
    Draw();
    EXPECT_TRUE(Near(PixelAt(100, 50), Color32(255, 255, 255))) << "white without a modifier";

    auto* painter = label->AddComponent<Painter>();
    Frames(1);
    Draw();
    // The vertices come in fours, one quad for each glyph drawn.
    EXPECT_EQ(painter->seen % 4, 0u);
    EXPECT_GE(painter->seen, 4u);
    EXPECT_TRUE(Near(PixelAt(100, 50), Color32(0, 200, 0)));

    painter->SetEnabled(false);
    Frames(1);
    Draw();
    EXPECT_TRUE(Near(PixelAt(100, 50), Color32(255, 255, 255))) << "a disabled modifier is skipped";
}

}  // namespace
