/*
 * Runs a minor rune from placement to removal. Init fills it in and starts the Expire countdown; a
 * hit, a Collect call, expiry or a won level then ends it. These exits share the latch
 * destoyingInProgress: the first to set it wins and the others return early or are stopped, so two
 * of them don't both report the rune. Hits and Collect finish through Burst and Collecting, while
 * the double and magnet flags change how the rune is reported, moved and timed.
 */
#include "ranking/RuneRaceCollectable.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "foundation/KSingletoneAudioController.h"
#include "gameplay/KBall.h"
#include "gameplay/KGap.h"
#include "gameplay/KHUD.h"
#include "gameplay/KLevelTrace.h"
#include "gameplay/KMain.h"
#include "gameplay/KShooter.h"
#include "gameplay/KTextureResources.h"
#include "gameplay/specials/collectables/InGameCollectableSpawnSystem.h"
#include "ranking/RuneRace.h"
#include "ranking/RuneRacePowerupEffector.h"

using engine::GameObject;

namespace {

void PlaySound(const char* name) {
    if (auto* audio = KSingletoneAudioController::Instance()) audio->PlaySound(name);
}

engine::Random& Random() { return InGameCollectableSpawnSystem::randomGenerator(); }

// Leaves z out, so a difference in depth does not keep a rune from reaching the collect range.
float DistanceXY(engine::Vector3 a, engine::Vector3 b) {
    const float dx = a.x - b.x, dy = a.y - b.y;
    return std::sqrt(dx * dx + dy * dy);
}

}  // namespace

std::string RuneRaceCollectable::GetCollideEffectTemplate(RuneRaceCrownType crownType) {
    const char* key = nullptr;
    switch (crownType) {
        case RuneRaceCrownType::WoodMinor: key = "Crown1MinorDestroyEffect"; break;
        case RuneRaceCrownType::BronzeMinor: key = "Crown2MinorDestroyEffect"; break;
        case RuneRaceCrownType::SilverMinor: key = "Crown3MinorDestroyEffect"; break;
        case RuneRaceCrownType::GoldMinor: key = "Crown4MinorDestroyEffect"; break;
        default: break;
    }
    if (!key) {
        engine::Log::Error("Missing crown explode particle");
        return "";
    }
    auto skin = KPlayer::GetSkin(KSkinEvent::JewelCarnival);
    // A missing skin also gives an empty name, which Burst takes as no effect to show.
    return skin ? skin->GetTemplate(key) : "";
}

void RuneRaceCollectable::Start() { transform().SetRotation(90); }

void RuneRaceCollectable::Init(int32_t spawnId, RuneRaceCrownType crownType, engine::Vector3 position) {
    vizuvArOzudozCollectableData = RuneRace::GetVizuvArOzudozCollectableData(crownType);
    // Has to follow the line above, which replaces the whole record and sets the place to -1.
    vizuvArOzudozCollectableData.spawnId = spawnId;
    if (auto* r = spriteRenderer.get()) r->SetSprite(vizuvArOzudozCollectableData.looks);
    if (auto* r = spriteMask.get()) r->SetSprite(vizuvArOzudozCollectableData.looks);
    transform().SetPosition(position);
    collideEffect = GetCollideEffectTemplate(crownType);
    transform().SetLocalScale({0.8f, 0.8f, 1});
    startScore = vizuvArOzudozCollectableData.score;
    // A rune placed while a power-up is running joins it here, since it was not there when the
    // power-up began.
    if (RuneRacePowerupEffector::IsDoubleActive) ApplyDoublePowerup(true);
    if (RuneRacePowerupEffector::IsMagentActive) ApplyMagnetPowerup(true);
    // The pull starts at half of magnetSpeed, 0.75 with the default 1.5, and FixedUpdate speeds it
    // up from there.
    currentSpeed = magnetSpeed * 0.5f;
    // Stopping the old countdown first keeps a repeated Init from leaving two of them running on
    // one rune.
    StopCoroutine(expire_);
    expire_ = StartCoroutine(Expire());
    Trace(std::string("rune ") + std::string(RuneRaceCrownTypeName(crownType)) + " appears at place " +
          std::to_string(spawnId));
}

