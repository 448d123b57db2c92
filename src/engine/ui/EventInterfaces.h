#pragma once

namespace engine {

struct PointerEventData;

// The kinds of events the event system sends.
enum class EventTriggerType {
    PointerDown,
    PointerUp,
    PointerClick,
    InitializePotentialDrag,
    BeginDrag,
    Drag,
    EndDrag,
    Scroll,
    Select,
    Deselect,
    Cancel,
};

// A component receives an event by deriving from its handler interface. The event goes to the
// nearest object, from the one hit upwards, that has an active handler for it.
class IPointerDownHandler {
public:
    static constexpr EventTriggerType kEvent = EventTriggerType::PointerDown;
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& data) = 0;
};
class IPointerUpHandler {
public:
    static constexpr EventTriggerType kEvent = EventTriggerType::PointerUp;
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& data) = 0;
};
class IPointerClickHandler {
public:
    static constexpr EventTriggerType kEvent = EventTriggerType::PointerClick;
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& data) = 0;
};
class IInitializePotentialDragHandler {
public:
    static constexpr EventTriggerType kEvent = EventTriggerType::InitializePotentialDrag;
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& data) = 0;
};
class IBeginDragHandler {
public:
    static constexpr EventTriggerType kEvent = EventTriggerType::BeginDrag;
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& data) = 0;
};
class IDragHandler {
public:
    static constexpr EventTriggerType kEvent = EventTriggerType::Drag;
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& data) = 0;
};
class IEndDragHandler {
public:
    static constexpr EventTriggerType kEvent = EventTriggerType::EndDrag;
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& data) = 0;
};
class IScrollHandler {
public:
    static constexpr EventTriggerType kEvent = EventTriggerType::Scroll;
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& data) = 0;
};
class ISelectHandler {
public:
    static constexpr EventTriggerType kEvent = EventTriggerType::Select;
    virtual ~ISelectHandler() = default;
    virtual void OnSelect() = 0;
};
class IDeselectHandler {
public:
    static constexpr EventTriggerType kEvent = EventTriggerType::Deselect;
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect() = 0;
};
// The back key while the object is selected (an input field stops editing).
class ICancelHandler {
public:
    static constexpr EventTriggerType kEvent = EventTriggerType::Cancel;
    virtual ~ICancelHandler() = default;
    virtual void OnCancel() = 0;
};

// A handler that takes only some of the events it could (an event trigger with listeners for
// a few kinds): others pass on to its parents.
class IEventFilter {
public:
    virtual ~IEventFilter() = default;
    virtual bool AcceptsEvent(EventTriggerType type) const = 0;
};

}  // namespace engine
