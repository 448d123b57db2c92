/*
 * Runs the special-shot meter as a state machine that Update advances frame by frame. Messages and
 * direct calls start a fill; a full meter either turns passive or charges and waits for the shot,
 * and the shot message then lets it drain to empty. The state is static while the progress belongs
 * to the component, so the two are reset together in OnDestroy. Sounds, animations and the ball
 * type come from the selected shooter's power, which Awake creates and which may be absent.
 * PutChakraIntoShooter carries the ball to the shooter, and the end message removes the glow and
 * the shadow.
 */
#include "gameplay/specials/chakra/KChakraNew.h"

#include <algorithm>
#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "foundation/KGameSettings.h"
#include "foundation/KGameSettingsTables.h"
#include "foundation/KSingletoneAudioController.h"
#include "foundation/Notifier.h"
#include "foundation/messages/ActivateChakraChampCounterMessage.h"
#include "foundation/messages/ChakraBallStartGoingToShooterMessage.h"
#include "foundation/messages/ChakraEndMessage.h"
#include "foundation/messages/ChakraFillUpMessage.h"
#include "foundation/messages/ChakraFillUpToMessage.h"
#include "foundation/messages/ChakraGiveChargeEffectMessage.h"
#include "foundation/messages/ChakraShootHappenedMessage.h"
#include "foundation/messages/FullChakraMessage.h"
#include "gameplay/InnerShooter.h"
#include "gameplay/KBall.h"
#include "gameplay/KHUD.h"
#include "gameplay/KLevelTimer.h"
#include "gameplay/KLevelTrace.h"
#include "gameplay/KMain.h"
#include "gameplay/KMetaData.h"
#include "gameplay/KShooter.h"
#include "gameplay/LevelStatsForQuest.h"
#include "gameplay/specials/chakra/ChakraBallHandlerBase.h"
#include "gameplay/specials/chakra/ChakraBase.h"
#include "gameplay/specials/chakra/ChakraMagnetParticles.h"
#include "gameplay/specials/chakra/KChakraScreenShadows.h"
#include "gameplay/specials/shooters/ShooterManager.h"
#include "shell/popups/KSingletonePopupController.h"

using CustomEventSystem::Notifier;

namespace {

KSingletoneAudioController* Audio() { return KSingletoneAudioController::Instance(); }

// Null when there is no shooter, no inner shooter or no ball loaded, so callers check the result
// each time.
KBall* ShooterBall() {
    KShooter* shooter = KShooter::Instance();
    InnerShooter* inner = shooter ? shooter->innerShooter.get() : nullptr;
    return inner ? inner->currentBallToShoot : nullptr;
}

void BoosterButtons(bool on) {
    if (KHUD* hud = KHUD::Instance()) hud->SetBoosterButtonsInteractable(on);
}

}  // namespace

// ---- Class-wide -------------------------------------------------------------------------------

bool KChakraNew::IsPassiveChakraCharged(ChakraBase*& current) {
    KChakraNew* meter = instance.get();
    current = meter ? meter->currentChakra.get() : nullptr;
    return current && currentState == ChakraState::PASSIVE;
}

void KChakraNew::ActionHappenedStatic(int32_t ballCount) {
    if (KChakraNew* meter = instance.get()) meter->ActionHappened(ballCount);
}

KChakraNew* KChakraNew::Create() {
    KHUD* hud = KHUD::Instance();
    engine::GameObject* place = hud ? hud->ChakraLocation() : nullptr;
    engine::GameObject* object = place ? place : engine::GameObject::Create(ObjectName);
    // The meter's parts are set before Awake makes the power under the anchor.
    const bool wasActive = object->activeSelf();
    object->SetActive(false);
    auto* meter = object->AddComponent<KChakraNew>();
    engine::GameObject* anchor = object->FindChild("ChakraPosition");
    // Without a "ChakraPosition" child the meter's own object serves as the anchor, so the handle
    // is set either way.
    meter->chakraPosition = (anchor ? anchor : object)->handle();
    if (engine::GameObject* fill = object->FindChild("ChakraFill"))
        if (auto* image = fill->GetComponent<engine::Image>()) meter->chakraFillImage = image->handle<engine::Image>();
    // A HUD place gets back the activity it had, so a hidden one stays hidden; an object made here
    // is always switched on.
    object->SetActive(wasActive || !place);
    return meter;
}

