/*
 * Fits a tall picture to the screen's width and moves it vertically between two limits. `Awake`
 * works out the scale and the limits and places the picture at `minY`. `Update` then runs the
 * intro until it comes close to its target, and after that follows the pointer. Both phases move
 * the picture through `SmoothTowards` and share its `velocity`, while `newY` holds the height that
 * the drag phase is heading for.
 */
#include "colorsort/scene/ScrollHelper.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Screen.h"
#include "engine/SmoothDamp.h"
#include "engine/Time.h"
#include "shell/popups/KSingletonePopupController.h"

using engine::Vector2;
using engine::Vector3;

namespace {

// Accepts the limits in either order, which `std::clamp` does not. A picture shorter than the view
// gives reversed limits: with a half height of 4 and a camera size of 5, `minY` is 1 and `maxY` is
// -1.
float ClampBetween(float v, float a, float b) { return std::clamp(v, std::min(a, b), std::max(a, b)); }

bool AnyPopupOpen() {
    auto* popups = KSingletonePopupController::Instance();
    return popups && popups->IsAnyPopupOpened();
}

}  // namespace

float ScrollHelper::WidthScale(engine::Rect safeArea, float orthographicSize, float pictureWidth) {
    if (safeArea.height <= 0 || pictureWidth <= 0) return 1;
    // A 1080 by 1920 area with camera size 5 shows 0.5625 * 10 = 5.625 units across, so a picture
    // one unit wide is scaled by 5.625.
    return safeArea.width / safeArea.height * 2 * orthographicSize / pictureWidth;
}

ScrollHelper::Bounds ScrollHelper::HeightBounds(float orthographicSize, float scaleY, float aspect) {
    if (aspect <= 0) return {};
    // Half the picture's height in world units. Scale 5.625 and aspect 0.25 give 11.25; with
    // camera size 5 the limits are -6.25 and 6.25. At `minY` the picture's top edge meets the top
    // of a view centred on 0, and at `maxY` its foot meets the bottom.
    const float half = 0.5f * scaleY / aspect;
    return {orthographicSize - half, half - orthographicSize};
}

std::optional<Vector3> ScrollHelper::PointerOnPlane(const engine::Camera& camera, Vector2 screen) {
    // An orthographic camera's rays run along +z: every ray meets the plane, where its x and y
    // are the screen point's world x and y.
    const Vector3 origin = camera.ScreenToWorldPoint({screen.x, screen.y, 0});
    if (!std::isfinite(origin.x) || !std::isfinite(origin.y)) return std::nullopt;
    return Vector3{origin.x, origin.y, 0};
}

void ScrollHelper::Awake() {
    if (auto* own = gameObject().GetComponent<engine::SpriteRenderer>()) boundingBox = own->handle<engine::SpriteRenderer>();
    if (auto* main = engine::Camera::main()) camera = main->handle<engine::Camera>();
    engine::SpriteRenderer* picture = boundingBox.get();
    engine::Camera* cam = camera.get();
    if (!picture || !picture->sprite() || !cam) return;
    engine::Transform& t = transform();
    const Vector3 old = t.localScale();
    const float k = WidthScale(engine::Screen::safeArea(), cam->orthographicSize(), picture->sprite()->size().x);
    // Keeps the proportions between the axes: an old scale of (2, 3, 1) with k = 5 becomes (5,
    // 7.5, 2.5).
    const float ratio = old.x != 0 ? 1 / old.x : 1;
    t.SetLocalScale({k, k * old.y * ratio, k * old.z * ratio});
    const engine::Rect pixels = picture->sprite()->rect();
    const Bounds bounds = HeightBounds(cam->orthographicSize(), t.localScale().y,
                                       pixels.height > 0 ? pixels.width / pixels.height : 0);
    minY = bounds.minY;
    maxY = bounds.maxY;
    Vector3 p = t.position();
    t.SetPosition({p.x, minY, p.z});
    newY = minY;
}

float ScrollHelper::SmoothTowards(Vector3 target, float time) {
    engine::Transform& t = transform();
    const Vector3 p = t.position();
    Vector2 v{velocity.x, velocity.y};
    const Vector2 next = engine::SmoothDamp({p.x, p.y}, {target.x, target.y}, v, time,
                                            std::numeric_limits<float>::infinity(), engine::Time::deltaTime());
    velocity = {v.x, v.y, 0};
    t.SetPosition({next.x, next.y, p.z});
    return Vector3::Distance(t.position(), target);
}

void ScrollHelper::FinishIntro(float y) {
    finishedAnim = true;
    // The intro stops a little short of its target, and the smoothing in `Update` covers the rest.
    newY = y;
    if (onIntroFinished) onIntroFinished();
}

void ScrollHelper::Update() {
    if (AnyPopupOpen()) return;
    if (!finishedAnim) {
        const Vector3 p = transform().position();
        if (targetVector) {
            const Vector3 h = handledTargetVector;
            // A vector of almost zero length marks a target not yet worked out, so the clamping is
            // normally done once.
            if (h.x * h.x + h.y * h.y + h.z * h.z < 1e-10f)
                handledTargetVector = {targetVector->x, ClampBetween(targetVector->y, minY, maxY), targetVector->z};
            if (Vector3::Distance(p, handledTargetVector) > kTargetReach) {
                SmoothTowards(handledTargetVector, introSmooth);
                return;
            }
            FinishIntro(handledTargetVector.y);
        } else {
            if (std::fabs(p.y - maxY) > kTopReach) {
                SmoothTowards({p.x, maxY, p.z}, introSmooth);
                return;
            }
            FinishIntro(maxY);
        }
    }
    Drag();
    const Vector3 p = transform().position();
    SmoothTowards({p.x, newY, p.z}, smoothTime);
}

void ScrollHelper::Drag() {
    engine::Camera* cam = camera.get();
    if (!cam) return;
    const Vector2 pointer = engine::Input::mousePosition();
    if (engine::Input::GetMouseButtonDown(0)) {
        // A press only records where it began, so the picture does not jump to the pointer.
        if (auto hit = PointerOnPlane(*cam, pointer)) startY = hit->y;
    } else if (engine::Input::GetMouseButton(0)) {
        if (auto hit = PointerOnPlane(*cam, pointer)) {
            currentY = hit->y;
            // With speed 8, a picture at -2 and a pointer that moved up 0.1 get the goal -2 + 0.8
            // = -1.2.
            newY = transform().position().y + speed * (currentY - startY);
            startY = currentY;
        }
    }
    newY = ClampBetween(newY, minY, maxY);
}
