#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/render/Camera.h"

// Fits the level's camera to the screen on the scene's first frame. The board is 13.66 x 7.68
// world units, landscape: a portrait screen shows it through a camera turned a quarter turn, a
// landscape screen as it is. The board is fitted into the screen minus the HUD's bands
// (HUDLayout), so no hole, entrance or shooter ends up under a HUD element.
class KSceneControllerGame : public engine::Component {
public:
    struct CameraFit {
        float orthographicHalfHeight = 0;
        float rotation = 0;       // degrees about the view axis
        engine::Vector2 position;  // the camera's place over the board, which centres the board in its area
        float pixelsPerUnit = 0;
    };

    static constexpr float kBoardWidth = 13.66f;
    static constexpr float kBoardHeight = 7.68f;

    // The fit for a screen of width x height pixels.
    static CameraFit FitFor(int width, int height);
    // Where a world point lands on that screen under that fit, in pixels from the bottom-left.
    static engine::Vector2 WorldToScreen(const CameraFit& fit, int width, int height, engine::Vector2 world);
    // Applies the fit for the current screen to `mainCamera`; the position goes on the camera's
    // parent when it has one, so the camera's own shake keeps its local offsets.
    void SetUpCamera();

    void Start() override;

    engine::Handle<engine::Camera> mainCamera;
};
