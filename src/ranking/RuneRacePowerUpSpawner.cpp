/*
 * Counts down to each kind of power-up, attaches it to a randomly picked plain marble, and follows
 * it there until it is released or fades. The spawner adds a PowerUpBall component to the marble,
 * and from then on that component runs by itself. Each frame it checks the marble: a burst
 * releases the power-up through RuneRace, while an expired time fades it out. Both ways end in
 * TerminatePowerUp, which gives the marble its plain look back and removes the component.
 */
#include "ranking/RuneRacePowerUpSpawner.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "gameplay/KBall.h"
#include "gameplay/KChainOfChains.h"
#include "gameplay/KLevelPath.h"
#include "gameplay/KLevelTimer.h"
#include "gameplay/KLevelTrace.h"
#include "gameplay/KMain.h"
#include "gameplay/specials/collectables/InGameCollectableSpawnSystem.h"

using engine::GameObject;

namespace {

// A missing KMain or timer counts as not held, so only a pause or the timer's block stops the
// countdowns.
bool LevelHeld() {
    if (KMain::isGamePaused) return true;
    KMain* main = KMain::Instance();
    const KLevelTimer* timer = main ? main->TimerInstance() : nullptr;
    return timer && timer->SpecialBlock;
}

engine::SpriteRenderer* PictureOf(const KBall* ball) {
    return ball && ball->specialBallSprite ? ball->specialBallSprite->GetComponent<engine::SpriteRenderer>() : nullptr;
}

}  // namespace

// --- The spawner ---------------------------------------------------------------------------------

engine::Random& RuneRacePowerUpSpawner::Draw() {
    return random ? *random : InGameCollectableSpawnSystem::randomGenerator();
}

void RuneRacePowerUpSpawner::Init(const std::vector<engine::Handle<KLevelPath>>& levelPaths) {
    _levelPaths = levelPaths;
    for (auto& [kind, total] : totalSpawns) total = 0;
    // Each kind waits its first spawn time plus 0, 1 or 2 whole seconds, which keeps the kinds
    // from arriving in step. The upper bound of Range is excluded, as the path pick in
    // CreatePowerUp also relies on.
    for (size_t v = 0; v < powerUps.size(); ++v)
        powerUps[v] = RuneRace::GetPowerUpSpawnTime(static_cast<RuneRace::PowerUp>(v), 0) +
                      static_cast<float>(Draw().Range(0, 3));
}

void RuneRacePowerUpSpawner::Update() {
    if (LevelHeld()) return;
    for (size_t v = 0; v < powerUps.size(); ++v) {
        powerUps[v] -= engine::Time::deltaTime();
        // CreatePowerUp sets the countdown again whether or not it places anything; otherwise it
        // would be called every frame from here on.
        if (powerUps[v] <= 0) CreatePowerUp(static_cast<RuneRace::PowerUp>(v));
    }
}

// A marble qualifies if it is active, carries no power-up, is neither frozen nor gummy and has a
// special-picture object that shows nothing. A missing renderer is fine, because PowerUpBall::Init
// adds one; a sprite already there means the picture is in use.
bool RuneRacePowerUpSpawner::IsValidBall(const KBall* ball) {
    if (!ball || ball->gameObject().GetComponent<PowerUpBall>() || !ball->gameObject().activeInHierarchy()) return false;
    if (ball->frozen > 0 || ball->gummy || !ball->specialBallSprite) return false;
    const engine::SpriteRenderer* picture = PictureOf(ball);
    return !picture || !picture->sprite();
}

