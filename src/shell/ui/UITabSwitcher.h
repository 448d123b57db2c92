#pragma once

#include <functional>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/ui/Button.h"

// The button that selects a tab of a panel/switcher pair.
class UITabSwitcher : public engine::Component {
public:
    engine::Handle<engine::Button> toggleButton;
    engine::Handle<engine::GameObject> activeIndicator;  // optional

    void Init(std::function<void(UITabSwitcher*)> callback);
    void Activate(bool isActive);
};
