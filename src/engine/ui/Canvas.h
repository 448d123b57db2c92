#pragma once

#include "engine/render/Camera.h"
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/render/Affine2.h"
#include "engine/render/Rect.h"

namespace engine {

class Camera;
class Graphic;

// The root of a UI tree. A screen-space overlay canvas covers the screen and draws above the
// world; a screen-space camera canvas sits `planeDistance` in front of its camera and sorts
// with the world's renderers by sorting layer and order (so popups can sit on the "Popup"
// layer); a world-space canvas is placed by its own transform. Without a camera, a camera
// canvas draws as an overlay. A nested canvas with `overrideSorting` sorts on its own.
class Canvas : public Component {
public:
    enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

    RenderMode renderMode() const { return mode_; }
    void SetRenderMode(RenderMode m) { mode_ = m; }
    Camera* worldCamera() const { return camera_.get(); }
    void SetWorldCamera(Camera* camera);
    float planeDistance() const { return planeDistance_; }
    void SetPlaneDistance(float d) { planeDistance_ = d; }
    const std::string& sortingLayerName() const { return sortingLayer_; }
    void SetSortingLayerName(std::string name) { sortingLayer_ = std::move(name); }
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    bool overrideSorting() const { return overrideSorting_; }
    void SetOverrideSorting(bool o) { overrideSorting_ = o; }

    bool isRootCanvas() const;
    Canvas* rootCanvas();
    // Canvas pixels per canvas unit (the root's scaler), 1 without a scaler.
    float scaleFactor() const;
    // The mode that actually applies (a camera canvas without a camera is an overlay).
    RenderMode effectiveMode() const;
    // The camera it draws through (nullptr for overlays).
    Camera* effectiveCamera() const;
    // The map from the canvas's world (pixels for an overlay) to screen pixels.
    Affine2 WorldToScreen() const;
    // Whether this canvas sorts by itself (a root, or a nested canvas overriding sorting).
    bool sortsByItself() const { return isRootCanvas() || overrideSorting_; }
    int sortingLayerIndex() const;
    int effectiveSortingOrder() const;

    // Places the root and lays out the tree; roots only, nested canvases do nothing.
    void UpdateLayout();
    // Brings every root canvas's layout up to date now (the renderer and the event system ask
    // every frame). The roots are placed each time; the trees are laid out again only when
    // something their layout reads changed since the last pass, or that pass moved something.
    static void ForceUpdateCanvases();

    // One graphic as it will be drawn.
    struct Entry {
        Graphic* graphic = nullptr;
        Affine2 localToScreen;
        std::optional<Rect> clip;  // screen space
        float alpha = 1;
        bool blocksRaycasts = true;
        bool drawn = true;  // false for the graphic of a mask that hides it
    };
    // Graphics of this canvas in drawing order (later ones on top). Nested canvases that
    // sort by themselves are left out.
    void CollectEntries(std::vector<Entry>& out) const;
    // Canvases that sort by themselves, in drawing order: those drawn through cameras first
    // (by camera depth, then layer, order and distance), then overlays by layer and order.
    static std::vector<Canvas*> InDrawingOrder();

    void Awake() override;
    ComponentKind registryKind() const override { return ComponentKind::Canvas; }

private:
    // Enabled canvases on active objects, in creation order.
    template <class F>
    static void ForEachLive(F&& f);

    void PlaceRoot();
    // Where a root canvas lies on the screen, in pixels: its camera's viewport, or the screen.
    Rect ScreenArea() const;

    RenderMode mode_ = RenderMode::ScreenSpaceOverlay;
    Handle<Camera> camera_;
    float planeDistance_ = 100;
    std::string sortingLayer_ = "Default";
    int sortingOrder_ = 0;
    bool overrideSorting_ = false;
};

}  // namespace engine
