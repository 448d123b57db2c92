/*
 * Sweeps the marbles on all of the level's paths and destroys, recolours, thaws or ungums those
 * that pass a condition. An entry point first stores its shape in shared static fields, such as a
 * centre and radius, two rays or four corners; the condition then reads them back for each marble.
 * The fields must therefore be set before the sweep, and sweeps must not be nested. Destroying
 * only flags marbles and totals them, after which KRechainer is told once. The area sweeps then
 * collect the collectables too.
 */
#include "gameplay/specials/boosters/KBallsDestroyer.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/anim/Animator.h"
#include "engine/render/ParticleSystem.h"

#include "foundation/KSingletoneAudioController.h"
#include "foundation/Notifier.h"
#include "foundation/messages/MarbleDestroyedMessage.h"
#include "gameplay/KBall.h"
#include "gameplay/KChainOfChains.h"
#include "gameplay/KLevelPath.h"
#include "gameplay/KLevelTrace.h"
#include "gameplay/KMain.h"
#include "gameplay/KRechainer.h"
#include "gameplay/KShooter.h"
#include "gameplay/LevelStatsForQuest.h"
#include "gameplay/specials/collectables/InGameCollectableSpawnSystem.h"

namespace {

// Marbles the running colour sweep recoloured, for the level's trace.
int32_t recoloured = 0;

// The next node is read after the visit, so a visitor must not unlink the marble it is given.
// Flagging or recolouring it is fine.
template <class Visit>
void ForEachBallOfPath(KLevelPath& levelPath, Visit visit) {
    if (!levelPath.chainOfAllBalls) return;
    for (auto* chainNode = levelPath.chainOfAllBalls->First(); chainNode; chainNode = chainNode->Next()) {
        const auto& chain = chainNode->Value();
        if (!chain) continue;
        for (auto* ballNode = chain->First(); ballNode; ballNode = ballNode->Next())
            if (KBall* ball = ballNode->Value()) visit(*ball);
    }
}

template <class Visit>
void ForEachPath(Visit visit) {
    KMain* main = KMain::Instance();
    if (!main) return;
    for (const auto& handle : main->levelPaths)
        if (KLevelPath* path = handle.get()) visit(*path);
}

float Cross(engine::Vector3 u, engine::Vector3 v) {
    return u.x * v.y - u.y * v.x;
}

// The level's collectables, when it has them: the area sweeps collect in the same area.
InGameCollectableSpawnSystem* Collectables() {
    KMain* main = KMain::Instance();
    return main ? main->inGameCollectableSpawnSystem.get() : nullptr;
}

// Falls back to the origin without a shooter, and a wedge is then measured from there.
engine::Vector3 ShooterPosition() {
    KShooter* shooter = KShooter::Instance();
    return shooter ? shooter->transform().position() : engine::Vector3{};
}

// A copy of an effect at the marble's overlay point, without rotation; none when unregistered.
engine::GameObject* SpawnAtMarble(const std::string& templateName, KBall& ball) {
    if (templateName.empty() || !engine::Templates::Has(templateName)) return nullptr;
    engine::GameObject* copy = engine::Templates::Instantiate(templateName);
    if (!copy) return nullptr;
    const engine::GameObject* at = ball.specialBallSprite ? ball.specialBallSprite : &ball.gameObject();
    copy->transform().SetPosition(at->transform().position());
    return copy;
}

}  // namespace

// sum and position gather over all paths, so they are cleared once here and not per path. If no
// marble was destroyed, for instance when the sweep only cracked ice, KRechainer is not called.
void KBallsDestroyer::DestroyAllBallsIfCondition(const ConditionDelegate& condition, bool destroyAll) {
    sum = 0;
    position = {};
    ForEachPath([&](KLevelPath& path) { DestroyAllBallsInPathIfCondition(condition, path, destroyAll); });
    if (sum <= 0) return;
    // position is still the plain sum of the marbles' positions here, and sum goes with it. The
    // mean is worked out only for the trace: marbles at x = 1 and x = 3 pass on 4 and are traced
    // as 2.
    KRechainer::SomethingDestroyed(0, 0, sum, position);
    if (KLevelTrace::enabled()) {
        const engine::Vector3 centre = position / static_cast<float>(sum);
        KLevelTrace::Emit(std::string("area ") + areaName + " destroyed " + std::to_string(sum) + " around " +
                          KLevelTrace::Number(centre.x, 2) + " " + KLevelTrace::Number(centre.y, 2));
    }
}

