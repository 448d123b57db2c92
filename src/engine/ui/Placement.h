#pragma once

#include <string>

#include "engine/Math.h"

namespace engine {

class GameObject;
class RectTransform;

// Code-built screens place most elements the same way: pinned to one point of the parent, with a
// fixed size and an offset from that point. The element gets a RectTransform if it has none.

// Anchors and pivot at `anchor`; `position` is the offset of the pivot from the anchor.
RectTransform* PlaceAt(GameObject* object, Vector2 anchor, Vector2 size, Vector2 position);
// The same with the pivot left as it is, for layouts that set or keep their own pivot.
RectTransform* PlaceAtKeepingPivot(GameObject* object, Vector2 anchor, Vector2 size, Vector2 position);
// Anchors at `anchor` with the pivot at `pivot`.
RectTransform* PlaceWithPivot(GameObject* object, Vector2 anchor, Vector2 pivot, Vector2 size, Vector2 position);
// Size and offset only, for elements whose anchors and pivot are already as they should be.
RectTransform* Resize(GameObject* object, Vector2 size, Vector2 position);
// A new empty element named `name` under `parent`, placed as `PlaceAt` does.
GameObject* CreatePlaced(GameObject* parent, const std::string& name, Vector2 anchor, Vector2 size, Vector2 position);

}  // namespace engine
