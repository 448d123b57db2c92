/*
 * Creates a persistent object with a camera that draws nothing but a black background, and shrinks
 * the main camera's viewport to the screen's safe area. Start stores that camera in the static
 * handle and subscribes to scene loads. Each load then puts the black camera one depth step behind
 * the current main camera and applies the portrait fit. MainCamera is the shared lookup that keeps
 * the black camera from being resized itself.
 */
#include "shell/popups/KNotchFix.h"

#include "engine/Scene.h"
#include "engine/Screen.h"
#include "foundation/PlatformInfo.h"

KNotchFix* KNotchFix::Create() {
    engine::GameObject* object = engine::GameObject::Create("KNotchFix");
    engine::GameObject::DontDestroyOnLoad(object);
    auto* camera = object->AddComponent<engine::Camera>();
    camera->SetBackgroundColor(engine::Color::Black());
    // A zero mask selects no layers, so the camera only clears the screen to its background
    // colour.
    camera->SetCullingMask(0);
    return object->AddComponent<KNotchFix>();
}

void KNotchFix::Start() {
    engine::Camera* camera = gameObject().GetComponent<engine::Camera>();
    blackCamera = camera ? camera->handle<engine::Camera>() : engine::Handle<engine::Camera>();
    if (camera && !PlatformInfo::IsIOS()) camera->SetEnabled(false);
    auto self = handle<KNotchFix>();
    // The callback holds a handle, not this, so a scene load after the object is gone does
    // nothing.
    sceneLoadedToken_ = engine::SceneManager::AddSceneLoaded([self](const std::string& scene) {
        if (KNotchFix* fix = self.get()) fix->OnSceneLoad(scene);
    });
}

void KNotchFix::OnDestroy() {
    if (sceneLoadedToken_) engine::SceneManager::RemoveSceneLoaded(sceneLoadedToken_);
    sceneLoadedToken_ = 0;
}

void KNotchFix::OnSceneLoad(const std::string& /*scene*/) {
    engine::Camera* main = MainCamera();
    if (engine::Camera* black = blackCamera.get(); black && main) black->SetDepth(main->depth() - 1);
    FixNotchPortrait();
}

engine::Camera* KNotchFix::MainCamera() {
    engine::Camera* black = blackCamera.get();
    engine::Camera* main = engine::Camera::main();
    if (main != black) return main;
    // Reached when the engine reports the black camera as the main one: the first other camera
    // stands in.
    for (engine::Camera* camera : engine::Camera::allCameras())
        if (camera != black) return camera;
    return nullptr;
}

void KNotchFix::FixNotchPortrait() {
    const engine::Rect safe = engine::Screen::safeArea();
    const float height = static_cast<float>(engine::Screen::height());
    engine::Camera* main = MainCamera();
    // The height test also guards the divisions below.
    if (!main || !PlatformInfo::IsIOS() || !(safe.height < height) || height <= 0) return;
    // The viewport is in fractions of the screen: height 2000 with a safe area at y 100 and 1800
    // high gives y 0.05 and height 0.9.
    main->SetRect({0, safe.y / height, 1, safe.height / height});
}

void KNotchFix::FixNotchLandscape() {
    const engine::Rect safe = engine::Screen::safeArea();
    const float width = static_cast<float>(engine::Screen::width());
    engine::Camera* main = MainCamera();
    if (!main || !PlatformInfo::IsIOS() || !(safe.width < width) || width <= 0) return;
    main->SetRect({safe.x / width, 0, safe.width / width, 1});
}