void KBallsDestroyer::DestroyAllBallsInPathIfCondition(const ConditionDelegate& condition,
                                                       KLevelPath& levelPath, bool destroyAll) {
    KMain* main = KMain::Instance();
    ForEachBallOfPath(levelPath, [&](KBall& ball) {
        if (!condition(ball)) return;
        // The order of these checks decides what a hit costs. A marble both frozen and gummy loses
        // only frost to this sweep and keeps its gum for a later one. With destroyAll set, all
        // three protections are skipped.
        if (!destroyAll) {
            if (ball.frozen > 0) {
                if (auto* audio = KSingletoneAudioController::Instance()) audio->PlaySound("frozenBall");
                ball.DecrementFrozen();
                return;
            }
            if (ball.gummy) {
                ball.gummy = false;
                ball.SetGummySprite(true);
                return;
            }
            if (!KBall::IsDestroyable(ball.Type())) return;
        }
        // Marks the marble but leaves it in its chain, so the walk over the nodes can go on.
        ball.IsForDestroying = true;
        CustomEventSystem::Notifier::Instance().Notify(
            CustomEventSystem::MarbleDestroyedMessage(ball.Type()));
        ++sum;
        position = position + ball.transform().position();
        if (main && main->stats && main->stats->destroyerBallType == KBallType::firechakra_ball)
            main->stats->AdToDictWithChackra(ball.Type());
    });
}

void KBallsDestroyer::ColorAllBallsIfCondition(const ConditionDelegate& condition) {
    ForEachPath([&](KLevelPath& path) { ColorAllBallsInPathIfCondition(condition, path); });
}

void KBallsDestroyer::ColorAllBallsInPathIfCondition(const ConditionDelegate& condition,
                                                     KLevelPath& levelPath) {
    ForEachBallOfPath(levelPath, [&](KBall& ball) {
        if (!condition(ball)) return;
        // Keeps the marble's kind, held in the tens and above, and takes only the last digit from
        // the new colour. Code 123 matched to code 5 becomes 12 * 10 + 5 = 125. Codes outside 1 to
        // 199 are left as they are.
        const int32_t code = ToCode(ball.Type());
        if (code < 1 || code > 199) return;
        ball.SetBallTexture(static_cast<KBallType>(ToCode(ballTypeToMatch) % 10 + code / 10 * 10));
        ++recoloured;
    });
}

// Collectables are gathered whether or not a marble was hit, as their call does not depend on the
// sweep's result.
void KBallsDestroyer::DestroyInRadius(engine::Vector3 center, double radius) {
    areaName = "circle";
    areaPosition = center;
    areaRadius = radius;
    DestroyAllBallsIfCondition([](KBall& ball) { return ConditionIsInArea(ball); }, false);
    if (InGameCollectableSpawnSystem* collectables = Collectables())
        collectables->CollectCollectableRadiusBooster(center, radius);
}

void KBallsDestroyer::ColorInRadius(engine::Vector3 center, double radius, KBallType ballType) {
    areaPosition = center;
    areaRadius = radius;
    ballTypeToMatch = ballType;
    // Reset for each sweep, because the count is shared by the whole file and the trace reports
    // this sweep alone.
    recoloured = 0;
    ColorAllBallsIfCondition([](KBall& ball) { return ConditionIsInAreaPusExtraEffects(ball); });
    if (recoloured > 0 && KLevelTrace::enabled())
        KLevelTrace::Emit("area colour-change recoloured " + std::to_string(recoloured) + " to " +
                          ToString(ballType) + " around " + KLevelTrace::Number(center.x, 2) + " " +
                          KLevelTrace::Number(center.y, 2));
}

void KBallsDestroyer::RemoveFrozenInRadius(const ConditionDelegate& condition) {
    ForEachPath([&](KLevelPath& path) { RemoveFrozenInPathIfCondition(condition, path); });
}

void KBallsDestroyer::RemoveFrozenInPathIfCondition(const ConditionDelegate& condition, KLevelPath& levelPath) {
    ForEachBallOfPath(levelPath, [&](KBall& ball) {
        // Marbles without frost are passed over before the sound, so a sweep over bare marbles
        // stays silent.
        if (!condition(ball) || ball.frozen <= 0) return;
        if (auto* audio = KSingletoneAudioController::Instance()) audio->PlaySound("frozenBall");
        ball.RemoveFrozenIfNeeded();
    });
}

void KBallsDestroyer::RemoveGummyInRadius(const ConditionDelegate& condition) {
    ForEachPath([&](KLevelPath& path) { RemoveGummyInPathIfCondition(condition, path); });
}

void KBallsDestroyer::RemoveGummyInPathIfCondition(const ConditionDelegate& condition, KLevelPath& levelPath) {
    ForEachBallOfPath(levelPath, [&](KBall& ball) {
        if (condition(ball)) ball.RemoveGummyIfNeeded();
    });
}

