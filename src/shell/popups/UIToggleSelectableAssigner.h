#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/ui/Toggle.h"

// Makes its object's image the target graphic of a toggle whenever the object becomes active.
class UIToggleSelectableAssigner : public engine::Component {
public:
    engine::Handle<engine::Toggle> selectionToggle;
    engine::Toggle* SelectionToggle() const { return selectionToggle.get(); }

    void OnEnable() override;
};
