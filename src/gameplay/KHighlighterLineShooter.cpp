/*
 * Redraws the aiming line each frame, from the line object towards the pointer, in the colour of
 * the shooter's current ball. Update turns the pointer into a unit direction on the z = 0 plane
 * and passes it to LineEnd, which walks the balls of the level paths' chains to find where the
 * line stops. The renderer has to be set, by Awake or beforehand, or Update leaves everything as
 * it is.
 */
#include "gameplay/KHighlighterLineShooter.h"

#include <cmath>
#include <limits>

#include "engine/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "gameplay/KBall.h"
#include "gameplay/KChain.h"
#include "gameplay/KChainOfChains.h"
#include "gameplay/KLevelPath.h"
#include "gameplay/KMain.h"
#include "gameplay/KShooter.h"
#include "gameplay/KTextureResources.h"

using engine::Vector3;

// The length of the cross product is the distance only if the direction has length 1. With
// direction (1, 0, 0) and a point (3, 4, 0) from the origin, the product is (0, 0, 4) and the
// answer 4.
float KHighlighterLineShooter::DistanceToLine(Vector3 origin, Vector3 direction, Vector3 point) {
    const Vector3 v = point - origin;
    const Vector3 cross{direction.y * v.z - direction.z * v.y, direction.z * v.x - direction.x * v.z,
                        direction.x * v.y - direction.y * v.x};
    return std::sqrt(cross.x * cross.x + cross.y * cross.y + cross.z * cross.z);
}

Vector3 KHighlighterLineShooter::LineEnd(Vector3 origin, Vector3 direction) {
    float nearest = std::numeric_limits<float>::infinity();
    if (const KMain* main = KMain::Instance()) {
        for (const auto& pathHandle : main->levelPaths) {
            const KLevelPath* path = pathHandle.get();
            if (!path || !path->chainOfAllBalls) continue;
            // Read every frame and changes nothing: the lists are walked as they stand, as the
            // fixed step's move does, rather than copied under their locks.
            for (auto* cn = path->chainOfAllBalls->First(); cn; cn = cn->Next()) {
                const KChain* chain = cn->Value().get();
                if (!chain) continue;
                for (auto* bn = chain->First(); bn; bn = bn->Next()) {
                    const KBall* ball = bn->Value();
                    if (!ball) continue;
                    Vector3 centre = ball->transform().position();
                    centre.z = origin.z;
                    const Vector3 offset = centre - origin;
                    const float distance = std::sqrt(offset.x * offset.x + offset.y * offset.y);
                    // A ball no nearer than the best hit cannot shorten the line, so the order of
                    // the walk does not matter.
                    if (!(distance < nearest)) continue;
                    // The ball is compared with the point on the ray as far out as its own centre,
                    // which needs a unit direction. From (0, 0) along (1, 0), a ball at (3, 0.3)
                    // is 3.015 away and about 0.3004 from (3.015, 0), within 0.32, so the line
                    // ends at 3.015.
                    const Vector3 onRay = origin + direction * distance;
                    const float dx = centre.x - onRay.x, dy = centre.y - onRay.y;
                    // hypot is never below either side, so a side past the radius settles it
                    // without the call (the same answer).
                    if (std::fabs(dx) > hitRadius || std::fabs(dy) > hitRadius) continue;
                    if (std::hypot(dx, dy) <= hitRadius) nearest = distance;
                }
            }
        }
    }
    return origin + direction * (std::isinf(nearest) ? noHitLength : nearest);
}

void KHighlighterLineShooter::Awake() {
    if (!line) line = &gameObject();
    if (!lineRenderer) lineRenderer = line->GetComponent<engine::LineRenderer>();
    SetOrderOver();
}

void KHighlighterLineShooter::SetOrderOver() {
    if (!lineRenderer) return;
    lineRenderer->SetSortingLayerName("Balls");
    lineRenderer->SetSortingOrder(50);
}

void KHighlighterLineShooter::SetOrderUnder() {
    if (!lineRenderer) return;
    lineRenderer->SetSortingLayerName("Balls");
    lineRenderer->SetSortingOrder(1);
}

void KHighlighterLineShooter::Update() {
    const KShooter* shooter = KShooter::Instance();
    const KBall* ball = shooter ? shooter->currentBall() : nullptr;
    const engine::Camera* camera = engine::Camera::main();
    if (KMain::isGamePaused || !ball || !lineRenderer || !camera) return;

    engine::Color colour = KTextureResources::GetColorByBallType(ball->Type()).ToColor();
    lineRenderer->SetColors(colour, colour);

    Vector3 origin = line->transform().position();
    origin.z = 0;
    const engine::Vector2 pointer = engine::Input::mousePosition();
    Vector3 target = camera->ScreenToWorldPoint({pointer.x, pointer.y, 0});
    target.z = 0;
    Vector3 direction = target - origin;
    const float length = std::hypot(direction.x, direction.y);
    // A pointer on the origin gives no direction; leaving here avoids a division by zero and keeps
    // the last line drawn.
    if (length < 1e-6f) return;
    direction = direction * (1 / length);
    lineRenderer->SetUseWorldSpace(true);
    lineRenderer->SetPositions({origin, LineEnd(origin, direction)});
}
