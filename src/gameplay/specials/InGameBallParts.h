#pragma once

#include "engine/GameObject.h"
#include "engine/Handle.h"

// One pooled overlay: a part that turns with the marble's rolling body and a part that stays
// upright on the marble. Either may be absent.
struct InGameBallParts {
    engine::Handle<engine::GameObject> rotateablePart;
    engine::Handle<engine::GameObject> nonRotateablePart;

    bool operator==(const InGameBallParts& other) const {
        return rotateablePart == other.rotateablePart && nonRotateablePart == other.nonRotateablePart;
    }
};
