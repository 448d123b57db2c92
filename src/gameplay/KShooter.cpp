/*
 * Aims the shooter, loads and fires its marbles, and moves it between platforms on levels that
 * give it several positions. The marbles sit in two slots, current and next, of the InnerShooter
 * model that OnAwake creates; without that model nothing can be loaded or fired. ShotCurentBall
 * passes a shot through CanShoot and CheckSpecialBehaviours, which may spend it on a booster and
 * keep the marble, and then ReleaseCurrentBall empties the current slot. CreateBallForShooter
 * fills that slot again from the next one. KMain's shooterFlyingBall links the steps: while it is
 * set and its state is not INPATH, no further shot is accepted.
 */
#include "gameplay/KShooter.h"

#include <cmath>

#include "analytics/KAnalyticsController.h"
#include "engine/Log.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/anim/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/ABTestingController.h"
#include "foundation/KGameSettingsTables.h"
#include "foundation/KRandomExtensions.h"
#include "foundation/KSingletoneAudioController.h"
#include "foundation/Notifier.h"
#include "foundation/PlatformInfo.h"
#include "foundation/messages/BallSwapMessage.h"
#include "foundation/messages/ChakraShootHappenedMessage.h"
#include "foundation/messages/RainbowRushShotMessage.h"
#include "foundation/messages/ShockwaveShotMessage.h"
#include "foundation/messages/SuperstormShotMessage.h"
#include "foundation/messages/ThunderboltShotMessage.h"
#include "gameplay/Booster.h"
#include "gameplay/InnerShooter.h"
#include "gameplay/KBall.h"
#include "gameplay/KBallPool.h"
#include "gameplay/KEndLevel.h"
#include "gameplay/KGap.h"
#include "gameplay/KHUD.h"
#include "gameplay/KHighlighterLineShooter.h"
#include "gameplay/KLevelTimer.h"
#include "gameplay/KLevelTrace.h"
#include "gameplay/KLightSpecialEffect.h"
#include "gameplay/KMain.h"
#include "gameplay/KShooterInput.h"
#include "gameplay/KShooterReplaceArea.h"
#include "gameplay/KShooterTouchReplace.h"
#include "gameplay/KTextureResources.h"
#include "gameplay/specials/chakra/ChakraDebuffBallHandler.h"
#include "gameplay/specials/chakra/ChakraGunBallHandler.h"
#include "gameplay/specials/KSkull.h"
#include "gameplay/specials/shooters/ShooterManager.h"
#include "gameplay/specials/boosters/KBallExplosionCommon.h"
#include "gameplay/specials/boosters/KBooster1Ball.h"
#include "gameplay/specials/boosters/KThunderBallBooster.h"
#include "player/KPlayer.h"

using CustomEventSystem::Notifier;
using CustomEventSystem::RainbowRushShotMessage;
using CustomEventSystem::ShockwaveShotMessage;
using CustomEventSystem::SuperstormShotMessage;
using CustomEventSystem::ThunderboltShotMessage;
using engine::GameObject;
using engine::Vector3;

