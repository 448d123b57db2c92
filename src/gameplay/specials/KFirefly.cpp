/*
 * Puts fireflies into marbles, animates them there and sends them out when their marble is
 * destroyed. AddFireifySprite only decides and reserves the marble; AttachGraphic must follow to
 * create the component and the handle by which DestroyingBall recognises a firefly. In the marble,
 * FixedUpdate makes the graphic pulse and wander. On release, DestroyRandomBall picks a target and
 * hands the flight to a separate projectile.
 */
#include "gameplay/specials/KFirefly.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "foundation/KSingletoneAudioController.h"
#include "gameplay/KBall.h"
#include "gameplay/KLevelPath.h"
#include "gameplay/KLevelTrace.h"
#include "gameplay/KMain.h"
#include "gameplay/KTextureResources.h"
#include "gameplay/LevelStatsForQuest.h"
#include "gameplay/specials/KFlyingProjectile.h"
#include "gameplay/specials/SpecialCarrier.h"

using engine::Vector3;

namespace {

float Between(float low, float high) {
    return low + (high - low) * static_cast<float>(KFirefly::randomGenerator().NextDouble());
}

}  // namespace

engine::Random& KFirefly::randomGenerator() {
    static engine::Random generator;
    return generator;
}

bool KFirefly::AddFireifySprite(KBall& ball, bool force) {
    const KMain* main = KMain::Instance();
    // These refusals hold even with `force`: a level with a chance of 0 gets no firefly, and a
    // marble that already has a special keeps it.
    if (!main || main->currentLevel.fireflyAverageShow == 0 || ball.IsSpecialEffectAttached) return false;
    if (!force) {
        if (KLevelPath::createdBallIsPredefined) return false;
        // The level's value works as a percentage: 5 accepts draws below 5 out of 100, about one
        // marble in twenty.
        const double draw = 100.0 * randomGenerator().NextDouble();
        if (draw >= main->currentLevel.fireflyAverageShow || KLevelPath::hasReversedBalls) return false;
    }
    ball.IsSpecialEffectAttached = true;
    return true;
}

void KFirefly::AttachGraphic(KBall& ball, Vector3 localPosition) {
    if (auto* old = ball.fireflySprite.get()) engine::GameObject::Destroy(old);
    const KTextureResources* textures = KTextureResources::Instance();
    const SpecialCarrier carrier =
        SpecialCarrier::Attach(ball, textures ? textures->fireflyBallGraphic : std::string(), "fireflyBallGraphic",
                               localPosition);
    auto* firefly = carrier.object->GetOrAddComponent<KFirefly>();
    // The moving part is the graphic's first child; a bare carrier wanders itself.
    const auto& children = carrier.object->children();
    firefly->fireflyGraphic = children.empty() ? carrier.object->handle() : children.front()->handle();
    ball.fireflySprite = carrier.object->handle();
    if (KLevelTrace::enabled())
        KLevelTrace::Emit("made firefly " + ToString(ball.Type()) + " at " + std::to_string(ball.positionInPath));
}

void KFirefly::DestroyingBall(KBall& ball) {
    if (!ball.fireflySprite) return;
    if (KLevelTrace::enabled())
        KLevelTrace::Emit("firefly released from " + ToString(ball.Type()) + " at " +
                          std::to_string(ball.positionInPath));
    DestroyRandomBall(ball.transform().position());
    // Counted in the statistics even when DestroyRandomBall found no target and launched nothing.
    if (KMain* main = KMain::Instance(); main && main->stats) main->stats->AddDestroyedBall(KBallType::firefly_ball);
}

void KFirefly::DestroyRandomBall(Vector3 startPosition) {
    const KFlyingProjectile::Pick pick = KFlyingProjectile::PickTarget();
    if (!pick.ball) return;
    const KTextureResources* textures = KTextureResources::Instance();
    engine::GameObject* flying = nullptr;
    if (textures && engine::Templates::Has(textures->flyingFirefly))
        flying = engine::Templates::Instantiate(textures->flyingFirefly);
    if (!flying) flying = engine::GameObject::Create("flyingFirefly");
    flying->transform().SetPosition({startPosition.x, startPosition.y, 0});
    flying->GetOrAddComponent<KFlyingFirefly>()->SetTarget(pick.ball);
    if (auto* audio = KSingletoneAudioController::Instance()) audio->PlaySound("FireflyRelease");
}

void KFirefly::Start() {
    NewDirection();
}

void KFirefly::FixedUpdate() {
    engine::GameObject* graphic = fireflyGraphic.get();
    if (!graphic) return;
    // Between the two limits the last factor stays in force, which makes the pulse. The scale
    // starts at 1, below scaleMin, so it grows; past 1.5 it draws a shrinking factor and keeps it
    // until it falls below 1.1.
    if (currentScale > scaleMax)
        scaleFactor = Between(0.99f, 1);
    else if (currentScale < scaleMin)
        scaleFactor = Between(1, 1.01f);
    const Vector3 scale = graphic->transform().localScale();
    graphic->transform().SetLocalScale(scale * scaleFactor);
    // The radius follows the scale, so a larger firefly gets less room: at scale 1.5 r is 0.15,
    // and its centre may be 0.17 from the middle instead of 0.22 at scale 1.
    r *= scaleFactor;
    currentScale *= scaleFactor;
    R_minus_r = R - r;
    const Vector3 at = graphic->transform().localPosition();
    // Tested before the move, so the firefly can pass the edge by one small step before it turns.
    if (std::sqrt(at.x * at.x + at.y * at.y) > R_minus_r) NewDirection();
    graphic->transform().SetLocalPosition(at + dirrectionMovement);
}

void KFirefly::NewDirection() {
    engine::GameObject* graphic = fireflyGraphic.get();
    const Vector3 at = graphic ? graphic->transform().localPosition() : Vector3{};
    // Each axis heads against its own sign: at x 0.1 the step lies between -0.005 and 0.
    const float x = at.x > 0 ? Between(-MAX_STEP, 0) : Between(0, MAX_STEP);
    const float y = at.y > 0 ? Between(-MAX_STEP, 0) : Between(0, MAX_STEP);
    dirrectionMovement = {x, y, 0};
}
