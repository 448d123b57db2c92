/*
 * Checks the scene around the marbles: the camera fit, the hole at the end of a path, the opening
 * animation, the goal banner, the camera's shake and zoom, and the pause tied to popups. The fit
 * and the hole's look are tested as plain functions first and then on real scene objects. The
 * other tests build objects, let frames run and look at the state after a known time, at 60 frames
 * to the second. Objects that should remove themselves are watched through handles, because a raw
 * pointer would dangle once they are gone.
 */
#include "gameplay/KSceneGame.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/Templates.h"
#include "engine/World.h"
#include "engine/anim/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "gameplay/KCameraShaker.h"
#include "gameplay/KChain.h"
#include "gameplay/KChainOfChains.h"
#include "gameplay/KLevelPath.h"
#include "gameplay/KMain.h"
#include "gameplay/KPathHole.h"
#include "gameplay/HUDLayout.h"
#include "gameplay/KSceneControllerGame.h"
#include "gameplay/KStartLevelAnim.h"
#include "gameplay/KStartLevelAnimation.h"
#include "gameplay/KTextureResources.h"
#include "shell/popups/KPopup.h"
#include "shell/popups/KSingletonePopupController.h"
#include "support/MarbleLevelFixture.h"
#include "support/PresentationFixture.h"

