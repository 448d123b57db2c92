/*
 * Runs the throwing clock of a hole and builds what it throws. Start copies the level's settings
 * into the hole and draws the first due time; FixedUpdate waits for that time, asks
 * KFlyingProjectile for a target and hands it to the subclass's Throw before drawing the next
 * wait. The subclasses supply the mean, a generator of their own and the projectile component. Due
 * times are measured on the level timer.
 */
#include "gameplay/specials/KHazardHole.h"

#include "engine/Templates.h"
#include "gameplay/KBall.h"
#include "gameplay/KLevel.h"
#include "gameplay/KLevelTimer.h"
#include "gameplay/KLevelTrace.h"
#include "gameplay/KMain.h"
#include "gameplay/KTextureResources.h"
#include "gameplay/specials/KFlyingProjectile.h"

namespace {

// Reads zero while there is no main object or timer, so a due time drawn then counts from zero.
float LevelTime() {
    KMain* main = KMain::Instance();
    const KLevelTimer* timer = main ? main->timerInstance.get() : nullptr;
    return timer ? timer->Time() : 0;
}

}  // namespace

void KHazardHole::Start() {
    KMain* main = KMain::Instance();
    if (!main) return;
    // ReadLevel must come before Mean: both subclasses answer Mean from the field that ReadLevel
    // fills and ignore the level passed to them.
    ReadLevel(main->currentLevel);
    mean_ = Mean(main->currentLevel);
    SetNextTime();
}

void KHazardHole::SetNextTime() {
    // Twice the mean times a draw between 0 and 1 spreads the wait evenly around the mean. A mean
    // of 5 gives waits from 0 to 10 seconds, 5 on average.
    nextTime = LevelTime() + 2 * mean_ * static_cast<float>(Generator().NextDouble());
}

void KHazardHole::FixedUpdate() {
    KMain* main = KMain::Instance();
    // A throw falling due in a rewind or the speed-up waits for the first step after it.
    if (!main || KMain::isInRewindActive || main->IsInSpeedUpMode()) return;
    if (LevelTime() < nextTime) return;
    const KFlyingProjectile::Pick pick = KFlyingProjectile::PickTarget();
    // A path without a chain uses up this turn, and a new wait is drawn below. A chain without a
    // plain marble leaves nextTime as it is, already past, so the next step picks again.
    if (pick.pathHasChain) {
        if (!pick.ball) return;
        const engine::GameObject* spawn = _vfxSpawnPoint.get();
        // The hole's own position stands in when the spawn point is unset or its object is gone.
        Throw((spawn ? spawn : &gameObject())->transform().position(), *pick.ball);
        if (engine::Animator* face = head.get()) face->SetTrigger("Shoot");
    }
    SetNextTime();
}

engine::GameObject* KHazardHole::MakeProjectile(const std::string& templateName, const char* name,
                                                engine::Vector3 at) {
    engine::GameObject* object = nullptr;
    if (!templateName.empty() && engine::Templates::Has(templateName))
        object = engine::Templates::Instantiate(templateName);
    // Also covers a template that exists but yields no object, so the callers can use the result
    // without a null check.
    if (!object) object = engine::GameObject::Create(name);
    // Depth is set to 0 whatever the depth of the spawn point.
    object->transform().SetPosition({at.x, at.y, 0});
    return object;
}

// ---- Snow -------------------------------------------------------------------------------------

engine::Random& KSnowBallHole::randomGenerator() {
    static engine::Random generator;
    return generator;
}

float KSnowBallHole::Mean(const KLevel&) const {
    return SnowBallHoleAverage;
}

void KSnowBallHole::ReadLevel(const KLevel& level) {
    SnowBallHoleAverage = level.SnowBallHoleAverage;
    SnowBallHoleLevel = level.SnowBallHoleLevel;
}

void KSnowBallHole::Throw(engine::Vector3 at, KBall& target) {
    const KTextureResources* textures = KTextureResources::Instance();
    // GetOrAddComponent keeps the component a template already carries and adds one to the bare
    // fallback object, so the chase works with either.
    auto* snow = MakeProjectile(textures ? textures->flyingSnow : std::string(), "flyingSnow", at)
                     ->GetOrAddComponent<KFlyingSnow>();
    snow->levelToAdd = SnowBallHoleLevel;
    snow->snowHIT = textures ? textures->IceShatterFX : std::string();
    snow->SetTarget(&target);
    if (KLevelTrace::enabled())
        KLevelTrace::Emit("snow hole throws at " + ToString(target.Type()) + " at " +
                          std::to_string(target.positionInPath));
}

// ---- Gum ----------------------------------------------------------------------------------------

engine::Random& KGummyHole::randomGenerator() {
    static engine::Random generator;
    return generator;
}

float KGummyHole::Mean(const KLevel&) const {
    return GummyHoleAverage;
}

void KGummyHole::ReadLevel(const KLevel& level) {
    GummyHoleAverage = level.GummyHoleAverage;
}

void KGummyHole::Throw(engine::Vector3 at, KBall& target) {
    const KTextureResources* textures = KTextureResources::Instance();
    auto* gum = MakeProjectile(textures ? textures->flyingGummy : std::string(), "flyingGummy", at)
                    ->GetOrAddComponent<KFlyingGummy>();
    gum->SetTarget(&target);
    if (KLevelTrace::enabled())
        KLevelTrace::Emit("gummy hole throws at " + ToString(target.Type()) + " at " +
                          std::to_string(target.positionInPath));
}
