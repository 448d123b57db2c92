/*
 * Turns the frame's pointer, scroll and back input into calls on handler interfaces. Update runs
 * press, move and release in that order on one shared event record, which Press resets and
 * handlers receive by reference, so what a handler changes in it steers the later steps. Targets
 * come from a raycast through the canvases and then the world colliders, followed by a climb
 * through the parents to a handler. Objects are remembered between frames by handle, so a target
 * destroyed during a press is skipped.
 */
#include "engine/ui/EventSystem.h"

#include "engine/Input.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Physics2DRaycaster.h"
#include "engine/physics/BoxCollider2D.h"

namespace engine {

EventSystem* EventSystem::current() {
    if (!World::HasCurrent()) return nullptr;
    for (Component* e : World::Current().OfKind(ComponentKind::EventSystem))
        if (e->enabled() && !e->IsDestroyRequested() && e->gameObject().activeInHierarchy() &&
            !e->gameObject().IsDestroyRequestedInHierarchy())
            return static_cast<EventSystem*>(e);
    return nullptr;
}

EventSystem* EventSystem::EnsureExists() {
    if (!World::HasCurrent()) return nullptr;
    // Disabled and inactive event systems count here, unlike in current(), so switching one off
    // does not lead to a second one being made.
    for (Component* e : World::Current().OfKind(ComponentKind::EventSystem))
        if (!e->IsDestroyRequested() && !e->gameObject().IsDestroyRequestedInHierarchy()) return static_cast<EventSystem*>(e);
    GameObject* o = GameObject::Create("EventSystem");
    GameObject::DontDestroyOnLoad(o);
    return o->AddComponent<EventSystem>();
}

void EventSystem::SetSelectedGameObject(GameObject* object) {
    GameObject* old = selected_.get();
    if (old == object) return;
    // Stored before the callbacks, so a handler that asks for the selection during OnDeselect
    // already gets the new object.
    selected_ = object ? object->handle() : Handle<GameObject>();
    if (old) ExecuteEvents::Execute<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
    if (object) ExecuteEvents::Execute<ISelectHandler>(object, [](ISelectHandler& h) { h.OnSelect(); });
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screen) const {
    Canvas::ForceUpdateCanvases();
    std::vector<RaycastResult> hits;
    auto canvases = Canvas::InDrawingOrder();
    std::vector<Canvas::Entry> entries;
    // Canvases and their entries come in drawing order; walking both backwards puts the front-most
    // hit first, which RaycastTop relies on.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        Canvas* canvas = *it;
        auto* raycaster = canvas->gameObject().GetComponent<GraphicRaycaster>();
        // A nested canvas without a raycaster uses its root's. One that has its own but disabled
        // is skipped, with no fallback.
        if (!raycaster) raycaster = canvas->rootCanvas()->gameObject().GetComponent<GraphicRaycaster>();
        if (!raycaster || !raycaster->enabled()) continue;
        entries.clear();
        canvas->CollectEntries(entries);
        for (auto e = entries.rbegin(); e != entries.rend(); ++e) {
            if (!e->graphic->raycastTarget() || !e->blocksRaycasts) continue;
            if (e->clip && !e->clip->Contains(screen)) continue;
            // A graphic scaled to zero has no inverse to bring the point into its local space, so
            // it cannot be hit.
            if (!e->localToScreen.Invertible()) continue;
            if (!e->graphic->HitLocal(e->localToScreen.Inverse().Apply(screen))) continue;
            hits.push_back({e->graphic, &e->graphic->gameObject(), canvas});
        }
    }
    // World objects come after every UI graphic: what the canvases show is in front.
    for (auto* raycaster : World::Current().FindObjectsOfType<Physics2DRaycaster>())
        if (raycaster->enabled())
            for (BoxCollider2D* collider : raycaster->RaycastAll(screen))
                hits.push_back({nullptr, &collider->gameObject(), nullptr});
    return hits;
}

GameObject* EventSystem::RaycastTop(Vector2 screen) const {
    auto hits = RaycastAll(screen);
    return hits.empty() ? nullptr : hits.front().gameObject;
}

bool EventSystem::IsPointerOverGameObject() const { return RaycastTop(Input::mousePosition()) != nullptr; }

void EventSystem::Update() {
    if (current() != this) return;
    const InputState& input = Input::state();
    Vector2 pos = input.pointerPosition();
    // A press and release within one frame both get handled, because Press sets `pressed_` before
    // it is tested below. Move also runs in the frame of the press, with a zero delta.
    if (input.pointerDown()) Press(pos);
    if (pressed_) Move(pos);
    if (input.pointerUp() && pressed_) Release(pos);
    if (input.scroll() != 0) Scroll(pos, input.scroll());
    if (Input::BackPressed())
        if (GameObject* s = selected_.get()) ExecuteEvents::Execute<ICancelHandler>(s, [](ICancelHandler& h) { h.OnCancel(); });
}

