#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/ui/Toggle.h"

class MapIconHandler;

// The map's events sidebar: a toggle opens and closes it; a click on one of its icons closes it.
class KQuestsSidebar : public engine::Component {
public:
    engine::Handle<engine::Toggle> sidebarToggle;

    bool isSidebarOpen() const;
    void CloseSidebar();
    void OnSidebarHandlerClicked(MapIconHandler* handler);
};
