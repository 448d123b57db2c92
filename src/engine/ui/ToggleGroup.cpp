/*
 * Tracks toggles through handles, without owning them, and turns the others off when one goes on.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace engine {

void ToggleGroup::Register(Toggle* t) {
    if (!t) return;
    for (auto& h : toggles_)
        if (h.get() == t) return;
    toggles_.push_back(t->handle<Toggle>());
}

void ToggleGroup::Unregister(Toggle* t) {
    // Handles whose toggle is gone are swept out too.
    std::erase_if(toggles_, [t](const Handle<Toggle>& h) { return !h || h.get() == t; });
}

void ToggleGroup::NotifyToggleOn(Toggle* on) {
    // SetIsOn runs listeners, which may register or unregister toggles, so the loop walks a copy
    // that such changes cannot disturb.
    auto copy = toggles_;
    for (auto& h : copy)
        if (Toggle* t = h.get(); t && t != on && t->isOn()) t->SetIsOn(false);
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (auto& h : toggles_)
        if (Toggle* t = h.get(); t && t->isOn()) out.push_back(t);
    return out;
}

void ToggleGroup::SetAllTogglesOff() {
    bool keep = allowSwitchOff;
    allowSwitchOff = true;
    for (auto* t : ActiveToggles()) t->SetIsOn(false);
    allowSwitchOff = keep;
}

}  // namespace engine
