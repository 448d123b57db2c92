/*
 * Builds a temporary object with a line renderer for the polygon and lets a routine on the
 * CoroutineRunner remove it after the given time.
 */
#include "foundation/DebugDraw.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/render/LineRenderer.h"
#include "foundation/CoroutineRunner.h"
#include "shell/KDebug.h"

namespace {

// Holds a handle rather than a pointer because the object may be gone before the wait ends; the
// test below then skips the destroy.
engine::Routine RemoveAfter(engine::Handle<engine::GameObject> lines, float seconds) {
    co_await engine::WaitForSecondsRealtime(seconds);
    if (lines) engine::GameObject::Destroy(lines.get());
}

}  // namespace

void DebugDraw::DrawCircle(engine::Vector3 position, float radius, int segments, engine::Color color,
                           float duration) {
    if (radius <= 0 || segments < 1 || !KDebug::isKumbaDebugActive) return;
    auto* host = Util::CoroutineRunner::Instance();
    // Checked before the object is created: without a host nothing would ever remove the circle.
    if (!host) return;
    std::vector<engine::Vector3> corners;
    corners.reserve(static_cast<size_t>(segments));
    for (int k = 0; k < segments; ++k) {
        // The product is a double before the division, so no fraction is lost: with 4 segments, k
        // = 1 gives pi / 2, the corner straight above the centre.
        double angle = 2 * std::numbers::pi * k / segments;
        corners.push_back(position + engine::Vector3(static_cast<float>(std::cos(angle)),
                                                     static_cast<float>(std::sin(angle)), 0) *
                                         radius);
    }
    engine::GameObject* object = engine::GameObject::Create("DebugCircle");
    auto* line = object->AddComponent<engine::LineRenderer>();
    line->SetPositions(std::move(corners));
    // Joins the last corner to the first, which is therefore not repeated in the list.
    line->SetLoop(true);
    line->SetColors(color, color);
    line->SetWidth(0.02f, 0.02f);
    host->StartCoroutine(RemoveAfter(object->handle(), duration));
}
