/*
 * Drives the crystal of the chakra meter and launches the chakra ball. The charged animation
 * raises an event that reaches the derived power, which calls MakeChakraBall with its own name;
 * the ball is then handed to the KChakraNew meter, whose coroutine takes it to the shooter. Init
 * must have supplied that meter, or the ball is created but not moved on. The parts are reached
 * through handles, and a missing one just skips its effect.
 */
#include "gameplay/specials/chakra/ChakraBase.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/anim/AnimationEvents.h"
#include "engine/anim/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/KSingletoneAudioController.h"
#include "gameplay/InnerShooter.h"
#include "gameplay/KBall.h"
#include "gameplay/KMain.h"
#include "gameplay/KShooter.h"
#include "gameplay/specials/chakra/KChakraNew.h"

void ChakraBase::Awake() {
    engine::AnimationEvents::Register(*this, "OnAnimChakraCharged", [this]() { OnAnimChakraCharged(); });
}

engine::GameObject* ChakraBase::CenterOfChakra() const { return centerOfChakra.get(); }
engine::Animator* ChakraBase::Animator() const { return animator.get(); }

void ChakraBase::Init(KChakraNew& system) { chakraSystem = system.handle<KChakraNew>(); }

void ChakraBase::EnableChakraChargedEffect(bool show) {
    if (engine::GameObject* effect = chakraChargeEffect.get()) effect->SetActive(show);
}

void ChakraBase::PlayChargingBubblesAnim() {
    if (engine::ParticleSystem* bubbles = chargingBubbles.get()) bubbles->Play();
}

void ChakraBase::Play(const char* state) {
    if (engine::Animator* a = animator.get()) a->Play(state);
}

void ChakraBase::PlayChakraIdleAnim() { Play(IdleState); }
void ChakraBase::PlayFusionAnim() { Play(FusionState); }
void ChakraBase::PlayChargedAnim() { Play(ChargedState); }
void ChakraBase::PlayExplosionAnim() { Play(ExplosionState); }

// Raises the count and shows it at once; the counter's animation follows 0.2 seconds later and
// restarts from its beginning.
void ChakraBase::ShowChakraCounter() {
    ++_chakraCount;
    if (engine::Text* text = chakraCount.get()) text->SetText(std::to_string(_chakraCount));
    StartCoroutine(PlayCounterAnimation());
}

engine::Routine ChakraBase::PlayCounterAnimation() {
    co_await engine::WaitForSeconds(0.2f);
    if (engine::Animator* a = chakraCountAnimation.get()) a->Play("ChakraCount", -1, 0);
}

// Stops the fuse loop if a colour bomb is the marble now waiting in the shooter, since the chakra
// ball is about to turn that marble into another kind.
void ChakraBase::FixForColorBombSoundLoop() {
    KShooter* shooter = KShooter::Instance();
    InnerShooter* inner = shooter ? shooter->innerShooter.get() : nullptr;
    const KBall* ball = inner ? inner->currentBallToShoot : nullptr;
    if (ball && ball->Type() == KBallType::colorBomb_ball)
        if (auto* audio = KSingletoneAudioController::Instance()) audio->StopSoundLoop("ColorBombFuse");
}

// Progress 0.5 puts the level line at 60 of 120; with 150 per unit the mask becomes 75 high while
// its width stays fixed.
void ChakraBase::DrawBar(float progress, float maskPerUnit) {
    if (engine::RectTransform* level = progressLevel.get()) level->SetAnchoredPosition({0, progress * BACKGROUND_HEIGHT});
    if (engine::RectTransform* mask = bubblesMask.get())
        mask->SetSizeDelta({BubblesSizeDeltaHackOffsetX, progress * maskPerUnit});
}

void ChakraBase::MakeChakraBall(const std::string& name) {
    // A ball of this name still in the scene means an earlier call is under way, so a second
    // charged event changes nothing.
    if (engine::GameObject::Find(name)) return;
    FixForColorBombSoundLoop();
    if (KMain* main = KMain::Instance()) main->DestroyMegaKumbas(name);
    KChakraNew* meter = chakraSystem.get();
    if (meter) meter->AddScreenShadowEffect();
    engine::GameObject* ball = engine::Templates::Instantiate(chakraBallTemplate, &gameObject());
    if (!ball) return;
    ball->SetName(name);
    ball->transform().SetLocalPosition({0, 0, -5});
    ball->transform().SetLocalRotation(0);
    ball->transform().SetLocalScale({1, 1, 1});
    // Detached from the crystal, so that the ball no longer moves or vanishes with it. The world
    // position is set after this, as the parent's placement would otherwise matter.
    ball->SetParent(nullptr, true);
    // The crystal may sit on the HUD: the ball starts from the meter's point in the world.
    ball->transform().SetPosition(meter ? meter->GetChakraPosition() : transform().position());
    // Runs on the meter, so the flight does not depend on this crystal; the ball travels as a
    // handle because it may be destroyed on the way.
    if (meter) meter->StartCoroutine(meter->PutChakraIntoShooter(ball->handle()));
}
