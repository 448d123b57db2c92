/*
 * Runs the map's decorations for a chosen number of frames of known length and compares the
 * opacity, position, scale or animator state with values worked out by hand. Most tests build
 * their decoration through one helper that sets the fields while the object is still inactive, so
 * that waking sees them. A later test takes the other road, from the art's JSON through
 * MapDecorations::Attach and MapArt::Instantiate, where an error text travels back up and nothing
 * is added. The parallax test needs the real map, because its shift depends on the view's middle
 * and the background's width. Frame lengths and counts are part of the expected values and cannot
 * be changed on their own.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Engine.h"
#include "engine/Screen.h"
#include "engine/anim/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "map/scene/MapArt.h"
#include "map/scene/decorations/FadeAnimation.h"
#include "map/scene/decorations/KTopDecalsAdjust.h"
#include "map/scene/decorations/MapAnimeWaver.h"
#include "map/scene/decorations/MapDecorations.h"
#include "map/scene/decorations/ParalaxMapElements.h"
#include "map/scene/decorations/PositionWaverFlyOffscrean.h"
#include "map/scene/decorations/RandomizeAnimationStart.h"
#include "support/EngineFixture.h"
#include "support/MapSceneFixture.h"

namespace {

using engine::GameObject;
using engine::Json;

class MapDecorationsTest : public testsupport::EngineTest {
protected:
    // Adds `T` with its fields set before it wakes, as the art does.
    template <class T, class Set>
    T* Decoration(const std::string& name, Set set, GameObject* parent = nullptr) {
        // The object is switched off before the component is added and on again after set has run,
        // because a component on an active object would wake at once with its default fields. The
        // returned pointer belongs to the object, so it is valid as long as the object lives.
        GameObject* o = GameObject::Create(name, parent);
        o->SetActive(false);
        T* c = o->AddComponent<T>();
        set(*c);
        o->SetActive(true);
        return c;
    }
};

TEST_F(MapDecorationsTest, FadeAnimationPulsesBetweenItsBoundsOnThePhysicsStep) {
    auto* glow = Decoration<FadeAnimation>("Glow", [](FadeAnimation& f) {
        f.startOpacity = 1;
        f.minAlpha = 0.2f;
        f.maxAlpha = 1;
    });
    // The decoration is expected to provide the CanvasGroup, as the test adds none. It must not
    // take touches, so that a glow lying over a button does not block it.
    engine::CanvasGroup* group = glow->group();
    ASSERT_NE(group, nullptr);
    EXPECT_FALSE(group->blocksRaycasts());
    EXPECT_FALSE(group->interactable());
    // Frames of 0.01 s: the opacity moves on every other frame only, by 0.02 × 2 × 0.8.
    Frames(1, 0.01);
    // One of two neighbouring frames has to change the opacity and the next must not: a physics
    // step of 0.02 s fits into every second frame of 0.01 s.
    const float afterOne = group->alpha();
    Frames(1, 0.01);
    const float afterTwo = group->alpha();
    EXPECT_NE(afterOne, afterTwo);
    Frames(1, 0.01);
    EXPECT_EQ(group->alpha(), afterTwo);
    Frames(1, 0.01);
    EXPECT_NEAR(group->alpha(), 1 - 2 * 0.032f, 1e-4f) << "downward first";
    // One sweep takes 0.5 s: at the bottom after it, back at the top after another.
    Frames(48, 0.01);
    // A sweep covers 0.8 in steps of 0.032, which is 25 steps or 50 frames. By now 52 frames have
    // run, one step past the bottom, so the tolerance of 0.04 is a little wider than one step.
    EXPECT_NEAR(group->alpha(), 0.2f, 0.04f);
    Frames(50, 0.01);
    EXPECT_NEAR(group->alpha(), 1, 0.04f);
}

TEST_F(MapDecorationsTest, FadeAnimationWithItsBoundsSwappedStaysStill) {
    auto* glow = Decoration<FadeAnimation>("Glow", [](FadeAnimation& f) {
        f.startOpacity = 0.7f;
        f.minAlpha = 0.8f;
        f.maxAlpha = 0.5f;
    });
    // The bounds are already put in order when the object wakes, before any frame has run. The
    // opacity of 0.7 lies between 0.5 and 0.8, so its standing still below is not the effect of a
    // clamp.
    EXPECT_EQ(glow->minAlpha, 0.5f);
    Frames(60, 0.02);
    EXPECT_FLOAT_EQ(glow->group()->alpha(), 0.7f);

    // A random start replaces startOpacity with a drawn value, so the test can check just its
    // range and that the group took it over.
    auto* drawn = Decoration<FadeAnimation>("Drawn", [](FadeAnimation& f) { f.random = true; });
    EXPECT_GE(drawn->startOpacity, 0);
    EXPECT_LE(drawn->startOpacity, 1);
    EXPECT_FLOAT_EQ(drawn->group()->alpha(), drawn->startOpacity);
}

TEST_F(MapDecorationsTest, MapAnimeWaverSwimsItsLoopAndTurnsBackOnlyAfterItsFirstFrames) {
    auto* fish = Decoration<MapAnimeWaver>("Fish", [](MapAnimeWaver&) {});
    // Long frames (0.3 s) bring the far end round quickly: 0.18 rad of the x wave per frame.
    Frames(1, 0.3);
    // The wave's own time: 0.3 s at 4 / 10 gives 0.12. The x is then 50 × cos(0.18), about 49.2,
    // and the y is 3 × sin(0.48), about 1.39.
    const float t = 0.3f * 4 / 10;
    EXPECT_NEAR(fish->transform().localPosition().x, 50 * std::cos(1.5f * t), 1e-3f);
    EXPECT_NEAR(fish->transform().localPosition().y, 3 * std::sin(4 * t), 1e-3f);
    int turns = 0;
    float scale = fish->transform().localScale().x;
    // Together with the frame above this makes 50 frames. The x wave reaches its far end after π /
    // 0.18, about 17.5 frames, and is back near frame 35. The first of these turns the fish, the
    // second falls within the opening frames and does not.
    for (int i = 1; i < 50; ++i) {
        Frames(1, 0.3);
        if (fish->transform().localScale().x != scale) ++turns, scale = fish->transform().localScale().x;
    }
    EXPECT_EQ(turns, 1) << "it turned right on its way back, but not left again within 50 frames";
    EXPECT_FALSE(fish->facing());
    // This runs on to frame 80. The wave comes back to its starting side near frame 70, late
    // enough for the turn, and the next far end near frame 87 is not reached yet.
    Frames(30, 0.3);
    EXPECT_TRUE(fish->facing()) << "the next pass turns it left";
    EXPECT_GT(fish->transform().localScale().x, 0);

    auto* still = Decoration<MapAnimeWaver>("Bird", [](MapAnimeWaver& w) { w.rotation = false; });
    // Eighty frames take the bird past both ends of its loop, so a flip would have had its chance.
    Frames(80, 0.3);
    EXPECT_GT(still->transform().localScale().x, 0);
    EXPECT_TRUE(still->facing());
}

TEST_F(MapDecorationsTest, PositionWaverFlyOffscreanRisesAndStartsAgainBelow) {
    GameObject* parent = GameObject::Create("Layer");
    auto* mote = Decoration<PositionWaverFlyOffscrean>("Mote", [](PositionWaverFlyOffscrean&) {}, parent);
    // The position is set after the object has woken, yet the mote later returns to exactly this
    // point. So it must take its start on the first frame and not on waking.
    mote->transform().SetLocalPosition({5, 100, 0});
    Frames(1, 0.1);  // it starts here
    const float y = mote->transform().localPosition().y;
    Frames(1, 0.1);  // and rises 10 × 0.1 a frame
    EXPECT_NEAR(mote->transform().localPosition().y, y + 1, 1e-4f);
    EXPECT_EQ(mote->transform().localPosition().x, 5);
    // Never more than 10 above in one frame, whatever its speed.
    mote->yMovingSpeed = 1000;
    // At this speed 0.1 s would carry it 100 up, but the step is held to 10. With the 1 it rose
    // before, that makes y + 11.
    Frames(1, 0.1);
    EXPECT_NEAR(mote->transform().localPosition().y, y + 11, 1e-3f);
    // Past the top of the screen (with its parent's height) it goes back to where it started.
    parent->transform().SetLocalPosition({0, static_cast<float>(engine::Screen::height()) - 20, 0});
    // The mote stands more than 100 above its parent, and the parent 20 below the screen's top, so
    // their sum is past the edge.
    Frames(1, 0.1);
    EXPECT_EQ(mote->transform().localPosition(), (engine::Vector3{5, 100, 0}));
}

TEST_F(MapDecorationsTest, RandomizeAnimationStartHoldsTheAnimatorForItsDelay) {
    auto make = [&](const std::string& name, float offset, bool random) {
        auto* c = Decoration<RandomizeAnimationStart>(name, [&](RandomizeAnimationStart& r) {
            r.offset = offset;
            r.speed = 2;
            r.random = random;
        });
        // The animator is added when the decoration has already woken, so it cannot have been
        // found on waking; the decoration has to look it up when its first frame runs.
        c->gameObject().AddComponent<engine::Animator>()->LoadController("Vadu");
        return c;
    };
    auto* now = make("Now", 0, false);
    auto* later = make("Later", 0.5f, false);
    auto* drawn = make("Drawn", 5, true);
    Frames(1, 0.1);
    auto* nowAnimator = now->gameObject().GetComponent<engine::Animator>();
    EXPECT_TRUE(nowAnimator->enabled()) << "no delay: at once";
    EXPECT_EQ(nowAnimator->speed(), 2);
    auto* laterAnimator = later->gameObject().GetComponent<engine::Animator>();
    EXPECT_FALSE(laterAnimator->enabled());
    // Four frames make 0.4 s, still short of the 0.5 s delay, and three more make 0.7 s. Both
    // checks keep clear of the exact boundary, where rounding could tip the result.
    Frames(3, 0.1);
    EXPECT_FALSE(laterAnimator->enabled());
    Frames(3, 0.1);
    EXPECT_TRUE(laterAnimator->enabled());
    EXPECT_EQ(laterAnimator->speed(), 2);
    EXPECT_GE(drawn->offset, 0);
    // The offset was set to 5, outside the drawn range, so a decoration that kept it would fail
    // here.
    EXPECT_LE(drawn->offset, 1) << "a drawn delay replaces the offset";
    // By now 18 frames or 1.8 s have run, longer than the longest delay that can be drawn.
    Frames(11, 0.1);
    EXPECT_TRUE(drawn->gameObject().GetComponent<engine::Animator>()->enabled());
}

TEST_F(MapDecorationsTest, KTopDecalsAdjustSetsTheHeightOnly) {
    auto* boxed = Decoration<KTopDecalsAdjust>("Boxed", [](KTopDecalsAdjust& k) { k.Y_ValuePortrait = 420; });
    // The RectTransform comes after waking, so the height must be applied on the first frame. With
    // it the anchored position is changed; without it, as for the plain object, the local position
    // is, and there the depth goes from 9 to 0.
    auto* rect = boxed->gameObject().AddComponent<engine::RectTransform>();
    rect->SetAnchoredPosition({30, 10});
    auto* plain = Decoration<KTopDecalsAdjust>("Plain", [](KTopDecalsAdjust& k) { k.Y_ValuePortrait = -15; });
    plain->transform().SetLocalPosition({7, 3, 9});
    Frames(1);
    EXPECT_EQ(rect->anchoredPosition(), (engine::Vector2{30, 420}));
    EXPECT_EQ(plain->transform().localPosition(), (engine::Vector3{7, -15, 0}));
}

TEST_F(MapDecorationsTest, TheArtNamesItsComponentsAndAWrongListAddsNothing) {
    GameObject* object = GameObject::Create("Lamp");
    const Json ok = Json::parse(R"([{"type": "FadeAnimation", "minAlpha": 0.3, "frequency": 0.5, "random": true},
                                    {"type": "KTopDecalsAdjust", "Y_ValuePortrait": 800}])");
    // An empty string means success; otherwise the return value is the error itself.
    EXPECT_EQ(MapDecorations::Attach(*object, ok), "");
    ASSERT_NE(object->GetComponent<FadeAnimation>(), nullptr);
    EXPECT_FLOAT_EQ(object->GetComponent<FadeAnimation>()->minAlpha, 0.3f);
    EXPECT_FLOAT_EQ(object->GetComponent<FadeAnimation>()->frequency, 0.5f);
    EXPECT_TRUE(object->GetComponent<FadeAnimation>()->random);
    EXPECT_FLOAT_EQ(object->GetComponent<KTopDecalsAdjust>()->Y_ValuePortrait, 800);

    const struct {
        const char* json;
        const char* error;
    } bad[] = {
        {R"({"type": "FadeAnimation"})", "components is a list"},
        {R"([{"minAlpha": 1}])", "a component has no type"},
        {R"([{"type": "MapAnimeWaver"}, {"type": "Sparkle"}])", "unknown component 'Sparkle'"},
        {R"([{"type": "MapAnimeWaver", "speed": "fast"}])", "MapAnimeWaver: speed is a number"},
        {R"([{"type": "RandomizeAnimationStart", "random": 1}])", "RandomizeAnimationStart: random is true or false"},
    };
    for (const auto& c : bad) {
        SCOPED_TRACE(c.json);
        // A new object for each case, so a component left by one could not be blamed on another.
        // The list with a known type before an unknown one shows that the whole list is checked
        // before anything is added.
        GameObject* other = GameObject::Create("Other");
        EXPECT_EQ(MapDecorations::Attach(*other, Json::parse(c.json)), c.error);
        EXPECT_EQ(other->GetComponent<MapAnimeWaver>(), nullptr) << "nothing is added";
    }

    // Through the map art, with a timeline for the staggered start.
    const Json art = Json::parse(R"({"format": "map-art", "version": 1, "name": "Art", "size": [400, 300],
        "children": [{"name": "Fish", "pos": [100, 100], "size": [20, 10], "shape": "disc", "animator": "Vadu",
                      "components": [{"type": "RandomizeAnimationStart", "offset": 0.25}]},
                     {"name": "Bad", "components": [{"type": "Sparkle"}]}]})");
    auto failed = MapArt::Instantiate(art, nullptr);
    ASSERT_FALSE(failed.ok());
    // The map art puts the node's name in front of the message from the component list, so the
    // error leads to the place in the art.
    EXPECT_NE(failed.error().find("node 'Bad': unknown component 'Sparkle'"), std::string::npos) << failed.error();
    // Taking out the second child leaves the fish untouched. That it now loads shows the failure
    // came from the bad node alone.
    Json good = art;
    good["children"].erase(1);
    auto made = MapArt::Instantiate(good, nullptr);
    ASSERT_TRUE(made.ok()) << made.error();
    GameObject* fish = (*made)->FindChild("Fish");
    ASSERT_NE(fish, nullptr);
    EXPECT_FLOAT_EQ(fish->GetComponent<RandomizeAnimationStart>()->offset, 0.25f);
    EXPECT_NE(fish->GetComponent<engine::Animator>(), nullptr);
}

// On the real map: a layer at the middle of the view stays, one off to the side is pushed back.
class ParalaxOnTheMapTest : public testsupport::MapSceneTestBase {};

TEST_F(ParalaxOnTheMapTest, ParalaxMapElementsShiftsByItsDistanceFromTheMiddle) {
    CompleteLevels(2);
    Arrive();
    GameObject* content = &map->backgroundRect->gameObject();
    const float centre = map->scrollRect->gameObject().transform().position().x;
    const float half = map->backgroundRect->rect().width * 0.5f;
    // The layer is positioned and given its maxMove while inactive, so it wakes where it is meant
    // to stand. It hangs under the background, whose width the shift is measured against.
    auto layer = [&](const std::string& name, float worldX) {
        GameObject* o = GameObject::Create(name, content);
        o->SetActive(false);
        o->transform().SetPosition({worldX, 300, 0});
        o->AddComponent<ParalaxMapElements>()->maxMove = 0.5f;
        o->SetActive(true);
        return o;
    };
    GameObject* middle = layer("Middle", centre);
    GameObject* side = layer("Side", centre + 200);
    // Both starts are read before the first frame, as the layers begin to shift with it.
    const engine::Vector3 middleStart = middle->transform().localPosition();
    const engine::Vector3 sideStart = side->transform().localPosition();
    Frames(1);
    EXPECT_NEAR(middle->transform().localPosition().x, middleStart.x, 1e-3f);
    EXPECT_NEAR(middle->transform().localPosition().y, middleStart.y, 1e-3f);
    // Every frame from where it now is: the fraction is read again after the first shift.
    const float firstFraction = -200 / half;
    // The formula holds for a single frame, since the next one would start from the shifted place.
    // With a background 2000 wide, half is 1000, the fraction is -0.2, and the layer moves by -100
    // × 0.5 × -0.2 = +10.
    const float expected = sideStart.x - 100 * 0.5f * firstFraction;
    EXPECT_NEAR(side->transform().localPosition().x, expected, 1e-2f);
    EXPECT_GT(side->transform().localPosition().x, sideStart.x) << "right of the middle, pushed further right";
}

}  // namespace
