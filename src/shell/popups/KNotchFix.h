#pragma once

#include <cstdint>
#include <string>

#include "engine/Handle.h"
#include "engine/render/Camera.h"
#include "foundation/PersistentMonoSingleton.h"

// Keeps the main camera's picture inside the screen's safe area on iOS, with a camera of its own
// behind it that fills the rest of the screen with black. Elsewhere that camera is off.
class KNotchFix : public PersistentMonoSingleton<KNotchFix> {
public:
    // The camera on the singleton's own object, drawn just before the main camera.
    static inline engine::Handle<engine::Camera> blackCamera;

    // The object with its black, clear-only camera; persistent across scenes.
    static KNotchFix* Create();

    void Start() override;
    void OnDestroy() override;
    void OnSceneLoad(const std::string& scene);
    // The main camera's viewport becomes the safe area's rows, on iOS and when the safe area is
    // shorter than the screen.
    static void FixNotchPortrait();
    // The same across the width (no flow calls it).
    static void FixNotchLandscape();

private:
    // The main camera, never the black one even when nothing is tagged.
    static engine::Camera* MainCamera();
    uint64_t sceneLoadedToken_ = 0;
};
