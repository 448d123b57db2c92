#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"

namespace engine {
class LineRenderer;
}

// The aiming line: from the shooter towards the pointer, ending at the first marble in its way
// or 500 units out.
class KHighlighterLineShooter : public engine::Component {
public:
    static constexpr float noHitLength = 500;
    static constexpr float hitRadius = 0.32f;

    engine::GameObject* line = nullptr;
    engine::LineRenderer* lineRenderer = nullptr;

    // The distance of a point from the ray's line.
    static float DistanceToLine(engine::Vector3 origin, engine::Vector3 direction, engine::Vector3 point);
    // Where a ray from `origin` along the unit `direction` meets the nearest marble on the paths,
    // or `noHitLength` out.
    static engine::Vector3 LineEnd(engine::Vector3 origin, engine::Vector3 direction);

    void SetOrderOver();
    void SetOrderUnder();

    void Awake() override;
    void Update() override;
};
