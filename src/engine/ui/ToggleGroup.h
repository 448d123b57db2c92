#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine {

class Toggle;

// At most one toggle of the group is on; with `allowSwitchOff` off, one always stays on.
class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;

    void Register(Toggle* t);
    void Unregister(Toggle* t);
    // A toggle was turned on: the others go off.
    void NotifyToggleOn(Toggle* t);
    std::vector<Toggle*> ActiveToggles() const;
    bool AnyTogglesOn() const { return !ActiveToggles().empty(); }
    void SetAllTogglesOff();

private:
    std::vector<Handle<Toggle>> toggles_;
};

}  // namespace engine
