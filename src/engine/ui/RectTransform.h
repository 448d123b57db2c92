#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/render/Affine2.h"
#include "engine/render/Rect.h"

namespace engine {

// The placement of a UI element inside its parent's rectangle. Anchors (fractions of the
// parent, 0,0 bottom-left to 1,1 top-right) say what it is attached to, the pivot (fraction of
// itself) which of its points `anchoredPosition` places, and `sizeDelta` how much larger it is
// than the anchors' span. The object's transform follows: the layout pass writes its local
// position, and moving the transform directly (a tween, SetPosition) moves the anchored
// position with it.
class RectTransform;
// An object's rect transform (what GetComponent<RectTransform> finds), without a scan.
inline RectTransform* RectTransformOf(const GameObject& o);

class RectTransform : public Component {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };

    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    void SetAnchorMin(Vector2 a);
    void SetAnchorMax(Vector2 a);
    void SetAnchors(Vector2 min, Vector2 max);
    Vector2 pivot() const { return pivot_; }
    void SetPivot(Vector2 p);
    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 p);
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vector2 s);
    // Edges relative to the anchors: lower-left and upper-right.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors 0..1 and zero offsets: fills the parent.
    void Stretch();

    // The rectangle in local space (the pivot at the origin).
    Rect rect() const;
    // The parent's rectangle in its own space (empty without a parent rect transform).
    Rect parentRect() const;
    RectTransform* parentRectTransform() const;

    // Local to world plane map (the canvas's world: screen pixels for an overlay).
    Affine2 LocalToWorldMap() const;
    // Corners in world space: bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(Vector3 out[4]) const;
    // True when a world point lies inside the rectangle.
    bool ContainsWorldPoint(Vector2 world) const;

    // Writes the transform's local position from the anchors and the parent's rectangle.
    // Roots (no parent rect transform) keep their transform as it is.
    void ApplyLayout();

    void Awake() override;
    ComponentKind registryKind() const override { return ComponentKind::RectTransform; }

private:
    template <class T>
    void Assign(T& field, const T& value) const;
    Vector2 AnchorReference(const Rect& parent) const;
    void SyncFromTransform() const;

    Vector2 anchorMin_{0.5f, 0.5f}, anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100, 100};
    mutable Vector2 anchoredPosition_{};
    // The local position this component last wrote or saw, and the anchor point it used.
    mutable Vector2 written_{};
    mutable Vector2 reference_{};
    // Placed under a parent rectangle at least once (possibly before Awake, on an inactive object).
    mutable bool placed_ = false;
};

inline RectTransform* RectTransformOf(const GameObject& o) {
    return static_cast<RectTransform*>(o.ComponentOfKind(ComponentKind::RectTransform));
}

}  // namespace engine
