#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"

class KBall;

// What flies from a released firefly or a hazard hole to a marble of the board and acts on it
// on touching it. Every projectile chases one plain marble; when that one leaves play first it
// picks another.
class KFlyingProjectile : public engine::Component {
public:
    static constexpr float R = 0.32f;
    static constexpr float r = 0.1f;
    static constexpr float R_plus_r = 0.42f;
    // How far a projectile moves in one of its steps.
    static constexpr float stepLength = 0.15f;

    // A path chosen with the engine's generator; when it holds a chain, a random plain marble
    // of it (none when it has no such marble).
    struct Pick {
        bool pathHasChain = false;
        KBall* ball = nullptr;
    };
    static Pick PickTarget();

    void SetTarget(KBall* ball);
    KBall* Target() const;
    bool HasHit() const { return hit_; }

    // One step of the chase (the projectile kinds differ in whether a fixed step or a rendered
    // frame drives it).
    void Step();

protected:
    // The projectile touched its target.
    virtual void OnHit(KBall& target) = 0;
    // Takes the projectile away after `seconds` (its trail fading out).
    void RemoveAfter(float seconds);
    // Hides the projectile's picture (its own or its "Sprite" child's), leaving its effects.
    void HideSprite();
    // The longest emitter of the projectile's first particle system, with its particles' life.
    float TrailDuration() const;

private:
    engine::Handle<KBall> FlyToBall;
    bool hit_ = false;
};

// A firefly out of its burst marble: it bursts the marble it reaches and that marble's
// touching neighbours of its colour.
class KFlyingFirefly : public KFlyingProjectile {
public:
    void FixedUpdate() override { Step(); }
    bool boomflag = false;

protected:
    void OnHit(KBall& target) override;
};

// A snowball from a snow hole: it adds ice layers, four at most.
class KFlyingSnow : public KFlyingProjectile {
public:
    void Update() override { Step(); }
    std::string snowHIT;
    int levelToAdd = 1;
    bool iceHit = false;

protected:
    void OnHit(KBall& target) override;
};

// Gum from a gummy hole: it makes the marble gummy.
class KFlyingGummy : public KFlyingProjectile {
public:
    void Update() override { Step(); }
    bool gumFlag = false;

protected:
    void OnHit(KBall& target) override;
};
