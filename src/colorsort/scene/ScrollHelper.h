#pragma once

#include <functional>
#include <optional>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/render/Camera.h"
#include "engine/render/Rect.h"
#include "engine/render/SpriteRenderer.h"

// The tall picture of the event scene: scaled to the safe area's width, scrolled by dragging, and
// brought once per entry to its intro target (a bottle, or the picture's bottom).
class ScrollHelper : public engine::Component {
public:
    float smoothTime = 0.3f;
    float introSmooth = 0.3f;
    // How far the picture moves per world unit the pointer moves.
    float speed = 1;
    std::function<void()> onIntroFinished;
    engine::Handle<engine::SpriteRenderer> boundingBox;
    float startY = 0, currentY = 0, newY = 0;
    engine::Handle<engine::Camera> camera;
    engine::Vector3 velocity{};
    float minY = 0, maxY = 0;
    bool finishedAnim = false;
    std::optional<engine::Vector3> targetVector;
    engine::Vector3 handledTargetVector{};

    // The intro stops this close to its target (a bottle) and to `maxY` (no target).
    static constexpr float kTargetReach = 0.2f;
    static constexpr float kTopReach = 0.3f;

    // Uniform factor that makes a picture `pictureWidth` wide (at scale 1) as wide as the view
    // of a camera of `orthographicSize` on a safe area of that shape.
    static float WidthScale(engine::Rect safeArea, float orthographicSize, float pictureWidth);
    struct Bounds {
        float minY = 0, maxY = 0;
    };
    // Heights between which a picture of pixel aspect `aspect` (width / height) at y scale
    // `scaleY` covers the view; its width at scale 1 is one unit.
    static Bounds HeightBounds(float orthographicSize, float scaleY, float aspect);
    // Where the pointer's ray meets the plane z = 0.
    static std::optional<engine::Vector3> PointerOnPlane(const engine::Camera& camera, engine::Vector2 screen);

    void Awake() override;
    void Update() override;

private:
    // Critically damped step of the picture towards `target`; the distance left.
    float SmoothTowards(engine::Vector3 target, float time);
    void FinishIntro(float y);
    void Drag();
};
