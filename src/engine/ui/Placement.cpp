/*
 * Gives code-built elements their anchors, pivot, size and offset in one call. The public placing
 * functions differ in what they do with the pivot, and Resize leaves the anchors alone too.
 */
#include "engine/ui/Placement.h"

#include <optional>

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

RectTransform* RectOf(GameObject* object) {
    auto* rt = object->GetComponent<RectTransform>();
    return rt ? rt : object->AddComponent<RectTransform>();
}

// An empty pivot keeps the present one. Both anchors get the same point, so the size is fixed and
// does not follow the parent's.
RectTransform* Place(GameObject* object, Vector2 anchor, std::optional<Vector2> pivot, Vector2 size, Vector2 position) {
    RectTransform* rt = RectOf(object);
    rt->SetAnchors(anchor, anchor);
    if (pivot) rt->SetPivot(*pivot);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    return rt;
}

}  // namespace

RectTransform* PlaceWithPivot(GameObject* object, Vector2 anchor, Vector2 pivot, Vector2 size, Vector2 position) {
    return Place(object, anchor, pivot, size, position);
}

RectTransform* Resize(GameObject* object, Vector2 size, Vector2 position) {
    RectTransform* rt = RectOf(object);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    return rt;
}

// The anchor serves as the pivot too: with (1, 1) and position (-10, -10) the top-right corner
// sits 10 inside the parent's.
RectTransform* PlaceAt(GameObject* object, Vector2 anchor, Vector2 size, Vector2 position) {
    return Place(object, anchor, anchor, size, position);
}

RectTransform* PlaceAtKeepingPivot(GameObject* object, Vector2 anchor, Vector2 size, Vector2 position) {
    return Place(object, anchor, std::nullopt, size, position);
}

GameObject* CreatePlaced(GameObject* parent, const std::string& name, Vector2 anchor, Vector2 size, Vector2 position) {
    GameObject* object = GameObject::Create(name, parent);
    PlaceAt(object, anchor, size, position);
    return object;
}

}  // namespace engine
