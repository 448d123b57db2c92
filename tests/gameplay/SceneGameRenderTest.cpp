// The level scene drawn off-screen: the board, the path band, the hole and the marbles of a
// chain, each colour where its marble lies.
#include <gtest/gtest.h>

#include "player/KPlayer.h"

#include <cstdlib>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "gameplay/KBall.h"
#include "gameplay/KBallPool.h"
#include "gameplay/KChain.h"
#include "gameplay/KChainOfChains.h"
#include "gameplay/KLevelPath.h"
#include "gameplay/KMain.h"
#include "gameplay/specials/collectables/InGameCollectableSpawnSystem.h"
#include "gameplay/KMetaData.h"
#include "gameplay/KPathHole.h"
#include "gameplay/KSceneGame.h"
#include "gameplay/KStartLevelAnimation.h"
#include "gameplay/KTextureResources.h"
#include "gameplay/LevelState.h"
#include "gameplay/specials/shooters/ShooterManager.h"
#include "support/PresentationFixture.h"

namespace {

using engine::Color32;

// Loads the real level scene for each test and steps it frame by frame. Marbles are placed by hand
// with LayChain, so their positions and colours are known when the picture is read back.
class SceneGameRenderTest : public testsupport::PresentationTest {
protected:
    SceneGameRenderTest() : PresentationTest(270, 480, true) {
        // The static level state is cleared before the scene loads; lives, level and shooter are
        // then set, because the scene reads them while starting.
        ResetLevelState();
        KPlayer::lives = 5;  // the level's start takes one
        KMetaData::CurrentLevel(1);
        // Earlier tests of this process may have left another shooter selected or an older roster.
        ShooterManager::Instance().ShooterName = ShooterManager::NameDefaultShooter;
        ShooterManager::Instance().LoadRoster();
        // The scene must be registered under its name before it can be loaded by that name. The
        // frame that follows lets the load take effect before a test looks for KMain.
        KSceneGame::Register();
        engine::SceneManager::LoadScene(KSceneGame::kSceneName);
        Frames(1);
    }
    ~SceneGameRenderTest() override { ResetLevelState(); }

    // Lays marbles from the rear towards the front, each one marble size ahead of the last, and
    // returns them in that order. They come from the ball pool, so the caller must not delete
    // them.
    std::vector<KBall*> LayChain(KLevelPath& path, int32_t rear, const std::vector<KBallType>& kinds) {
        auto chain = path.chainOfAllBalls->NewChain();
        path.chainOfAllBalls->AddLast(chain);
        std::vector<KBall*> balls;
        int32_t position = rear;
        for (KBallType kind : kinds) {
            KBall* ball = KBallPool::InstancePath()->TakeFromBallPool();
            ball->SetBallTexture(kind);
            ball->ballState = KBall::BallState::INPATH;
            // Both positions are set together, so a marble taken from the pool does not appear to
            // have moved from wherever it was before.
            ball->positionInPath = ball->lastPositionInPath = position;
            chain->AddLast(ball);
            ball->SetPositionOfBall();
            balls.push_back(ball);
            position += KMain::GetBallSizeInPath();
        }
        return balls;
    }

    // The family whose colour the pixel is nearest to (0 red .. 5 orange).
    static int NearestFamily(Color32 pixel) {
        // The starting distance is far above the largest possible one, 3 * 255 = 765, so the first
        // family is always accepted.
        int best = -1, bestDistance = 1 << 30;
        // The plain colours have the enum values 1 to 6, and the result is one lower, so red gives
        // 0. On a tie the lower family is kept.
        for (int f = 1; f <= 6; ++f) {
            const Color32 c = KTextureResources::GetColorByBallType(static_cast<KBallType>(f));
            const int d = std::abs(pixel.r - c.r) + std::abs(pixel.g - c.g) + std::abs(pixel.b - c.b);
            if (d < bestDistance) best = f - 1, bestDistance = d;
        }
        return best;
    }
};

TEST_F(SceneGameRenderTest, ShowsThePathTheHoleAndEveryMarbleInItsColour) {
    ASSERT_EQ(engine::SceneManager::ActiveSceneName(), "SceneGame");
    KMain* main = KMain::Instance();
    ASSERT_NE(main, nullptr);
    ASSERT_FALSE(main->levelPaths.empty()) << "level 1 was not loaded";
    KLevelPath* path = main->levelPaths[0].get();
    // The order has to follow the enum values, because each marble's index is compared directly
    // with its family number below.
    const std::vector<KBallType> kinds = {KBallType::red,    KBallType::blue,   KBallType::green,
                                          KBallType::yellow, KBallType::purple, KBallType::orange};
    auto balls = LayChain(*path, 4000, kinds);
    Frames(2);  // the camera fits, the opening draws the band, the marbles dress
    Draw();
    // Set this environment variable to a file path to keep the picture; without it the test writes
    // no file.
    if (const char* out = std::getenv("SCENE_GAME_SCREENSHOT")) backend->SaveScreenshot(out);

    engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->transform().rotation(), 90);
    ASSERT_GE(path->pathBackground->positionCount(), 2);
    for (size_t i = 0; i < balls.size(); ++i) {
        const auto screen = camera->WorldToScreenPoint(balls[i]->transform().position());
        const auto pixel = PixelAt(screen.x, screen.y);
        ASSERT_TRUE(pixel.has_value());
        // The nearest family shows that the colours are not mixed up. The closeness check below
        // adds that the pixel really resembles its colour, since some family is always the
        // nearest, even for plain background.
        EXPECT_EQ(NearestFamily(*pixel), static_cast<int>(i))
            << "marble " << i << " at " << screen.x << "," << screen.y;
        EXPECT_TRUE(Near(pixel, KTextureResources::GetColorByBallType(kinds[i]), 70)) << "marble " << i;
    }

