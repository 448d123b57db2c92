// Screen and world points through the orthographic camera.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class CameraTest : public testsupport::EngineTest {
protected:
    // Sets the screen size before the camera exists and leaves the aspect alone, so it follows w /
    // h. A call adds a camera to those already there, which is why the looping tests destroy
    // theirs after each pass.
    Camera* Make(float size, Vector3 position, float rotation, int w, int h) {
        Screen::SetSize(w, h);
        GameObject* o = GameObject::Create("Camera");
        o->transform().SetPosition(position);
        o->transform().SetRotation(rotation);
        auto* c = o->AddComponent<Camera>();
        c->SetOrthographicSize(size);
        return c;
    }
};

// Compares part by part with an absolute tolerance, in pixels or world units depending on the
// caller.
void ExpectNear(Vector3 a, Vector3 b, float tol = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

TEST_F(CameraTest, KnownPointsLandWhereExpected) {
    // The screen z is the distance from the camera: 0 - (-10) = 10. World (1, 2) lands at 270 + 96
    // = 366 and 480 + 192 = 672. At size 2.5 a unit is 192 pixels, so x = 1 lands at 462. With the
    // camera turned by 90 degrees, world +x points down the screen: 480 - 96 = 384.
    struct Case {
        const char* name;
        float size;
        Vector3 position;
        float rotation;
        Vector3 world;
        Vector3 screen;
    };
    // 540 x 960: 96 pixels a unit at half-height 5.
    const Case cases[] = {
        {"centre", 5, {0, 0, -10}, 0, {0, 0, 0}, {270, 480, 10}},
        {"up and right", 5, {0, 0, -10}, 0, {1, 2, 0}, {366, 672, 10}},
        {"moved camera", 5, {3, -1, -10}, 0, {3, -1, 0}, {270, 480, 10}},
        {"half the size doubles the scale", 2.5f, {0, 0, -10}, 0, {1, 0, 0}, {462, 480, 10}},
        {"a quarter turn shows +x below the centre", 5, {0, 0, -10}, 90, {1, 0, 0}, {270, 384, 10}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Camera* cam = Make(c.size, c.position, c.rotation, 540, 960);
        ExpectNear(cam->WorldToScreenPoint(c.world), c.screen);
        // The camera is destroyed and a frame is run before the next case makes its own.
        GameObject::Destroy(&cam->gameObject());
        Frames(1);
    }
}

TEST_F(CameraTest, ScreenAndWorldRoundTrip) {
    const float rotations[] = {0, 90, 33};
    // The z values are distances from the camera and must survive the trip too. The last point
    // lies outside the screen on both axes, so the conversion must not clamp.
    const Vector3 points[] = {{0, 0, 5}, {12, 900, 2}, {539, 1, 0}, {-40, 1000, 7}};
    for (float r : rotations) {
        Camera* cam = Make(6.8352f, {1.5f, -2, -10}, r, 540, 960);
        for (Vector3 s : points) {
            SCOPED_TRACE(r);
            Vector3 w = cam->ScreenToWorldPoint(s);
            // The tolerance is wider than the default since the coordinates reach 1000 pixels,
            // where neighbouring floats are already about 0.00006 apart and a rotation adds its
            // own rounding.
            ExpectNear(cam->WorldToScreenPoint(w), s, 2e-3f);
            Vector3 v = cam->WorldToViewportPoint(w);
            ExpectNear(cam->ViewportToWorldPoint(v), w);
        }
        GameObject::Destroy(&cam->gameObject());
        Frames(1);
    }
}

TEST_F(CameraTest, AspectFollowsTheScreenUnlessSet) {
    Camera* cam = Make(5, {0, 0, -10}, 0, 800, 400);
    EXPECT_FLOAT_EQ(cam->aspect(), 2);
    // The height is twice the orthographic size, 10, and the width is that times the aspect, 20.
    Rect view = cam->ViewBounds();
    EXPECT_NEAR(view.width, 20, 1e-3);
    EXPECT_NEAR(view.height, 10, 1e-3);
    // A set aspect changes the width only: 10 * 1 = 10. The top right corner of the screen is then
    // world (5, 5), and a screen z of 0 lies on the camera's own plane at z = -10.
    cam->SetAspect(1);
    EXPECT_NEAR(cam->ViewBounds().width, 10, 1e-3);
    // With a fixed aspect on a wide screen the world is stretched, yet still round-trips.
    ExpectNear(cam->ScreenToWorldPoint({800, 400, 0}), {5, 5, -10});
}

TEST_F(CameraTest, AViewportPutsTheViewIntoItsPartOfTheScreen) {
    // The upper half of 540 x 960: the view's centre is at (270, 720) and it is 480 pixels tall.
    Camera* cam = Make(5, {0, 0, -10}, 0, 540, 960);
    // The rectangle is in fractions of the screen with y counted from the bottom. Half of 960
    // leaves 480 pixels for 10 units, so a unit is 48 pixels and y = 5 lands at 720 + 240 = 960.
    cam->SetRect({0, 0.5f, 1, 0.5f});
    EXPECT_EQ(cam->pixelHeight(), 480);
    EXPECT_FLOAT_EQ(cam->aspect(), 540.f / 480.f);
    ExpectNear(cam->WorldToScreenPoint({0, 0, 0}), {270, 720, 10});
    ExpectNear(cam->WorldToScreenPoint({0, 5, 0}), {270, 960, 10});
    // Viewport points are relative to the camera's rectangle, not to the screen: screen y 480 is
    // the lower edge of this view and gives 0.
    ExpectNear(cam->ScreenToViewportPoint({270, 480, 0}), {0.5f, 0, 0});
    ExpectNear(cam->ViewportToWorldPoint(cam->WorldToViewportPoint({1, -2, 0})), {1, -2, 0});
    EXPECT_NEAR(cam->ViewBounds().height, 10, 1e-3);

    // Set values stay on the screen; the whole screen again is the default.
    cam->SetRect({-0.5f, 0.25f, 2, 2});
    // The rectangle is cut to the range 0 to 1: x rises to 0, the width ends at 1, and the height
    // is what remains above 0.25, that is 0.75.
    EXPECT_EQ(cam->rect(), (Rect{0, 0.25f, 1, 0.75f}));
    cam->SetRect({0, 0, 1, 1});
    EXPECT_TRUE(cam->FillsScreen());
}

TEST_F(CameraTest, TheSafeAreaIsTheWholeScreenUnlessSetAndStaysOnIt) {
    Screen::SetSize(540, 960);
    EXPECT_EQ(Screen::safeArea(), (Rect{0, 0, 540, 960}));
    // The area starts at 60 and would reach 2060, so its height is cut to 960 - 60 = 900.
    Screen::SetSafeArea(Rect{0, 60, 540, 2000});
    EXPECT_EQ(Screen::safeArea(), (Rect{0, 60, 540, 900}));
    // Without a set area the safe area is taken from the current size, so the following SetSize
    // changes it as well.
    Screen::SetSafeArea(std::nullopt);
    Screen::SetSize(600, 800);
    EXPECT_EQ(Screen::safeArea(), (Rect{0, 0, 600, 800})) << "it follows the screen's size";
    Screen::SetSize(540, 960);
}

TEST_F(CameraTest, MainIsTheTaggedCamera) {
    // An untagged camera is made first, so that merely being there, or being first, is not enough
    // to become the main one.
    Make(5, {}, 0, 540, 960);
    Camera* tagged = Make(3, {}, 0, 540, 960);
    EXPECT_NE(Camera::main(), tagged);
    tagged->gameObject().SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), tagged);
    // The tag alone does not suffice: a disabled camera is passed over.
    tagged->SetEnabled(false);
    EXPECT_NE(Camera::main(), tagged);
}

}  // namespace

