// The level controller's combos, shooter-marble boosters, strike and curve-clear bonuses, and
// leaving the level.
#include <algorithm>

#include "engine/Templates.h"
#include "engine/anim/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/KGameSettings.h"
#include "foundation/KLocalization.h"
#include "foundation/KSingletoneAudioController.h"
#include "foundation/Notifier.h"
#include "foundation/VibrationManager.h"
#include "foundation/messages/ColorBombCreatedMessage.h"
#include "foundation/messages/FireballComboMessage.h"
#include "gameplay/KBall.h"
#include "gameplay/KBallPool.h"
#include "gameplay/KHUD.h"
#include "gameplay/KLevelPath.h"
#include "gameplay/KMain.h"
#include "gameplay/KShooter.h"
#include "gameplay/KTextureResources.h"
#include "gameplay/LevelStatsForQuest.h"
#include "gameplay/specials/KColorBomb.h"
#include "gameplay/specials/KMegaKumbaFireBall.h"
#include "gameplay/specials/boosters/KBallsDestroyer.h"
#include "gameplay/specials/boosters/KBooster1Ball.h"
#include "gameplay/specials/boosters/KBooster3Bomb.h"
#include "gameplay/specials/boosters/KBooster4Color.h"
#include "gameplay/specials/chakra/KChakraNew.h"
#include "gameplay/specials/collectables/ShooterCollectableSpawnSystem.h"
#include "map/chapters/UserJourneyConfig.h"
#include "ranking/KArenaData.h"
#include "shell/popups/KSingletonePopupController.h"

using PopupType = KSingletonePopupController::PopupType;

// DestroyMegaKumbas looks these names up among the marble's children, so each must match exactly
// the name a dressing was given through Dress; a dressing under an unlisted name survives that
// sweep. "ColorBomb" is not listed, and DeactivateColorBomb is what takes it off.
const std::vector<std::string> KMain::MegaKumbaBallNames = {
    "MegaKumbaFireBomb",       "MegaKumbaThunderBolt",  "LightningBall", "MegaKumbaLightBolt",
    "MegaKumbaChakraFireBomb", "MegaKumbaBombBall",     "ColorChanger",  "BounceChakraBall",
    "FrozenDebuffChakraBall",  "GummyDebuffChakraBall", "GunChakraBall",
};

namespace {

const engine::Color kWhite = engine::Color::White();
// Reach of the blast in Booster3anim; Booster4anim takes its radius from KGameSettings instead.
constexpr float kShockwaveRadius = 2.5f;
// Counted in path points. With the last burst at point 1000 on a path of 5000 points, awards fall
// at 1000, 2200, 3400 and 4600, which makes 400 points; the next stop, 5800, lies past the end.
constexpr int32_t kCurveClearStep = 1200;
constexpr int32_t kCurveClearPoints = 100;
// Compared for equality in CreateFireBall, so a fireball on a later level does not send the
// tutorial message.
constexpr int32_t kFireballTutorialLevel = 34;
// The marble's usual picture layers are its first four children.
constexpr int kPictureLayers = 4;

KSingletoneAudioController* Audio() {
    return KSingletoneAudioController::Instance();
}

// Takes a pointer to member so that the check for missing resources sits in one place; without the
// resources the name comes back empty and the caller carries on.
std::string TemplateOf(std::string KTextureResources::*field) {
    const auto* resources = KTextureResources::Instance();
    return resources ? resources->*field : std::string();
}

// Relies on the layers coming before any dressing among the children. The smaller of the two
// counts bounds the loop, so a marble with fewer than four children is fine.
void ShowPictureLayers(KBall& ball, bool on) {
    auto& object = ball.gameObject();
    for (int i = 0; i < std::min(kPictureLayers, object.childCount()); ++i)
        if (auto* layer = object.GetChild(i)) layer->SetActive(on);
}

// Off the marble at once (so a second look in the same frame misses it), gone at the frame's end.
void RemoveDressing(engine::GameObject* dressing) {
    // Null is accepted because DestroyMegaKumbas passes on the result of FindChild unchecked.
    if (!dressing) return;
    dressing->SetParent(nullptr);
    engine::GameObject::Destroy(dressing);
}

// Stops the emitters but lets particles already in the air fade. The wait is the longest duration
// plus maximum lifetime: systems of 1 + 0.5 s and 0.8 + 1.2 s give 2 s. An effect without particle
// systems waits zero seconds.
void DestroyAfterParticles(engine::GameObject* effect) {
    if (!effect) return;
    float longest = 0;
    for (auto* particles : effect->GetComponentsInChildren<engine::ParticleSystem>(true)) {
        particles->Stop();
        longest = std::max(longest, particles->duration + particles->startLifetime.max);
    }
    // The handle and the time are parameters, not captures: parameters are copied into the
    // coroutine frame, while captures would die with this temporary lambda at the first
    // suspension. The handle is looked up again after the wait because the effect may have gone
    // with its scene.
    engine::Routines::Start([](engine::Handle<engine::GameObject> target, float seconds) -> engine::Routine {
        co_await engine::WaitForSeconds(seconds);
        if (auto* object = target.get()) engine::GameObject::Destroy(object);
    }(effect->handle(), longest));
}

// The index is not checked; callers must keep it inside the path's point array.
engine::Vector3 PathPoint(const KLevelPath& path, size_t index, float z) {
    const auto& point = path.pathCordinatesArray[index];
    return {point[0], point[1], z};
}

// Whatever way the curve-clear routine ends, the blocker goes and the result opens.
struct OpenLevelCompleteOnExit {
    // Being a destructor, this runs when the routine reaches its end and also when its suspended
    // frame is destroyed early. The popup controller is looked up afresh, since it may have gone
    // by then.
    ~OpenLevelCompleteOnExit() {
        auto* popups = KSingletonePopupController::Instance();
        if (!popups) return;
        popups->HidePopup();
        popups->ShowPopupNow(PopupType::PopupLevelComplete);
    }
};

}  // namespace

