#pragma once

#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace engine {
class GameObject;
}
class KBall;
class KLevelPath;

// The rolling object on a stone, gem or lava marble. It rides in its chain until the marble
// leads its path, then rolls on alone, faster and faster, into the hole, where the kind acts: a
// gem's flyers burst plain marbles, lava's melt a layer of ice, a stone only leaves. While any
// rolls, the level cannot be won.
class KDetachableBall : public engine::Component {
public:
    enum class ApplyableAction : int32_t { GemDestroy = 0, DecrrementFrozen = 1, RemoveGummy = 2 };

    // Detached marbles still rolling; the level controller clears it when a level starts.
    static inline int32_t unchainedCntr = 0;
    static constexpr float rollingSpeed = 0.005f;
    // Speeds in path points per fixed step.
    static constexpr int32_t Acceleration = 3;
    static constexpr int32_t AccelerateUpTo = 269;
    static constexpr int32_t GemPoints = 1000;
    static constexpr int32_t LavaPoints = 2000;
    // A gem's flyers: half of the plain marbles, at most this many.
    static constexpr int32_t MostGemTargets = 10;
    static constexpr int32_t AllCandidates = -1;
    static constexpr int32_t HalfOfTheCandidates = -2;
    static constexpr float HoleBlowSeconds = 2;

    // The rolling looks, hole blows and flyers, made in code.
    static void RegisterTemplates();

    void InitObject(KBall& rootBall);
    // Takes the object off a marble leaving play.
    static void DestroyObject(KBall& ball);
    void FixedUpdate() override;

    // Sends flyers from `startPosition` to `ballNumber` of the action's candidates (all for -1;
    // for -2 half of them, at most 10), after a hole blow at every path's hole.
    static void ApplyActionToRandomBalls(engine::Vector3 startPosition, ApplyableAction action, int32_t ballNumber);
    // How many of `candidates` a number asks for.
    static int32_t TargetCount(int32_t candidates, int32_t ballNumber);

    engine::Handle<KBall> attachedBall;
    engine::Handle<KLevelPath> attachedLevelPath;
    bool attachedToChain = true;
    int32_t stepsOfMoving = 0;
    // The rolling texture: the first child.
    engine::GameObject* ballBack = nullptr;
    bool holeReached() const { return holeReached_; }

private:
    void Detach();
    void Roll(KLevelPath& path);
    void EnterHole();
    void ShowRolling();

    bool holeReached_ = false;
    float textureOffsetX_ = 0;
};
