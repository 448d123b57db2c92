#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Routine.h"

namespace engine {
class Animator;
}
class KBall;
class KLevelPath;

// The dragonfly object on a dragonfly marble. It rides in the chain until the marble leads its
// path, then rolls on alone, faster and faster, into the hole, and flies from there to the
// level's dragonfly target, where it is collected.
class KDragonFlyBall : public engine::Component {
public:
    // Speeds in path points per fixed step.
    static constexpr int32_t Acceleration = 3;
    static constexpr int32_t AccelerateUpTo = 269;
    static constexpr float FlightSeconds = 0.6f;
    // The step off the hole before the flight lasts 0.1 to this many seconds.
    static constexpr float TakePositionSecondsMost = 0.4f;
    static constexpr int32_t CollectPoints = 1000;
    static constexpr float RandomPositionStep = 1.5f;
    // The graphic's wing beat follows the marble's speed.
    static constexpr float AnimatorSpeedPerStep = 0.025f;
    static constexpr const char* BallSpeed = "ballSpeed";
    static constexpr const char* FlyAwayState = "DrafonFlyAway";

    // `ownLook`: no dragonfly graphic was made; the marble's own body shows the dragonfly and
    // is what flies.
    void InitObject(KBall& rootBall, bool ownLook);
    void ShowLastOneMark(bool show);
    // The marble leaves play: nothing of this object acts any more.
    void Release();

    void Awake() override;
    void FixedUpdate() override;
    void LateUpdate() override;

    // The fly-away's steps, called by "DrafonFlyAway": off the hole to a place beside it, then
    // to the dragonfly target.
    void TakePosition();
    void FlyAway();

    bool attachedToChain() const { return _attachedToChain; }
    bool holeReached() const { return _holeReached; }
    bool detached() const { return _detached; }
    int32_t stepsOfMoving() const { return _stepsOfMoving; }
    float ballSpeed = 0;

    bool startUpdate = false;
    engine::Handle<KBall> attachedBall;
    engine::GameObject* lastOneMark = nullptr;
    // The graphic, kept upright while the marble rolls.
    engine::GameObject* noRotationRoot = nullptr;

private:
    void Detach();
    void Roll(KLevelPath& path);
    void EnterHole();
    void SetAnimatorSpeed();
    bool HoldForPause();
    engine::Routine MoveToTakenPosition();
    engine::Routine FlyToTarget();
    // Without the animated graphic the marble's own look flies, with the same two steps.
    engine::Routine FlyAwayWithoutAnimation();
    engine::GameObject& FlyingObject();

    engine::Handle<KLevelPath> _attachedLevelPath;
    int32_t _stepsOfMoving = 0;
    bool _attachedToChain = true;
    bool _holeReached = false;
    bool _detached = false;
    bool _ownLook = false;
    bool _released = false;
    bool _upright = true;
    bool _wasPause = false;
    engine::Animator* _animator = nullptr;
    engine::Handle<engine::GameObject> _dragonflyTarget;
};