namespace {

// ---- Camera fit -------------------------------------------------------------------------------

const engine::Vector2 kBoardCorners[4] = {{-6.83f, -3.84f}, {6.83f, -3.84f}, {6.83f, 3.84f}, {-6.83f, 3.84f}};

TEST(SceneCamera, FitsTheBoardBetweenTheHUDsBandsOnPortraitAndLandscapeScreens) {
    const struct {
        int width, height;
        float rotation;
    } cases[] = {{1080, 2400, 90}, {1080, 1920, 90}, {1536, 2048, 90}, {540, 960, 90}, {720, 1280, 90},
                 {1000, 1000, 90},  // square counts as portrait
                 {2400, 1080, 0},  {1920, 1080, 0},  {1280, 720, 0},   {2048, 1536, 0}};
    for (const auto& c : cases) {
        const std::string screen = std::to_string(c.width) + "x" + std::to_string(c.height);
        const auto fit = KSceneControllerGame::FitFor(c.width, c.height);
        EXPECT_EQ(fit.rotation, c.rotation) << screen;
        ASSERT_TRUE(std::isfinite(fit.orthographicHalfHeight)) << screen;
        // Twice the half height is the full view in world units. Times the pixels per unit, it
        // must give back the screen's height.
        EXPECT_NEAR(fit.orthographicHalfHeight * 2 * fit.pixelsPerUnit, static_cast<float>(c.height), 0.01f);
        const engine::Rect area = HUDLayout::For(c.width, c.height).BoardArea();
        // Starts inside out, with its minimum above its maximum, so that the first corner sets all
        // four sides.
        engine::Rect board = engine::Rect::MinMax(1e9f, 1e9f, -1e9f, -1e9f);
        // All four corners are needed because the fit may turn the board by 90 degrees, and then a
        // different corner becomes the lowest or the leftmost.
        for (const auto& corner : kBoardCorners) {
            const auto at = KSceneControllerGame::WorldToScreen(fit, c.width, c.height, corner);
            board = engine::Rect::MinMax(std::min(board.xMin(), at.x), std::min(board.yMin(), at.y),
                                         std::max(board.xMax(), at.x), std::max(board.yMax(), at.y));
        }
        // Inside the area, touching it on one axis, centred in it on both.
        EXPECT_GE(board.xMin(), area.xMin() - 0.5f) << screen;
        EXPECT_GE(board.yMin(), area.yMin() - 0.5f) << screen;
        EXPECT_LE(board.xMax(), area.xMax() + 0.5f) << screen;
        EXPECT_LE(board.yMax(), area.yMax() + 0.5f) << screen;
        // At least one side must fill the area. Without this check a board drawn far too small
        // would still pass the four limits above.
        EXPECT_TRUE(std::abs(board.width - area.width) < 1 || std::abs(board.height - area.height) < 1) << screen;
        EXPECT_NEAR(board.center().x, area.center().x, 0.5f) << screen;
        EXPECT_NEAR(board.center().y, area.center().y, 0.5f) << screen;
        // A portrait screen shows the board's long side down the screen.
        EXPECT_EQ(board.height > board.width, c.rotation != 0) << screen;
    }
}

class SceneObjectsTest : public testsupport::MarbleLevelTest {};

TEST_F(SceneObjectsTest, CameraIsSetUpOnTheFirstFrameAsTheFitSays) {
    // One landscape and one portrait size, so the camera is checked both without and with the
    // rotation of 90 degrees.
    for (const auto& [w, h] : {std::pair{960, 540}, std::pair{540, 960}}) {
        engine::Screen::SetSize(w, h);
        auto* rig = engine::GameObject::Create("CameraRig");
        rig->transform().SetPosition({0, 0, -10});
        auto* camera = engine::GameObject::Create("Main Camera", rig)->AddComponent<engine::Camera>();
        auto* scene = engine::GameObject::Create("SceneGame");
        scene->AddComponent<KSceneControllerGame>()->mainCamera = camera->handle<engine::Camera>();
        Frames(1);
        const auto fit = KSceneControllerGame::FitFor(w, h);
        EXPECT_FLOAT_EQ(camera->orthographicSize(), fit.orthographicHalfHeight);
        EXPECT_EQ(camera->transform().rotation(), fit.rotation);
        // The rig carries the offset; the camera's own place is left to its shake.
        EXPECT_EQ(camera->transform().localPosition().x, 0);
        // Compares the real camera's projection with the computed one. This also covers the rig's
        // offset, which the size and rotation checks above would not notice.
        for (const auto& corner : kBoardCorners) {
            const auto expected = KSceneControllerGame::WorldToScreen(fit, w, h, corner);
            const auto shown = camera->WorldToScreenPoint({corner.x, corner.y, 0});
            EXPECT_NEAR(shown.x, expected.x, 0.05f) << w << "x" << h;
            EXPECT_NEAR(shown.y, expected.y, 0.05f) << w << "x" << h;
        }
        // Both objects go, and a frame runs, before the next size builds its own rig and scene.
        engine::GameObject::Destroy(scene);
        engine::GameObject::Destroy(rig);
        Frames(1);
    }
    engine::Screen::SetSize(540, 960);
}

TEST_F(SceneObjectsTest, HoleSitsOnTheLastPointFacingThePathWithTheLevelsLook) {
    auto* resources = engine::GameObject::Find("KTextureResources")->GetComponent<KTextureResources>();
    resources->FillWithGeneratedArt();
    // The third value of a point is its direction in degrees. The last two points differ here, 30
    // and 45, so that the hole's rotation shows which one was used.
    KLevelPath* path = AddPath({{0, 0, 0}, {1, 0, 30}, {2, 1, 45}});
    main->currentLevel.SnowBallHoleAverage = 2;
    main->currentLevel.SnowBallHoleLevel = 1;
    main->currentLevel.GummyHoleAverage = 3;
    auto* holeObject = engine::GameObject::Create("PathHole", &path->gameObject());
    KPathHole::BuildTemplate(*holeObject);
    Frames(1);
    auto* hole = holeObject->GetComponent<KPathHole>();
    EXPECT_EQ(hole->myLevelPath.get(), path);
    EXPECT_FLOAT_EQ(holeObject->transform().position().x, 2);
    EXPECT_FLOAT_EQ(holeObject->transform().position().y, 1);
    // The direction comes from the point before the last, 30 and not 45. Less 90 degrees this
    // gives -60.
    EXPECT_FLOAT_EQ(holeObject->transform().rotation(), 30 - 90);
    // Snowball and gummy settings together: the icy look wins.
    EXPECT_EQ(hole->look, KPathHole::Look::Ice);
    EXPECT_TRUE(hole->_ice->activeSelf());
    EXPECT_FALSE(hole->_stone->activeSelf());
    EXPECT_FALSE(hole->_gummy->activeSelf());
}

TEST(PathHoleLook, ByTheLevelsHoleSettings) {
    struct Case {
        float snowAverage;
        int32_t snowLevel;
        float gummyAverage;
        KPathHole::Look look;
    };
    // The icy look needs both the snow average and the snow level above zero. If either is 0, a
    // gummy average decides, and without one the hole is stone. So 2, 0, 1 gives gummy, while 2,
    // 1, 1 gives ice.
    const Case cases[] = {{0, 0, 0, KPathHole::Look::Stone}, {2, 1, 0, KPathHole::Look::Ice},
                          {2, 0, 0, KPathHole::Look::Stone}, {0, 3, 0, KPathHole::Look::Stone},
                          {0, 0, 1, KPathHole::Look::Gummy}, {2, 0, 1, KPathHole::Look::Gummy},
                          {2, 1, 1, KPathHole::Look::Ice}};
    for (const auto& c : cases) {
        KLevel level;
        level.SnowBallHoleAverage = c.snowAverage;
        level.SnowBallHoleLevel = c.snowLevel;
        level.GummyHoleAverage = c.gummyAverage;
        EXPECT_EQ(KPathHole::LookFor(level), c.look)
            << c.snowAverage << " " << c.snowLevel << " " << c.gummyAverage;
    }
}

// ---- Opening animation -------------------------------------------------------------------------

// A straight path of `n` points along x.
std::vector<KLevelPath::PathPoint> Straight(int n) {
    std::vector<KLevelPath::PathPoint> points;
    // Points lie 0.001 apart, so an index turns into a distance directly: point 900 is at -5 +
    // 0.9.
    for (int i = 0; i < n; ++i) points.push_back({-5 + i * 0.001f, 0, 0});
    return points;
}

class OpeningTest : public testsupport::MarbleLevelTest {
protected:
    // AddDrawnPath instantiates the LevelPath template, so the templates must be registered before
    // a test body runs.
    OpeningTest() { KSceneGame::RegisterTemplates(); }