// Gives null when the shooter, its inner part or the loaded marble is absent, so every caller
// checks before dressing.
KBall* KMain::ShooterCurrentBall() {
    auto* shooter = KShooter::Instance();
    InnerShooter* inner = shooter ? shooter->innerShooter.get() : nullptr;
    return inner ? inner->currentBallToShoot : nullptr;
}

engine::GameObject* KMain::Dress(KBall& ball, const std::string& templateName, const std::string& name,
                                 engine::Vector3 localPosition) {
    // Without its template a dressing is an empty object: the look is missing, the rules are not.
    engine::GameObject* dressing = engine::Templates::Has(templateName)
                                       ? engine::Templates::Instantiate(templateName, &ball.gameObject())
                                       : nullptr;
    // Also covers a template that exists but yields no object, so callers use the result without a
    // null check.
    if (!dressing) dressing = engine::GameObject::Create(name, &ball.gameObject());
    // The name is what DeactivateColorBomb and DestroyMegaKumbas search for later, so it replaces
    // whatever name the template carried.
    dressing->SetName(name);
    dressing->transform().SetLocalPosition(localPosition);
    dressing->transform().SetLocalScale({1, 1, 1});
    dressing->transform().SetLocalRotation(0);
    return dressing;
}

// ---- Combos -----------------------------------------------------------------------------------

void KMain::SettleComboSeries() {
    // A series counts in each tier it reaches: 2 adds one double; 3 adds a double and a triple and
    // may arm a colour bomb; 4 or more adds the same two and may arm a fireball.
    if (comboCounter > 1 && stats) ++stats->doubleCombosCount;
    if (comboCounter > 2) {
        if (stats) ++stats->tripleCombosCount;
        HandleComboConunter();
    }
    // Still needed after HandleComboConunter, which returns without resetting when a chakra shot
    // is waiting or the level is too early, and which a series of 2 does not reach.
    comboCounter = 0;
}

void KMain::HandleComboConunter() {
    if (KChakraNew::IsChakraWaitingForShot()) return;
    const UserJourneyConfig* journey = UserJourneyConfig::Instance();
    // The level equal to the limit already qualifies; without the journey configuration no combo
    // reward is given.
    if (!journey || currentLevel.levelIndex < journey->ComboAvailableAfterLevel()) return;
    if (comboCounter == 3) {
        CreateColorBomb();
    } else if (comboCounter >= 4) {
        // An earlier series may have left a bomb on the marble that has not been shot. This
        // removes the bomb's look but leaves the marble's type alone; CreateFireBall then sets the
        // new type.
        DeactivateColorBomb();
        CreateFireBall();
    }
    comboCounter = 0;
}

