/*
 * Runs the shooter gems on the board: how they look, how long they last, and how a taken one flies
 * to the HUD counter. Start begins the expiry routine; a shot or an effect leads through Take to
 * DestroyAndTriggerCollect, which hands over to a separate flying picture, and the gem is counted
 * when that lands. An expired gem returns its share of the budget to the spawner instead. The
 * _destroyingInProgress flag lets one ending win among shot, effect and passed level. Spawner and
 * counter are looked up when needed and may be missing.
 */
#include "gameplay/specials/collectables/ShooterCurrencyCollectable.h"

#include <memory>

#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/anim/AnimatorController.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/Placement.h"
#include "foundation/KSingletoneAudioController.h"
#include "gameplay/KBall.h"
#include "gameplay/KGap.h"
#include "gameplay/KHUD.h"
#include "gameplay/KItemLerper.h"
#include "gameplay/KLevelTrace.h"
#include "gameplay/KMain.h"
#include "gameplay/KShooter.h"
#include "gameplay/KTextureResources.h"
#include "gameplay/MarbleArt.h"
#include "gameplay/specials/collectables/InGameCollectableSpawnSystem.h"
#include "gameplay/specials/collectables/ShooterCollectableSpawnSystem.h"
#include "gameplay/specials/shooters/ShooterManager.h"

using engine::GameObject;