    // The two index lists describe crossings: the entry in crosses is a point on the first pass,
    // and the entry in later is a point on the pass that goes over it. Both must be set before the
    // first frame of the opening, which draws the path.
    KLevelPath* AddDrawnPath(std::vector<KLevelPath::PathPoint> points, std::vector<int32_t> crosses = {},
                             std::vector<int32_t> later = {}) {
        auto* object = engine::Templates::Instantiate("LevelPath");
        auto* path = object->GetComponent<KLevelPath>();
        object->SetName("LevelPath" + std::to_string(main->levelPaths.size() + 1));
        path->pathCordinatesArray = std::move(points);
        path->pathCrosses = std::move(crosses);
        path->pathCrossesBackward = std::move(later);
        main->levelPaths.push_back(path->handle<KLevelPath>());
        return path;
    }

    // No frame runs in here, so the caller can still fill in fields such as addonsRoot or
    // shooterInputColliders before the opening first updates.
    KStartLevelAnimation* StartOpening() {
        main->PlayStartAnimation();
        return engine::World::Current().FindObjectOfType<KStartLevelAnimation>();
    }

    engine::Animator* AddShooterModel() {
        auto* animator = engine::GameObject::Create("ShooterModel")->AddComponent<engine::Animator>();
        animator->LoadController("ShooterEnterScene");
        return animator;
    }
};

TEST_F(OpeningTest, DrawsEveryPathsBandAtFallingDepthAndDropsThePatternWithoutCrossings) {
    KLevelPath* path = AddDrawnPath(Straight(1050));
    StartOpening();
    Frames(1);
    auto* band = path->pathBackground.get();
    ASSERT_NE(band, nullptr);
    // 1050 points make 10 line points; a straight line keeps only its ends once simplified.
    ASSERT_EQ(band->positionCount(), 2);
    // One line point is taken for every 100 path points, so the tenth is path point 900, at x = -5
    // + 0.9. Its depth is still that of index 9 of 10, although only two points remain.
    EXPECT_FLOAT_EQ(band->GetPosition(0).x, -5);
    EXPECT_NEAR(band->GetPosition(1).x, -5 + 0.9f, 1e-4f);
    EXPECT_FLOAT_EQ(band->GetPosition(0).z, KStartLevelAnimation::LineDepth(0, 10));
    EXPECT_FLOAT_EQ(band->GetPosition(1).z, KStartLevelAnimation::LineDepth(9, 10));
    EXPECT_GT(band->GetPosition(0).z, band->GetPosition(1).z);
    // The pattern line is looked for only after a second frame.
    Frames(1);
    EXPECT_EQ(path->gameObject().FindChild(KStartLevelAnimation::kPatternLineName), nullptr);
}

TEST_F(OpeningTest, ACrossingPathGetsItsBridgeOverTheLaterPass) {
    // A loop: out along x, up, and back across the first stretch.
    std::vector<KLevelPath::PathPoint> points;
    for (int i = 0; i < 4000; ++i) points.push_back({i * 0.001f, 0, 0});
    for (int i = 0; i < 2000; ++i) points.push_back({4, i * 0.001f, 90});
    for (int i = 0; i < 4000; ++i) points.push_back({4 - i * 0.001f, 2 - i * 0.0005f, 180});
    // The path has 10000 points, 4000 out, 2000 up and 4000 back. Point 8000 is i = 2000 of the
    // last stretch, so its x is 4 - 2 = 2, which is the crossing expected below.
    KLevelPath* path = AddDrawnPath(points, {2000}, {8000});
    auto* opening = StartOpening();
    auto* addons = engine::GameObject::Create("AddonsRoot");
    opening->addonsRoot = addons->handle();
    Frames(1);
    ASSERT_EQ(opening->pathCrossesCordinates.size(), 1u);
    EXPECT_NEAR(opening->pathCrossesCordinates[0].x, points[8000][0], 1e-4f);
    EXPECT_NE(path->gameObject().FindChild(KStartLevelAnimation::kPatternLineName), nullptr);
    auto* bridgeObject = addons->FindChild("intersectionLine_0");
    ASSERT_NE(bridgeObject, nullptr);
    auto* bridge = bridgeObject->GetComponent<engine::LineRenderer>();
    ASSERT_GE(bridge->positionCount(), 2);
    EXPECT_EQ(bridge->startWidth(), 1);
    // From 1500 points before the crossing to 1500 after, less the last two: 6500 .. 9200.
    EXPECT_NEAR(bridge->GetPosition(0).x, points[6500][0], 1e-4f);
    EXPECT_NEAR(bridge->GetPosition(bridge->positionCount() - 1).x, points[9200][0], 1e-4f);
    // Nearer the camera than the first pass under it.
    EXPECT_LT(bridge->GetPosition(0).z, KStartLevelAnimation::LineDepth(20, 100));
}

TEST_F(OpeningTest, ShooterEntryEndsInTheLevelStartAndTheOpeningGoes) {
    AddDrawnPath(Straight(2000));
    engine::Animator* shooter = AddShooterModel();
    auto* input = engine::GameObject::Create("ShooterInput")->AddComponent<engine::Animator>();
    auto* opening = StartOpening();
    opening->shooterInputColliders.push_back(input->handle<engine::Component>());
    Frames(1);
    EXPECT_TRUE(opening->endOfPath);
    // The opening may pick either of two entry animations. The test accepts both and then holds
    // the expected time to the one that was picked.
    const bool second = opening->animName == "ShooterEnterScene_in2";
    EXPECT_TRUE(second || opening->animName == "ShooterEnterScene_in3") << opening->animName;
    EXPECT_FLOAT_EQ(opening->animTime, second ? 1.2f : 1.5f);
    EXPECT_TRUE(shooter->GetCurrentAnimatorStateInfo(0).IsName(opening->animName));
    EXPECT_FALSE(input->enabled());
    EXPECT_FALSE(main->gameIsStarted);

    // The length in frames plus two to spare: 1.2 s gives 74 frames and 1.5 s gives 92. Until then
    // the shooter's input stays disabled and the level has not started.
    Frames(static_cast<int>(opening->animTime * 60) + 2);
    EXPECT_TRUE(main->gameIsStarted);
    EXPECT_TRUE(input->enabled());
    // Each path got its first chain, slowing down from the start speed.
    // (the feed may already have started a chain behind it)
    auto chains = main->levelPaths[0]->chainOfAllBalls;
    ASSERT_GE(chains->Count(), 1);
    EXPECT_EQ(chains->Last()->Value()->causeOfMovement, KChain::CauseOfMovement::FORWARD);
    // Starting again changes nothing.
    const int32_t before = chains->Count();
    main->InitStartGame();
    EXPECT_EQ(chains->Count(), before);
    // A handle is taken while the opening still exists, since the pointer may not be used after
    // the frames below have removed it.
    auto handle = opening->handle<KStartLevelAnimation>();
    Frames(95);
    EXPECT_FALSE(handle.get());
}

TEST_F(OpeningTest, ParticleOpeningsStartTheLevelWhenTheLastOneEnds) {
    auto* first = engine::GameObject::Create("Opening1")->AddComponent<KStartLevelAnimation>();
    auto* second = engine::GameObject::Create("Opening2")->AddComponent<KStartLevelAnimation>();
    first->endOfPath = second->endOfPath = true;  // not drawing: only the particle events
    // The first opening is done and the second is not, so the first one's check must not start the
    // level.
    second->endOfPath = false;
    first->CheckAreParticlesOnEnd();
    EXPECT_FALSE(main->gameIsStarted);
    // The second opening's flag is still false before this call. The call itself counts as the end
    // of its particles, and with both done the level starts.
    second->CheckAreParticlesOnEnd();
    EXPECT_TRUE(main->gameIsStarted);
}

// ---- Goal banner and shake -----------------------------------------------------------------------

TEST_F(OpeningTest, BannerShowsThePictureOfTheLevelKindAndGoesAtTheEndOfItsAnimation) {
    auto* object = engine::Templates::Instantiate(KStartLevelAnim::kTemplateName);
    auto* banner = object->GetComponent<KStartLevelAnim>();
    // Kinds 0 to 3 each have a picture. A kind outside them, here 7, falls back to the picture for
    // 0.
    const std::pair<int, engine::SpritePtr> cases[] = {{0, banner->destroyAllSprite},
                                                       {1, banner->dragonflySprite},
                                                       {2, banner->vizozudSprite},
                                                       {3, banner->timeSprite},
                                                       {7, banner->destroyAllSprite}};
    for (const auto& [kind, sprite] : cases) {
        banner->SetLevelSprite(kind);
        EXPECT_EQ(banner->objectiveImage->sprite(), sprite) << kind;
    }
    auto handle = object->handle();
    auto* animator = object->GetComponent<engine::Animator>();
    ASSERT_NE(animator, nullptr);
    // After 150 frames, 2.5 s, the banner must still be there in its entry animation. Twenty
    // frames later it must have removed itself.
    Frames(150);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("StartLevelAnim_in"))
        << animator->GetCurrentAnimatorStateInfo(0).name;
    EXPECT_TRUE(handle.get());
    Frames(20);
    EXPECT_FALSE(handle.get());
}