void KMain::CreateColorBomb() {
    if (KChakraNew::IsChakraWaitingForShot()) return;
    KBall* ball = ShooterCurrentBall();
    if (!ball) return;
    auto* bomb = Dress(*ball, TemplateOf(&KTextureResources::colorBomb), "ColorBomb", {0, 0, -1});
    if (!bomb->GetComponent<KColorBomb>()) bomb->AddComponent<KColorBomb>();
    if (auto* audio = Audio()) audio->PlaySoundLoop("ColorBombFuse");
    if (stats) stats->AddDestroyedBall(KBallType::colorBomb_ball);
    ball->Type(KBallType::colorBomb_ball);
    // Only the first four children are hidden, so the bomb, added behind them, stays visible.
    ShowPictureLayers(*ball, false);
    CustomEventSystem::Notifier::Instance().Notify(ColorBombCreatedMessage{});
}

void KMain::DeactivateColorBomb() {
    KBall* ball = ShooterCurrentBall();
    if (!ball) return;
    engine::GameObject* bomb = ball->gameObject().FindChild("ColorBomb");
    if (!bomb) return;
    RemoveDressing(bomb);
    ShowPictureLayers(*ball, true);
    // The bomb is already detached here, so it does not count: three layers plus a bomb gives 3,
    // and the fourth-layer step is skipped. Otherwise the child at index 3 loses its sprite.
    if (ball->gameObject().childCount() >= kPictureLayers)
        if (auto* picture =
                ball->gameObject().GetChild(kPictureLayers - 1)->GetComponent<engine::SpriteRenderer>())
            picture->SetSprite(nullptr);
}

void KMain::CreateFireBall() {
    if (KChakraNew::IsChakraWaitingForShot()) return;
    KBall* ball = ShooterCurrentBall();
    if (!ball) return;
    auto* fire =
        Dress(*ball, TemplateOf(&KTextureResources::fireBallAnimation), "MegaKumbaFireBomb", {0, 0, -4});
    if (!fire->GetComponent<KMegaKumbaFireBall>()) fire->AddComponent<KMegaKumbaFireBall>();
    if (auto* animator = fire->GetComponent<engine::Animator>()) animator->Play("FireballCreate");
    listOfCreatedBoosters.push_back(fire->handle());
    if (stats) stats->AddDestroyedBall(KBallType::megakumbafire_ball);
    ball->Type(KBallType::megakumbafire_ball);
    if (currentLevel.levelIndex == kFireballTutorialLevel && !_fireballTutorialHappened) {
        // Set before notifying, so a listener that leads back here cannot send the message twice.
        _fireballTutorialHappened = true;
        CustomEventSystem::Notifier::Instance().Notify(FireballComboMessage{});
    }
}

// Unlike CreateFireBall, this changes only the look: the marble's type, its components and
// listOfCreatedBoosters stay as they are.
void KMain::CreateChakraFireBall() {
    DestroyMegaKumbas("MegaKumbaChakraFireBomb");
    if (KBall* ball = ShooterCurrentBall())
        Dress(*ball, TemplateOf(&KTextureResources::fireBallChakraAnimation), "MegaKumbaChakraFireBomb",
              {0, 0, -5});
}

// A listed name spares that dressing and clears the other ten; an unlisted name clears all eleven.
void KMain::DestroyMegaKumbas(const std::string& newMegaKumbaName) {
    KBall* ball = ShooterCurrentBall();
    if (!ball) return;
    for (const auto& name : MegaKumbaBallNames)
        if (name != newMegaKumbaName) RemoveDressing(ball->gameObject().FindChild(name));
}

// ---- In-level boosters on the shooter's marble -------------------------------------------------

void KMain::CreateLightningBall() {
    KBall* ball = ShooterCurrentBall();
    if (!ball) return;
    auto* storm = Dress(*ball, TemplateOf(&KTextureResources::LightningBall), "LightningBall", {0, 0, -1});
    if (!storm->GetComponent<KBooster1Ball>()) storm->AddComponent<KBooster1Ball>();
    listOfCreatedBoosters.push_back(storm->handle());
}

// Adds no component and leaves the type alone; the named child and its handle in the list are the
// whole result.
void KMain::CreateTuhnder() {
    if (KBall* ball = ShooterCurrentBall())
        listOfCreatedBoosters.push_back(
            Dress(*ball, std::string(), "MegaKumbaThunderBolt", {0, 0, -1})->handle());
}

