#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/anim/Animator.h"
#include "engine/render/Camera.h"

// The level's camera shake and the board's zoom pulse. The shakes are clips of the camera's
// animator ("CameraShaker_low", "CameraShaker_mid"), played from its resting state.
class KCameraShaker : public engine::Component {
public:
    // 1 low, 2 medium; any other level does nothing.
    void ShakeCamera(int32_t level);
    // 1 swells the board to 1.05 in 0.1 s, 2 brings it back in 0.4 s; other values do nothing.
    void CameraManualZoom(int32_t zoom);

    engine::Handle<engine::Camera> mainCamera;
    engine::Handle<engine::Animator> animator;

    // The state the camera rests in between shakes.
    static constexpr const char* kRestState = "New State";

private:
    engine::Routine ShakeRoutine(std::string clip);
    engine::Routine ZoomRoutine(float from, float to, float duration);
};
