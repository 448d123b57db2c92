#pragma once

#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/render/Affine2.h"
#include "engine/render/Rect.h"

namespace engine {

// An orthographic camera looking down +z at the x/y plane. `orthographicSize` is half the
// visible height in world units; the width follows from the aspect (the screen's unless set).
// The camera's position and rotation about z come from its transform.
//
// Screen points are in pixels with the origin at the bottom-left and y up; their z is the
// distance in front of the camera. The camera draws into its viewport `rect`, a part of the
// screen in normalised units (the whole screen by default); viewport points are 0..1 across it.
class Camera : public Component {
public:
    enum class ClearFlags { SolidColor, Nothing };

    // The enabled camera tagged "MainCamera", else the first enabled camera; nullptr if none.
    static Camera* main();
    // Enabled cameras in drawing order (by depth, then creation).
    static std::vector<Camera*> allCameras();

    float orthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float s) { orthographicSize_ = s > 1e-6f ? s : 1e-6f; }
    // Width over height: the one set, else the screen's.
    float aspect() const;
    void SetAspect(float a) { aspect_ = a; }
    void ResetAspect() { aspect_ = 0; }
    int pixelWidth() const;
    int pixelHeight() const;
    // The normalised viewport: x, y of its bottom-left corner and its size, as parts of the
    // screen. Set values are kept inside the unit square.
    Rect rect() const { return rect_; }
    void SetRect(Rect normalised);
    // The viewport in screen pixels.
    Rect pixelRect() const;
    bool FillsScreen() const { return rect_ == Rect{0, 0, 1, 1}; }
    // What the camera draws besides its background. Objects have no layers here, so the mask
    // is all or nothing: kEverything, or 0 for a camera that only clears (a backdrop).
    static constexpr int32_t kEverything = -1;
    int32_t cullingMask() const { return cullingMask_; }
    void SetCullingMask(int32_t mask) { cullingMask_ = mask; }

    Color backgroundColor() const { return background_; }
    void SetBackgroundColor(Color c) { background_ = c; }
    ClearFlags clearFlags() const { return clearFlags_; }
    void SetClearFlags(ClearFlags f) { clearFlags_ = f; }
    float depth() const { return depth_; }
    void SetDepth(float d) { depth_ = d; }

    ComponentKind registryKind() const override { return ComponentKind::Camera; }

    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    // The plane map from world x/y to screen pixels.
    Affine2 WorldToScreen() const;
    // The visible world rectangle's bounds (axis-aligned around a turned view).
    Rect ViewBounds() const;

private:
    float orthographicSize_ = 5;
    float aspect_ = 0;
    Color background_{0.19f, 0.30f, 0.47f, 1};
    ClearFlags clearFlags_ = ClearFlags::SolidColor;
    float depth_ = 0;
    Rect rect_{0, 0, 1, 1};
    int32_t cullingMask_ = kEverything;
};

}  // namespace engine