namespace {

// One value shared by all shooters. While it is empty, IsMouseDevice asks PlatformInfo; once set,
// it decides alone until it is set to empty again.
std::optional<bool>& MouseOverride() {
    static std::optional<bool> mouse;
    return mouse;
}

// Plane distance, ignoring depth.
float PlaneDistance(Vector3 a, Vector3 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// Looks at direct children only. A child whose destruction was already requested counts as absent,
// so a booster object that CheckSpecialBehaviours has used up cannot trigger a second time on the
// same marble.
GameObject* Child(const KBall& ball, const char* name) {
    for (const auto& child : ball.gameObject().children())
        if (child->name() == name && !child->IsDestroyRequested()) return child.get();
    return nullptr;
}

// Accepts null so that callers can pass the result of a component lookup straight in.
void PlayOn(engine::Animator* animator, const char* state) {
    if (animator) animator->Play(state, -1, 0);
}

}  // namespace

// The area is an upright box around the object's world position, whatever the object's rotation or
// scale. `size` holds full extents, so a width of 1.2 centred on x = 2 reaches from 1.4 to 2.6. An
// object that is gone or inactive in the hierarchy contains nothing.
bool KShooter::InputCollider::Contains(Vector3 world) const {
    const GameObject* area = object.get();
    if (!enabled || !area || !area->activeInHierarchy()) return false;
    const Vector3 centre = area->transform().position();
    return std::fabs(world.x - centre.x) <= size.x / 2 && std::fabs(world.y - centre.y) <= size.y / 2;
}

bool KShooter::IsMouseDevice() {
    return MouseOverride().value_or(PlatformInfo::IsMouseInput());
}

void KShooter::SetMouseDeviceForTests(std::optional<bool> mouse) {
    MouseOverride() = mouse;
}

void KShooter::PlaySound(const std::string& name) {
    if (KSingletoneAudioController* audio = KSingletoneAudioController::Instance()) audio->PlaySound(name);
}

void KShooter::SetTimerSpecialBlock() {
    if (KMain* main = KMain::Instance())
        if (KLevelTimer* timer = main->timerInstance.get()) timer->SpecialBlock = true;
}

// Null both when the model is missing and when the slot is empty, as it is between a shot and the
// next CreateBallForShooter.
KBall* KShooter::currentBall() const {
    const InnerShooter* inner = innerShooter.get();
    return inner ? inner->currentBallToShoot : nullptr;
}

KBall* KShooter::nextBall() const {
    const InnerShooter* inner = innerShooter.get();
    return inner ? inner->nextBallToShoot : nullptr;
}

// ---- Set-up ------------------------------------------------------------------------------

void KShooter::RegisterTemplates() {
    // The shooter's own template stands for the whole set: once it is registered the rest is taken
    // as done, so the call from each OnAwake costs nothing after the first.
    if (engine::Templates::Has(ShooterTemplate)) return;
    engine::Templates::Register(ShooterTemplate, BuildTemplate);
    InnerShooter::RegisterModels();
    engine::Templates::Register(ReplaceAreaTemplate, KShooterReplaceArea::BuildTemplate);
    engine::Templates::Register(LightEffectTemplate, KLightSpecialEffect::BuildTemplate);
}

// The child names are a contract with OnAwake, which finds "Postolje", "ShooterCollider" and
// "SwapCollider" by them.
void KShooter::BuildTemplate(GameObject& root) {
    auto* base = GameObject::Create("Postolje", &root);
    base->transform().SetLocalPosition({0, 0, 1});
    base->transform().SetLocalScale({1.5f, 1.5f, 1});
    auto* baseSprite = base->AddComponent<engine::SpriteRenderer>();
    baseSprite->SetSprite(engine::Sprite::Ring(0.3f));
    baseSprite->SetColor({0.55f, 0.45f, 0.32f, 1});
    baseSprite->SetSortingLayerName("Default");

    // Carries no size of its own; OnAwake pairs it with one in inputColliders.
    GameObject::Create("ShooterCollider", &root);
    // Behind the shooter, where the next marble sits: a tap there swaps on touch screens.
    auto* swap = GameObject::Create("SwapCollider", &root);
    swap->transform().SetLocalPosition({0, 0.45f, 0});
    swap->AddComponent<KShooterTouchReplace>();

    auto* line = GameObject::Create("AimLine", &root);
    line->AddComponent<engine::LineRenderer>()->SetWidth(0.05f, 0.05f);
    line->AddComponent<KHighlighterLineShooter>();

    root.AddComponent<KShooter>();
    root.AddComponent<KShooterInput>();
}

void KShooter::OnAwake() {
    RegisterTemplates();
    // Takes a single number from the global generator as a seed. The colour shuffles in
    // TakeColouredBall then advance only this generator.
    rnd = engine::Random(engine::Random::Global().NextUInt64());
    if (!postolje)
        postolje = gameObject().FindChild("Postolje") ? gameObject().FindChild("Postolje")->handle()
                                                      : engine::Handle<GameObject>();
    // The order matters: SetRotationOfShooter and TakesTap reach the swap area as
    // inputColliders[1], so the body has to be added first.
    if (inputColliders.empty()) {
        if (GameObject* body = gameObject().FindChild("ShooterCollider"))
            inputColliders.push_back({body->handle(), {1.2f, 1.2f}, true});
        if (GameObject* swap = gameObject().FindChild("SwapCollider"))
            inputColliders.push_back({swap->handle(), {0.6f, 0.5f}, true});
    }
    // Needs RegisterTemplates to have run, since that is where the models are registered. The
    // model becomes a child of the shooter and therefore turns and moves with it.
    const std::string model = ShooterManager::Instance().LoadCurrentShooter();
    if (GameObject* made = engine::Templates::Instantiate(model, &gameObject()))
        if (auto* inner = made->GetComponent<InnerShooter>()) innerShooter = inner->handle<InnerShooter>();
    if (!innerShooter) engine::Log::Error("KShooter: the shooter model '" + model + "' has no InnerShooter");
}

void KShooter::Start() {
    tutorialAcitve = false;
    // The model blocks aiming until its entry lands; the first frame must not lift that early.
    const InnerShooter* inner = innerShooter.get();
    // With no model there is no landing to wait for, so the block is lifted here as well.
    if (!inner || !inner->waitingForLanding()) boosterBlocking = false;
    if (const KMain* main = KMain::Instance()) {
        // These marbles come first on the level, before random picks; TakeColouredBall uses them
        // up from the front. A level without an entry leaves the list as it was.
        const auto& table = KGameSettingsTables::predefinedFirstShooterBalls();
        if (auto entry = table.find(main->currentLevel.levelIndex); entry != table.end())
            predefinedFirstShooterBalls = entry->second;
    }
    ballsShooted = 0;
}

// ---- Firing ------------------------------------------------------------------------------

bool KShooter::BallFlying() {
    const KMain* main = KMain::Instance();
    // Any state but INPATH counts as flying, so a shot marble holds back the next shot until it
    // has joined a path or KMain's pointer is cleared.
    return main && main->shooterFlyingBall && main->shooterFlyingBall->ballState != KBall::BallState::INPATH;
}

bool KShooter::CanShoot() const {
    const KMain* main = KMain::Instance();
    if (!main || !main->gameIsStarted || main->IsStartSlowDownOn) return false;
    // tutorialAcitve is more than a tutorial flag: DisableForHalfASecond sets it too, so this test
    // also covers the short lock after a booster.
    if (tutorialAcitve || boosterBlocking || BallFlying() || KMain::isGamePaused) return false;
    if (KMain::rewindActive() || main->IsInSpeedUpMode()) return false;
    return !KEndLevel::IsEndGame() && !KEndLevel::endGameBallsEntering();
}

// The parent of the current marble's root carries the animator that plays "CurentBall_in".
GameObject* KShooter::CurrentRootParent() const {
    const InnerShooter* inner = innerShooter.get();
    return inner && inner->currentBallToShootRoot ? inner->currentBallToShootRoot->parent() : nullptr;
}

// True only when a marble left the shooter. A booster or power that acts from the shooter also
// ends in false although it was used, so false does not mean that nothing happened.
bool KShooter::ShotCurentBall() {
    if (!CanShoot()) return false;
    InnerShooter* inner = innerShooter.get();
    KBall* ball = currentBall();
    KMain* main = KMain::Instance();
    if (!inner || !ball) return false;
    // Arms the skulls beside this shot's resting place, once.
    KSkull::ShotHappend = true;
    // This and the skull flag come before CheckSpecialBehaviours, so they also apply to a shot
    // that releases no marble.
    KGap::ClearGaps();

    const KBallType type = ball->Type();
    // Only the two chakra types that fly off as marbles are counted here. The gun and debuff
    // chakras are carried out in CheckSpecialBehaviours.
    if (type == KBallType::bounce_chakra || type == KBallType::firechakra_ball) {
        Notifier::Instance().Notify(ChakraShootHappenedMessage{});
        SetTimerSpecialBlock();
        if (KHUD* hud = KHUD::Instance()) hud->SetBoosterButtonsInteractable(true);
        ++main->chakraUsedCounter;
    }
    if (!CheckSpecialBehaviours()) return false;
    return ReleaseCurrentBall() != nullptr;
}

// Checks only that the model, a marble and KMain exist. The rules on when a shot is allowed, the
// gap clearing and the booster handling belong to ShotCurentBall, so a direct call goes past them
// all.
KBall* KShooter::ReleaseCurrentBall() {
    InnerShooter* inner = innerShooter.get();
    KBall* ball = currentBall();
    KMain* main = KMain::Instance();
    if (!inner || !ball || !main) return nullptr;
    const KBallType type = ball->Type();

    // Together with shooterFlyingBall below, this makes BallFlying true and closes CanShoot to a
    // second shot.
    ball->ballState = KBall::BallState::FLYING;
    PlayOn(inner->animator, "Shooter_shoot");
    if (GameObject* parent = CurrentRootParent())
        PlayOn(parent->GetComponent<engine::Animator>(), "CurentBall_in");
    main->shooterFlyingBall = ball;
    // Done while the marble is still a child of this root, so that a scale left on the root does
    // not distort the world position that SetParent keeps.
    if (inner->currentBallToShootRoot) inner->currentBallToShootRoot->transform().SetLocalScale({1, 1, 1});

    if (type == KBallType::fire_ball) Notifier::Instance().Notify(ShockwaveShotMessage{});
    if (type == KBallType::ball_colorChanger) Notifier::Instance().Notify(RainbowRushShotMessage{});

    Vector3 local = ball->transform().localPosition();
    ball->transform().SetLocalPosition({local.x, local.y, -7});
    if (!KBall::IsSpecial(type)) AddTrail(*ball);

    // Zero is relative to the marble's root, so the marble now faces the way the shooter points.
    // SetParent then keeps that world rotation. With the two steps swapped, the marble would take
    // the direction of BallsRoot and lose the aim.
    ball->transform().SetLocalRotation(0);
    ball->gameObject().SetParent(main->BallsRoot, true);
    // Keeping the world placement can leave a different local scale under the new parent, so the
    // scale is set after the move.
    ball->transform().SetLocalScale({1, 1, 1});
    // From here on currentBall() is null; the rest of the method has to use the local pointer.
    inner->currentBallToShoot = nullptr;

    PlaySound("BallRelease");
    // Special marbles other than the two flying chakras report no player action here.
    if (!KBall::IsSpecial(type))
        KPlayer::PerformAction(KPlayer::PlayerAction::NormalBall);
    else if (type == KBallType::firechakra_ball || type == KBallType::bounce_chakra)
        KPlayer::PerformAction(KPlayer::PlayerAction::ChakraBall);
    if (KLevelTrace::enabled()) {
        // The aim in degrees on the screen from +x, in (-180, 180]: the angle an "aim" line
        // takes, so a log replays. The board's angle differs where the camera turns the board.
        double aim = std::fmod(static_cast<double>(ball->transform().rotation()) - 90.0, 360.0);
        if (const engine::Camera* camera = engine::Camera::main()) {
            const Vector3 from = transform().position();
            // Projects the shooter and a point one unit ahead of it, then measures the angle
            // between the two on the screen. This picks up whatever rotation the camera applies.
            const double radians = aim * 3.14159265358979 / 180.0;
            const Vector3 ahead{from.x + static_cast<float>(std::cos(radians)),
                                from.y + static_cast<float>(std::sin(radians)), from.z};
            const Vector3 a = camera->WorldToScreenPoint(from), b = camera->WorldToScreenPoint(ahead);
            aim = std::atan2(static_cast<double>(b.y - a.y), static_cast<double>(b.x - a.x)) * 180.0 /
                  3.14159265358979;
        }
        // Without a camera the value can still lie anywhere between -360 and 360, because fmod
        // keeps the sign. So -190 becomes 170, 270 becomes -90, and exactly -180 becomes 180.
        if (aim <= -180) aim += 360;
        if (aim > 180) aim -= 360;
        KLevelTrace::Emit("shot " + ToString(type) + " angle " + KLevelTrace::Number(aim, 1));
    }
    return ball;
}

void KShooter::AddTrail(KBall& ball) const {
    KTextureResources* textures = KTextureResources::Instance();
    // The trail is decoration: with no texture resources or no trail template, the marble flies
    // without one.
    if (!textures || textures->ballTrail.empty()) return;
    GameObject* trail = engine::Templates::Instantiate(textures->ballTrail, &ball.gameObject());
    if (!trail) return;
    trail->transform().SetLocalPosition({0, 0, 0.2f});
    trail->transform().SetLocalScale({0, 1, 1});
    if (auto* line = trail->GetComponentInChildren<engine::LineRenderer>(true)) {
        // The trail starts in the marble's own colour, so the marble needs its final type before
        // this call.
        engine::Color start = KTextureResources::GetColorByBallType(ball.Type()).ToColor();
        start.a = 1;
        const engine::Color end{1, 0.92941177f, 0.47843137f, 0};
        line->SetColors(start, end);
        // Fully opaque for the first 0.3 of its length, then fading out.
        std::vector<engine::Color> colours;
        for (int i = 0; i < line->positionCount(); ++i) {
            const float u = line->FractionAt(i);
            engine::Color c = engine::Color::Lerp(start, end, u);
            // Replaces the alpha from Lerp, while the colour itself blends over the whole length.
            // At u = 0.65 the alpha is 1 - 0.35 / 0.7 = 0.5, and at the tail it reaches 0.
            c.a = u <= 0.3f ? 1 : 1 - (u - 0.3f) / 0.7f;
            colours.push_back(c);
        }
        line->SetPointColors(std::move(colours));
        line->SetSortingLayerName("Shooter");
        // Below zero, so the trail is drawn behind sprites of the same layer that have order 0 or
        // higher.
        line->SetSortingOrder(-1);
    }
    ball.ballTrail = trail->handle();
}

// Relies on the order of the marble's children: index 0 is the normal body and index 3 the booster
// overlay. Inserting a child before them would switch the wrong objects.
void KShooter::RestoreNormalLook(KBall& ball) const {
    if (GameObject* body = ball.gameObject().GetChild(0)) body->SetActive(true);
    if (GameObject* overlay = ball.gameObject().GetChild(3)) {
        overlay->SetActive(false);
        if (auto* sprite = overlay->GetComponent<engine::SpriteRenderer>()) sprite->SetSprite(nullptr);
    }
}

// True lets the marble be released; false means the shot was spent here and the marble stays
// loaded. The first match wins, with attached booster objects tested before the marble's own type.
bool KShooter::CheckSpecialBehaviours() {
    KBall* ball = currentBall();
    KMain* main = KMain::Instance();
    if (!ball || !main) return true;

    // Boosters of this kind are recognised by an object attached to the marble, not by its type.
    // After RestoreNormalLook it is an ordinary coloured marble again and can be fired once the
    // lock ends.
    if (GameObject* bolt = Child(*ball, "MegaKumbaLightBolt")) {
        GameObject::Destroy(bolt);
        RestoreNormalLook(*ball);
        engine::Templates::Instantiate(LightTemplate, &gameObject());
        main->comboCounter = 0;
        DisableShooterForASecond();
        return false;
    }
    if (GameObject* thunder = Child(*ball, "MegaKumbaThunderBolt")) {
        // Outlasts the half-second lock started below, which clears only tutorialAcitve.
        boosterBlocking = true;
        GameObject::Destroy(thunder);
        RestoreNormalLook(*ball);
        if (GameObject* root = GameObject::Find(KThunderBallBooster::RootName))
            PlayOn(root->GetComponent<engine::Animator>(), "ThunderAnimGo");
        main->comboCounter = 0;
        StopAllFor(1.0f);
        if (KHUD* hud = KHUD::Instance())
            if (Booster* green = hud->BoosterGreen()) green->SetBoosterCancelIndicator(false);
        DisableShooterForASecond();
        Notifier::Instance().Notify(ThunderboltShotMessage{});
        return false;
    }
    if (GameObject* storm = Child(*ball, "LightningBall")) {
        // The strike itself runs in the booster component; the lines after it stop the chains,
        // restore the marble and reset the combo.
        if (auto* booster = storm->GetComponent<KBooster1Ball>()) booster->ZapBalls();
        StopAllFor(1.5f);
        RestoreNormalLook(*ball);
        main->comboCounter = 0;
        DisableShooterForASecond();
        Notifier::Instance().Notify(SuperstormShotMessage{});
        return false;
    }
    const KBallType type = ball->Type();
    if (type == KBallType::gun_chakra || type == KBallType::gummy_debuff_chakra ||
        type == KBallType::frozen_debuff_chakra) {
        // These powers act from the shooter: its marble stays.
        engine::GameObject& carrier = ball->gameObject();
        if (type == KBallType::gun_chakra) {
            if (engine::GameObject* gun = carrier.FindChild("GunChakraBall"))
                if (auto* handler = gun->GetComponent<ChakraGunBallHandler>()) handler->ExecuteDebuffChakraPower();
        } else if (engine::GameObject* wave = carrier.FindChild(type == KBallType::frozen_debuff_chakra
                                                                     ? "FrozenDebuffChakraBall"
                                                                     : "GummyDebuffChakraBall")) {
            if (auto* handler = wave->GetComponent<ChakraDebuffBallHandler>()) handler->ExecuteDebuffChakraPower();
        }
        // The shooting animation plays for these powers too, although no marble leaves.
        if (InnerShooter* inner = innerShooter.get()) PlayOn(inner->animator, "Shooter_shoot");
        return false;
    }
    return true;
}

// The HUD's timed stop of every chain while a booster strikes.
void KShooter::StopAllFor(float seconds) {
    // The routine is started on the HUD, not on the shooter. Without a HUD the chains are not
    // stopped.
    if (KHUD* hud = KHUD::Instance()) hud->StartCoroutine(hud->StopAllFor(seconds));
}

void KShooter::DisableShooterForASecond() {
    StartCoroutine(DisableForHalfASecond());
}

// CanShoot reads tutorialAcitve, so setting it is enough to refuse shots during the wait. This
// keeps the marble that a booster left in the shooter from being fired straight away.
engine::Routine KShooter::DisableForHalfASecond() {
    tutorialAcitve = true;
    co_await engine::WaitForSeconds(0.5f);
    tutorialAcitve = false;
}

// ---- Loading marbles ---------------------------------------------------------------------

KBall* KShooter::TakeColouredBall() {
    // The colour comes from the first source that has one: the level's predefined list, the
    // colours still left, the level's first colour, and finally red.
    KBall* ball = KBallPool::InstanceShooter()->TakeFromBallPool();
    if (!ball) {
        engine::Log::Error("KShooter: the shooter pool gave no marble");
        return nullptr;
    }
    KBallType type = KBallType::red;
    if (predefinedFirstShooterBalls && !predefinedFirstShooterBalls->empty()) {
        type = predefinedFirstShooterBalls->front();
        // Erasing the entry makes each predefined marble appear once; a list of three sets the
        // first three marbles taken, and random picks follow.
        predefinedFirstShooterBalls->erase(predefinedFirstShooterBalls->begin());
    } else if (!typeOfballsLeft.empty()) {
        // A uniform pick among the colours left, independent of the marbles before it.
        KRandomExtensions::Shuffle(rnd, typeOfballsLeft);
        // The shuffle reorders typeOfballsLeft itself, so other code cannot rely on the order of
        // that list. A colour listed twice would be twice as likely.
        type = typeOfballsLeft.front();
    } else if (const KMain* main = KMain::Instance(); main && !main->currentLevel.typeOfballs.empty()) {
        type = main->currentLevel.typeOfballs.front();
    }
    ball->SetBallTexture(type);
    ball->ballState = KBall::BallState::WAITINGFORSHOT;
    return ball;
}

// Overwrites the next slot without looking at what it holds, so it is meant for an empty slot, as
// in CreateBallForShooter.
void KShooter::CreateNextBallForShooter() {
    KBallExplosionCommon::SpecialOn = false;
    InnerShooter* inner = innerShooter.get();
    if (!inner) return;
    KBall* ball = TakeColouredBall();
    if (!ball) return;
    inner->nextBallToShoot = ball;
    if (inner->nextBallToShootRoot)
        InnerShooter::PlaceInRoot(*ball, *inner->nextBallToShootRoot, InnerShooter::NextBallScale);
    // The horns take the colour of the current marble, not of the one just made. During a first
    // load the current slot is still empty and null is passed.
    inner->ColorHornsToMatchBall(inner->currentBallToShoot);
}

// On an empty shooter this takes two marbles from the pool: one passes through the next slot into
// the current one, and the second becomes the new next. Later calls promote the waiting marble and
// take just one.
void KShooter::CreateBallForShooter() {
    InnerShooter* inner = innerShooter.get();
    if (!inner) return;
    if (!inner->nextBallToShoot) CreateNextBallForShooter();
    if (!inner->nextBallToShoot) return;
    inner->currentBallToShoot = inner->nextBallToShoot;
    inner->nextBallToShoot = nullptr;
    if (inner->currentBallToShootRoot)
        InnerShooter::PlaceInRoot(*inner->currentBallToShoot, *inner->currentBallToShootRoot, 1);
    // Has to follow the promotion: the next slot is free by then, and the horns are coloured to
    // match the new current marble.
    CreateNextBallForShooter();
    // The game flow changes as soon as this marble becomes current, before it is fired.
    if (inner->currentBallToShoot->Type() == KBallType::firechakra_ball) KMain::GF(KMain::GameFlow::STANDING);
}

// ---- Aiming and swapping -----------------------------------------------------------------

void KShooter::SetRotationOfShooter(Vector3 screenPoint) {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    // Its z is the shooter's depth from the camera, reused below to bring the touched point back
    // to the same depth.
    const Vector3 s = camera->WorldToScreenPoint(transform().position());
    if (!IsMouseDevice()) {
        const float dx = screenPoint.x - s.x, dy = screenPoint.y - s.y, dz = screenPoint.z - s.z;
        // Close to the shooter a small finger movement would swing the angle widely, so such
        // touches keep the old aim. A mouse has no dead zone.
        if (std::sqrt(dx * dx + dy * dy + dz * dz) < touchDeadZone) return;
    }
    // The angle is taken on the board, not on the screen: the level camera turns the board a
    // quarter on portrait screens, and the marble flies along the shooter's board direction.
    const Vector3 target = camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, s.z});
    const Vector3 from = transform().position();
    const float angle = std::atan2(target.y - from.y, target.x - from.x);
    // Converts radians to degrees and adds a quarter turn: a target along +x gives 90 and one
    // along +y gives 180. ReleaseCurrentBall subtracts the same 90, so both places have to change
    // together.
    transform().SetRotation(angle * 57.29578f + 90);
    // The base is a child and would turn with the shooter; resetting its world rotation keeps it
    // upright.
    if (GameObject* base = postolje.get()) base->transform().SetRotation(0);
    // Index 1 is the swap area. It still circles with the shooter's back, and only its own
    // rotation is undone.
    if (inputColliders.size() > 1)
        if (GameObject* second = inputColliders[1].object.get()) second->transform().SetRotation(0);
}

