/*
 * Raises an object a little every frame and puts it back at its starting position once it is well
 * above the screen.
 */
#include "map/scene/decorations/PositionWaverFlyOffscrean.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/Time.h"

void PositionWaverFlyOffscrean::Start() { startPosition_ = gameObject().transform().localPosition(); }

void PositionWaverFlyOffscrean::Update() {
    engine::Transform& t = gameObject().transform();
    const engine::Vector3 here = t.localPosition();
    // Toward the point 10 above at depth 0, by at most the frame's share; only the height is kept.
    const engine::Vector3 goal{here.x, here.y + 10, 0};
    const float maxStep = yMovingSpeed * engine::Time::deltaTime();
    const float dy = goal.y - here.y, dz = goal.z - here.z;
    const float distance = std::sqrt(dy * dy + dz * dz);
    // At depth 0, speed 10 and a 0.02 s frame, the rise is 0.2. At another depth part of the step
    // is spent on dz, so the rise is smaller.
    const float y = distance <= maxStep || distance == 0 ? goal.y : here.y + dy / distance * maxStep;
    t.SetLocalPosition({here.x, y, here.z});
    const float parentY = gameObject().parent() ? gameObject().parent()->transform().localPosition().y : 0;
    // The parent's local height counts too: on a screen 800 high the object goes back once the sum
    // passes 900.
    if (y + parentY > static_cast<float>(engine::Screen::height()) + 100) t.SetLocalPosition(startPosition_);
}
