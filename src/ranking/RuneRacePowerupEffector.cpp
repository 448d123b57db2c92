/*
 * Plays out power-ups when RuneRace reports one used: a sound, a visual effect and, for two of the
 * kinds, a change to the runes below this object. OnEnable subscribes to the event, OnPowerUpUsed
 * starts one routine per kind, and flags mark the magnet and the double as active while their
 * routines wait. Different kinds can run at once, while a repeat of the same kind restarts it.
 * Disabling or destroying the component lowers the flags.
 */
#include "ranking/RuneRacePowerupEffector.h"

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Templates.h"
#include "foundation/KSingletoneAudioController.h"
#include "gameplay/KLevelTrace.h"
#include "gameplay/KShooter.h"
#include "ranking/RuneRaceCollectable.h"
#include "shell/KDebug.h"

using engine::GameObject;

namespace {

void PlaySound(const char* name) {
    if (auto* audio = KSingletoneAudioController::Instance()) audio->PlaySound(name);
}

engine::Vector3 ShooterPosition() {
    const KShooter* shooter = KShooter::Instance();
    return shooter ? shooter->transform().position() : engine::Vector3{};
}

// Effects outlive nothing: each goes a little after its routine's time.
void DestroyAfter(GameObject* object, float seconds) {
    // Null is accepted, so a caller can pass on SpawnEffect's result unchecked.
    if (!object) return;
    // Started on the engine rather than on the effector, so the effect is still removed if the
    // effector is disabled. The handle and the time are parameters, not captures: a coroutine
    // copies its parameters into its frame, while captures would die with this temporary lambda at
    // the first wait.
    engine::Routines::Start([](engine::Handle<GameObject> handle, float wait) -> engine::Routine {
        co_await engine::WaitForSeconds(wait);
        if (auto* o = handle.get()) GameObject::Destroy(o);
    }(object->handle(), seconds));
}

}  // namespace

void RuneRacePowerupEffector::ClearFlags() {
    IsMagentActive = false;
    IsDoubleActive = false;
}

void RuneRacePowerupEffector::OnEnable() {
    // Zero means not subscribed, which keeps a second enable from handling each event twice.
    if (!subscription_)
        subscription_ = RuneRace::OnPowerUpUsed.AddListener([this](const RuneRace::PowerUpData& d) { OnPowerUpUsed(d); });
}

void RuneRacePowerupEffector::OnDisable() {
    RuneRace::OnPowerUpUsed.RemoveListener(subscription_);
    subscription_ = 0;
    // Its routines stop with it, so nothing else would lower the flags.
    ClearFlags();
}

void RuneRacePowerupEffector::OnDestroy() { ClearFlags(); }

void RuneRacePowerupEffector::Update() {
    // Developer shortcuts, only behind the debug switch.
    if (!KDebug::isKumbaDebugActive) return;
    if (engine::Input::GetKeyUp("K")) DebugUsePowerUp(RuneRace::PowerUp::Double, 0);
    if (engine::Input::GetKeyUp("J")) DebugUsePowerUp(RuneRace::PowerUp::TimeAndSpawn, 0);
    if (engine::Input::GetKeyUp("G")) DebugUsePowerUp(RuneRace::PowerUp::Magnet, 0);
}

void RuneRacePowerupEffector::DebugUsePowerUp(RuneRace::PowerUp powerUp, float duration) {
    // Calls the handler directly instead of raising the event, so other listeners hear nothing of
    // a debug use.
    OnPowerUpUsed(RuneRace::PowerUpData{powerUp, duration, {0, 0, 0}, KPlayer::PlayerAction::None});
}

void RuneRacePowerupEffector::OnPowerUpUsed(const RuneRace::PowerUpData& data) {
    const auto kind = static_cast<size_t>(data.powerUp);
    if (kind >= runningPowerups.size()) return;
    // The earlier routine of this kind must stop, or its end would lower the flag in the middle of
    // the new run. If the duration were 10 seconds, a second use at 6 would last until 16, not 10.
    StopCoroutine(runningPowerups[kind]);
    if (KLevelTrace::enabled())
        KLevelTrace::Emit("power-up " + RuneRace::GetPowerUpKey(data.powerUp) + " plays");
    switch (data.powerUp) {
        case RuneRace::PowerUp::Magnet: runningPowerups[kind] = StartCoroutine(Magnet()); break;
        case RuneRace::PowerUp::Double: runningPowerups[kind] = StartCoroutine(Double()); break;
        case RuneRace::PowerUp::TimeAndSpawn:
            runningPowerups[kind] = StartCoroutine(TimeAndSpawn(data.position));
            break;
    }
}

// Gives null, after logging, when there is no skin, no name for the key or no registered template.
// The callers then carry on without the picture, so the power-up itself still works.
GameObject* RuneRacePowerupEffector::SpawnEffect(const std::string& key, engine::Vector3 position) {
    auto skin = KPlayer::GetSkin(KSkinEvent::JewelCarnival);
    const std::string name = skin ? skin->GetTemplate(key) : "";
    if (name.empty() || !engine::Templates::Has(name)) {
        engine::Log::Error("Missing power-up effect template " + key);
        return nullptr;
    }
    GameObject* effect = engine::Templates::Instantiate(name);
    if (effect) effect->transform().SetPosition(position);
    return effect;
}

void RuneRacePowerupEffector::ForEachRune(bool magnet, bool active) {
    // Reaches the runes that are children of this object at the moment of the call.
    for (auto* rune : gameObject().GetComponentsInChildren<RuneRaceCollectable>()) {
        if (magnet)
            rune->ApplyMagnetPowerup(active);
        else
            rune->ApplyDoublePowerup(active);
    }
}

engine::Routine RuneRacePowerupEffector::Magnet() {
    PlaySound("Liora_PowerupMagnet");
    IsMagentActive = true;
    if (GameObject* effect = SpawnEffect("PowerupMagnetEffect", ShooterPosition())) {
        if (KShooter* shooter = KShooter::Instance()) {
            // Hung on the shooter so that the effect moves with it; the double's effect stays
            // where it was spawned.
            effect->SetParent(&shooter->gameObject());
            effect->transform().SetRotation(shooter->transform().rotation());
        }
        DestroyAfter(effect, 1.5f);
    }
    ForEachRune(true, true);
    co_await engine::WaitForSeconds(RuneRace::GetPowerupDuration(RuneRace::PowerUp::Magnet));
    IsMagentActive = false;
}

engine::Routine RuneRacePowerupEffector::Double() {
    PlaySound("Liora_PowerupDouble");
    IsDoubleActive = true;
    if (GameObject* effect = SpawnEffect("PowerUpDouble", ShooterPosition())) {
        effect->transform().SetRotation(90);
        DestroyAfter(effect, 2.0f);
    }
    ForEachRune(false, true);
    co_await engine::WaitForSeconds(RuneRace::GetPowerupDuration(RuneRace::PowerUp::Double));
    // The runes are set back before the flag drops. Both steps hang on the wait finishing, so a
    // stopped routine does neither.
    ForEachRune(false, false);
    IsDoubleActive = false;
}

engine::Routine RuneRacePowerupEffector::TimeAndSpawn(engine::Vector3 position) {
    PlaySound("Liora_PowerupRuneBoost");
    // The effect appears at the position carried by the event, not at the shooter. This kind
    // touches no flag and no rune here.
    DestroyAfter(SpawnEffect("PowerUpTime", position), 2.0f);
    co_await engine::WaitForSeconds(RuneRace::GetPowerupDuration(RuneRace::PowerUp::TimeAndSpawn));
}
