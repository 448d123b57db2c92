#pragma once

#include <optional>

#include "engine/Handle.h"
#include "engine/Math.h"

namespace engine {
class GameObject;
}

// Pose of a tutorial's pointing hand and what it points at. The hand places itself by the
// portrait values; the landscape ones travel with the record.
struct HandTutorialData {
    engine::Vector3 positionLandscape{}, positionPortrait{};
    engine::Vector3 scaleLandscape{1, 1, 1}, scalePortrait{1, 1, 1};
    // Euler angles in degrees; the hand turns about z.
    engine::Vector3 rotationLandscape{}, rotationPortrait{};
    engine::Handle<engine::GameObject> pointToObject;
    std::optional<float> multiplyOffset;
};