    // The band under the path, away from the marbles, is the groove's sandy colour.
    const auto& far = path->pathCordinatesArray[path->pathCordinatesArray.size() / 2];
    const auto bandPoint = camera->WorldToScreenPoint({far[0], far[1], 0});
    const auto band = PixelAt(bandPoint.x, bandPoint.y);
    ASSERT_TRUE(band.has_value());
    EXPECT_GT(band->r, band->b + 40);

    // The hole's dark pit at the path's end.
    auto* hole = engine::World::Current().FindObjectOfType<KPathHole>();
    ASSERT_NE(hole, nullptr);
    const auto holePoint = camera->WorldToScreenPoint(hole->transform().position());
    const auto pit = PixelAt(holePoint.x, holePoint.y);
    ASSERT_TRUE(pit.has_value());
    // The three channels together stay under 90, an average below 30 each, so the pit must be
    // nearly black.
    EXPECT_LT(pit->r + pit->g + pit->b, 90);
}

TEST_F(SceneGameRenderTest, TheOpeningStartsTheLevel) {
    KMain* main = KMain::Instance();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(engine::World::Current().FindObjectsOfType<KStartLevelAnimation>().size(), 1u);
    // The shooter lands first: its entry clip lasts at most 1.5 s.
    Frames(3);
    // Three frames are too few for the entry clip to end, so the level must not have started yet;
    // the 90 frames below carry it past that point.
    EXPECT_FALSE(main->gameIsStarted);
    EXPECT_EQ(main->inGameCollectableSpawnSystem, nullptr) << "no collectables before the start";
    Frames(90);
    EXPECT_TRUE(main->gameIsStarted);
    EXPECT_NE(main->inGameCollectableSpawnSystem, nullptr);
    // Once started, each path has exactly one chain, with nothing laid by the test.
    for (const auto& path : main->levelPaths) EXPECT_EQ(path->chainOfAllBalls->Count(), 1);
    auto* opening = engine::World::Current().FindObjectOfType<KStartLevelAnimation>();
    ASSERT_NE(opening, nullptr);
    // The opening destroys itself when it is done. The handle can then be asked whether it is
    // gone, while the raw pointer must no longer be used.
    auto handle = opening->handle<KStartLevelAnimation>();
    Frames(95);
    EXPECT_FALSE(handle.get());
}

TEST_F(SceneGameRenderTest, IceAndGumOverlaysAndTheirSpraysComeFromTheScene) {
    KMain* main = KMain::Instance();
    ASSERT_NE(main, nullptr);
    auto balls = LayChain(*main->levelPaths[0].get(), 4000, {KBallType::red, KBallType::blue});
    // Two layers of ice, so that taking one off leaves the marble frozen and the overlay's spray
    // can be seen on a partial thaw.
    balls[0]->frozen = 2;
    balls[0]->SetFrozenSprite();
    // ice is an optional that has to be filled by SetFrozenSprite; reading it while empty would be
    // undefined, so the test stops here.
    ASSERT_TRUE(balls[0]->ice.has_value());
    auto* ice = balls[0]->ice->rotateablePart.get();
    ASSERT_NE(ice, nullptr);
    EXPECT_TRUE(ice->activeInHierarchy());
    auto* layer = ice->GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(layer, nullptr);
    EXPECT_LT(layer->color().a, 1.f);  // the marble's colour shows through

    balls[0]->DecrementFrozen();
    EXPECT_EQ(balls[0]->frozen, 1);
    // The count went from 2 to 1, and the spray must already appear for that one layer, not only
    // when the last one breaks.
    EXPECT_NE(engine::GameObject::Find("IceShatterFX"), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

}  // namespace
