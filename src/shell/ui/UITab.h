#pragma once

#include <any>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine {
class GameObject;
}

// The content of one tab of a panel/switcher pair; its host activates it.
class UITab : public engine::Component {
public:
    engine::Handle<engine::GameObject> tabPanel;

    virtual void Init(const std::vector<std::any>& params);
    virtual void Activate(bool active);
    virtual void Refresh();
    virtual void OnDisabled();
};
