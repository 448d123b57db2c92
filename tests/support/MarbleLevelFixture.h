#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Math.h"
#include "gameplay/KBall.h"
#include "gameplay/KChain.h"
#include "gameplay/KHUD.h"
#include "gameplay/KLevelPath.h"
#include "gameplay/KMain.h"
#include "gameplay/LevelState.h"
#include "support/EngineFixture.h"

namespace testsupport {

// A level scene without a level file: the controller, the marble template, the overlay pool and
// paths made from point arrays. Every process-wide state of the level starts fresh
// (ResetLevelState, before and after).
class MarbleLevelTest : public EngineTest {
protected:
    MarbleLevelTest();
    ~MarbleLevelTest() override;

    KLevelPath* AddPath(std::vector<KLevelPath::PathPoint> points, std::vector<int32_t> crosses = {});
    // A chain on the path's rear end: marbles laid out one marble apart from `rearPosition`,
    // kinds listed from the rear.
    std::shared_ptr<KChain> AddChain(KLevelPath* path, int32_t rearPosition,
                                     const std::vector<KBallType>& types);
    // A shooter marble flying from `at`, facing `rotation` degrees (0 flies towards -y).
    KBall* Shoot(KBallType type, engine::Vector3 at, float rotation = 0);

    // The kinds of a chain's marbles, rear first, and of every chain of a path.
    static std::vector<KBallType> Types(const KChain& chain);
    static std::vector<std::vector<KBallType>> ChainTypes(const KLevelPath* path);
    // The meeting rules of one path's step, with a fresh record of the handled joints.
    static void Meet(KLevelPath* path, bool endGameFlag = false);
    // The HUD, which scores the bursts of the rebuild.
    KHUD* AddHUD();

    KMain* main = nullptr;
};

}  // namespace testsupport