namespace {

void PlaySound(const char* name) {
    if (auto* audio = KSingletoneAudioController::Instance()) audio->PlaySound(name);
}

ShooterCollectableSpawnSystem* Spawner() {
    KMain* main = KMain::Instance();
    return main ? main->shooterCollectableSpawnSystem.get() : nullptr;
}

ShooterCollectableHUD* Counter() {
    KHUD* hud = KHUD::Instance();
    return hud ? hud->shooterCollectableHUD.get() : nullptr;
}

// Lands one gem: it counts, and the counter shows it.
void Land() {
    // The count goes up first because TriggerEnterEffect reads it back from the spawner; the other
    // order would show one too few.
    if (ShooterCollectableSpawnSystem* spawner = Spawner()) spawner->CollectCurrency();
    if (ShooterCollectableHUD* counter = Counter()) counter->TriggerEnterEffect();
    if (KLevelTrace::enabled() && Spawner())
        KLevelTrace::Emit("gem lands " + std::to_string(Spawner()->CollectedThisLevel()));
}

engine::AnimationCurve Curve(const char* path, const char* property, std::vector<std::pair<float, float>> keys) {
    return engine::AnimationCurve{path, property, std::move(keys)};
}

constexpr float kExpireLength = 0.5f;
// Scale of the standing gem and also the first key of the expire clip, so the shrinking starts
// without a jump.
constexpr float kGemScale = 0.6f;

std::shared_ptr<engine::AnimatorController> Controller() {
    static std::shared_ptr<engine::AnimatorController> controller = [] {
        auto c = std::make_shared<engine::AnimatorController>();
        c->name = "ShooterCurrencyCollectable";
        engine::AnimationClip idle;
        idle.name = "GemIdle";
        idle.length = 1.2f;
        idle.loop = true;
        // The bob and the glow end on the values they start with, so the loop has no seam. 0.45 is
        // also the alpha BuildGem gives the glow.
        idle.curves = {Curve("Image", "localPosition.y", {{0, 0}, {0.6f, 0.06f}, {1.2f, 0}}),
                       Curve("Glow", "alpha", {{0, 0.45f}, {0.6f, 0.2f}, {1.2f, 0.45f}})};
        c->AddClip(idle);
        engine::AnimationClip expire;
        expire.name = ShooterCurrencyCollectable::kExpireClip;
        expire.length = kExpireLength;
        // A few blinks, then gone.
        expire.curves = {Curve("Image", "alpha", {{0, 1}, {0.1f, 0.2f}, {0.2f, 1}, {0.3f, 0.2f}, {0.4f, 0.8f},
                                                  {kExpireLength, 0}}),
                         Curve("Image", "localScale", {{0, kGemScale}, {kExpireLength, 0.2f}}),
                         Curve("Glow", "alpha", {{0, 0.45f}, {0.25f, 0}})};
        c->AddClip(expire);
        engine::AnimatorLayer layer;
        layer.defaultState = idle.name;
        layer.states = {engine::AnimatorState{idle.name, idle.name, 1, "", {}},
                        engine::AnimatorState{expire.name, expire.name, 1, "", {}}};
        c->layers = {layer};
        return c;
    }();
    return controller;
}

// The name matters: the clips find their children by it, so for the gem it has to match the curve
// paths in Controller.
engine::SpriteRenderer* Sprite(GameObject& parent, const char* name, engine::SpritePtr sprite, engine::Color colour,
                               int order, float scale) {
    auto* object = GameObject::Create(name, &parent);
    object->transform().SetLocalScale({scale, scale, 1});
    auto* renderer = object->AddComponent<engine::SpriteRenderer>();
    renderer->SetSprite(std::move(sprite));
    renderer->SetColor(colour);
    renderer->SetSortingLayerName("Balls");
    renderer->SetSortingOrder(order);
    return renderer;
}

void BuildGem(GameObject& root) {
    auto* gem = root.AddComponent<ShooterCurrencyCollectable>();
    Sprite(root, "Glow", engine::Sprite::Disc(), {0.5f, 0.85f, 1, 0.45f}, 20, 0.8f);
    Sprite(root, "Image", MarbleArt::HudIcon("gem"), engine::Color::White(), 21, kGemScale);
    auto* animator = root.AddComponent<engine::Animator>();
    animator->SetController(Controller());
    gem->animator = animator->handle<engine::Animator>();
}

void BuildCollide(GameObject& root) {
    auto* sparks = root.AddComponent<engine::ParticleSystem>();
    sparks->loop = false;
    sparks->rateOverTime = 0;
    // One burst of 16; the longest spark lives 0.6 seconds and Take removes the object after 1
    // second.
    sparks->bursts = {{0, 16}};
    sparks->duration = 0.4f;
    sparks->startLifetime = {0.3f, 0.6f};
    sparks->startSpeed = {1.5f, 3.5f};
    sparks->startSize = {0.06f, 0.14f};
    sparks->startColor = {0.55f, 0.9f, 1, 1};
    sparks->colorOverLifetimeEnd = {1, 1, 1, 0};
    sparks->SetSortingLayerName("Effects");
}

void BuildFlyIn(GameObject& root) {
    Sprite(root, "Image", MarbleArt::HudIcon("gem"), engine::Color::White(), 40, 0.5f)
        ->SetSortingLayerName("Effects");
    auto* lerper = root.AddComponent<KItemLerper>();
    // The flight ends at a HUD object, whose position is on the screen and not in the level.
    lerper->transformOption = KItemLerper::TransformOption::EndIsInScreenSpace;
    lerper->lerpStyle = KItemLerper::LerpStyle::EaseIn;
    lerper->lerpScale = true;
    lerper->startScale = {1, 1, 1};
    // The scaling works on the root, and the picture below it is at 0.5, so the gem shrinks from
    // 0.5 to 0.3 on the way.
    lerper->endScale = {0.6f, 0.6f, 1};
}

}  // namespace

// --- The gem -------------------------------------------------------------------------------------

void ShooterCurrencyCollectable::RegisterTemplates() {
    engine::Templates::Register(ShooterCollectableSpawnSystem::kTemplateName, BuildGem);
    engine::Templates::Register(kCollideEffect, BuildCollide);
    engine::Templates::Register(kFlyIn, BuildFlyIn);
}

void ShooterCurrencyCollectable::Start() {
    // The spawner's copy of the configuration was taken when its Init ran; the manager's is used
    // when no spawner exists.
    if (ShooterCollectableSpawnSystem* spawner = Spawner())
        _leftoverTimeOfLife = spawner->_config.CollectableLifetime;
    else
        _leftoverTimeOfLife = ShooterManager::Instance().shooterConfig.shooterCollectableConfig.CollectableLifetime;
    _expireCoroutine = StartCoroutine(StartExpire());
}