// Starts the swap animation but does not exchange the two slots itself.
void KShooter::TrySwapBalls() {
    InnerShooter* inner = innerShooter.get();
    const KMain* main = KMain::Instance();
    const bool levelOne = main && main->currentLevel.levelIndex == 1;
    // With this variable on, level 1 refuses the swap: the shooter shakes, an error sounds and the
    // attempt is counted for ReportAnalyticsFLCSA.
    if (ABTestingController::GetBoolValue(ABTestingVariable::UxUiAll) && levelOne) {
        PlaySound("BallSwap_Error");
        if (inner) PlayOn(inner->animator, "Shooter_Shake");
        ++firstLevelColorSwapsAttempted;
    } else if (inner) {
        PlayOn(inner->animator, "Shooter_SwapBalls");
    }
    // Sent for a refused attempt as well, so listeners cannot take it as proof of a swap.
    Notifier::Instance().Notify(BallSwapMessage{});
}

// Does nothing outside level 1. The count is sent even when it is zero and is not reset
// afterwards.
void KShooter::ReportAnalyticsFLCSA() {
    const KMain* main = KMain::Instance();
    if (!main || main->currentLevel.levelIndex != 1) return;
    if (KAnalyticsController* analytics = KAnalyticsController::Instance())
        analytics->FirstLevelColorSwapsAttempted(firstLevelColorSwapsAttempted);
}

