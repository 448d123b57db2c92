/*
 * Runs the target marker that appears on the boss for a while and then hides again. Update counts
 * a cooldown down and starts SpawnTarget when the boss will stay long enough; that routine scales
 * the marker in, holds it and lets it fade. The boss reports its jumps and hits through the
 * Vizozud methods, which cut a showing short and adjust the cooldown. The flags isShowing, canShow
 * and blockCuzTutorial decide whether a new showing may begin, and the routines hold their
 * progress while the game is paused.
 */
#include "gameplay/specials/VizozudTarget.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/KSingletoneAudioController.h"
#include "gameplay/KMain.h"
#include "gameplay/KMetaData.h"
#include "gameplay/specials/KVizozud.h"

namespace {

constexpr int32_t kTutorialLevel = 10;
constexpr float kShortestCooldown = 1.5f;
constexpr float kLongestShortCooldown = 3.5f;
constexpr float kLongestCooldown = 1000;
constexpr float kFadeSpeed = 0.5f;

bool Paused() {
    return static_cast<bool>(KMain::isGamePaused);
}

}  // namespace

void VizozudTarget::Start() {
    colorAlpha = 1;
    sprites = (root ? root : &gameObject())->GetComponentsInChildren<engine::SpriteRenderer>(true);
    // Start hides the marker at once; it only becomes visible when SpawnTarget sets the alpha back
    // to 1.
    UpdateAlpha(0);
    canShow = true;
    cdTime = hitCountdownTime + perJumpRemoveTime;
    if (KMetaData::CurrentLevel() == kTutorialLevel) blockCuzTutorial = true;
    // The puff and the motes neither turn nor scale with the marker.
    for (auto* particles : {scaleLockParticle.get(), motesParticle.get()})
        if (particles) particles->gameObject().SetParent(gameObject().parent());
}

void VizozudTarget::Update() {
    gameObject().transform().SetLocalRotation(gameObject().transform().localRotation() + rotateSpeed);
    if (shouldPulse) {
        // The scale swings between 1 and 1.1. SpawnTarget resets the pulse time to 0, so the swing
        // starts at 1, just where ScaleIn ends.
        SetScale(1 + 0.1f * std::abs(std::sin(pulseTime * pulsSpeed)));
        pulseTime += engine::Time::deltaTime();
    }
    if (!canShow) return;
    engine::ParticleSystem* motes = motesParticle.get();
    if (Paused()) {
        if (motes && motes->isPlaying()) motes->Pause();
        return;
    }
    if (motes && motes->isPaused()) motes->Play();
    if (blockCuzTutorial || isShowing) return;
    if (cdTime > 0) {
        cdTime -= engine::Time::deltaTime();
        return;
    }
    KVizozud* boss = KVizozud::instance;
    const float next = boss ? boss->GetNextTimeFly() : 0;
    // Zero also stands for a missing boss. With no jump to expect, or a single stand, the marker
    // need not fit in before a jump.
    if (next == 0 || (boss && boss->stands().size() == 1)) {
        StartCoroutine(SpawnTarget());
        return;
    }
    const float untilJump = next - KVizozud::ForwardTime();
    // The extra second covers half a second of scaling in and half a second of fading out around
    // the stay. With a stay of 4, a jump 6 seconds away leaves room and one 4.5 seconds away does
    // not.
    if (untilJump > stayTime + 1) {
        StartCoroutine(SpawnTarget());
        return;
    }
    // Waits past the jump. The per-jump time is added because VizozudMoved takes it off again:
    // with 2 seconds to the jump, a delay of 2 and 3 per jump, the cooldown is 7, then 5 at the
    // jump and 2 after the deduction. The lower bound covers a jump time that has already passed.
    cdTime = std::max(untilJump + delayCuzJump + perJumpRemoveTime, delayCuzJump);
}

void VizozudTarget::VizozudMoved(engine::Vector3 pos) {
    transform().SetPosition(pos);
    cdTime -= perJumpRemoveTime;
    // Also catches a cooldown that the deduction made negative, so the marker never shows right
    // after a landing; the random length varies the wait.
    if (cdTime < kShortestCooldown) cdTime = KVizozud::randomGenerator().Range(kShortestCooldown, kLongestShortCooldown);
}

void VizozudTarget::VizozudStartedMove() {
    if (!canShow) return;
    StopMotes();
    // Ends a running SpawnTarget too, which would otherwise go on to pulse and overwrite the
    // cooldown. The fade must be started after this, or it would be stopped as well.
    StopAllCoroutines();
    // A jump that cuts a showing short ends it, or the marker would wait for it for ever.
    isShowing = false;
    shouldPulse = false;
    StartCoroutine(FadeOut(kFadeSpeed));
}

