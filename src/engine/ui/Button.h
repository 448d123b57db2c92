#pragma once

#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

// A pressable control: a click on it (press and release over it) calls `onClick`'s listeners
// while it is interactable.
class Button : public Selectable, public IPointerClickHandler {
public:
    UIEvent<> onClick;

    // Clicks it from code: the listeners run when it is interactable; returns whether they did.
    bool Press();

    void OnPointerClick(PointerEventData& data) override;
};

}  // namespace engine
