#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Routine.h"

namespace engine {
class GameObject;
class ParticleSystem;
class SpriteRenderer;
}  // namespace engine

// The target marker over the boss: from time to time it shrinks onto him with a puff, pulses a
// while and fades. It waits a cooldown between showings that hits lengthen and landings shorten,
// and never shows when a timed jump would cut it short.
class VizozudTarget : public engine::Component {
public:
    float rotateSpeed = 0.25f;
    float pulsSpeed = 1.5f;
    float startScale = 26;
    float stayTime = 6;
    float perHitAddTime = 50;
    float perJumpRemoveTime = 10;
    float hitCountdownTime = 40;
    float delayCuzJump = 6;
    float puffShowAtScale = 8;

    engine::Handle<engine::ParticleSystem> scaleLockParticle, motesParticle;
    engine::GameObject* root = nullptr;

    void Start() override;
    void Update() override;

    void VizozudMoved(engine::Vector3 pos);
    void VizozudStartedMove();
    void VizozudGotHit(bool lastTime);

    void UpdateAlpha(float value);
    void PlayPuffParticle();

    float cdTime = 0;
    float colorAlpha = 1;
    bool shouldPulse = false;
    bool canShow = false;
    bool isShowing = false;
    bool blockCuzTutorial = false;
    float pulseTime = 0;

private:
    engine::Routine SpawnTarget();
    engine::Routine ScaleIn(float speed);
    engine::Routine ScaleOut(float speed);
    engine::Routine FadeOut(float speed);
    void SetScale(float s);
    void StopMotes();

    std::vector<engine::SpriteRenderer*> sprites;
};