engine::Routine ShooterCurrencyCollectable::StartExpire() {
    PlaySound("Liora_RuneAppear2");
    // Counted down frame by frame; a lifetime of zero or less goes straight to the fade.
    while (_leftoverTimeOfLife > 0) {
        co_await engine::NextFrame();
        _leftoverTimeOfLife -= engine::Time::deltaTime();
    }
    engine::Animator* clip = animator.get();
    if (clip) clip->Play(kExpireClip);
    co_await engine::WaitForSeconds(KTextureResources::AnimationClipLength(clip, kExpireClip));
    // The gem can still be taken during the clip and this extra wait, since the flag is not set
    // here. Take then leads to this routine being stopped.
    co_await engine::WaitForSeconds(CoyoteTimer);
    if (KLevelTrace::enabled()) KLevelTrace::Emit("gem expires");
    engine::GameObject::Destroy(&gameObject());
    // Lets the spawner drop another gem in place of the expired one. A taken gem does not get
    // here, so its share stays spent.
    if (ShooterCollectableSpawnSystem* spawner = Spawner()) spawner->ReturnCurrencyToSpawnPool();
}

void ShooterCurrencyCollectable::PlayerHitCollectable(KBall*) {
    if (_destroyingInProgress) return;
    _destroyingInProgress = true;
    PlaySound("Liora_RuneHit2");
    KGap::PopupateGaps();
    KMain* main = KMain::Instance();
    const KShooter* shooter = KShooter::Instance();
    // The gap check gets two positions: the flying shot and the loaded ball, or the shooter itself
    // when no ball is loaded. Unlike a charm's hit, nothing here returns the shot to the pool.
    if (main && main->shooterFlyingBall && shooter) {
        const KBall* loaded = shooter->currentBall();
        KGap::CheckGapNew(main->shooterFlyingBall->transform().position(),
                          loaded ? loaded->transform().position() : shooter->transform().position());
    }
    if (KLevelTrace::enabled()) KLevelTrace::Emit("gem hit by the shot");
    Take();
}

void ShooterCurrencyCollectable::Collect(bool) {
    if (_destroyingInProgress) return;
    _destroyingInProgress = true;
    PlaySound("Liora_RuneHit2");
    if (KLevelTrace::enabled()) KLevelTrace::Emit("gem collected by an effect");
    Take();
}

// Relies on the caller having set _destroyingInProgress, which keeps one gem from being counted
// twice.
void ShooterCurrencyCollectable::Take() {
    if (!collideEffect.empty() && engine::Templates::Has(collideEffect))
        if (GameObject* effect = engine::Templates::Instantiate(collideEffect)) {
            effect->transform().SetPosition(transform().position());
            effect->transform().SetRotation(transform().rotation());
            // The handle is a parameter and not a capture: a coroutine copies its parameters into
            // its own frame, while captures would live in the temporary lambda, which is gone
            // before the wait ends.
            engine::Routines::Start([](engine::Handle<GameObject> object) -> engine::Routine {
                co_await engine::WaitForSeconds(1.0f);
                if (auto* o = object.get()) GameObject::Destroy(o);
            }(effect->handle()));
        }
    DestroyAndTriggerCollect();
}