// ---- Lifecycle --------------------------------------------------------------------------------

void KChakraNew::Awake() {
    instance = handle<KChakraNew>();
    // The world point exists and is in place before the power is made, because the bubbles are
    // parented to it, the sparks take it as their target and GetChakraPosition answers from it.
    worldPoint_ = engine::GameObject::Create("ChakraWorldPoint")->handle();
    FollowAnchor();
    engine::GameObject* anchor = chakraPosition.get() ? chakraPosition.get() : &gameObject();
    const std::string power = ShooterManager::Instance().LoadCurrentChakra();
    engine::GameObject* made = engine::Templates::Instantiate(power, anchor);
    ChakraBase* chakra = made ? made->GetComponent<ChakraBase>() : nullptr;
    if (!chakra) {
        engine::Log::Error("KChakraNew: no chakra power in '" + power + "'");
        // The meter lives on without a power: currentChakra stays empty, which is why the other
        // methods test it before use.
        return;
    }
    currentChakra = chakra->handle<ChakraBase>();
    chakra->Init(*this);
    // Bubbles are made from the template only when the power does not already hold a particle
    // system of its own.
    if (!chakra->chargingBubbles.get() && !chakra->chargingBubblesToSpawn.empty())
        if (engine::GameObject* bubbles = engine::Templates::Instantiate(chakra->chargingBubblesToSpawn, worldPoint_.get()))
            if (auto* system = bubbles->GetComponent<engine::ParticleSystem>())
                chakra->chargingBubbles = system->handle<engine::ParticleSystem>();
    if (chakra->InGameMagnetParticlesToSpawn().empty()) return;
    engine::GameObject* particles = engine::Templates::Instantiate(chakra->InGameMagnetParticlesToSpawn());
    if (auto* magnet = particles ? particles->GetComponent<ChakraMagnetParticles>() : nullptr)
        magnet->Init(*this, worldPoint_.get());
}

// Each subscription here has its counterpart in OnDisable; a new handler needs a line in both, or
// the bus would keep calling a disabled meter.
void KChakraNew::OnEnable() {
    auto& bus = Notifier::Instance();
    bus.Subscribe(this, &KChakraNew::OnFillUp);
    bus.Subscribe(this, &KChakraNew::OnFillItUp);
    bus.Subscribe(this, &KChakraNew::OnChakraShootHappened);
    bus.Subscribe(this, &KChakraNew::OnGiveChakraChargeEffect);
    bus.Subscribe(this, &KChakraNew::OnChakraEnded);
    bus.Subscribe(this, &KChakraNew::OnChakraChampActive);
}

void KChakraNew::OnDisable() {
    auto& bus = Notifier::Instance();
    bus.Unsubscribe(this, &KChakraNew::OnFillUp);
    bus.Unsubscribe(this, &KChakraNew::OnFillItUp);
    bus.Unsubscribe(this, &KChakraNew::OnChakraShootHappened);
    bus.Unsubscribe(this, &KChakraNew::OnGiveChakraChargeEffect);
    bus.Unsubscribe(this, &KChakraNew::OnChakraEnded);
    bus.Unsubscribe(this, &KChakraNew::OnChakraChampActive);
}

void KChakraNew::OnDestroy() {
    // The state is static and outlives the component, so without this reset the next meter would
    // start in the state this one left.
    currentState = ChakraState::NOCHAKRA;
    _currentProgress = 0;
    // The instance is cleared only if it is this meter or already gone, so a newer meter that has
    // registered itself stays reachable.
    if (instance.get() == this || !instance.get()) instance = {};
    if (engine::GameObject* point = worldPoint_.get()) engine::GameObject::Destroy(point);
}