// Stores the circle, then runs the overload that takes a condition. That overload sets no area
// itself, so calling it directly with ConditionIsInArea would test against the previous circle.
void KBallsDestroyer::RemoveFrozenInRadius(float x, float y, double radius) {
    areaPosition = {x, y, 0};
    areaRadius = radius;
    RemoveFrozenInRadius([](KBall& ball) { return ConditionIsInArea(ball); });
}

void KBallsDestroyer::RemoveGummyInRadius(float x, float y, double radius) {
    areaPosition = {x, y, 0};
    areaRadius = radius;
    RemoveGummyInRadius([](KBall& ball) { return ConditionIsInArea(ball); });
}

void KBallsDestroyer::DestroyInAngle(engine::Vector3 touchPosition, float angle) {
    areaName = "wedge";
    const engine::Vector3 shooter = ShooterPosition();
    // The angle is in radians, as RotatePoint passes it straight to cos and sin. Both points keep
    // the touch's distance from the shooter, and the condition uses only their directions.
    leftPoint = RotatePoint(shooter, -angle, touchPosition);
    rightPoint = RotatePoint(shooter, angle, touchPosition);
    leftPoint.z = rightPoint.z = touchPosition.z;
    DestroyAllBallsIfCondition([](KBall& ball) { return ConditionIsInAngle(ball); }, false);
    if (InGameCollectableSpawnSystem* collectables = Collectables())
        collectables->CollectCollectableThunderboltBooster(leftPoint, rightPoint);
}

void KBallsDestroyer::DestroyInWidth(engine::Vector3 positionOfShooter, engine::Vector3 positionOfShooterBall,
                                     float width) {
    areaName = "strip";
    const engine::Vector3 s = positionOfShooter;
    const engine::Vector3 d = positionOfShooterBall - s;
    // Turned by 90 radians, not a right angle: the strip's near side is slanted.
    leftPoint = RotatePoint({}, 90.0f, d) + s;
    rightPoint = RotatePoint({}, -90.0f, d) + s;
    leftPoint.z = rightPoint.z = positionOfShooterBall.z;
    // The near corners mirror each other across the shooter, and both far corners are shifted by
    // the same multiple of d, so the strip is a parallelogram. With d = (0, 1) and width 0.5 the
    // near corners lie at about (-0.45, -0.22) and (0.45, 0.22) from the shooter. A longer d makes
    // the strip both wider and longer.
    downLeftPoint = s + (leftPoint - s) * width;
    downRightPoint = s - (leftPoint - s) * width;
    upLeftPoint = downLeftPoint + d * DestroyInWidthRange;
    upRightPoint = downRightPoint + d * DestroyInWidthRange;
    DestroyAllBallsIfCondition([](KBall& ball) { return ConditionIsInRectangle(ball); }, false);
    if (InGameCollectableSpawnSystem* collectables = Collectables())
        collectables->CollectCollectableInWidth();
}

void KBallsDestroyer::DestroyEverySecond() {
    areaName = "every-second";
    // Numbering starts afresh for each sweep but runs on from path to path. Three marbles on the
    // first path make the first marble of the next one number 3, which is taken.
    counter = 0;
    DestroyAllBallsIfCondition([](KBall& ball) { return ConditionIsEverySecond(ball); }, false);
}

// The colour is taken from the marble that the shot hit, which ConditionIsSameColor reads from
// KMain. With no such marble nothing is destroyed.
void KBallsDestroyer::DestroyAllSameColor(KBallType /*type*/) {
    areaName = "colour";
    DestroyAllBallsIfCondition([](KBall& ball) { return ConditionIsSameColor(ball); }, false);
}

void KBallsDestroyer::DestroyAllBalls() {
    areaName = "all";
    DestroyAllBallsIfCondition([](KBall&) { return true; }, false);
}

// More than a test: it also spawns the bolt, so it must be called once per marble. A colour
// without a tint leaves the particles with the colour they came with.
bool KBallsDestroyer::ConditionIsInAreaPusExtraEffects(KBall& ball) {
    if (!ConditionIsInArea(ball)) return false;
    if (engine::GameObject* bolt = SpawnAtMarble(colorChangerBoltTemplate, ball)) {
        if (auto* appear = bolt->GetComponentInChildren<engine::Animator>()) appear->Play("ColorBombAppear");
        if (const auto tint = TintOf(ballTypeToMatch))
            if (auto* explosion = bolt->GetComponentInChildren<engine::ParticleSystem>(true))
                explosion->startColor = *tint;
    }
    return true;
}

bool KBallsDestroyer::ConditionIsInAngle(const KBall& ball) {
    return ConditionIsInAngle(ball.transform().position());
}