void RuneRacePowerUpSpawner::CreatePowerUp(RuneRace::PowerUp kind) {
    const auto v = static_cast<size_t>(kind);
    KBall* ball = nullptr;
    if (!_levelPaths.empty()) {
        // The path is drawn first and the marble second, so each path has the same chance however
        // many marbles it holds.
        const auto pick = static_cast<size_t>(Draw().Range(0, static_cast<int32_t>(_levelPaths.size())));
        KLevelPath* path = _levelPaths[pick].get();
        if (path && path->chainOfAllBalls && path->chainOfAllBalls->Count() > 0)
            ball = path->chainOfAllBalls->GetRandomNonspecialBall();
    }
    if (!IsValidBall(ball)) {
        // Nothing suitable this time: try again in one second, without counting a spawn.
        powerUps[v] = 1;
        return;
    }
    ball->gameObject().AddComponent<PowerUpBall>()->Init(ball, kind);
    // The count is read before it goes up. Init also asked with 0, so the wait after the first
    // placement uses 0 and the one after the second uses 1.
    powerUps[v] = RuneRace::GetPowerUpSpawnTime(kind, totalSpawns[kind]);
    totalSpawns[kind] += 1;
    if (KLevelTrace::enabled())
        KLevelTrace::Emit("power-up " + RuneRace::GetPowerUpKey(kind) + " placed on marble " + std::to_string(ball->myId));
}

// --- The marble's power-up ---------------------------------------------------------------------

void PowerUpBall::Init(KBall* ball, RuneRace::PowerUp powerUp) {
    _ball = ball;
    // Later steps reach the marble through this handle and test it for null, since the marble can
    // go away before the power-up does.
    ballHandle_ = ball ? ball->handle<KBall>() : engine::Handle<KBall>{};
    _powerUp = powerUp;
    if (ball) ball->isPowerUpAttached = true;
    // The special-picture object gets its renderer on first use.
    engine::SpriteRenderer* picture = PictureOf(ball);
    if (!picture && ball && ball->specialBallSprite) {
        picture = ball->specialBallSprite->AddComponent<engine::SpriteRenderer>();
        picture->SetSortingLayerName("Balls");
        picture->SetSortingOrder(3);
    }
    currentSprite = RuneRace::GetPowerUpSprite(powerUp);
    if (picture) {
        picture->SetSprite(currentSprite);
        // The colour must be read before SetAlpha(0) below, because SetAlpha builds each colour
        // from defaultColor and changes just its alpha.
        defaultColor = picture->color();
        ballRenderer = picture->handle<engine::SpriteRenderer>();
    }
    powerUpDuration = RuneRace::GetPowerUpBallDuration(powerUp);
    lastPosition = ball ? ball->transform().position() : engine::Vector3{};
    SetAlpha(0);
    if (ball && ball->gameObject().activeInHierarchy()) {
        StartCoroutine(FadeIn());
    } else {
        engine::Log::Error("Attempted to initialize power up " + RuneRace::GetPowerUpKey(powerUp) + " on inactive ball " +
                           std::to_string(ball ? static_cast<int32_t>(ball->ballState) : -1) + " " +
                           std::to_string(ball && ball->IsForDestroying) + " " + std::to_string(ball && ball->InPool));
    }
}

void PowerUpBall::OnEnable() {
    // Zero means not subscribed, so enabling twice adds one listener. The last action is kept to
    // tell RuneRace what the player did before the burst.
    if (!actionListener_)
        actionListener_ = KPlayer::OnPlayerAction.AddListener([this](KPlayer::PlayerAction a) { lastPlayerAction = a; });
}

void PowerUpBall::OnDisable() {
    KPlayer::OnPlayerAction.RemoveListener(actionListener_);
    actionListener_ = 0;
    // A marble put away in the same frame it burst still releases what it carried.
    const KBall* ball = ballHandle_.get();
    if (!terminated_ && ball && ball->IsForDestroying) ActivatePowerUp();
}

void PowerUpBall::SetAlpha(float alpha) {
    if (auto* picture = ballRenderer.get()) {
        engine::Color c = defaultColor;
        c.a = alpha;
        picture->SetColor(c);
    }
}

engine::Routine PowerUpBall::FadeIn() {
    float elapsed = 0;
    while (elapsed < kFadeIn) {
        SetAlpha(elapsed / kFadeIn);
        co_await engine::NextFrame();
        elapsed += engine::Time::deltaTime();
    }
    SetAlpha(1);
}

