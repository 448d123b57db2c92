#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/ui/RectTransform.h"

// Lets a UI element drift smoothly from one random point near its start to the next.
class FloatingEffect : public engine::Component {
public:
    float maxSpeed = 200;
    float smoothness = 4;
    float moveAmount = 50;
    float reachedDestinationThreshold = 10;
    engine::Vector2 startPosition;
    engine::Vector2 newPosition;
    engine::Vector2 curVelocity;
    engine::Handle<engine::RectTransform> rectTransform;

    void Start() override;
    void Update() override;

private:
    void PickDestination();
};
