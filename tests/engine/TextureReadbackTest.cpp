// A readable copy of a texture through a temporary off-screen target, next to a frame being drawn.
#include "engine/render/TextureReadback.h"

#include <SDL_image.h>

#include <gtest/gtest.h>

#include <string>

#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "support/PresentationFixture.h"

using namespace engine;

namespace {

class TextureReadbackTest : public testsupport::PresentationTest {};

// Opaque, half-transparent and fully transparent pixels: a blended copy would change the last two.
std::shared_ptr<Texture2D> Picture() {
    auto t = Texture2D::Create(3, 2, "picture");
    const Color32 pixels[2][3] = {{{255, 0, 0, 255}, {0, 200, 0, 128}, {0, 0, 0, 0}},
                                  {{10, 20, 30, 255}, {250, 250, 250, 255}, {0, 0, 255, 64}}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) t->SetPixel(x, y, pixels[y][x]);
    return t;
}

bool Same(Color32 a, Color32 b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

TEST_F(TextureReadbackTest, TheCopyHasEveryPixelOfTheTextureAndLeavesTheFrameAsItWas) {
    GameObject* cam = GameObject::Create("Camera");
    cam->transform().SetPosition({0, 0, -10});
    cam->AddComponent<Camera>()->SetBackgroundColor(Color32{10, 20, 30}.ToColor());
    auto picture = Picture();
    GameObject* shown = GameObject::Create("Shown");
    shown->transform().SetLocalScale({20, 20, 1});
    shown->AddComponent<SpriteRenderer>()->SetSprite(Sprite::Create(picture, {0, 0, 3, 2}));
    Frames(1);
    const auto before = PixelAt(10, 10);

    auto copy = ReadableCopy(*picture);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy->id(), picture->id());
    ASSERT_EQ(copy->width(), 3);
    ASSERT_EQ(copy->height(), 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) EXPECT_TRUE(Same(copy->GetPixel(x, y), picture->GetPixel(x, y))) << x << "," << y;

    // The copy is its own: changing it leaves the texture shown alone.
    copy->SetPixel(0, 0, {1, 2, 3, 4});
    EXPECT_TRUE(Same(picture->GetPixel(0, 0), {255, 0, 0, 255}));
    Draw();
    ASSERT_TRUE(before.has_value());
    EXPECT_TRUE(Near(PixelAt(10, 10), *before, 0));

    // Written as PNG and read back, the pixels survive.
    const std::string path = data.str() + "/copy.png";
    ASSERT_TRUE(ReadableCopy(*picture)->SavePng(path));
    auto read = Texture2D::FromSurface(IMG_Load(path.c_str()));
    ASSERT_NE(read, nullptr);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) EXPECT_TRUE(Same(read->GetPixel(x, y), picture->GetPixel(x, y))) << x << "," << y;
}

}  // namespace
