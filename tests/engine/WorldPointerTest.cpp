// Taps on world objects through colliders, the punch's elasticity and a renderer's own material.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/Engine.h"
#include "engine/anim/Tween.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Physics2DRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "support/PresentationFixture.h"

using namespace engine;

namespace {

// Only counts what reaches it: presses and completed clicks are kept apart, so a test can tell a
// press that was delivered but came to no click from one that never arrived.
class Tappable : public Component, public IPointerClickHandler, public IPointerDownHandler {
public:
    int clicks = 0, downs = 0;
    void OnPointerClick(PointerEventData&) override { ++clicks; }
    void OnPointerDown(PointerEventData&) override { ++downs; }
};

// Each test gets a fresh fixture, so the camera, raycaster and canvas built in the constructor
// carry no change from one test to the next.
class WorldPointerTest : public testsupport::PresentationTest {
protected:
    WorldPointerTest() : PresentationTest(540, 960, false) {
        GameObject* c = GameObject::Create("Main Camera");
        c->SetTag("MainCamera");
        // Set back along z, so that of two objects at the same x and y the one with the lower z is
        // the nearer.
        c->transform().SetPosition({0, 0, -10});
        camera = c->AddComponent<Camera>();
        camera->SetOrthographicSize(2);
        raycaster = c->AddComponent<Physics2DRaycaster>();
        canvas = DefaultControls::CreateCanvas("Canvas", {540, 960});
    }
    // Makes an object that a tap can hit: the collider gives it its area, 1 by 1 unless told
    // otherwise, and the returned component does the counting.
    Tappable* Thing(const char* name, Vector3 at, Vector2 size = {1, 1}) {
        GameObject* o = GameObject::Create(name);
        o->transform().SetPosition(at);
        o->AddComponent<BoxCollider2D>()->size = size;
        return o->AddComponent<Tappable>();
    }
    // Drops the depth, so a tap aimed at z 0 can also meet boxes lying before or behind that
    // point.
    Vector2 Screen(Vector3 world) const {
        Vector3 s = camera->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    // Scripts a press and a release in consecutive frames, which lets the two points differ,
    // unlike a tap at one point.
    void Press(Vector2 down, Vector2 up) {
        const int now = Time::frameCount();
        app->AddInputSource(ScriptedInput::FromText(
            std::to_string(now) + " down " + std::to_string(down.x) + " " + std::to_string(down.y) + "\n" +
            std::to_string(now + 1) + " up " + std::to_string(up.x) + " " + std::to_string(up.y)));
        // One frame for the press and one for the release, so the counts can be read on return.
        Frames(2);
    }

    Camera* camera = nullptr;
    Physics2DRaycaster* raycaster = nullptr;
    GameObject* canvas = nullptr;
};

TEST_F(WorldPointerTest, ATapIsTakenWhenReleasedOverTheObjectItBeganOn) {
    Tappable* a = Thing("A", {-1, 0, 0});
    Tappable* b = Thing("B", {1, 0, 0});
    driver->TapAt(Screen({-1, 0.3f, 0}));
    EXPECT_EQ(a->clicks, 1);
    EXPECT_EQ(b->clicks, 0);
    // Pressed on one, released over the other or over nothing: no tap.
    Press(Screen({-1, 0, 0}), Screen({1, 0, 0}));
    // The boxes reach only y 0.5, so a release at y 1.5 is over neither.
    Press(Screen({1, 0, 0}), Screen({0, 1.5f, 0}));
    EXPECT_EQ(a->clicks, 1);
    EXPECT_EQ(b->clicks, 0);
    // The tap and the first drag both began on this one; only the second drag began on the other.
    EXPECT_EQ(a->downs, 2);
    EXPECT_EQ(b->downs, 1);
}

TEST_F(WorldPointerTest, TheNearestEnabledColliderTakesItAndTheUiIsInFront) {
    Tappable* far = Thing("Far", {0, 0, 1});
    Tappable* near = Thing("Near", {0, 0, 0});
    driver->TapAt(Screen({0, 0, 0}));
    EXPECT_EQ(near->clicks, 1);
    EXPECT_EQ(far->clicks, 0);
    // Only the collider goes off; the object and its counter stay active, and the same tap now
    // reaches the one behind.
    near->gameObject().GetComponent<BoxCollider2D>()->SetEnabled(false);
    driver->TapAt(Screen({0, 0, 0}));
    EXPECT_EQ(far->clicks, 1);
    // A turned object turns its rectangle: a long thin box stood upright.
    Tappable* bar = Thing("Bar", {1.2f, 0, -1}, {2, 0.2f});
    // Unturned, the box spans y -0.1 to 0.1; upright it spans -1 to 1, so the tap at y 0.8 lands
    // only if the turn counts.
    bar->transform().SetRotation(90);
    driver->TapAt(Screen({1.2f, 0.8f, 0}));
    EXPECT_EQ(bar->clicks, 1);
    // A UI image over the world takes the tap.
    GameObject* cover = DefaultControls::CreateImage(canvas, "Cover", {540, 960}, {0, 0, 0, 0.5f});
    cover->GetComponent<RectTransform>()->Stretch();
    driver->TapAt(Screen({0, 0, 0}));
    EXPECT_EQ(far->clicks, 1);
    // Without the camera's raycaster the world takes no taps at all.
    cover->SetActive(false);
    raycaster->SetEnabled(false);
    driver->TapAt(Screen({0, 0, 0}));
    // The cover is already hidden, and this same spot gave a click earlier, so the disabled
    // raycaster alone accounts for the unchanged count.
    EXPECT_EQ(far->clicks, 1);
}

TEST_F(WorldPointerTest, APunchsElasticityLimitsTheSwingBelowTheStart) {
    GameObject* o = GameObject::Create("Punched");
    // Runs one whole punch and returns the smallest x scale seen after any frame. The scale is
    // reset first because all the runs share one object.
    auto lowest = [&](float elasticity) {
        o->transform().SetLocalScale({1, 1, 1});
        Tween::PunchScale(o->transform(), {0.5f, 0.5f, 0.5f}, 1, 4, elasticity);
        float low = 1, high = 1;
        for (int i = 0; i < 70; ++i) {
            Frames(1);
            low = std::min(low, o->transform().localScale().x);
            high = std::max(high, o->transform().localScale().x);
        }
        // Proves the punch really swung upwards; without it, a tween that did nothing would pass
        // the zero elasticity case.
        EXPECT_GT(high, 1.2f);
        EXPECT_NEAR(o->transform().localScale().x, 1, 1e-5f);
        return low;
    };
    EXPECT_NEAR(lowest(0), 1, 1e-5f);
    float half = lowest(0.5f), full = lowest(1);
    EXPECT_LT(full, 0.8f);
    // The dip below 1 grows in proportion to elasticity: if the full one reaches 0.7, the half one
    // should reach about 0.85.
    EXPECT_NEAR(1 - half, (1 - full) * 0.5f, 0.03f);
}

TEST_F(WorldPointerTest, ARenderersOwnMaterialLeavesTheSharedOneAlone) {
    auto shared = std::make_shared<Material>("Liquid");
    shared->SetColor("_Color1", {1, 0, 0, 1});
    shared->SetFloat("_FillAmount", 0.75f);
    auto* a = GameObject::Create("A")->AddComponent<SpriteRenderer>();
    auto* b = GameObject::Create("B")->AddComponent<SpriteRenderer>();
    a->SetSharedMaterial(shared);
    b->SetSharedMaterial(shared);
    // From here on this renderer has a material of its own, and the next call must return that
    // same one, or the colour set here would be lost.
    a->material().SetColor("_Color1", {0, 0, 1, 1});
    a->material().SetFloat("_FillAmount", 0.25f);
    EXPECT_EQ(a->activeMaterial()->GetColor("_Color1"), (Color{0, 0, 1, 1}));
    EXPECT_FLOAT_EQ(a->activeMaterial()->GetFloat("_FillAmount"), 0.25f);
    // Both renderers were given the same object, so a write that went through to it would show up
    // here as blue.
    EXPECT_EQ(b->activeMaterial()->GetColor("_Color1"), (Color{1, 0, 0, 1}));
    EXPECT_EQ(shared->GetColor("_Color1"), (Color{1, 0, 0, 1}));
    EXPECT_FLOAT_EQ(shared->GetFloat("_FillAmount"), 0.75f);
    // What was never set reads clear and 0.
    EXPECT_EQ(a->material().GetColor("_Color9"), Color::Clear());
    EXPECT_EQ(a->material().GetFloat("_Missing"), 0);
}

}  // namespace
