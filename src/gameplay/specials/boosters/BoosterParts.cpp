/*
 * Gives the boosters short calls into the HUD, sound, camera and level flow, so they need not look
 * those up themselves. Most calls fetch a shared instance and do nothing when it is absent, which
 * lets a booster run in a scene without a HUD or audio. Some calls work in pairs: the flow, the
 * burst emitter, a looping sound or a cancel mark stays as set until the matching call puts it
 * back.
 */
#include "gameplay/specials/boosters/BoosterParts.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/anim/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/KSingletoneAudioController.h"
#include "gameplay/Booster.h"
#include "gameplay/KBall.h"
#include "gameplay/KCameraShaker.h"
#include "gameplay/KHUD.h"
#include "gameplay/KLevelTrace.h"
#include "gameplay/KMain.h"
#include "gameplay/KTextureResources.h"
#include "gameplay/SubtreeHolds.h"
#include "gameplay/specials/KColorBomb.h"
#include "gameplay/specials/KMegaKumbaFireBall.h"
#include "gameplay/specials/boosters/KBooster3Bomb.h"
#include "gameplay/specials/boosters/KBooster4Color.h"

namespace BoosterParts {

namespace {

// Half the side of the box used by InView, so a marble counts as 0.64 units wide and high.
constexpr float kMarbleHalf = 0.32f;

// An index outside 1 to 3 gives null, which SetCancelIndicator takes as nothing to mark.
Booster* ButtonOf(KHUD& hud, int index) {
    switch (index) {
        case 1:
            return hud.BoosterBlue();
        case 2:
            return hud.BoosterGreen();
        case 3:
            return hud.BoosterRed();
        default:
            return nullptr;
    }
}

}  // namespace

void SetButtonsInteractable(bool on) {
    if (KHUD* hud = KHUD::Instance()) hud->SetBoosterButtonsInteractable(on);
}

void SetCancelIndicator(int index, bool on) {
    if (KHUD* hud = KHUD::Instance())
        if (Booster* button = ButtonOf(*hud, index)) button->SetBoosterCancelIndicator(on);
}

void CountUse(int index) {
    KLevelTrace::Emit("booster " + std::to_string(index) + " used");
    if (KHUD* hud = KHUD::Instance()) hud->BoosterCountersFix(index);
}

void Trace(const std::string& booster, const std::string& what) {
    KLevelTrace::Emit("booster " + booster + " " + what);
}

// Redirects the one emitter slot that all bursts share. The choice outlives the booster that made
// it, so Common must be set again afterwards.
void SetCurrentEmitter(Emitter emitter) {
    KTextureResources* resources = KTextureResources::Instance();
    if (!resources) return;
    switch (emitter) {
        case Emitter::Common:
            resources->mainBallBlowEmitterSystem = resources->ballBlowEmitterSystem;
            break;
        case Emitter::Booster2:
            resources->mainBallBlowEmitterSystem = resources->booster2EmitterSystem;
            break;
        case Emitter::Booster3:
            resources->mainBallBlowEmitterSystem = resources->booster3EmitterSystem;
            break;
    }
}

void ShakeCamera(int level) {
    if (KTextureResources* resources = KTextureResources::Instance())
        if (KCameraShaker* shaker = resources->cameraShaker.get()) shaker->ShakeCamera(level);
}

void StandChains() {
    KMain::GF(KMain::GameFlow::STANDING);
}

// Ends what StandChains began. The flow is worked out afresh by KMain from the active power-ups,
// not restored from a saved value.
void RestoreFlow() {
    if (KMain* main = KMain::Instance()) main->SetGameFlowByPowerUpActive();
}

void PlayLoop(const std::string& sound) {
    if (auto* audio = KSingletoneAudioController::Instance()) audio->PlaySoundLoop(sound);
}

void StopLoop(const std::string& sound) {
    if (auto* audio = KSingletoneAudioController::Instance()) audio->StopSoundLoop(sound);
}

void Play(const std::string& sound) {
    if (auto* audio = KSingletoneAudioController::Instance()) audio->PlaySound(sound);
}

// Can be called repeatedly: an animator or controller that is already there is kept, including one
// set up by a template.
void LoadAnimations(engine::Component& owner, const std::string& controller) {
    engine::GameObject& object = owner.gameObject();
    auto* animator = object.GetComponent<engine::Animator>();
    if (!animator) animator = object.AddComponent<engine::Animator>();
    if (!animator->runtimeAnimatorController()) animator->LoadController(controller);
}

bool InView(const engine::GameObject& object) {
    engine::GameObject* cameraObject = engine::GameObject::Find("Main Camera");
    const engine::Camera* camera = cameraObject ? cameraObject->GetComponent<engine::Camera>() : nullptr;
    if (!camera) camera = engine::Camera::main();
    if (!camera) return true;
    const engine::Vector3 at = object.transform().position();
    // A marble is in view until its whole box has left. With the view ending at x = 5, one at 5.3
    // spans 4.98 to 5.62 and still counts.
    const engine::Rect box = engine::Rect::MinMax(at.x - kMarbleHalf, at.y - kMarbleHalf, at.x + kMarbleHalf,
                                                  at.y + kMarbleHalf);
    return camera->ViewBounds().Overlaps(box);
}

void OnMarbleReturned(KBall& ball) {
    engine::GameObject& object = ball.gameObject();
    // Most returning marbles carry nothing, so one test of the subtree spares them the four
    // searches below. A new kind of carried booster must be added to this list as well, or its
    // clean-up is not reached.
    if (!SubtreeHolds<KMegaKumbaFireBall, KColorBomb, KBooster3Bomb, KBooster4Color>(object)) return;
    if (auto* fire = object.GetComponentInChildren<KMegaKumbaFireBall>(true)) fire->DestroyME(false);
    if (auto* bomb = object.GetComponentInChildren<KColorBomb>(true))
        if (!bomb->detached) engine::GameObject::Destroy(&bomb->gameObject());
    // CheckView must come before DestroyMe, while the shockwave can still tell that it left the
    // view and count its use.
    if (auto* shockwave = object.GetComponentInChildren<KBooster3Bomb>(true)) {
        shockwave->CheckView();
        shockwave->DestroyMe();
    }
    if (auto* changer = object.GetComponentInChildren<KBooster4Color>(true)) changer->DestroyMe();
}

// Seeded with a constant, so the effects draw the same sequence in each run.
engine::Random& EffectsRandom() {
    static engine::Random random(0x6b0175);
    return random;
}

void ShowFlare(engine::SpriteRenderer* flare, const std::vector<engine::SpritePtr>& pictures) {
    if (!flare) return;
    // An empty list leaves the present picture in place, but the flare is still turned.
    const int count = std::min(4, static_cast<int>(pictures.size()));
    if (count > 0) flare->SetSprite(pictures[static_cast<size_t>(EffectsRandom().Range(0, count))]);
    flare->transform().SetLocalRotation(static_cast<float>(EffectsRandom().Range(0, 360)));
}

}  // namespace BoosterParts