void VizozudTarget::VizozudGotHit(bool lastTime) {
    // The first hit in the tutorial only lifts the block; it neither fades the marker nor changes
    // the cooldown, so a showing can follow as soon as the cooldown allows.
    if (blockCuzTutorial) {
        blockCuzTutorial = false;
        return;
    }
    if (!canShow) return;
    StopMotes();
    StopAllCoroutines();
    shouldPulse = false;
    StartCoroutine(FadeOut(kFadeSpeed));
    // The per-jump time offsets the deduction at the boss's next landing, so the hit's own delay
    // is kept.
    cdTime = std::clamp(cdTime + perHitAddTime + perJumpRemoveTime, 0.0f, kLongestCooldown);
    isShowing = false;
    // After the last hit Update stops before the cooldown, and no further showing starts.
    if (lastTime) canShow = false;
}

// Touches only the renderers collected in Start, and keeps their red, green and blue.
void VizozudTarget::UpdateAlpha(float value) {
    colorAlpha = value;
    for (engine::SpriteRenderer* sprite : sprites) {
        engine::Color c = sprite->color();
        c.a = value;
        sprite->SetColor(c);
    }
}

void VizozudTarget::PlayPuffParticle() {
    if (engine::ParticleSystem* puff = scaleLockParticle.get()) {
        puff->transform().SetPosition(transform().position());
        puff->Play();
    }
}

void VizozudTarget::SetScale(float s) {
    transform().SetLocalScale({s, s, s});
}

void VizozudTarget::StopMotes() {
    if (engine::ParticleSystem* motes = motesParticle.get()) motes->Stop();
}

engine::Routine VizozudTarget::SpawnTarget() {
    isShowing = true;
    shouldPulse = false;
    UpdateAlpha(1);
    if (auto* audio = KSingletoneAudioController::Instance()) audio->PlaySound("Vizozud_Target_SFX", 1, 1);
    if (engine::ParticleSystem* motes = motesParticle.get()) {
        motes->transform().SetPosition(transform().position());
        motes->Play();
    }
    co_await ScaleIn(0.5f);
    shouldPulse = true;
    pulseTime = 0;
    float left = stayTime;
    while (left > 0) {
        co_await engine::NextFrame();
        // Paused frames do not use up the stay.
        if (!Paused()) left -= engine::Time::deltaTime();
    }
    shouldPulse = false;
    // Both run side by side for half a second and are not waited for, so the next cooldown already
    // counts during the fade.
    StartCoroutine(FadeOut(kFadeSpeed));
    StartCoroutine(ScaleOut(kFadeSpeed));
    isShowing = false;
    cdTime = hitCountdownTime;
}

engine::Routine VizozudTarget::ScaleIn(float speed) {
    float s = startScale;
    bool puffed = false;
    SetScale(s);
    while (s > 1) {
        co_await engine::NextFrame();
        if (Paused()) continue;
        // The speed is really a duration in seconds. From a start scale of 3 with 0.5, the marker
        // shrinks by 4 per second and reaches 1 after half a second. A start scale of 1 or less
        // skips the loop and the puff.
        s = std::clamp(s - engine::Time::deltaTime() * (startScale - 1) / speed, 1.0f, startScale);
        SetScale(s);
        if (engine::ParticleSystem* motes = motesParticle.get()) motes->transform().SetLocalScale({s, s, s});
        // The flag keeps the puff to one per showing, at the first step below the threshold.
        if (!puffed && s < puffShowAtScale) {
            puffed = true;
            PlayPuffParticle();
        }
    }
}

engine::Routine VizozudTarget::ScaleOut(float speed) {
    const float from = transform().localScale().x;
    float s = from;
    // Grows by about 0.2 from wherever the pulse left the scale, for example from 1.05 to 1.25,
    // but not beyond the start scale.
    while (s < from + 0.2f && s < startScale) {
        co_await engine::NextFrame();
        if (Paused()) continue;
        s = std::clamp(s + engine::Time::deltaTime() * 0.2f / speed, 1.0f, startScale);
        SetScale(s);
    }
}

engine::Routine VizozudTarget::FadeOut(float speed) {
    // Begins at the current alpha, so a marker that is already hidden finishes at once and one at
    // 0.4 takes 0.2 seconds at a speed of 0.5.
    float a = colorAlpha;
    while (a > 0) {
        co_await engine::NextFrame();
        if (Paused()) continue;
        a = std::clamp(a - engine::Time::deltaTime() / speed, 0.0f, 1.0f);
        UpdateAlpha(a);
    }
}
