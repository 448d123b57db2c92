#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Random.h"
#include "engine/anim/Animator.h"

class KBall;
class KLevel;

// A path's hole that throws at the marbles: snowballs from a snow hole, gum from a gummy hole.
// It waits a random time around the level's mean, then throws at a random plain marble of a
// random path; with none to throw at it tries again every step. Disabled until the hole's look
// enables it.
class KHazardHole : public engine::Component {
public:
    void Start() override;
    void FixedUpdate() override;

    // Where the projectiles appear (the hole itself when not set).
    engine::Handle<engine::GameObject> _vfxSpawnPoint;
    // The hole's face, which plays "Shoot" on every throw.
    engine::Handle<engine::Animator> head;
    float nextTime = 0;

protected:
    // Mean seconds between throws, from the level record.
    virtual float Mean(const KLevel& level) const = 0;
    virtual void ReadLevel(const KLevel& /*level*/) {}
    virtual engine::Random& Generator() const = 0;
    // Makes the projectile at `at` and sends it at `target`.
    virtual void Throw(engine::Vector3 at, KBall& target) = 0;

    // Makes a projectile from its template (or an empty object of that name without one).
    static engine::GameObject* MakeProjectile(const std::string& templateName, const char* name, engine::Vector3 at);

private:
    void SetNextTime();
    float mean_ = 0;
};

class KSnowBallHole : public KHazardHole {
public:
    static engine::Random& randomGenerator();
    float SnowBallHoleAverage = 0;
    int32_t SnowBallHoleLevel = 0;

protected:
    float Mean(const KLevel& level) const override;
    void ReadLevel(const KLevel& level) override;
    engine::Random& Generator() const override { return randomGenerator(); }
    void Throw(engine::Vector3 at, KBall& target) override;
};

class KGummyHole : public KHazardHole {
public:
    static engine::Random& randomGenerator();
    float GummyHoleAverage = 0;

protected:
    float Mean(const KLevel& level) const override;
    void ReadLevel(const KLevel& level) override;
    engine::Random& Generator() const override { return randomGenerator(); }
    void Throw(engine::Vector3 at, KBall& target) override;
};