void KMain::CreateBombBall() {
    KBall* ball = ShooterCurrentBall();
    if (!ball) return;
    auto* bomb =
        Dress(*ball, TemplateOf(&KTextureResources::booster3BallTemplate), "MegaKumbaBombBall", {0, 0, 0});
    auto* booster = bomb->GetComponent<KBooster3Bomb>();
    if (!booster) booster = bomb->AddComponent<KBooster3Bomb>();
    // Set whether the component came with the template or was just added, so the booster knows its
    // marble either way.
    booster->myBall = ball;
    listOfCreatedBoosters.push_back(bomb->handle());
    if (ball->rotationRoot) ball->rotationRoot->SetActive(false);
    ball->Type(KBallType::fire_ball);
}

void KMain::CreateColorChanger() {
    KBall* ball = ShooterCurrentBall();
    if (!ball) return;
    auto* changer =
        Dress(*ball, TemplateOf(&KTextureResources::booster4BallTemplate), "ColorChanger", {0, 0, 0});
    if (!changer->GetComponent<KBooster4Color>()) changer->AddComponent<KBooster4Color>();
    listOfCreatedBoosters.push_back(changer->handle());
    if (ball->rotationRoot) ball->rotationRoot->SetActive(false);
    ball->Type(KBallType::ball_colorChanger);
}

void KMain::PlaceBlast(engine::GameObject* expl) {
    if (!expl) return;
    // Done before the marble check, so the blast is freed even with no shot in flight. Left under
    // the marble, it would follow it into the pool.
    expl->SetParent(nullptr);
    if (!shooterFlyingBall) return;
    const engine::Vector3 at = shooterFlyingBall->transform().position();
    expl->transform().SetPosition({at.x, at.y, 0});
}

void KMain::Booster3anim(engine::GameObject* expl) {
    PlaceBlast(expl);
    if (KBall* flying = shooterFlyingBall) {
        // The position must be read before the marble goes back to the pool; afterwards the
        // pointer is cleared so that nobody uses a parked marble as the flying one.
        KBallsDestroyer::DestroyInRadius(flying->transform().position(), kShockwaveRadius);
        if (auto* pool = KBallPool::InstanceShooter()) pool->ReturnToBallPool(flying);
        shooterFlyingBall = nullptr;
    }
    // Comes after the blast, so anything the blast added to the series is dropped and earns no
    // combo reward.
    comboCounter = 0;
    if (auto* hud = KHUD::Instance()) hud->BoosterCountersFix(3);
    // Lifted even when no marble was in flight, otherwise the level would stay frozen. Other pause
    // reasons keep holding.
    isGamePaused.Set(PauseReason::Blast, false);
}

void KMain::Booster4anim(engine::GameObject* expl, KBallType type) {
    PlaceBlast(expl);
    if (KBall* flying = shooterFlyingBall) {
        // A type with code 200 or above recolours nothing, yet the marble is still returned and
        // the pause still ends.
        if (ToCode(type) <= 199)
            KBallsDestroyer::ColorInRadius(flying->transform().position(),
                                           KGameSettings::RadiusOfColorChangerPowerUp(), type);
        if (auto* pool = KBallPool::InstanceShooter()) pool->ReturnToBallPool(flying);
        shooterFlyingBall = nullptr;
    }
    comboCounter = 0;
    isGamePaused.Set(PauseReason::Blast, false);
}

// ---- Strike bonus ---------------------------------------------------------------------------------

void KMain::IncrementStrikeBonus(engine::Vector3 position) {
    ++strikeCounter;
    const auto& table = KGameSettings::strikeBonus();
    // Only an exact count pays. With entries for 3 and 5, the third and fifth bursts pay and the
    // fourth does not.
    const auto entry = std::find_if(table.begin(), table.end(),
                                    [this](const auto& bonus) { return bonus.count == strikeCounter; });
    if (entry != table.end())
        if (auto* hud = KHUD::Instance())
            hud->IncreseScore(entry->bonusPoints, position + engine::Vector3{1, 0.4f, 0},
                              KLocalization::Get(entry->label), kWhite, "strike", -3, false);
    // Expects the table in rising order of count, as its last entry ends the cycle and the next
    // burst starts again at 1. The empty check guards back().
    if (!table.empty() && strikeCounter >= table.back().count) strikeCounter = 0;
}

