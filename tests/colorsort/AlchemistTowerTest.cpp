/*
 * Checks how a tower of bottles is put together from a level count, how a bottle's fill is
 * animated, and the arithmetic that fits and scrolls the picture behind it. The tower tests go
 * through one helper that sends a message with a root and three template names to
 * AlchemistTower::Build and reads the finished bottles back out of that message. Fill tests then
 * advance frames by hand and look at the value between steps. The scale and bounds checks are pure
 * calculations on tables and need no engine objects.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "colorsort/scene/AlchemistTower.h"
#include "colorsort/scene/SceneAlchemistBottle.h"
#include "colorsort/scene/SceneAlchemistScene.h"
#include "colorsort/scene/ScrollHelper.h"
#include "engine/Engine.h"
#include "engine/Templates.h"
#include "engine/render/Camera.h"
#include "support/EngineFixture.h"

namespace {

using Message = CustomEventSystem::AlchemistSceneLoaded;

// Holds the root of the latest tower, so that a test can check what the bottles hang from. A
// second Build in one test replaces root and leaves the earlier bottles standing under their old
// one.
class AlchemistTowerTest : public testsupport::EngineTest {
protected:
    AlchemistTowerTest() { SceneAlchemistScene::Register(); }

    // Levels without an entry in fills start at 0. The returned pointers are borrowed from the
    // handles in the message and do not keep the bottles alive.
    std::vector<SceneAlchemistBottle*> Build(int levels, std::vector<float> fills = {}) {
        root = engine::GameObject::Create("Tower");
        Message message(root->handle(), SceneAlchemistScene::kBottleBase, SceneAlchemistScene::kBottleMid,
                        SceneAlchemistScene::kBottleTop);
        AlchemistTower::Build(message, levels, [fills](int32_t k) {
            return k < static_cast<int32_t>(fills.size()) ? fills[static_cast<size_t>(k)] : 0.f;
        });
        std::vector<SceneAlchemistBottle*> out;
        for (auto& h : message.bottles) out.push_back(h.get());
        return out;
    }

    engine::GameObject* root = nullptr;
};

TEST_F(AlchemistTowerTest, EveryLevelCountStandsFromTheBaseToTheTop) {
    const float base = SceneAlchemistScene::kBaseDistanceTop, mid = SceneAlchemistScene::kMidDistanceTop;
    struct Case {
        int levels;
        std::vector<std::string> templates;
        std::vector<int> orders;
        std::vector<float> heights;
    };
    const std::string B = SceneAlchemistScene::kBottleBase, M = SceneAlchemistScene::kBottleMid,
                      T = SceneAlchemistScene::kBottleTop;
    // One level still gives two bottles, a base and a top, both with order 1. From two levels on
    // there is a bottle per level and the orders count down to 1. Heights add up from below: with
    // five levels the top stands one base distance and three mid distances up.
    const Case cases[] = {
        {1, {B, T}, {1, 1}, {0, base}},
        {2, {B, T}, {2, 1}, {0, base}},
        {3, {B, M, T}, {3, 2, 1}, {0, base, base + mid}},
        {5, {B, M, M, M, T}, {5, 4, 3, 2, 1}, {0, base, base + mid, base + 2 * mid, base + 3 * mid}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.levels);
        auto bottles = Build(c.levels);
        ASSERT_EQ(bottles.size(), c.templates.size());
        for (size_t i = 0; i < bottles.size(); ++i) {
            EXPECT_EQ(bottles[i]->gameObject().name(), c.templates[i]);
            EXPECT_EQ(bottles[i]->sortOrder(), c.orders[i]);
            EXPECT_EQ(bottles[i]->gameObject().parent(), root);
            EXPECT_NEAR(bottles[i]->transform().localPosition().y, c.heights[i], 1e-5f);
            EXPECT_EQ(bottles[i]->transform().localPosition().x, 0.f);
            // Build leaves the click handler unset, so whoever uses the tower has to attach one.
            EXPECT_EQ(bottles[i]->onClick, nullptr);
        }
    }
}

TEST_F(AlchemistTowerTest, BottlesStartAtTheirLevelsFillAndALoneLevelsTopStaysEmpty) {
    auto three = Build(3, {1.f, 2.f / 3, 0.f});
    EXPECT_FLOAT_EQ(three[0]->fill(), 1.f);
    EXPECT_FLOAT_EQ(three[1]->fill(), 2.f / 3);
    EXPECT_FLOAT_EQ(three[2]->fill(), 0.f);
    // Each bottle has its own material: one bottle's fill leaves the others alone.
    three[2]->FillIn(1, nullptr);
    // Long enough for a fill of one second to finish; the neighbour is read afterwards, when a
    // shared material would have shown the change.
    Frames(70);
    EXPECT_FLOAT_EQ(three[2]->fill(), 1.f);
    EXPECT_FLOAT_EQ(three[1]->fill(), 2.f / 3);

    // The top of a one-level tower stands for no level.
    auto one = Build(1, {1.f, 1.f});
    EXPECT_FLOAT_EQ(one[0]->fill(), 1.f);
    EXPECT_FLOAT_EQ(one[1]->fill(), 1.f);
    // The top asks for index 1 even when there is one level, as the pair above shows. Here that
    // index lies past the single entry, so the helper answers 0.
    auto lone = Build(1, {1.f});
    EXPECT_FLOAT_EQ(lone[1]->fill(), 0.f);
}

TEST_F(AlchemistTowerTest, ALowerBottleDrawsOverTheOneAboveIt) {
    auto bottles = Build(3);
    auto order = [](SceneAlchemistBottle* b) { return b->bottle.get()->sortingOrder(); };
    EXPECT_GT(order(bottles[0]), order(bottles[1]));
    EXPECT_GT(order(bottles[1]), order(bottles[2]));
}

TEST_F(AlchemistTowerTest, FillInShowsNothingUntilItsValueTurnsPositiveThenCallsBackOnce) {
    auto bottles = Build(2, {0.f, 0.f});
    SceneAlchemistBottle& b = *bottles[0];
    int done = 0;
    b.FillIn(1, [&] { ++done; });
    // From -1 to 1: the first half of the second is still empty.
    Frames(24);
    EXPECT_FLOAT_EQ(b.fill(), 0.f);
    Frames(21);
    EXPECT_GT(b.fill(), 0.f);
    EXPECT_LT(b.fill(), 1.f);
    Frames(20);
    EXPECT_EQ(done, 1);
    EXPECT_FLOAT_EQ(b.fill(), 1.f);
    // The working value is back at its starting -1 once the fill is done, while the visible fill
    // keeps its 1.
    EXPECT_FLOAT_EQ(b._myFloat, -1.f);
    Frames(10);
    EXPECT_EQ(done, 1);
}

TEST_F(AlchemistTowerTest, AMissingTemplateStopsTheTowerWithoutACrash) {
    root = engine::GameObject::Create("Tower");
    Message message(root->handle(), SceneAlchemistScene::kBottleBase, "NoSuchBottle", SceneAlchemistScene::kBottleTop);
    AlchemistTower::Build(message, 3, [](int32_t) { return 0.f; });
    // The base is placed before the missing middle is met, and building ends there: the top is
    // left out although its own template exists.
    EXPECT_EQ(message.bottles.size(), 1u);
}

TEST(ScrollHelperBounds, ThePictureFillsTheWidthAndCoversTheView) {
    struct Case {
        engine::Rect safe;
        float ortho, pictureWidth, expectedScale;
    };
    // The scale is the view's width divided by the picture's: 540 / 960 times the full view height
    // of 10 gives 5.625, and a picture two wide needs half of that. The safe area's offset of 40
    // does not count, its height of 880 does.
    const Case scales[] = {
        {{0, 0, 540, 960}, 5, 1, 5.625f},
        {{0, 0, 540, 960}, 5, 2, 2.8125f},
        {{0, 40, 540, 880}, 5, 1, 540.f / 880 * 10},
        {{0, 0, 540, 0}, 5, 1, 1},  // no safe area: unscaled
    };
    for (const Case& c : scales)
        EXPECT_FLOAT_EQ(ScrollHelper::WidthScale(c.safe, c.ortho, c.pictureWidth), c.expectedScale);

    struct Bounds {
        float ortho, scaleY, aspect, minY, maxY;
    };
    // The aspect is width over height. In the first row the picture is 5.625 / 0.25 = 22.5 high,
    // half of it is 11.25, and the camera at half height 5 can travel 6.25 either way. In the next
    // two rows the half height equals the view's, so there is no travel.
    const Bounds bounds[] = {
        {5, 5.625f, 0.25f, 5 - 11.25f, 11.25f - 5},
        {5, 10, 1, 0, 0},
        {4, 4, 0.5f, 0, 0},
        {5, 2, 0, 0, 0},  // a picture with no height has no bounds
    };
    for (const Bounds& b : bounds) {
        const auto got = ScrollHelper::HeightBounds(b.ortho, b.scaleY, b.aspect);
        EXPECT_FLOAT_EQ(got.minY, b.minY);
        EXPECT_FLOAT_EQ(got.maxY, b.maxY);
    }
}

TEST_F(AlchemistTowerTest, ThePointerMeetsThePlaneWhereTheCameraSeesIt) {
    engine::GameObject* o = engine::GameObject::Create("Camera");
    o->transform().SetPosition({0, 2, -10});
    auto* camera = o->AddComponent<engine::Camera>();
    camera->SetAspect(0.5625f);
    // 270 is the middle of a 540 wide screen and 960 its upper edge, so the hit lies half a view,
    // 5, above the camera's own height of 2. The depth of -10 drops out because the point is taken
    // on the plane z = 0.
    auto top = ScrollHelper::PointerOnPlane(*camera, {270, 960});
    ASSERT_TRUE(top.has_value());
    EXPECT_NEAR(top->y, 7, 1e-3f);
    EXPECT_EQ(top->z, 0.f);
    auto centre = ScrollHelper::PointerOnPlane(*camera, {270, 480});
    ASSERT_TRUE(centre.has_value());
    EXPECT_NEAR(centre->y, 2, 1e-3f);
    EXPECT_NEAR(centre->x, 0, 1e-3f);
}

}  // namespace