// Accepts a point clockwise of the ray to leftPoint and counterclockwise of the ray to rightPoint,
// with y up. Both tests are strict, so a marble exactly on a ray is left out. The shooter's
// position is read anew for each marble.
bool KBallsDestroyer::ConditionIsInAngle(engine::Vector3 point) {
    const engine::Vector3 s = ShooterPosition();
    const engine::Vector3 b = point - s;
    return Cross(leftPoint - s, b) < 0 && Cross(rightPoint - s, b) > 0;
}

bool KBallsDestroyer::ConditionIsInRectangle(const KBall& ball) {
    return ConditionIsInRectangle(ball.transform().position());
}

// Tests the point against the four edges by the sign of a cross product: right of the left edge,
// left of the right one, above the near one and below the far one. The corners must keep their
// order, as swapping left and right would reject everything. Points on an edge are outside.
bool KBallsDestroyer::ConditionIsInRectangle(engine::Vector3 b) {
    return Cross(upLeftPoint - downLeftPoint, b - downLeftPoint) < 0 &&
           Cross(upRightPoint - downRightPoint, b - downRightPoint) > 0 &&
           Cross(downRightPoint - downLeftPoint, b - downLeftPoint) > 0 &&
           Cross(upRightPoint - upLeftPoint, b - upLeftPoint) < 0;
}

bool KBallsDestroyer::ConditionIsEverySecond(KBall& ball) {
    // Visits count from 0 and odd ones pass, so of five marbles the second and fourth are taken.
    // The bolt appears before the sweep looks at frost or gum, so a marble that survives shows it
    // as well.
    const int32_t visit = counter++;
    if (visit % 2 != 1) return false;
    SpawnAtMarble(lightningBoltTemplate, ball);
    return true;
}

bool KBallsDestroyer::ConditionIsSameColor(const KBall& ball) {
    KMain* main = KMain::Instance();
    const KBall* hit = main ? main->collidedBallWithTheOneFromShooter : nullptr;
    if (!hit) return false;
    // The hit marble's type is reduced to its unspecial form first, because ConditionIsColor
    // refuses to match against a type whose code is above 20.
    return ConditionIsColor(ball, KBall::UnspecialType(hit->Type()));
}

bool KBallsDestroyer::ConditionIsColor(const KBall& ball, KBallType type) {
    return KBall::AreCompatibleTypes(ball.Type(), type) && ToCode(type) <= 20;
}

// Turns p about the pivot in the plane, counterclockwise for a positive angle with y up, and keeps
// p's own z. Around the origin, (1, 0) turned by a quarter of a circle, about 1.5708, becomes (0,
// 1).
engine::Vector3 KBallsDestroyer::RotatePoint(engine::Vector3 pivot, float angle, engine::Vector3 p) {
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    const float dx = p.x - pivot.x;
    const float dy = p.y - pivot.y;
    return {pivot.x + c * dx - s * dy, pivot.y + s * dx + c * dy, p.z};
}

// Uses the sign of the cross product of ab and ac. From a = (0, 0) to b = (0, 1), the point c =
// (-1, 0) gives 1 and is on the left. A point on the line is neither left nor right.
bool KBallsDestroyer::isLeft(engine::Vector3 a, engine::Vector3 b, engine::Vector3 c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x) > 0;
}

bool KBallsDestroyer::isRight(engine::Vector3 a, engine::Vector3 b, engine::Vector3 c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x) < 0;
}

std::optional<engine::Color> KBallsDestroyer::TintOf(KBallType type) {
    const int32_t code = ToCode(type);
    const bool coloured = (code >= 1 && code <= 6) || (code >= 11 && code <= 16) || (code >= 101 && code <= 106) ||
                          (code >= 121 && code <= 126) || (code >= 141 && code <= 146) ||
                          (code >= 181 && code <= 186);
    // Guards the index below: each accepted range ends in digits 1 to 6, so code % 10 - 1 stays
    // within the six tints. Code 123 gives index 2, green, while an unchecked code 10 would give
    // -1.
    if (!coloured) return std::nullopt;
    static constexpr engine::Color tints[] = {red, blue, green, yellow, purple, orange};
    return tints[code % 10 - 1];
}

// Measures in the plane from the marble's centre, ignoring z and the marble's size. The edge is
// excluded: with a radius of 5, a marble offset by (3, 4) is exactly 5 away and is not hit.
bool KBallsDestroyer::ConditionIsInArea(const KBall& ball) {
    const engine::Vector3 at = ball.transform().position();
    const float dx = at.x - areaPosition.x;
    const float dy = at.y - areaPosition.y;
    return std::sqrt(dx * dx + dy * dy) < areaRadius;
}