void KChakraNew::Start() {
    // The level's rate is a percentage of the meter per counted ball; ActionHappened divides it by
    // 100.
    if (KMain* main = KMain::Instance()) _increaseByAction = main->currentLevel.chakraSpeedIncrease;
    if (ChakraBase* chakra = currentChakra.get()) chakra->PlayChakraIdleAnim();
}

// Running after the frame's Update calls lets the point follow an anchor that moved in the same
// frame.
void KChakraNew::LateUpdate() { FollowAnchor(); }

// The anchor may sit on the HUD, in screen points; the chakra ball and the sparks fly in the
// world, to the point under it.
void KChakraNew::FollowAnchor() {
    engine::GameObject* point = worldPoint_.get();
    const engine::GameObject* anchor = chakraPosition.get() ? chakraPosition.get() : &gameObject();
    if (!point) return;
    const auto* rect = engine::RectTransformOf(*anchor);
    const engine::Camera* camera = engine::Camera::main();
    // An anchor without a RectTransform is already in the world, so its position is taken as it
    // is.
    if (!rect) {
        point->transform().SetPosition(anchor->transform().position());
        return;
    }
    // With no camera the point keeps its last position.
    if (!camera) return;
    // Every frame: only the two corners the centre needs.
    const engine::Rect box = rect->rect();
    const engine::Vector3 bottomLeft = rect->transform().TransformPoint({box.xMin(), box.yMin(), 0});
    const engine::Vector3 topRight = rect->transform().TransformPoint({box.xMax(), box.yMax(), 0});
    // The middle of two opposite corners is the visual centre whatever the pivot is, which the
    // transform's position would not be.
    const engine::Vector3 centre = (bottomLeft + topRight) * 0.5f;
    const engine::Vector3 world = camera->ScreenToWorldPoint({centre.x, centre.y, 0});
    // The depth is set to 0, so only the camera's x and y count.
    point->transform().SetPosition({world.x, world.y, 0});
}

// ---- Filling ----------------------------------------------------------------------------------

bool KChakraNew::Refuses() const {
    return currentState == ChakraState::DECREASINGTOZERO || currentState == ChakraState::WAITINGFORSHOT ||
           currentState == ChakraState::PASSIVE;
}

void KChakraNew::ActionHappened(int32_t ballCount) {
    if (Refuses()) return;
    // With a rate of 2, five balls give 2 * 5 / 100 = 0.1 of the meter, spread over the steps of
    // StartFill.
    StartFill(_increaseByAction * static_cast<float>(ballCount) / 100.0f);
}

// The value is added to the progress, not a level to stop at: 0.5 on a meter at 0.3 leads to 0.8.
// An initial fill counts only on a meter in NOCHAKRA, so it cannot add to one that has begun to
// fill.
void KChakraNew::FillItUp(float value, bool isInitialFill) {
    if (isInitialFill && currentState != ChakraState::NOCHAKRA) return;
    if (Refuses()) return;
    StartFill(std::clamp(value, 0.0f, 1.0f));
}

void KChakraNew::StartFill(float amount) {
    _increaseByUpdate = amount / static_cast<float>(INCREASE_STEPS_NO);
    _pointsToIncrease = amount;
    stepsLeft_ = INCREASE_STEPS_NO;
    currentState = ChakraState::INCREASING;
    if (ChakraBase* chakra = currentChakra.get()) chakra->PlayFusionAnim();
}

// The wait leaves the meter empty for half a second. The fill then passes the same checks as any
// other, so it is dropped if the meter has charged meanwhile.
engine::Routine KChakraNew::RefillChakra(float fillAmount) {
    co_await engine::WaitForSeconds(0.5f);
    FillItUp(fillAmount, false);
}

