#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class Canvas;
class Graphic;

// One hit of the pointer: a UI graphic, or a world object's collider (no graphic, no canvas).
struct RaycastResult {
    Graphic* graphic = nullptr;
    GameObject* gameObject = nullptr;
    Canvas* canvas = nullptr;
};

// Routes the pointer to the UI: every frame it lays out the canvases, finds the top-most
// graphic under the pointer (canvases in drawing order, later siblings on top; canvas groups
// that do not block let the pointer through) and sends press, release, click, drag and scroll
// to the nearest handler above that graphic. The top-most graphic takes the pointer even when
// nothing handles it, so a backdrop blocks what lies under it. The back key goes to the
// selected object as a cancel.
//
// A root canvas makes one when none exists (kept across scene loads); only the first enabled
// one works.
class EventSystem : public Component {
public:
    static EventSystem* current();
    static EventSystem* EnsureExists();

    // Pixels the pointer must move before a press becomes a drag.
    int pixelDragThreshold = 10;

    GameObject* currentSelectedGameObject() const { return selected_.get(); }
    void SetSelectedGameObject(GameObject* object);

    // Graphics under a screen point, top-most first, then the colliders of world objects seen
    // by a camera with a Physics2DRaycaster (layout is brought up to date first).
    std::vector<RaycastResult> RaycastAll(Vector2 screen) const;
    GameObject* RaycastTop(Vector2 screen) const;
    // Whether the pointer is over a UI graphic that takes it (game input checks this so a
    // tap on a button does not also fire the shooter).
    bool IsPointerOverGameObject() const;
    bool isDragging() const { return pressed_ && data_.dragging; }

    void Update() override;
    ComponentKind registryKind() const override { return ComponentKind::EventSystem; }

private:
    void Press(Vector2 pos);
    void Move(Vector2 pos);
    void Release(Vector2 pos);
    void Scroll(Vector2 pos, float amount);

    PointerEventData data_;
    bool pressed_ = false;
    Handle<GameObject> selected_;
};

}  // namespace engine