engine::Routine RuneRaceCollectable::Expire() {
    PlaySound("Liora_RuneAppear2");
    while (timeOfLife > 0) {
        co_await engine::NextFrame();
        // Time stands still for a rune under the magnet, so it does not wither on its way to the
        // shooter.
        if (!underMagnetEffect) timeOfLife -= engine::Time::deltaTime();
    }
    engine::Animator* clip = animator.get();
    if (clip) clip->Play(kExpireClip);
    co_await engine::WaitForSeconds(KTextureResources::AnimationClipLength(clip, kExpireClip) + 0.1f);
    // The latch is set after the clip, not before it, so a withering rune can still be collected;
    // Collecting then stops this routine before it reports. A rune that gets this far is reported
    // with `collected` still false.
    destoyingInProgress = true;
    Trace("rune expires");
    RuneRace::OnCollectableDestroyed.Invoke(vizuvArOzudozCollectableData);
    GameObject::Destroy(&gameObject());
}

void RuneRaceCollectable::FixedUpdate() {
    InGameCollectable::FixedUpdate();
    // Tested after the base call because its touch test may just have taken the rune.
    if (destoyingInProgress || isSuperStormed || !underMagnetEffect) return;
    const KShooter* shooter = KShooter::Instance();
    if (!shooter) return;
    const engine::Vector3 target{shooter->transform().position().x, shooter->transform().position().y, 0};
    // Unscaled time, so slowing or pausing the game's time scale does not slow the pull.
    const float dt = engine::Time::unscaledDeltaTime();
    const engine::Vector3 at = transform().position();
    const float distance = DistanceXY(at, target);
    if (distance < kMagnetCollectRange) {
        Collect(true);
        return;
    }
    // Capped at the remaining distance so a long frame cannot carry the rune past the shooter. At
    // speed 0.75 and a dt of 0.02 the step is 0.015.
    const float step = std::min(dt * currentSpeed, distance);
    const engine::Vector3 towards{target.x - at.x, target.y - at.y, target.z - at.z};
    const float length = std::sqrt(towards.x * towards.x + towards.y * towards.y + towards.z * towards.z);
    if (length > 0)
        transform().SetPosition({at.x + towards.x / length * step, at.y + towards.y / length * step,
                                 at.z + towards.z / length * step});
    // With the default magnetSpeed the speed rises by 1.125 per second, from 0.75 to 1.875 after
    // the first.
    currentSpeed += magnetSpeed * 0.75f * dt;
}

void RuneRaceCollectable::PlayerHitCollectable(KBall*) {
    if (destoyingInProgress) return;
    // Set before anything else, so a further touch or a Collect call during this one does nothing.
    destoyingInProgress = true;
    KMain* main = KMain::Instance();
    const KShooter* shooter = KShooter::Instance();
    // The gap check needs the marble still in flight and the shooter's position; if either is
    // missing the rune is collected all the same.
    if (main && main->shooterFlyingBall && shooter) {
        KGap::PopupateGaps();
        KGap::CheckGapNew(main->shooterFlyingBall->transform().position(), shooter->transform().position());
    }
    PlaySound("Liora_RuneHit2");
    Trace("rune hit by the shot");
    Burst();
    Collecting();
}

void RuneRaceCollectable::Collect(bool fromMagnet) {
    if (destoyingInProgress) return;
    destoyingInProgress = true;
    PlaySound(fromMagnet ? "Liora_RuneExplode2" : "Liora_RuneHit2");
    Trace(fromMagnet ? "rune pulled in by the magnet" : "rune collected by an effect");
    Burst();
    Collecting();
}

