// One fixed step of a path with 300 marbles in chains: the chains' routines, the movement of every
// marble and the flying marble's collision test against all of them.
#include <benchmark/benchmark.h>

#include "engine/Engine.h"
#include "gameplay/KBall.h"
#include "gameplay/KBallPool.h"
#include "gameplay/KChainOfChains.h"
#include "gameplay/KLevelPath.h"
#include "gameplay/KMain.h"

namespace {

// Lays ten chains of marbles on a straight path and times the calls of one fixed step on them.
// Level builds the scene once, outside the timing; each iteration then sets the chains' speed,
// runs their before-update, moves all marbles, tests the flying marble and runs the after-update.
constexpr int kChains = 10;
constexpr int kMarblesPerChain = 30;

// The app is the first member, so it exists before the constructor body creates objects and is
// destroyed after the destructor body has emptied the pools.
struct Level {
    engine::App app;
    KMain* main = nullptr;
    KLevelPath* path = nullptr;
    KBall* flying = nullptr;

    Level() {
        engine::Templates::Register("Ball", KBall::BuildTemplate);
        main = engine::GameObject::Create("KMain")->AddComponent<KMain>();
        main->currentLevel.speedOfBallShot = 10;
        path = engine::GameObject::Create("LevelPath1")->AddComponent<KLevelPath>();
        // 10 * 32 * 640 + 4000 = 208,800 points. The last marble sits at 204,880, which leaves
        // 3,919 points ahead of it, and 2,000 lie before the first.
        const int points = kChains * (kMarblesPerChain + 2) * 640 + 4000;
        for (int i = 0; i < points; ++i)
            path->pathCordinatesArray.push_back({-6.0f + 0.001f * i, 0.0f, 0.0f});
        int position = 2000;
        for (int c = 0; c < kChains; ++c) {
            auto chain = path->chainOfAllBalls->NewChain();
            path->chainOfAllBalls->AddLast(chain);
            for (int m = 0; m < kMarblesPerChain; ++m, position += 640) {
                KBall* ball = KBallPool::InstancePath()->TakeFromBallPool();
                // Types run in pairs from 1 to 5 and start over: m = 0, 1 give 1, m = 8, 9 give 5,
                // m = 10 gives 1 again. No three neighbours in a chain share a type.
                ball->SetBallTexture(static_cast<KBallType>(1 + (m / 2) % 5));
                ball->ballState = KBall::BallState::INPATH;
                ball->positionInPath = position;
                chain->AddLast(ball);
            }
            // The loop has already moved one place on, so the next chain starts 3 * 640 = 1,920
            // points after this one's last marble.
            position += 2 * 640;
        }
        flying = KBallPool::InstanceShooter()->TakeFromBallPool();
        flying->ballState = KBall::BallState::FLYING;
        main->shooterFlyingBall = flying;
    }
    ~Level() {
        KBallPool::ClearAndDropBoth();
        engine::Templates::Unregister("Ball");
    }
};

void BM_GameplayStep300Marbles(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    Level level;
    auto& chains = *level.path->chainOfAllBalls;
    int32_t speed = 30;
    for (auto _ : state) {
        // Back and forth, so that the chains stay on the path however long the run.
        speed = -speed;
        for (auto* n = chains.First(); n; n = n->Next()) n->Value()->SetChainSpeed(speed);
        for (auto* n = chains.First(); n; n = n->Next()) n->Value()->MyFixedUpdateBefore();
        level.path->MoveAllBalls();
        // Put back each time, three units below the path's line, so every iteration tests from the
        // same place.
        level.flying->transform().SetPosition({0, -3, -3});
        chains.CheckIfFlyingBallStartedColiding(true);
        for (auto* n = chains.First(); n; n = n->Next()) n->Value()->MyFixedUpdateAfter();
        benchmark::DoNotOptimize(level.flying->transform().position());
    }
    state.SetLabel(std::to_string(kChains * kMarblesPerChain) + " marbles");
    engine::Log::SetConsoleEnabled(true);
}
BENCHMARK(BM_GameplayStep300Marbles)->Unit(benchmark::kMicrosecond);

}  // namespace
