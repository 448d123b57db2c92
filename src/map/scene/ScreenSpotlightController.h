#pragma once

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"

// Drives a spotlight overlay (engine::SpotlightOverlay on the same object): the spot follows
// `spotPoint` every frame and the darkness fades in when the overlay starts.
class ScreenSpotlightController : public engine::Component {
public:
    // Gets the spot's position and the darkness; the overlay's own material gets the size. The
    // template gives both the same material.
    engine::MaterialPtr spotlightMaterial;
    engine::MaterialPtr currentMaterial;
    // The camera that sees the target; the main camera when none is set.
    engine::Handle<engine::Camera> cam;
    // The object the spot follows; none leaves the spot where it is.
    engine::Handle<engine::GameObject> spotPoint;
    // The target's last screen position.
    engine::Vector3 scrPosition{};
    // The spot's radius as a share of the screen's shorter side, before the overlay's 1.5.
    float currentSpotSize = 0.12f;
    // Set by users; the controller itself does not read it.
    bool spotFollow = false;

    void Start() override;
    void LateUpdate() override;

    void SetSpotlightToPoint();
    void UpdateSpotSize();
    void SetSpotSize(float size) { currentSpotSize = size; }
    engine::Routine FadeIn();
    engine::Routine FadeOut();
    static float ReMapValue(float v, float inMin, float inMax, float outMin, float outMax) {
        return (v - inMin) / (inMax - inMin) * (outMax - outMin) + outMin;
    }

    static constexpr float kFadeTime = 0.6f;
    static constexpr float kDarkness = 0.8f;
};
