/*
 * Writes a target's screen position into an overlay's material and raises or lowers its darkness
 * over time. Start takes the overlay's shared material, sets position and size once and begins the
 * fade in; after that LateUpdate repeats only the position. A later change of size therefore needs
 * another UpdateSpotSize call, and FadeOut has to be started from outside.
 */
#include "map/scene/ScreenSpotlightController.h"

#include <algorithm>

#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/SpotlightOverlay.h"

void ScreenSpotlightController::Start() {
    if (auto* overlay = gameObject().GetComponent<engine::SpotlightOverlay>()) currentMaterial = overlay->sharedMaterial();
    if (!cam.get())
        if (engine::Camera* main = engine::Camera::main()) cam = main->handle<engine::Camera>();
    SetSpotlightToPoint();
    UpdateSpotSize();
    StartCoroutine(FadeIn());
}

// Runs after the frame's updates, so the spot uses the place the target has just moved to. An
// empty camera handle is filled again from the main camera.
void ScreenSpotlightController::LateUpdate() {
    if (!cam.get())
        if (engine::Camera* main = engine::Camera::main()) cam = main->handle<engine::Camera>();
    SetSpotlightToPoint();
}

void ScreenSpotlightController::SetSpotlightToPoint() {
    engine::Camera* camera = cam.get();
    engine::GameObject* target = spotPoint.get();
    if (!target || !spotlightMaterial) return;
    // A UI target is placed by its canvas, not by a camera (a screen of UI may have none): the
    // spot goes on the middle of its rectangle, wherever its pivot is.
    auto* rect = target->GetComponent<engine::RectTransform>();
    if (rect && target->GetComponentInParent<engine::Canvas>()) {
        const engine::Vector2 at = engine::RectTransformUtility::LocalPointToScreenPoint(*rect, rect->rect().center());
        scrPosition = {at.x, at.y, 0};
    } else if (camera) {
        scrPosition = camera->WorldToScreenPoint(target->transform().position());
    } else {
        return;
    }
    const engine::Rect safe = engine::Screen::safeArea();
    // Avoids dividing by zero below; the spot keeps its last place.
    if (safe.width <= 0 || safe.height <= 0) return;
    // Maps 0..width to -1..1: with a width of 540, x = 405 gives 405 / 540 * 2 - 1 = 0.5.
    spotlightMaterial->SetFloat(engine::SpotlightOverlay::kPositionX, scrPosition.x / safe.width * 2 - 1);
    spotlightMaterial->SetFloat(engine::SpotlightOverlay::kPositionY, scrPosition.y / safe.height * 2 - 1);
}

void ScreenSpotlightController::UpdateSpotSize() {
    // The default 0.12 reaches the material as 0.18.
    if (currentMaterial) currentMaterial->SetFloat(engine::SpotlightOverlay::kSize, currentSpotSize * 1.5f);
}

engine::Routine ScreenSpotlightController::FadeIn() {
    float elapsed = 0;
    while (elapsed < kFadeTime) {
        // Halfway, at 0.3 s, the darkness is 0.8 * 0.5 = 0.4.
        if (spotlightMaterial)
            spotlightMaterial->SetFloat(engine::SpotlightOverlay::kTransparency,
                                        kDarkness * std::clamp(elapsed / kFadeTime, 0.f, 1.f));
        elapsed += engine::Time::deltaTime();
        co_await engine::NextFrame();
    }
}

engine::Routine ScreenSpotlightController::FadeOut() {
    float elapsed = 0;
    while (elapsed < kFadeTime) {
        // Counts down from full darkness: after 0.15 s it is 0.8 - 0.8 * 0.25 = 0.6.
        if (spotlightMaterial)
            spotlightMaterial->SetFloat(engine::SpotlightOverlay::kTransparency,
                                        kDarkness - kDarkness * std::clamp(elapsed / kFadeTime, 0.f, 1.f));
        elapsed += engine::Time::deltaTime();
        co_await engine::NextFrame();
    }
}