TEST_F(SceneObjectsTest, ShakePlaysByLevelAndRestartsFromRest) {
    auto* camera = engine::GameObject::Create("Main Camera");
    auto* animator = camera->AddComponent<engine::Animator>();
    ASSERT_TRUE(animator->LoadController("CameraShaker"));
    auto* shaker = camera->AddComponent<KCameraShaker>();
    shaker->animator = animator->handle<engine::Animator>();
    Frames(1);
    // Level 3 has no shake: the animator stays in its rest state.
    shaker->ShakeCamera(3);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName(KCameraShaker::kRestState));
    shaker->ShakeCamera(1);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("CameraShaker_low"));
    Frames(3);
    // A shake during a shake goes to rest, and plays at the end of the frame.
    shaker->ShakeCamera(2);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName(KCameraShaker::kRestState));
    Frames(1);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("CameraShaker_mid"));
    // Long enough for the middle shake to play out. The camera must be back at its own zero
    // position, or an offset would remain after a shake.
    Frames(40);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName(KCameraShaker::kRestState));
    EXPECT_NEAR(camera->transform().localPosition().x, 0, 1e-4f);
}

TEST_F(SceneObjectsTest, ZoomPulseScalesTheBoardAndSettlesBack) {
    auto* resources = engine::GameObject::Find("KTextureResources")->GetComponent<KTextureResources>();
    auto* board = engine::GameObject::Create("Board");
    resources->BkgRoot = board->handle();
    auto* shaker = engine::GameObject::Create("Main Camera")->AddComponent<KCameraShaker>();
    shaker->CameraManualZoom(2);
    // Half way through, the pulse is at about its peak of 1.025. Only the board's size on screen
    // changes, so z stays 1.
    Frames(12);  // 0.2 of 0.4 s
    EXPECT_NEAR(board->transform().localScale().x, 1.025f, 0.004f);
    EXPECT_EQ(board->transform().localScale().z, 1);
    // With the 12 frames before, this makes 32, past the 24 frames of the pulse, so the scale must
    // be exactly 1 again.
    Frames(20);
    EXPECT_FLOAT_EQ(board->transform().localScale().x, 1);
    // A zoom level of 5 does nothing: two frames later the scale has not moved.
    shaker->CameraManualZoom(5);
    Frames(2);
    EXPECT_FLOAT_EQ(board->transform().localScale().x, 1);
}

