#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/render/Camera.h"

// Fits the level's camera to the screen's shape on the scene's first frame. The board is
// 13.66 x 7.68 world units, landscape: a portrait screen shows it through a camera turned a
// quarter turn, a landscape screen as it is.
class KSceneControllerGame : public engine::Component {
public:
    struct CameraFit {
        float orthographicHalfHeight = 0;
        float rotation = 0;  // degrees about the view axis
    };

    // The fit for a screen of width x height pixels.
    static CameraFit FitFor(int width, int height);
    // Applies the fit for the current screen to `mainCamera`.
    void SetUpCamera();

    void Start() override;

    engine::Handle<engine::Camera> mainCamera;
};