void ShooterCurrencyCollectable::DestroyAndTriggerCollect() {
    ShooterCollectableHUD* counter = Counter();
    GameObject* target = counter ? counter->GetFlyInPos() : nullptr;
    // Without a target no flight is created at all, and the fallback below counts the gem.
    GameObject* flyIn = target && engine::Templates::Has(currencyFlyIn) ? engine::Templates::Instantiate(currencyFlyIn)
                                                                        : nullptr;
    KItemLerper* lerper = flyIn ? flyIn->GetComponent<KItemLerper>() : nullptr;
    if (lerper) {
        flyIn->transform().SetPosition(transform().position());
        flyIn->transform().SetRotation(0);
        lerper->delay = true;
        lerper->delayAmmount = FlyInLerperDelay;
        lerper->_time = FlyInLerperTime;
        lerper->endPosition = target->handle();
        engine::Handle<GameObject> flight = flyIn->handle();
        // Captures the flight's handle and nothing of the gem, because the gem is destroyed at the
        // end of this method, before the landing.
        lerper->OnLerpEnd.AddListener([flight] {
            Land();
            if (auto* o = flight.get()) GameObject::Destroy(o);
        });
        // Started last, after the times, the end point and the listener are set.
        lerper->ItemLerp();
    } else {
        // Without a counter to fly to the gem counts after the same time.
        if (flyIn) GameObject::Destroy(flyIn);
        engine::Routines::Start([]() -> engine::Routine {
            co_await engine::WaitForSeconds(FlyInLerperDelay + FlyInLerperTime);
            Land();
        }());
    }
    // Keeps the expiry routine from going on to return the share of a gem that was taken.
    StopCoroutine(_expireCoroutine);
    GameObject::Destroy(&gameObject());
}

void ShooterCurrencyCollectable::OnLevelPassed(const CustomEventSystem::LevelPassedMessage&) {
    if (_destroyingInProgress) return;
    // From here on a shot or an effect finds the flag set, so gems left over at the win are no
    // longer collected.
    _destroyingInProgress = true;
    StopCoroutine(_expireCoroutine);
    // A random wait per gem makes the leftovers vanish at different moments rather than all at
    // once.
    const float delay = InGameCollectableSpawnSystem::randomGenerator().Range(MinDestroyDelay, MaxDestroyDelay);
    StartCoroutine(RemoveAfter(delay));
}

engine::Routine ShooterCurrencyCollectable::RemoveAfter(float seconds) {
    co_await engine::WaitForSeconds(seconds);
    GameObject::Destroy(&gameObject());
}

// --- The HUD counter -----------------------------------------------------------------------------

void ShooterCollectableHUD::Start() {
    if (auto* text = counterText.get()) text->SetText("0");
    if (!ShooterManager::Instance().CanCollectShooterCurrencyThisLevel()) gameObject().SetActive(false);
}

void ShooterCollectableHUD::TriggerEnterEffect() {
    const ShooterCollectableSpawnSystem* spawner = Spawner();
    if (!spawner) return;
    // Shows the spawner's total rather than adding one, so the label follows the same count that
    // is paid out.
    if (auto* text = counterText.get()) text->SetText(std::to_string(spawner->CollectedThisLevel()));
}

ShooterCollectableHUD* ShooterCollectableHUD::Build(GameObject& inGame, engine::Vector2 topRight) {
    GameObject* root = engine::CreatePlaced(&inGame, "ShooterCollectableHUD", {1, 1}, {150, 60}, topRight);
    auto* panel = root->AddComponent<engine::Image>();
    panel->SetColor({0.08f, 0.1f, 0.2f, 0.78f});
    GameObject* icon = engine::CreatePlaced(root, "Gem", {0, 0.5f}, {52, 52}, {4, 0});
    auto* image = icon->AddComponent<engine::Image>();
    image->SetSprite(MarbleArt::HudIcon("gem"));
    image->SetPreserveAspect(true);
    GameObject* label =
        engine::DefaultControls::CreateText(root, "Count", "0", 36, engine::Color::White());
    engine::PlaceAt(label, {1, 0.5f}, {90, 56}, {-6, 0});
    auto* text = label->GetComponent<engine::Text>();
    text->SetAlignment(engine::TextAnchor::MiddleRight);
    text->SetFontStyle(engine::FontStyle::Bold);
    auto* hud = root->AddComponent<ShooterCollectableHUD>();
    // The icon doubles as the place where flying gems land.
    hud->flyInPos = icon->handle();
    hud->counterText = text->handle<engine::Text>();
    return hud;
}
