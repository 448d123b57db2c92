#include "support/MarbleLevelFixture.h"

#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/render/ParticleSystem.h"
#include "gameplay/KBallPool.h"
#include "gameplay/KChainOfChains.h"
#include "gameplay/KTextureResources.h"
#include "gameplay/specials/SpecialEffectsPool.h"

namespace testsupport {

using Scenes::SceneGame::BallPool::SpecialEffectsPool;

MarbleLevelTest::MarbleLevelTest() {
    ResetLevelState();
    // Templates are looked up by name, so they are registered before any ball or effect is asked
    // for.
    engine::Templates::Register("Ball", KBall::BuildTemplate);
    engine::Templates::Register("TestOverlayPart", [](engine::GameObject&) {});
    engine::Templates::Register("TestBurst", [](engine::GameObject& root) {
        auto* particles = root.AddComponent<engine::ParticleSystem>();
        // A short burst that does not loop, so the effect runs out by itself within a test.
        particles->duration = 0.5f;
        particles->startLifetime = {0.2f, 0.2f};
        particles->loop = false;
    });

    auto* controller = engine::GameObject::Create("KMain");
    main = controller->AddComponent<KMain>();
    main->BallsRoot = engine::GameObject::Create("BallsRoot");
    main->currentLevel.speedOfBallShot = 10;

    auto* effects = engine::GameObject::Create("KTextureResources")->AddComponent<KTextureResources>();
    // The three effects share one template, so a test can see that a burst appeared but not which
    // of them it was.
    effects->IceShatterFX = effects->gummyFX = effects->gummBallExplosion = "TestBurst";

    auto* overlays = engine::GameObject::Create("SpecialEffectsPool")->AddComponent<SpecialEffectsPool>();
    // Kinds 0 to 5 get an entry each; the second part is filled for kinds 0 and 1 and left empty
    // for the other four.
    for (int kind = 0; kind <= 5; ++kind)
        overlays->specialEffects.push_back({static_cast<SpecialBallEffectsTypes>(kind), "TestOverlayPart",
                                            kind == 0 || kind == 1 ? "TestOverlayPart" : ""});
}

MarbleLevelTest::~MarbleLevelTest() {
    ResetLevelState();
    engine::Templates::Unregister("Ball");
    engine::Templates::Unregister("TestOverlayPart");
    engine::Templates::Unregister("TestBurst");
}

KLevelPath* MarbleLevelTest::AddPath(std::vector<KLevelPath::PathPoint> points,
                                     std::vector<int32_t> crosses) {
    // Numbered from the paths already there: the first is "LevelPath1", the next "LevelPath2".
    const auto name = "LevelPath" + std::to_string(main->levelPaths.size() + 1);
    auto* path = engine::GameObject::Create(name)->AddComponent<KLevelPath>();
    path->pathCordinatesArray = std::move(points);
    path->pathCrosses = std::move(crosses);
    // The path has to be in the controller's list as well as in the scene; `main` keeps a handle,
    // the caller a plain pointer.
    main->levelPaths.push_back(path->handle<KLevelPath>());
    return path;
}

std::shared_ptr<KChain> MarbleLevelTest::AddChain(KLevelPath* path, int32_t rearPosition,
                                                  const std::vector<KBallType>& types) {
    auto chain = path->chainOfAllBalls->NewChain();
    // The chain joins the end of the path's list before it has balls, so successive calls should
    // add chains in the order the test wants them listed.
    path->chainOfAllBalls->AddLast(chain);
    // `types` runs from the rear forwards. With rearPosition 100 and a ball size of s, three balls
    // land at 100, 100 + s and 100 + 2s, touching without gaps.
    int32_t position = rearPosition;
    for (KBallType type : types) {
        KBall* ball = KBallPool::InstancePath()->TakeFromBallPool();
        ball->SetBallTexture(type);
        ball->ballState = KBall::BallState::INPATH;
        ball->positionInPath = position;
        // The last position equals the current one, so the ball starts without any recorded
        // movement.
        ball->lastPositionInPath = position;
        chain->AddLast(ball);
        // Takes no argument, so it comes after the position fields and the chain are set.
        ball->SetPositionOfBall();
        position += KMain::GetBallSizeInPath();
    }
    return chain;
}

std::vector<KBallType> MarbleLevelTest::Types(const KChain& chain) {
    std::vector<KBallType> out;
    // Follows the links from the first ball, the same order in which AddChain takes its types, so
    // the two lists can be compared directly.
    for (auto* n = chain.First(); n; n = n->Next()) out.push_back(n->Value()->Type());
    return out;
}

std::vector<std::vector<KBallType>> MarbleLevelTest::ChainTypes(const KLevelPath* path) {
    std::vector<std::vector<KBallType>> out;
    // The outer list follows the path's chain order; a chain without balls shows up as an empty
    // inner list.
    for (auto* n = path->chainOfAllBalls->First(); n; n = n->Next()) out.push_back(Types(*n->Value()));
    return out;
}

void MarbleLevelTest::Meet(KLevelPath* path, bool endGameFlag) {
    // One cleared flag per chain, sized afresh on each call: three chains give three false
    // entries. Flags from an earlier call would otherwise mark chains as already handled.
    KMain::collisionHandled.assign(static_cast<size_t>(path->chainOfAllBalls->Count()), false);
    path->chainOfAllBalls->CheckComboAndCollision(endGameFlag);
}

KHUD* MarbleLevelTest::AddHUD() {
    return engine::GameObject::Create("KHUD")->AddComponent<KHUD>();
}

KBall* MarbleLevelTest::Shoot(KBallType type, engine::Vector3 at, float rotation) {
    // Comes from the shooter's pool, not the path's pool that AddChain uses.
    KBall* ball = KBallPool::InstanceShooter()->TakeFromBallPool();
    ball->SetBallTexture(type);
    ball->transform().SetPosition(at);
    ball->transform().SetRotation(rotation);
    ball->ballState = KBall::BallState::FLYING;
    // Registers the ball as the one in flight. Nothing moves it here; it stays at `at` until the
    // level's own update runs.
    main->shooterFlyingBall = ball;
    return ball;
}

}  // namespace testsupport