void KMain::CheckShouldResetStrikeBonus() {
    // Cleared before the wait starts, so a burst from before this call cannot keep the series
    // alive.
    somethingDestroyedSB = false;
    StartCoroutine(StrikeResetRoutine());
}

engine::Routine KMain::StrikeResetRoutine() {
    co_await engine::WaitForSeconds(0.1f);
    if (!somethingDestroyedSB) strikeCounter = 0;
}

// ---- Curve-clear bonus ----------------------------------------------------------------------------

void KMain::StartCurveClearBonusCoroutine() {
    if (auto* audio = Audio()) audio->StopMusic();
    curveClearRoutine = StartCoroutine(CurveClearBonusRoutine());
}

engine::Routine KMain::CurveClearBonusRoutine() {
    // Declared first so that it is destroyed last, after the other locals, whichever way the
    // routine ends.
    OpenLevelCompleteOnExit openResult;
    if (auto* popups = KSingletonePopupController::Instance()) popups->ShowPopupNow(PopupType::PopupBlocker);

    engine::Handle<engine::GameObject> trail;
    if (auto* made =
            KTextureResources::SpawnEffect(TemplateOf(&KTextureResources::pathTrails), nullptr, {}, false))
        trail = made->handle();
    // Handles, not pointers, because the effects are used again only after all the waits below.
    std::vector<engine::Handle<engine::GameObject>> holes;
    for (const auto& handle : levelPaths) {
        KLevelPath* path = handle.get();
        if (!path || path->pathCordinatesArray.empty()) continue;
        const auto hole = PathPoint(*path, path->pathCordinatesArray.size() - 1, 0);
        if (auto* made = KTextureResources::SpawnEffect(TemplateOf(&KTextureResources::HoleCharging), nullptr,
                                                        hole, false))
            holes.push_back(made->handle());
    }

    for (size_t p = 0; p < levelPaths.size(); ++p) {
        KLevelPath* path = levelPaths[p].get();
        if (!path) continue;
        // A negative start is stepped up without paying or waiting: -1 becomes 1199, and the first
        // award falls there if the path is long enough.
        for (int32_t at = path->indexOfLastDestroyedBall;; at += kCurveClearStep) {
            // The path may go with its scene while the routine waits.
            path = levelPaths[p].get();
            if (!path) break;
            // The size is made signed before subtracting, so an empty path gives -1 instead of
            // wrapping round to a huge number.
            const auto last = static_cast<int32_t>(path->pathCordinatesArray.size()) - 1;
            // The final point itself pays nothing; a burst there ends the path at once.
            if (at >= last) break;
            if (at < 0) continue;
            const engine::Vector3 point = PathPoint(*path, static_cast<size_t>(at), -1);
            if (auto* hud = KHUD::Instance())
                hud->IncreseScore(kCurveClearPoints, point, std::string(), kWhite, "curveClear", -1, false);
            if (auto* vibration = VibrationManager::Instance()) vibration->PopScoreVibration();
            if (auto* effect = trail.get()) effect->transform().SetPosition(point);
            if (auto* audio = Audio()) audio->PlaySound("lvlSucceed");
            // Paths are paid one after another, so four awards take about 0.2 s before the next
            // path begins.
            co_await engine::WaitForSeconds(0.05f);
        }
    }

    // The effects fade in routines of their own; this one does not wait for them, so the result
    // popup opens straight away.
    DestroyAfterParticles(trail.get());
    for (const auto& hole : holes) DestroyAfterParticles(hole.get());
}

// ---- Leaving the level ----------------------------------------------------------------------------

void KMain::TryExitLevel() {
    auto* popups = KSingletonePopupController::Instance();
    if (!popups) return;
    const bool currencyCollected =
        shooterCollectableSpawnSystem && shooterCollectableSpawnSystem->CollectedThisLevel() > 0;
    // Only the marble challenge, whose run cannot be lost, has a quit popup of its own.
    const auto arena = KArenaData::arenaPlaying ? KArenaData::GetArenaDataFromDevice() : std::nullopt;
    // Collected currency is asked about first, so a marble challenge in which some was picked up
    // shows the currency popup, not the challenge's own.
    if (currencyCollected)
        popups->ShowPopupNow(PopupType::PopupExitLevelCurrency, {}, true);
    else if (arena && arena->IsMarbleChallenge())
        popups->ShowPopupNow(PopupType::PopupMarbleChallengeQuit);
    else
        popups->ShowPopupNow(PopupType::PopupExitLevel, {}, true);
}