void EventSystem::Press(Vector2 pos) {
    // Drops everything left from the previous press, including flags that its handlers changed.
    data_ = PointerEventData{};
    data_.position = data_.pressPosition = pos;
    data_.eligibleForClick = true;
    pressed_ = true;
    GameObject* hit = RaycastTop(pos);
    data_.pointerCurrentRaycast = hit ? hit->handle() : Handle<GameObject>();
    data_.rawPointerPress = data_.pointerCurrentRaycast;

    // Selection follows the press: a hit with no select handler on it or above it clears the
    // selection.
    SetSelectedGameObject(ExecuteEvents::GetEventHandler<ISelectHandler>(hit));
    // The press belongs to the nearest object that handles any part of a press.
    GameObject* press = nullptr;
    for (GameObject* o = hit; o && !press; o = o->parent())
        if (ExecuteEvents::CanHandle<IPointerDownHandler>(*o) || ExecuteEvents::CanHandle<IPointerClickHandler>(*o) ||
            ExecuteEvents::CanHandle<IPointerUpHandler>(*o))
            press = o;
    data_.pointerPress = press ? press->handle() : Handle<GameObject>();
    if (press) ExecuteEvents::Execute<IPointerDownHandler>(press, [this](IPointerDownHandler& h) { h.OnPointerDown(data_); });
    GameObject* drag = ExecuteEvents::GetEventHandler<IDragHandler>(hit);
    // Looked up separately from the press target, so a button inside a scroll view can take the
    // press while the view is the one to drag.
    data_.pointerDrag = drag ? drag->handle() : Handle<GameObject>();
    if (drag)
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(
            drag, [this](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data_); });
}

void EventSystem::Move(Vector2 pos) {
    // Updated before the early returns, so the first OnDrag gets this frame's movement and not the
    // whole way from the press.
    data_.delta = pos - data_.position;
    data_.position = pos;
    GameObject* drag = data_.pointerDrag.get();
    if (!drag) return;
    if (!data_.dragging) {
        float threshold = static_cast<float>(pixelDragThreshold);
        // Squares are compared to avoid a root: with a threshold of 10, a move of (6, 8) gives 100
        // and starts the drag, while (6, 7) gives 85 and does not.
        bool far = (pos - data_.pressPosition).SqrMagnitude() >= threshold * threshold;
        // A handler can clear useDragThreshold in OnInitializePotentialDrag; the drag then begins
        // in the frame of the press, before any movement.
        if (data_.useDragThreshold && !far) return;
        ExecuteEvents::Execute<IBeginDragHandler>(drag, [this](IBeginDragHandler& h) { h.OnBeginDrag(data_); });
        data_.dragging = true;
        // A drag that starts on something else than what was pressed ends that press.
        GameObject* press = data_.pointerPress.get();
        if (press && press != drag) {
            ExecuteEvents::Execute<IPointerUpHandler>(press, [this](IPointerUpHandler& h) { h.OnPointerUp(data_); });
            data_.eligibleForClick = false;
            // Leaves Release without a press target, so the object does not get a second
            // OnPointerUp. When the same object is both pressed and dragged, its press goes on.
            data_.pointerPress.reset();
        }
    }
    if (data_.delta.SqrMagnitude() > 0)
        ExecuteEvents::Execute<IDragHandler>(drag, [this](IDragHandler& h) { h.OnDrag(data_); });
}

void EventSystem::Release(Vector2 pos) {
    data_.position = pos;
    GameObject* press = data_.pointerPress.get();
    if (press) ExecuteEvents::Execute<IPointerUpHandler>(press, [this](IPointerUpHandler& h) { h.OnPointerUp(data_); });
    GameObject* now = RaycastTop(pos);
    data_.pointerCurrentRaycast = now ? now->handle() : Handle<GameObject>();
    GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(now);
    // A click needs the release to resolve to the object that was pressed. Pressing a button and
    // letting go on its label still counts, as the climb ends at the same button; letting go
    // elsewhere sends just the up event.
    if (press && press == clickHandler && data_.eligibleForClick) {
        ++data_.clickCount;
        ExecuteEvents::Execute<IPointerClickHandler>(press, [this](IPointerClickHandler& h) { h.OnPointerClick(data_); });
    }
    // Sent after the click and before the flags are cleared, so isDragging() is still true inside
    // OnEndDrag.
    if (GameObject* drag = data_.pointerDrag.get(); drag && data_.dragging)
        ExecuteEvents::Execute<IEndDragHandler>(drag, [this](IEndDragHandler& h) { h.OnEndDrag(data_); });
    pressed_ = false;
    data_.dragging = false;
    data_.pointerPress.reset();
    data_.pointerDrag.reset();
}

void EventSystem::Scroll(Vector2 pos, float amount) {
    // Uses a record of its own, so scrolling during a press leaves the press and drag state in
    // `data_` untouched.
    PointerEventData d;
    d.position = pos;
    d.scrollDelta = {0, amount};
    ExecuteEvents::ExecuteHierarchy<IScrollHandler>(RaycastTop(pos), [&d](IScrollHandler& h) { h.OnScroll(d); });
}

}  // namespace engine
