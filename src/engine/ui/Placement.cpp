#include "engine/ui/Placement.h"

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

RectTransform* Place(GameObject* object, Vector2 anchor, Vector2 size, Vector2 position, bool pivotAtAnchor) {
    auto* rt = object->GetComponent<RectTransform>();
    if (!rt) rt = object->AddComponent<RectTransform>();
    rt->SetAnchors(anchor, anchor);
    if (pivotAtAnchor) rt->SetPivot(anchor);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    return rt;
}

}  // namespace

RectTransform* PlaceAt(GameObject* object, Vector2 anchor, Vector2 size, Vector2 position) {
    return Place(object, anchor, size, position, true);
}

RectTransform* PlaceAtKeepingPivot(GameObject* object, Vector2 anchor, Vector2 size, Vector2 position) {
    return Place(object, anchor, size, position, false);
}

GameObject* CreatePlaced(GameObject* parent, const std::string& name, Vector2 anchor, Vector2 size, Vector2 position) {
    GameObject* object = GameObject::Create(name, parent);
    PlaceAt(object, anchor, size, position);
    return object;
}

}  // namespace engine