// ---- Platforms ---------------------------------------------------------------------------

void KShooter::SetShooterPositions(const std::vector<engine::Vector2>& positions, bool isSpline) {
    // Spline positions are already in world units. The others are in hundredths of a unit from the
    // top left with y pointing down: (683, 384) becomes (0, 0), and (0, 0) becomes (-6.83, 3.84).
    std::vector<Vector3> points;
    for (engine::Vector2 p : positions)
        points.push_back(isSpline ? Vector3{p.x, p.y, 0}
                                  : Vector3{p.x * 0.01f - 6.83f, 3.84f - p.y * 0.01f, 0});
    if (points.empty()) return;
    // A single position needs no platforms: the shooter just moves there and keeps its own base
    // visible.
    if (points.size() == 1) {
        transform().SetPosition(points.front());
        return;
    }
    if (!replaceAreaRoot) replaceAreaRoot = GameObject::Create("ReplaceAreaRoot")->handle();
    GameObject* base = postolje.get();
    for (size_t i = 0; i < points.size(); ++i) {
        GameObject* area = engine::Templates::Instantiate(replaceAreaTemplate, replaceAreaRoot.get());
        if (!area) return;
        area->SetName("ReplaceArea" + std::to_string(i + 1));
        area->transform().SetPosition(points[i]);
        // Copies the look of the shooter's own base, which is why that base is hidden only after
        // the loop.
        if (base) KShooterReplaceArea::CopyBase(*base, *area, 0.94f);
        auto* replace = area->GetOrAddComponent<KShooterReplaceArea>();
        // Marks the platforms that can be jumped to. The first starts out inactive because the
        // shooter stands on it.
        replace->isActive = i != 0;
        replaceAreaList.push_back(area->handle());
        if (i == 0) {
            transform().SetPosition(points[i]);
            replaceAreaCurrentActive = replace->handle<KShooterReplaceArea>();
        }
        // Rewritten on each pass, so it ends as the last platform, which is the second one when
        // there are two.
        secondShooterPlatform_ = area->handle();
    }
    if (base) base->SetActive(false);
}