void KChakraNew::Update() {
    if (KMain::isGamePaused) return;
    ChakraBase* chakra = currentChakra.get();
    switch (currentState) {
        case ChakraState::INCREASING: {
            const KMain* main = KMain::Instance();
            // A rewind or speed-up only suspends the fill: the steps left are kept and go on
            // afterwards.
            if (KMain::isInRewindActive || (main && main->isInSpeedUpMode)) return;
            if (stepsLeft_ <= 0) {
                Redraw();
                return;
            }
            _currentProgress += _increaseByUpdate;
            _pointsToIncrease -= _increaseByUpdate;
            // The resting state is set before the check for a full meter, so that PASSIVE or the
            // state set by Charge replaces it when the last step also fills the meter.
            if (--stepsLeft_ == 0) currentState = ChakraState::NOMOVING;
            // From 0.95 with steps of 0.1, the first step gives 1.05, which is cut to 1. Once the
            // state changes, the remaining six steps never run.
            if (_currentProgress >= 1) {
                _currentProgress = 1;
                if (chakra && chakra->IsPassiveChakra()) {
                    currentState = ChakraState::PASSIVE;
                    return;
                }
                // Until the last chakra has ended the meter stays full; a later fill charges it.
                if (_isLastChakraEnded) Charge();
                return;
            }
            Redraw();
            return;
        }
        case ChakraState::DECREASINGTOZERO:
            // The drain goes by updates, not by time: from 1 at 0.03 each, the 34th update falls
            // below zero and empties the meter.
            _currentProgress -= SPEED_OF_DECREASING_TO_ZERO;
            if (chakra) chakra->PlayExplosionAnim();
            if (_currentProgress < 0) {
                _currentProgress = 0;
                currentState = ChakraState::NOCHAKRA;
                const KMain* main = KMain::Instance();
                // With the charge power-up, an emptied meter gets half of its fill back after the
                // wait in RefillChakra.
                if (main && main->hasChakraChargePowerUp) StartCoroutine(RefillChakra(0.5f));
            }
            Redraw();
            return;
        case ChakraState::NOCHAKRA:
            return;
        case ChakraState::WAITINGFORSHOT:
            // The shot message only raises a flag; the drain begins here, on the next update that
            // is not paused.
            if (_shootHappened) {
                _shootHappened = false;
                currentState = ChakraState::DECREASINGTOZERO;
            }
            return;
        case ChakraState::NOMOVING:
        case ChakraState::PASSIVE:
            Redraw();
            return;
    }
}

void KChakraNew::Redraw() {
    if (ChakraBase* chakra = currentChakra.get()) chakra->UpdateBar(_currentProgress);
    // The image uses only part of its range: progress 0 shows 0.25, 0.5 shows 0.58 and 1 shows
    // 0.91.
    if (engine::Image* fill = chakraFillImage.get()) fill->SetFillAmount(_currentProgress * 0.66f + 0.25f);
}

// Moves a full meter to waiting for the shot. From here Refuses blocks new fills, the booster
// buttons are locked and the level timer's special block is on.
void KChakraNew::Charge() {
    KMain* main = KMain::Instance();
    ChakraBase* chakra = currentChakra.get();
    KLevelTrace::Emit("chakra meter charges");
    if (main) main->DeactivateColorBomb();
    if (main && main->stats && chakra) main->stats->AddDestroyedBall(chakra->GetChakraBallType());
    if (chakra) chakra->PlayChargedAnim();
    if (auto* audio = Audio()) audio->PlaySound("ChakraCharged");
    currentState = ChakraState::WAITINGFORSHOT;
    // A shot flag left from before would drain the meter on the next update, so it is cleared as
    // the wait begins.
    _shootHappened = false;
    BoosterButtons(false);
    KMain::GF(KMain::GameFlow::STANDING);
    if (main)
        if (KLevelTimer* timer = main->TimerInstance()) timer->SpecialBlock = true;
    _pointsToIncrease = 0;
    Redraw();
}

// ---- The chakra ball --------------------------------------------------------------------------