engine::Routine PowerUpBall::FadeOut() {
    float elapsed = 0;
    while (elapsed < kFadeOut) {
        SetAlpha(1 - elapsed / kFadeOut);
        co_await engine::NextFrame();
        elapsed += engine::Time::deltaTime();
    }
    SetAlpha(0);
    if (KLevelTrace::enabled()) KLevelTrace::Emit("power-up " + RuneRace::GetPowerUpKey(_powerUp) + " fades");
    TerminatePowerUp();
}

// Another special effect on the marble makes the power-up give way: Update then ends it without
// releasing it.
bool PowerUpBall::IsBallValid() const {
    const KBall* ball = ballHandle_.get();
    return ball && !ball->IsSpecialEffectAttached;
}

void PowerUpBall::Update() {
    if (terminated_) return;
    KBall* ball = ballHandle_.get();
    if (!IsBallValid()) {
        TerminatePowerUp();
        return;
    }
    // Tested before the remaining time, so a marble that bursts during the fade-out still releases
    // its power-up.
    if (ball->IsForDestroying) {
        ActivatePowerUp();
        return;
    }
    if (powerUpDuration > 0) {
        // While the level is held the power-up does not age, and the stored position stays where
        // it was.
        if (!LevelHeld()) {
            powerUpDuration -= engine::Time::deltaTime();
            lastPosition = ball->transform().position();
        }
        return;
    }
    if (!isEnded) {
        isEnded = true;
        // Stops a FadeIn that may still be running, so two routines do not write the alpha in
        // turn. The isEnded flag makes the fade-out start once, though Update keeps coming here.
        StopAllCoroutines();
        StartCoroutine(FadeOut());
    }
}

void PowerUpBall::LateUpdate() {
    // Upright while the marble rolls.
    if (auto* picture = ballRenderer.get()) picture->gameObject().transform().SetRotation(90);
}

// The effect is released only in a rune race, with the game started, no rewind running and the
// marble at a positive path position. In every other case the power-up just ends. lastPosition is
// used rather than the marble's present place.
void PowerUpBall::ActivatePowerUp() {
    if (terminated_) return;
    const KBall* ball = ballHandle_.get();
    KMain* main = KMain::Instance();
    const bool runeRace = dynamic_cast<const RuneRace*>(KPlayer::RankingEvent.get()) != nullptr;
    if (runeRace && !KMain::isInRewindActive && main && main->gameIsStarted && ball && ball->positionInPath > 0) {
        if (KLevelTrace::enabled())
            KLevelTrace::Emit("power-up " + RuneRace::GetPowerUpKey(_powerUp) + " released by action " +
                              std::to_string(static_cast<int32_t>(lastPlayerAction)));
        RuneRace::ActivatePowerUp(_powerUp, lastPosition, lastPlayerAction);
    }
    TerminatePowerUp();
}

void PowerUpBall::ClearBall() {
    KBall* ball = ballHandle_.get();
    if (ball) ball->isPowerUpAttached = false;
    if (auto* picture = ballRenderer.get()) {
        engine::Color c = picture->color();
        // The renderer stays on the marble, so a half-faded alpha must not be left behind for its
        // next picture.
        c.a = 1;
        picture->SetColor(c);
        // Removes the sprite only if it is still the power-up's own; a picture set by other code
        // since then is kept.
        if (picture->sprite() == currentSprite) picture->SetSprite(nullptr);
    }
}

void PowerUpBall::TerminatePowerUp() {
    if (terminated_) return;
    // Set before the clean-up, so that an OnDisable caused by the removal does not release the
    // power-up. Destroy takes this component, not the marble.
    terminated_ = true;
    StopAllCoroutines();
    ClearBall();
    KPlayer::OnPlayerAction.RemoveListener(actionListener_);
    actionListener_ = 0;
    engine::GameObject::Destroy(this);
}
