#pragma once

#include "shell/popups/MapIconHandler.h"

// An icon of the map's events sidebar: a click closes the sidebar, and the icon's own action
// runs only while the icon is active.
class SidebarIconHandler : public MapIconHandler {
public:
    engine::Handle<engine::GameObject> inactivePanel;

    void SetCallback(std::function<void()> callback) override;
    void SetStatus(bool active, const std::string& text) override;
};
