#pragma once

#include "engine/GameObject.h"

// Small placement helpers for objects made at run time.
class KTransformExtensions {
public:
    // No offset, turn or scale relative to the parent.
    static void SetTransformToLocalSpaceIdentity(engine::GameObject& object);
};