// ---- The scene object and popups -----------------------------------------------------------------

namespace popups {

using Popups = KSingletonePopupController;
using PopupType = Popups::PopupType;

// Takes itself out of the stack when hidden, as a popup does.
class TestPopup : public KPopup {
public:
    void OnShow(const Parameters&) override {}
    void Hide() override {
        auto& stack = Popups::Instance()->popupStack;
        // The popup finds its own entry by comparing game objects. The loop ends right after the
        // removal, because going on would walk a list that has just changed.
        for (const auto& element : stack.elements())
            if (element->popupObject.get() == &gameObject()) {
                stack.Remove(element);
                break;
            }
        engine::GameObject::Destroy(&gameObject());
    }
};

class ScenePopupsTest : public testsupport::MarbleLevelTest {
protected:
    // The three popup names get a bare TestPopup as their template, so the controller can open
    // them without their real content. They must be registered before a test calls ShowPopupNow.
    ScenePopupsTest() {
        for (const char* name : {"SettingsPopup", "PopupExitLevel", "PopupLevelPlay"})
            engine::Templates::Register(name,
                                        [](engine::GameObject& root) { root.AddComponent<TestPopup>(); });
        manager = engine::GameObject::Create("PopupController")->AddComponent<Popups>();
    }
    // Templates are registered globally, not per fixture, so they are taken out again or they
    // would remain for later tests.
    ~ScenePopupsTest() override {
        for (const char* name : {"SettingsPopup", "PopupExitLevel", "PopupLevelPlay"})
            engine::Templates::Unregister(name);
    }
    std::vector<PopupType> Stack() const {
        std::vector<PopupType> types;
        for (const auto& element : manager->popupStack.elements()) types.push_back(element->type);
        return types;
    }
    KSceneGame* MakeScene() { return engine::GameObject::Create("SceneGame")->AddComponent<KSceneGame>(); }
    Popups* manager = nullptr;
};

TEST_F(ScenePopupsTest, OpeningTheSceneHidesEveryPopup) {
    manager->ShowPopupNow(PopupType::PopupLevelPlay);
    manager->ShowPopupNow(PopupType::PopupExitLevel);
    // The popups are opened before the scene exists. No frame runs after this line, so adding the
    // scene component must itself empty the stack.
    MakeScene();
    EXPECT_TRUE(Stack().empty());
}

TEST_F(ScenePopupsTest, TheLevelIsPausedWhileAnyPopupIsOpen) {
    MakeScene();
    Frames(1);
    EXPECT_FALSE(KMain::isGamePaused);
    manager->ShowPopupNow(PopupType::PopupLevelPlay);
    // The pause flag follows the popup stack when a frame runs, so a frame is needed after opening
    // and again after hiding.
    Frames(1);
    EXPECT_TRUE(KMain::isGamePaused);
    manager->popupStack.Top()->popupObject->GetComponent<KPopup>()->Hide();
    Frames(1);
    EXPECT_FALSE(KMain::isGamePaused);
}

TEST_F(ScenePopupsTest, LeavingTheAppDuringPlayOpensTheSettingsInPlaceOfTheExitPopup) {
    KSceneGame* scene = MakeScene();
    Frames(1);
    // Coming back to the app, with false, must open nothing. Only leaving it, with true, brings up
    // the settings.
    scene->OnApplicationPause(false);
    EXPECT_TRUE(Stack().empty());
    scene->OnApplicationPause(true);
    EXPECT_EQ(Stack(), std::vector<PopupType>{PopupType::SettingsPopup});
    EXPECT_TRUE(manager->popupStack.Top()->isNewType);
}

TEST_F(ScenePopupsTest, LeavingTheAppWhileAPopupIsOpenChangesNothing) {
    KSceneGame* scene = MakeScene();
    // Opened after the scene is made, because making the scene hides the popups that are already
    // open.
    manager->ShowPopupNow(PopupType::PopupExitLevel);
    Frames(1);
    scene->OnApplicationPause(true);
    EXPECT_EQ(Stack(), std::vector<PopupType>{PopupType::PopupExitLevel});
}

}  // namespace popups

}  // namespace
