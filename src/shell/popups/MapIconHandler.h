#pragma once

#include <functional>
#include <string>

#include "engine/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "shell/ui/MapButtonHandler.h"

// A clickable icon of the map HUD or one of its sidebars.
class MapIconHandler : public MapButtonHandler {
public:
    engine::Handle<engine::Button> selectionButton;  // may be absent
    engine::Handle<engine::Text> handlerText;

    bool IsActive() const { return isActive_; }
    void Initialize(engine::GameObject* root, std::function<void()> callback);
    virtual void SetCallback(std::function<void()> callback);
    virtual void SetStatus(bool active, const std::string& text);
    void SetParent(engine::GameObject* parent);

protected:
    bool isActive_ = false;
};