engine::Routine KChakraNew::PutChakraIntoShooter(engine::Handle<engine::GameObject> chakraBall) {
    const float duration = TimeToPutChakraBallInShooter;
    float elapsed = 0;
    bool glowMade = false;
    if (auto* audio = Audio()) audio->PlaySound("GetChakraBall");
    Notifier::Instance().Notify(ChakraBallStartGoingToShooterMessage{});
    KShooter* shooter = KShooter::Instance();
    while (elapsed <= duration) {
        engine::GameObject* ball = chakraBall.get();
        // The target is looked up anew each frame, since the loaded ball can move or change during
        // the flight. With none loaded the ball stays put while the time runs on.
        KBall* target = ShooterBall();
        if (!ball) co_return;
        transition = elapsed / duration;
        if (target) {
            const engine::Vector3 from = ball->transform().position();
            const engine::Vector3 to = target->transform().position();
            const float t = std::clamp(transition, 0.0f, 1.0f);
            // The step starts from the ball's present position, not its starting point, so each
            // frame covers a share of what remains: at transition 0.5 it is half the remaining
            // distance, and at 1 it arrives.
            ball->transform().SetPosition(
                {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t, CHAKRA_BALL_Z_AXIS_OFFSET_HACK});
        }
        elapsed += engine::Time::deltaTime();
        if (shooter) shooter->boosterBlocking = true;
        // The glow and the shooter's animation start once, on the first frame at or past the
        // middle of the flight; the flag stops later frames from repeating them.
        if (!glowMade && transition >= 0.5f) {
            glowMade = true;
            ChakraBase* chakra = currentChakra.get();
            if (shooter && chakra && !chakra->InGameShooterGlowToSpawn().empty()) {
                if (engine::GameObject* glow =
                        engine::Templates::Instantiate(chakra->InGameShooterGlowToSpawn(), &shooter->gameObject())) {
                    glow->transform().SetLocalPosition({CHAKRA_SHOOTER_GLOW_AXIS_OFFSET_HACK, 0, 0});
                    _chakraShooterGlow = glow->handle();
                }
            }
            if (shooter)
                if (InnerShooter* inner = shooter->innerShooter.get())
                    if (inner->animator) inner->animator->Play("ShooterGetChakra");
        }
        co_await engine::NextFrame();
    }
    engine::GameObject* ball = chakraBall.get();
    KBall* current = ShooterBall();
    // Booster blocking is lifted before the check below, so finding no ball at this point does not
    // leave it on.
    if (shooter) shooter->boosterBlocking = false;
    if (!ball || !current) co_return;
    ball->SetParent(&current->gameObject(), false);
    // The old type is saved before the chakra type overwrites it, because OnChakraEnded uses it to
    // restore the texture.
    _lastBallType = current->Type();
    if (ChakraBase* chakra = currentChakra.get()) current->Type(chakra->GetChakraBallType());
    current->DisableNormalBallTextureAndPowerUpSprite();
    // Long frames can end the loop short of the target: at 0.1 s per frame the last transition is
    // 0.4 / 0.45, about 0.89. Setting the local position and scale puts the ball exactly on its
    // new parent.
    ball->transform().SetLocalPosition({0, 0, CHAKRA_BALL_Z_AXIS_OFFSET_HACK2_WTF});
    ball->transform().SetLocalScale({1, 1, 1});
    if (auto* handler = ball->GetComponent<ChakraBallHandlerBase>()) handler->AssignBall(current);
    KLevelTrace::Emit("chakra ball in shooter: " + ToString(current->Type()));
    Notifier::Instance().Notify(FullChakraMessage{});
}

void KChakraNew::AddScreenShadowEffect() {
    ChakraBase* chakra = currentChakra.get();
    if (!chakra || chakra->InGameScreenShadowToSpawn().empty()) return;
    engine::GameObject* made = engine::Templates::Instantiate(chakra->InGameScreenShadowToSpawn());
    auto* shadow = made ? made->GetComponent<KChakraScreenShadows>() : nullptr;
    // The handle is kept so that OnChakraEnded can play the shadow out.
    _chakraScreenShadow = shadow ? shadow->handle<KChakraScreenShadows>() : engine::Handle<KChakraScreenShadows>();
}

void KChakraNew::PlayChargingBubbles() {
    if (ChakraBase* chakra = currentChakra.get()) chakra->PlayChargingBubblesAnim();
}

