#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Routine.h"

// Moves or scales its object to a target with a cubic ease-out, each step starting from
// where the object is, so the last step lands exactly on the target.
class TransformToTarget : public engine::Component {
public:
    // speed: the duration in seconds.
    void MoveToTarget(engine::Transform& target, float speed);
    // With inOrOut the object grows from nothing on every step.
    void ScaleToTarget(float scale, float speed, bool inOrOut);

    static float Ease(float a, float b, float t);

private:
    engine::Routine Move(engine::Handle<engine::GameObject> target, float duration);
    engine::Routine Scale(float scale, float duration, bool inOrOut);
};
