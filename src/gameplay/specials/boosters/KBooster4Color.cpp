/*
 * Carries the colour changer from arming to its end. A hit goes through Explode, which fixes the
 * colour and starts the animation; its events then recolour through KMain, shake the camera, reset
 * the emitter and call DestroyMe. A shot that leaves the view goes straight to DestroyMe. No
 * flight flag is stored: Flying works it out from KMain's flying marble each time.
 */
#include "gameplay/specials/boosters/KBooster4Color.h"

#include <functional>

#include "engine/GameObject.h"
#include "engine/anim/AnimationEvents.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "gameplay/KBall.h"
#include "gameplay/KChainOfChains.h"
#include "gameplay/KHUD.h"
#include "gameplay/KLevelPath.h"
#include "gameplay/KMain.h"
#include "gameplay/specials/boosters/BoosterParts.h"

namespace {

// Null both when there is no KMain and when no marble is in flight, so callers need a single test.
KBall* FlyingBall() {
    KMain* main = KMain::Instance();
    return main ? main->shooterFlyingBall : nullptr;
}

}  // namespace

void KBooster4Color::Awake() {
    using engine::AnimationEvents;
    AnimationEvents::Register(*this, "ConvertAllBalls", std::function<void()>([this] { ConvertAllBalls(); }));
    AnimationEvents::Register(*this, "ShakeShakeShake", std::function<void()>([this] { ShakeShakeShake(); }));
    AnimationEvents::Register(*this, "SetCommonExplosion", std::function<void()>([this] { SetCommonExplosion(); }));
    AnimationEvents::Register(*this, "DestroyMe", std::function<void()>([this] { DestroyMe(); }));
    BoosterParts::LoadAnimations(*this, "ColorChangerBooster");
}

void KBooster4Color::OnEnable() {
    // Keeps a finished booster from locking the buttons again, since DestroyMe returns early the
    // second time and would not unlock them.
    if (ended_) return;
    BoosterParts::StandChains();
    BoosterParts::SetButtonsInteractable(false);
    BoosterParts::Trace("colour-changer", "armed");
    if (KHUD* hud = KHUD::Instance())
        if (engine::Button* cancel = hud->CancelPreLevelBooster.get()) cancel->gameObject().SetActive(true);
}

void KBooster4Color::Update() {
    CheckView();
}

bool KBooster4Color::Flying() const {
    // Some marble being in flight is not enough: the booster must hang on that very one. The null
    // test comes first because the comparison dereferences the pointer.
    return FlyingBall() && gameObject().parent() == &FlyingBall()->gameObject();
}

void KBooster4Color::CheckView() {
    // While the marble waits in the shooter Flying is false, so being out of view does not end the
    // booster; once it explodes, the animation is left to finish.
    if (ended_ || exploding || !Flying()) return;
    if (BoosterParts::InView(gameObject())) return;
    BoosterParts::Trace("colour-changer", "left the view");
    // A miss ends in the same cleanup as a hit, which hides the rush's button, so a shot that hits
    // nothing uses it up too.
    DestroyMe();
}

void KBooster4Color::OnBecameInvisible() {
    if (ended_ || exploding || !Flying()) return;
    BoosterParts::Trace("colour-changer", "left the view");
    DestroyMe();
}

bool KBooster4Color::Explode(KBall* hit) {
    if (exploding || ended_) return false;
    exploding = true;
    BoosterParts::Trace("colour-changer", "hit");
    // Reset first, so a call without a hit marble still plays the explosion and passes any on to
    // the blast.
    colorTochange = KBallType::any;
    if (hit) {
        KLevelPath* path = hit->GetLevelPath();
        // Null when the marble has no path, the path has no chain or the search finds nothing; the
        // hit marble's own type is then taken.
        KBall* coloured = path && path->chainOfAllBalls ? path->chainOfAllBalls->GetLastColoredBall(hit) : nullptr;
        colorTochange = (coloured ? coloured : hit)->Type();
    }
    BoosterParts::Trace("colour-changer", "takes " + ToString(colorTochange));
    // Started only after the colour is settled, because the ConvertAllBalls event reads
    // colorTochange later, when the hit marble is no longer at hand.
    if (auto* animator = gameObject().GetComponent<engine::Animator>())
        animator->Play("ColorBombExplosion", -1, 0);
    return true;
}

void KBooster4Color::ConvertAllBalls() {
    // Set ahead of the blast so the effects it starts use this emitter, the same one the shockwave
    // uses.
    BoosterParts::SetCurrentEmitter(BoosterParts::Emitter::Booster3);
    if (KMain* main = KMain::Instance()) main->Booster4anim(&gameObject(), colorTochange);
    BoosterParts::Play("BombBooster");
}

void KBooster4Color::ShakeShakeShake() {
    BoosterParts::ShakeCamera(1);
}

void KBooster4Color::SetCommonExplosion() {
    BoosterParts::SetCurrentEmitter(BoosterParts::Emitter::Common);
}

void KBooster4Color::DestroyMe() {
    if (ended_) return;
    // Set first, so a view callback or a late animation event that arrives during the cleanup does
    // not repeat it.
    ended_ = true;
    BoosterParts::SetButtonsInteractable(true);
    if (KHUD* hud = KHUD::Instance()) {
        // The rainbow rush serves once per level.
        if (engine::Button* cancel = hud->CancelPreLevelBooster.get()) cancel->gameObject().SetActive(false);
        if (engine::GameObject* button = hud->PreLevelBooster.get()) button->SetActive(false);
    }
    // Repeated here because the booster can end without its SetCommonExplosion event having run.
    BoosterParts::SetCurrentEmitter(BoosterParts::Emitter::Common);
    BoosterParts::RestoreFlow();
    BoosterParts::Trace("colour-changer", "ended");
    engine::GameObject::Destroy(&gameObject());
}
