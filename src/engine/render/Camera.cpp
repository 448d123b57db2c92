/*
 * Picks the current world's live cameras and converts between world, screen and viewport space.
 * WorldToScreen builds one affine map from the size, aspect, viewport and transform; conversions
 * to and from world space and ViewBounds use it or its inverse, so they agree with each other. The
 * map is rebuilt on each call, so moving the camera needs no refresh step.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/World.h"

namespace engine {

namespace {
// The world's cameras that can draw: enabled, on an active object, not being destroyed.
template <class F>
void ForEachLiveCamera(F&& f) {
    // The callback returns true to end the walk and false to go on.
    for (Component* c : World::Current().OfKind(ComponentKind::Camera))
        if (c->enabled() && !c->IsDestroyRequested() && c->gameObject().activeInHierarchy())
            if (f(static_cast<Camera*>(c))) return;
}
}  // namespace

Camera* Camera::main() {
    if (!World::HasCurrent()) return nullptr;
    Camera* first = nullptr;
    Camera* tagged = nullptr;
    ForEachLiveCamera([&](Camera* c) {
        // One whose object is going at the end of the frame is not answered any more.
        if (c->gameObject().IsDestroyRequestedInHierarchy()) return false;
        // The assignment yields true, so the first tagged camera ends the walk; an untagged one is
        // only remembered, since a later one may carry the tag.
        if (c->gameObject().tag() == "MainCamera") return (tagged = c) != nullptr;
        if (!first) first = c;
        return false;
    });
    return tagged ? tagged : first;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    if (!World::HasCurrent()) return out;
    ForEachLiveCamera([&](Camera* c) {
        out.push_back(c);
        return false;
    });
    // Stable, so cameras of equal depth keep the world's order.
    std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->depth_ < b->depth_; });
    return out;
}

void Camera::SetRect(Rect r) {
    const float x0 = std::clamp(r.xMin(), 0.f, 1.f), y0 = std::clamp(r.yMin(), 0.f, 1.f);
    // The far edges are clamped from the near ones up, so the size never goes negative: 1.2 to 1.5
    // becomes an empty span at 1.
    const float x1 = std::clamp(r.xMax(), x0, 1.f), y1 = std::clamp(r.yMax(), y0, 1.f);
    rect_ = Rect::MinMax(x0, y0, x1, y1);
}

Rect Camera::pixelRect() const {
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    return {rect_.x * w, rect_.y * h, rect_.width * w, rect_.height * h};
}

int Camera::pixelWidth() const { return static_cast<int>(std::lround(pixelRect().width)); }
int Camera::pixelHeight() const { return static_cast<int>(std::lround(pixelRect().height)); }

float Camera::aspect() const {
    // With no aspect set, the viewport's shape decides: the left half of a 1920x1080 screen gives
    // 960 / 1080, about 0.89.
    if (aspect_ > 0) return aspect_;
    const Rect px = pixelRect();
    return px.height > 0 ? px.width / px.height : 1.f;
}

Affine2 Camera::WorldToScreen() const {
    // Screen = viewport * pixels; viewport = 0.5 + view / (2 * half extents); view = R(-rot)(p - pos).
    float halfH = orthographicSize_;
    float halfW = orthographicSize_ * aspect();
    const Rect px = pixelRect();
    // Pixels per world unit: size 5 on a full 1920x1080 screen gives 1080 / 10 = 108 on both axes.
    // A set aspect that differs from the viewport's makes sx and sy differ.
    float sx = px.width / (2 * halfW);
    float sy = px.height / (2 * halfH);
    float r = -transform().rotation() * Mathf::Deg2Rad;
    float c = std::cos(r), s = std::sin(r);
    Vector2 pos = transform().position().xy();
    // view = (c*dx - s*dy, s*dx + c*dy)
    Affine2 m;
    // Each axis holds the factors of one world direction: xAxis those of dx, yAxis those of dy,
    // already scaled to pixels.
    m.xAxis = {c * sx, s * sy};
    m.yAxis = {-s * sx, c * sy};
    // Chosen so that the camera's own position lands on the centre of its viewport.
    m.origin = px.center() - m.ApplyVector(pos);
    return m;
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    Vector2 p = WorldToScreen().Apply(world.xy());
    return {p.x, p.y, world.z - transform().position().z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    Vector2 p = WorldToScreen().Inverse().Apply(screen.xy());
    // The depth is measured from the camera, so adding its z undoes WorldToScreenPoint.
    return {p.x, p.y, transform().position().z + screen.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
    const Rect px = pixelRect();
    // The floor of one pixel keeps an empty viewport from dividing by zero.
    return {(screen.x - px.x) / std::max(1.f, px.width), (screen.y - px.y) / std::max(1.f, px.height), screen.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 v) const {
    const Rect px = pixelRect();
    return {px.x + v.x * px.width, px.y + v.y * px.height, v.z};
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const { return ScreenToViewportPoint(WorldToScreenPoint(world)); }

Vector3 Camera::ViewportToWorldPoint(Vector3 v) const { return ScreenToWorldPoint(ViewportToScreenPoint(v)); }

Rect Camera::ViewBounds() const {
    Affine2 inv = WorldToScreen().Inverse();
    const Rect px = pixelRect();
    // In a turned view any corner can be the extreme one, so all four are mapped: a 10 by 10 view
    // turned 45 degrees has bounds about 14.1 wide.
    Vector2 pts[4] = {inv.Apply(px.min()), inv.Apply({px.xMax(), px.yMin()}), inv.Apply(px.max()),
                      inv.Apply({px.xMin(), px.yMax()})};
    float x0 = pts[0].x, x1 = pts[0].x, y0 = pts[0].y, y1 = pts[0].y;
    for (auto& p : pts) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    return Rect::MinMax(x0, y0, x1, y1);
}

}  // namespace engine
