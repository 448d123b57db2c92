/*
 * Stores callbacks for each kind of pointer event and plays them when such an event arrives. Since
 * one component implements many handler interfaces, a cast alone cannot tell which events it
 * wants; ExecuteEvents therefore also asks AcceptsEvent, and a kind without listeners is refused
 * so that the search goes on to the parent.
 */
#pragma once

#include <map>

#include "engine/Component.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/UIEvent.h"

namespace engine {

// Listeners for pointer events on any UI object (a tap area, a board that reacts to the
// pointer's release). It takes only the kinds it has listeners for; the rest go to parents.
class EventTrigger : public Component,
                     public IEventFilter,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler,
                     public IScrollHandler {
public:
    // The token is valid only together with the same type, because each kind keeps its own
    // listener list.
    uint64_t AddListener(EventTriggerType type, std::function<void(PointerEventData&)> fn) {
        return events_[type].AddListener(std::move(fn));
    }
    void RemoveListener(EventTriggerType type, uint64_t token) { events_[type].RemoveListener(token); }
    void RemoveAllListeners() { events_.clear(); }

    bool AcceptsEvent(EventTriggerType type) const override {
        auto it = events_.find(type);
        // An entry stays in the map after its last listener is removed, so finding the kind is not
        // enough and the count decides.
        return it != events_.end() && it->second.listenerCount() > 0;
    }
    void OnPointerDown(PointerEventData& d) override { Fire(EventTriggerType::PointerDown, d); }
    void OnPointerUp(PointerEventData& d) override { Fire(EventTriggerType::PointerUp, d); }
    void OnPointerClick(PointerEventData& d) override { Fire(EventTriggerType::PointerClick, d); }
    void OnBeginDrag(PointerEventData& d) override { Fire(EventTriggerType::BeginDrag, d); }
    void OnDrag(PointerEventData& d) override { Fire(EventTriggerType::Drag, d); }
    void OnEndDrag(PointerEventData& d) override { Fire(EventTriggerType::EndDrag, d); }
    void OnScroll(PointerEventData& d) override { Fire(EventTriggerType::Scroll, d); }

private:
    void Fire(EventTriggerType type, PointerEventData& d) {
        // Uses find rather than operator[], so firing a kind nobody listens to adds no entry.
        if (auto it = events_.find(type); it != events_.end()) it->second.Invoke(d);
    }
    std::map<EventTriggerType, UIEvent<PointerEventData&>> events_;
};

}  // namespace engine
