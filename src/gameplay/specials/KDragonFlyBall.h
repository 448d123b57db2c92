#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Routine.h"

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
    static constexpr int32_t CollectPoints = 1000;
    static constexpr float RandomPositionStep = 1.5f;

    // `ownLook`: no dragonfly graphic was made; the marble's own body shows the dragonfly and
    // is what flies.
    void InitObject(KBall& rootBall, bool ownLook);
    void ShowLastOneMark(bool show);
    // The marble leaves play: nothing of this object acts any more.
    void Release();

    void FixedUpdate() override;

    bool attachedToChain() const { return _attachedToChain; }
    bool holeReached() const { return _holeReached; }
    bool detached() const { return _detached; }
    int32_t stepsOfMoving() const { return _stepsOfMoving; }
    float ballSpeed = 0;

    bool startUpdate = false;
    engine::Handle<KBall> attachedBall;
    engine::GameObject* lastOneMark = nullptr;

private:
    void Detach();
    void Roll(KLevelPath& path);
    void EnterHole();
    engine::Routine FlyAway();
    engine::GameObject& FlyingObject();

    engine::Handle<KLevelPath> _attachedLevelPath;
    int32_t _stepsOfMoving = 0;
    bool _attachedToChain = true;
    bool _holeReached = false;
    bool _detached = false;
    bool _ownLook = false;
    bool _released = false;
};