engine::Vector3 KChakraNew::GetChakraPosition() const {
    const engine::GameObject* point = worldPoint_.get();
    return point ? point->transform().position() : transform().position();
}

engine::GameObject* KChakraNew::ChakraShooterGlow() const { return _chakraShooterGlow.get(); }

engine::Routine KChakraNew::ShowTutorial() {
    const auto& tutorials = KGameSettingsTables::tutorialLevels();
    const auto entry = tutorials.find(KMetaData::CurrentLevel());
    if (entry != tutorials.end()) {
        // The texts are copied, so the routine does not depend on the table across the wait.
        const std::vector<std::string> texts = entry->second;
        co_await engine::WaitForSeconds(0.7f);
        // The popup shows the second text, so an entry with fewer than two shows nothing.
        if (texts.size() >= 2)
            if (auto* popups = KSingletonePopupController::Instance())
                popups->ShowPopupNow(KSingletonePopupController::PopupType::PopupLevelTutorial, {texts[1]});
    }
    // Set for levels without a tutorial entry too; with one, only after the wait.
    if (KMain* main = KMain::Instance()) main->firstChakra = true;
}

// ---- Messages ---------------------------------------------------------------------------------

void KChakraNew::OnFillUp(const CustomEventSystem::ChakraFillUpMessage& message) {
    ActionHappenedStatic(message.byAmount);
}

void KChakraNew::OnFillItUp(const CustomEventSystem::ChakraFillUpToMessage& message) {
    FillItUp(message.toAmount, message.isInitialFill);
}

void KChakraNew::OnChakraShootHappened(const ChakraShootHappenedMessage&) {
    KLevelTrace::Emit("chakra used");
    // Update reads this flag only while waiting for the shot. The chakra then counts as running
    // until its end message, and a meter that refills to full in that time does not charge.
    _shootHappened = true;
    _isLastChakraEnded = false;
    if (_chakraChampActive)
        if (ChakraBase* chakra = currentChakra.get()) chakra->ShowChakraCounter();
}

void KChakraNew::OnGiveChakraChargeEffect(const CustomEventSystem::ChakraGiveChargeEffectMessage& message) {
    KMain* main = KMain::Instance();
    if (!message.onlyVisual) {
        // The new rate is halfway between the present one and the setting: 2 and 4 give 3. A
        // further message averages again, giving 3.5. A visual-only message leaves the rate and
        // the power-up flag alone.
        _increaseByAction = (_increaseByAction + KGameSettings::ChakraIncreasePowerUp()) * 0.5f;
        if (main) main->hasChakraChargePowerUp = true;
    }
    if (ChakraBase* chakra = currentChakra.get()) chakra->EnableChakraChargedEffect(main && main->hasChakraChargePowerUp);
}

// Can run twice for one chakra: the handles are emptied after use, so a repeated message finds no
// glow or shadow to remove.
void KChakraNew::OnChakraEnded(const CustomEventSystem::ChakraEndMessage& message) {
    KLevelTrace::Emit(_isLastChakraEnded ? "chakra end repeated" : "chakra ends");
    if (message.reuseOldBall) {
        BoosterButtons(true);
        // Only the texture is put back here, from the type saved when the chakra ball took this
        // ball's place.
        if (KBall* current = ShooterBall()) current->SetBallTexture(_lastBallType);
    }
    _isLastChakraEnded = true;
    if (KMain* main = KMain::Instance()) main->SetGameFlowByPowerUpActive();
    if (engine::GameObject* glow = _chakraShooterGlow.get()) engine::GameObject::Destroy(glow);
    _chakraShooterGlow = {};
    if (KChakraScreenShadows* shadow = _chakraScreenShadow.get()) shadow->PlayOutAnimationAndDestroy();
    _chakraScreenShadow = {};
}

void KChakraNew::OnChakraChampActive(const CustomEventSystem::ActivateChakraChampCounterMessage&) {
    // Nothing here clears the flag, so every later shot from this meter shows the counter if there
    // is a power.
    _chakraChampActive = true;
}