void RuneRaceCollectable::Burst() {
    if (collideEffect.empty() || !engine::Templates::Has(collideEffect)) return;
    GameObject* effect = engine::Templates::Instantiate(collideEffect);
    if (!effect) return;
    effect->transform().SetPosition(transform().position());
    // Started outside this component because the rune is destroyed right after, and Collecting
    // stops the rune's own coroutines. The handle is a parameter, not a capture, so the routine
    // keeps its own copy after the temporary lambda is gone; it reads null if the effect has
    // already been removed.
    engine::Routines::Start([](engine::Handle<GameObject> object) -> engine::Routine {
        co_await engine::WaitForSeconds(1.5f);
        if (auto* o = object.get()) GameObject::Destroy(o);
    }(effect->handle()));
}

void RuneRaceCollectable::ShowPointsLabel() {
    KHUD* hud = KHUD::Instance();
    if (!hud) return;
    int32_t points = RuneRace::GetCollectableHUDScore(vizuvArOzudozCollectableData.crownType);
    // Follows the global double state, whereas the second report in Collecting follows the rune's
    // own flag. A GoldMinor label reads 100 instead of 50.
    if (RuneRacePowerupEffector::IsDoubleActive) points *= 2;
    engine::Vector3 at = transform().position();
    at.x -= 0.5f;
    hud->IncreseScore(points, at, "<size=110>", engine::Color::White(), "", -4, true);
}

// Callers set destoyingInProgress first. The label needs the rune's position and the listeners
// need `collected` set, so both come before the report, and Destroy comes last.
void RuneRaceCollectable::Collecting() {
    ShowPointsLabel();
    vizuvArOzudozCollectableData.collected = true;
    // Ends a running Expire or a pending BurstAfter, which could otherwise still act on this rune.
    StopAllCoroutines();
    RuneRace::OnCollectableDestroyed.Invoke(vizuvArOzudozCollectableData);
    if (isUnderDoubleEffect) {
        Trace("rune counted twice");
        // Doubling is a second report of the same rune, not a higher score: a GoldMinor goes out
        // as two reports of 10. The copy is hidden from the HUD so it is not shown twice.
        RuneRaceCollectableData second = vizuvArOzudozCollectableData;
        second.ShowInHUD = false;
        RuneRace::OnCollectableDestroyed.Invoke(second);
    }
    GameObject::Destroy(&gameObject());
}

void RuneRaceCollectable::OnLevelPassed(const CustomEventSystem::LevelPassedMessage&) {
    // The random delay spreads the bursts, so the remaining runes do not all pop at once.
    StartCoroutine(BurstAfter(Random().Range(0.1f, 1.0f)));
}

engine::Routine RuneRaceCollectable::BurstAfter(float seconds) {
    co_await engine::WaitForSeconds(seconds);
    // The rune may have been taken during the wait, in which case that exit finishes the job.
    if (destoyingInProgress) co_return;
    destoyingInProgress = true;
    Trace("rune bursts uncounted as the level is won");
    Burst();
    GameObject::Destroy(&gameObject());
}

void RuneRaceCollectable::ApplyDoublePowerup(bool active) {
    if (destoyingInProgress) return;
    isUnderDoubleEffect = active;
    if (active) {
        // A small random delay keeps runes doubled together from shaking in step.
        const float delay = Random().Range(0.0f, 0.1f);
        StartCoroutine(ShakeAfter(delay, Random().Range(1, 5)));
    } else if (auto* a = animator.get()) {
        a->Play(kExitDoubleClip);
    }
    if (auto* looks = doublePowerupLooks.get()) looks->SetActive(active);
}

engine::Routine RuneRaceCollectable::ShakeAfter(float seconds, int32_t shake) {
    co_await engine::WaitForSeconds(seconds);
    // Double may have ended during the delay; playing the shake then would replace the exit clip.
    if (!isUnderDoubleEffect) co_return;
    if (auto* a = animator.get()) a->Play("FlowerShake_0" + std::to_string(shake));
}

void RuneRaceCollectable::ApplyMagnetPowerup(bool active) {
    // Once pulled, a rune stays pulled.
    if (!active) return;
    if (auto* looks = magnetLooks.get()) looks->SetActive(true);
    // One flag with two effects: FixedUpdate starts pulling the rune and Expire stops counting
    // down.
    underMagnetEffect = true;
}
