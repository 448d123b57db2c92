/*
 * Turns anchors, pivot, size and offset into a rectangle and a local position. Sizes are computed
 * on demand, from the parent's rectangle down, while positions are written to the transform by
 * ApplyLayout. The transform may also be moved from outside, so written_ and reference_ remember
 * the last position and anchor point, and SyncFromTransform turns any difference into a new
 * anchored position. Setters that affect other elements' layout also mark the layout dirty.
 */
#include "engine/ui/RectTransform.h"

#include "engine/GameObject.h"
#include "engine/render/TransformMath.h"
#include "engine/ui/LayoutPass.h"

namespace engine {

namespace {

// A pass reads a rectangle's size only through its children's anchors and the layout components
// on it or its parent: anywhere else a new size changes nothing a pass computes.
bool LayoutReadsSizeOf(const GameObject& o) {
    if (o.childCount() > 0 || o.HoldsLayoutComponent()) return true;
    const GameObject* parent = o.parent();
    return parent && parent->HoldsLayoutComponent();
}

}  // namespace

void RectTransform::Awake() {
    // On an object made inactive, the setters may have placed it already: that stays.
    if (!placed_) {
        // The position the transform already has is taken as the offset from the anchor point.
        // With written_ equal to it, the sync in ApplyLayout sees no outside move.
        Vector3 local = transform().localPosition();
        written_ = local.xy();
        reference_ = {};
        anchoredPosition_ = local.xy();
    }
    ApplyLayout();
}

RectTransform* RectTransform::parentRectTransform() const {
    GameObject* p = gameObject().parent();
    return p ? RectTransformOf(*p) : nullptr;
}

// One entry shared by all rect transforms. While it names a parent, parentRect returns the stored
// rectangle unchecked, so it must match that parent's current size.
LayoutPassParent& CurrentLayoutPassParent() {
    static LayoutPassParent known;
    return known;
}

Rect RectTransform::parentRect() const {
    auto* p = parentRectTransform();
    if (!p) return {};
    if (const LayoutPassParent& known = CurrentLayoutPassParent(); known.parent == p) return known.rect;
    return p->rect();
}

// Without a recorded parent this climbs to the root, where the size is just sizeDelta. With
// anchors 0 to 1, a parent 200 wide and sizeDelta -20, the width is 180, and a pivot of 0.5 puts
// the left edge at -90.
Rect RectTransform::rect() const {
    Rect parent = parentRect();
    Vector2 size{parent.width * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x,
                 parent.height * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Vector2 RectTransform::AnchorReference(const Rect& parent) const {
    float ax = Mathf::LerpUnclamped(anchorMin_.x, anchorMax_.x, pivot_.x);
    float ay = Mathf::LerpUnclamped(anchorMin_.y, anchorMax_.y, pivot_.y);
    return {parent.x + parent.width * ax, parent.y + parent.height * ay};
}

// Const because reading the anchored position may first have to take in a direct move. If the
// anchor point is 50 and the transform went from 60 to 70, the offset grows from 10 to 20.
void RectTransform::SyncFromTransform() const {
    if (!parentRectTransform()) return;
    Vector2 local = transform().localPosition().xy();
    if (local == written_) return;
    anchoredPosition_ = local - reference_;
    written_ = local;
}

Vector2 RectTransform::anchoredPosition() const {
    SyncFromTransform();
    return anchoredPosition_;
}

void RectTransform::ApplyLayout() {
    if (!parentRectTransform()) return;
    // Must run before reference_ changes: an outside move is measured from the anchor point in use
    // when the position was last written.
    SyncFromTransform();
    reference_ = AnchorReference(parentRect());
    Vector3 local = transform().localPosition();
    Vector2 target = reference_ + anchoredPosition_;
    if (local.x != target.x || local.y != target.y) transform().SetLocalPosition({target.x, target.y, local.z});
    written_ = target;
    placed_ = true;
}

template <class T>
void RectTransform::Assign(T& field, const T& value) const {
    // Only a real change counts, so that a layout pass writing what is already there leaves
    // the canvases clean.
    if (field == value) return;
    field = value;
    MarkLayoutDirty();
}

void RectTransform::SetAnchoredPosition(Vector2 p) {
    // Takes in a pending outside move first. Otherwise the sync inside ApplyLayout would find it
    // later and overwrite the new value.
    SyncFromTransform();
    // Placed at once below; like a move, it counts only where a parent's group places children.
    if (anchoredPosition_ != p) {
        anchoredPosition_ = p;
        if (GameObject* parent = gameObject().parent(); parent && parent->HoldsLayoutComponent()) MarkLayoutDirty();
    }
    ApplyLayout();
}

void RectTransform::SetAnchorMin(Vector2 a) {
    SyncFromTransform();
    Assign(anchorMin_, a);
    ApplyLayout();
}

void RectTransform::SetAnchorMax(Vector2 a) {
    SyncFromTransform();
    Assign(anchorMax_, a);
    ApplyLayout();
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    SyncFromTransform();
    Assign(anchorMin_, min);
    Assign(anchorMax_, max);
    ApplyLayout();
}

void RectTransform::SetPivot(Vector2 p) {
    SyncFromTransform();
    Assign(pivot_, p);
    ApplyLayout();
}

// No ApplyLayout here: the pivot's position does not depend on the element's own size. Children do
// depend on it, and the dirty mark covers them.
void RectTransform::SetSizeDelta(Vector2 s) {
    if (sizeDelta_ == s) return;
    sizeDelta_ = s;
    if (LayoutReadsSizeOf(gameObject())) MarkLayoutDirty();
}

Vector2 RectTransform::offsetMin() const {
    Vector2 a = anchoredPosition();
    return {a.x - sizeDelta_.x * pivot_.x, a.y - sizeDelta_.y * pivot_.y};
}

Vector2 RectTransform::offsetMax() const {
    Vector2 a = anchoredPosition();
    return {a.x + sizeDelta_.x * (1 - pivot_.x), a.y + sizeDelta_.y * (1 - pivot_.y)};
}

// The opposite corner is read first and stays in place, so both size and position change.
// SetOffsetMax does the same with the lower-left corner.
void RectTransform::SetOffsetMin(Vector2 v) {
    Vector2 max = offsetMax();
    SetSizeDelta(max - v);
    SetAnchoredPosition({v.x + sizeDelta_.x * pivot_.x, v.y + sizeDelta_.y * pivot_.y});
}

void RectTransform::SetOffsetMax(Vector2 v) {
    Vector2 min = offsetMin();
    SetSizeDelta(v - min);
    SetAnchoredPosition({min.x + sizeDelta_.x * pivot_.x, min.y + sizeDelta_.y * pivot_.y});
}

// Takes the anchors' span off the wanted size: 150 in a parent 200 wide with anchors 0 to 1 stores
// -50.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Rect parent = parentRect();
    if (axis == Axis::Horizontal) {
        SetSizeDelta({size - parent.width * (anchorMax_.x - anchorMin_.x), sizeDelta_.y});
    } else {
        SetSizeDelta({sizeDelta_.x, size - parent.height * (anchorMax_.y - anchorMin_.y)});
    }
}

void RectTransform::Stretch() {
    SyncFromTransform();
    Assign(anchorMin_, Vector2{0, 0});
    Assign(anchorMax_, Vector2{1, 1});
    Assign(sizeDelta_, Vector2{0, 0});
    Assign(anchoredPosition_, Vector2{0, 0});
    ApplyLayout();
}

Affine2 RectTransform::LocalToWorldMap() const { return LocalToWorld(transform()); }

void RectTransform::GetWorldCorners(Vector3 out[4]) const {
    Rect r = rect();
    Vector3 local[4] = {{r.xMin(), r.yMin(), 0}, {r.xMin(), r.yMax(), 0}, {r.xMax(), r.yMax(), 0}, {r.xMax(), r.yMin(), 0}};
    for (int i = 0; i < 4; ++i) out[i] = transform().TransformPoint(local[i]);
}

bool RectTransform::ContainsWorldPoint(Vector2 world) const {
    Affine2 m = LocalToWorldMap();
    // A map flattened by a zero scale has no inverse, and such an element contains no point.
    if (!m.Invertible()) return false;
    return rect().Contains(m.Inverse().Apply(world));
}

}  // namespace engine