namespace {

// Writes down what the engine told it about its object's view.
class ViewWatcher : public Component {
public:
    std::vector<std::string> told;
    void OnBecameVisible() override { told.push_back("visible"); }
    void OnBecameInvisible() override { told.push_back("invisible"); }
};

TEST_F(CameraTest, ARendererLeavingEveryViewIsToldOnceAndAgainWhenItComesBack) {
    Camera* camera = Make(5, {0, 0, -10}, 0, 540, 960);  // sees x within 2.8125, y within 5
    // It covers x from about 17.19 to 22.81, so neither camera sees what the other one does.
    Make(5, {20, 0, -10}, 0, 540, 960);                  // a second view far to the right
    GameObject* o = GameObject::Create("Shot");
    o->AddComponent<SpriteRenderer>()->SetSprite(Sprite::Disc());
    auto* watcher = o->AddComponent<ViewWatcher>();
    GameObject* bare = GameObject::Create("NoRenderer");
    // A watcher on an object that has no renderer, as the counterpart to the one on the disc.
    auto* blind = bare->AddComponent<ViewWatcher>();

    Frames(1);
    EXPECT_EQ(watcher->told, (std::vector<std::string>{"visible"}));
    // The centre is already above the edge at 5, but the disc still reaches into the view.
    // Visibility depends on the renderer's extent, and at y = 6 the disc is fully outside.
    o->transform().SetPosition({0, 5.4f, 0});  // still touches the top edge
    Frames(2);
    // Staying in view over further frames adds no second message; only a change is reported.
    EXPECT_EQ(watcher->told.size(), 1u);
    o->transform().SetPosition({0, 6, 0});
    Frames(3);
    EXPECT_EQ(watcher->told, (std::vector<std::string>{"visible", "invisible"})) << "told once";
    o->transform().SetPosition({20, 0, 0});  // the other camera sees it
    Frames(1);
    EXPECT_EQ(watcher->told.back(), "visible");
    // With the first camera off, the origin is seen by nobody, since the remaining view starts at
    // about x = 17.19.
    camera->gameObject().SetActive(false);
    o->transform().SetPosition({0, 0, 0});
    Frames(1);
    EXPECT_EQ(watcher->told.back(), "invisible") << "only enabled cameras see";
    EXPECT_TRUE(blind->told.empty()) << "an object without renderers is never seen";
}

}  // namespace
