/*
 * Instance builds the overlay canvas on demand and remembers it in a static handle. While enabled,
 * the component listens for scene loads to give the canvas the new main camera. Its destruction
 * empties the handle, and the next Instance call then builds a fresh overlay.
 */
#include "shell/ui/OverlayPlacement.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"

engine::Handle<OverlayPlacement> OverlayPlacement::instance;

OverlayPlacement* OverlayPlacement::Instance() {
    if (auto* existing = instance.get()) return existing;
    engine::GameObject* o = engine::GameObject::Create("OverlayController");
    // Kept inactive until the end of the setup, so that OnEnable runs when the canvas and the
    // static handle are already in place.
    o->SetActive(false);
    o->AddComponent<engine::RectTransform>();
    auto* overlay = o->AddComponent<OverlayPlacement>();
    auto* canvas = o->AddComponent<engine::Canvas>();
    canvas->SetSortingLayerName("Popup");
    canvas->SetSortingOrder(10);
    canvas->SetPlaneDistance(2);
    canvas->SetRenderMode(engine::Canvas::RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(engine::Camera::main());
    if (!o->GetComponent<engine::GraphicRaycaster>()) o->AddComponent<engine::GraphicRaycaster>();
    auto* scaler = o->AddComponent<engine::CanvasScaler>();
    scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1366, 768};
    scaler->referencePixelsPerUnit = 100;
    scaler->screenMatchMode = engine::CanvasScaler::ScreenMatchMode::MatchWidthOrHeight;
    // Weighs width and height equally against the 1366 by 768 reference.
    scaler->matchWidthOrHeight = 0.5f;
    overlay->canvas = canvas->handle<engine::Canvas>();
    engine::GameObject::DontDestroyOnLoad(o);
    instance = overlay->handle<OverlayPlacement>();
    o->SetActive(true);
    return overlay;
}

void OverlayPlacement::OnEnable() {
    // The main camera of the old scene is gone after a load: draw through the new one.
    engine::Handle<OverlayPlacement> self = handle<OverlayPlacement>();
    // The callback holds a handle instead of `this`, so a scene load that outlives the overlay
    // finds nothing and does nothing. The returned id is what OnDisable needs to unsubscribe.
    sceneLoaded_ = engine::SceneManager::AddSceneLoaded([self](const std::string&) {
        if (auto* o = self.get())
            if (auto* c = o->canvas.get()) c->SetWorldCamera(engine::Camera::main());
    });
}

void OverlayPlacement::OnDisable() {
    if (sceneLoaded_) engine::SceneManager::RemoveSceneLoaded(sceneLoaded_);
    // Zero stands for "not subscribed", so a repeated OnDisable removes nothing twice.
    sceneLoaded_ = 0;
}

void OverlayPlacement::OnDestroy() {
    // Just the registered overlay clears the handle; destroying another one must not make Instance
    // forget it.
    if (instance == this) instance = {};
}