// Only prepares the jump by storing the target and raising the flag; FixedUpdate does the moving.
// Choosing the platform the shooter already belongs to changes nothing.
void KShooter::ReplaceShooter(KShooterReplaceArea& area) {
    KShooterReplaceArea* from = replaceAreaCurrentActive.get();
    if (from == &area) return;
    const Vector3 target = area.transform().position();
    // FixedUpdate needs the full length of the jump to work out how far along it is.
    distanceBetweenShooterPositions =
        PlaneDistance(from ? from->transform().position() : transform().position(), target);
    // The two platforms trade roles at take-off, not at landing, so the one just left can be
    // chosen again at once.
    area.isActive = false;
    if (from) from->isActive = true;
    replaceAreaCurrentActive = area.handle<KShooterReplaceArea>();
    translatePosition = target;
    isShooterChangingPosition = true;
    if (InnerShooter* inner = innerShooter.get()) PlayOn(inner->animator, "ShooterTranslate");
    PlaySound("jump");
}

void KShooter::FixedUpdate() {
    if (KMain::isGamePaused || !isShooterChangingPosition) return;
    const Vector3 position = transform().position();
    const float dx = translatePosition.x - position.x, dy = translatePosition.y - position.y;
    const float distance = std::hypot(dx, dy);
    const float step = jumpSpeed * engine::Time::fixedDeltaTime();
    // The last step lands exactly on the target instead of overshooting. A distance of zero also
    // takes this branch, which avoids dividing by it.
    Vector3 moved = distance <= step ? Vector3{translatePosition.x, translatePosition.y, position.z}
                                     : Vector3{position.x + dx / distance * step,
                                               position.y + dy / distance * step, position.z};
    transform().SetPosition(moved);
    const float left = PlaneDistance(moved, translatePosition);
    const float total = distanceBetweenShooterPositions;
    // Grows the shooter to half as much again at mid-jump and back. With a total of 4, the scale
    // is 1.25 when 1 is left, 1.5 when 2 is left and 1 at either end.
    const float scale = total > 0 ? 1 + 0.5f * std::min(left, total - left) / (total / 2) : minScale;
    transform().SetLocalScale({scale, scale, 1});
    // Compares squares, so the limit is a distance of 0.00001; the exact last step above brings it
    // to zero.
    if (left * left < 1e-10f) {
        isShooterChangingPosition = false;
        // The curve ends at 1, so the resting scale is set explicitly.
        transform().SetLocalScale({minScale, minScale, 1});
        if (InnerShooter* inner = innerShooter.get()) {
            PlayOn(inner->animator, "Shooter_idle");
            inner->StartCoroutine(inner->BodySlam());
        }
    }
}

// Only answers whether a platform or the swap area takes the point; it starts neither a jump nor a
// swap.
bool KShooter::TakesTap(Vector3 world) const {
    for (const auto& area : replaceAreaList)
        if (const GameObject* object = area.get())
            if (const auto* replace = object->GetComponent<KShooterReplaceArea>();
                replace && replace->Takes(world))
                return true;
    // The swap area counts on touch devices only; with a mouse, a click there is not taken.
    if (!IsMouseDevice() && inputColliders.size() > 1 && inputColliders[1].Contains(world)) return true;
    return false;
}
