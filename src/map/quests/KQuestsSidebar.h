#pragma once

#include "engine/Handle.h"
#include "engine/ui/Toggle.h"
#include "foundation/MonoSingleton.h"

class MapIconHandler;

// The map's events sidebar: a toggle opens and closes it; a click on one of its icons closes it,
// and the back key closes it first. Without a toggle (before the map is built) it keeps its own
// open state.
class KQuestsSidebar : public MonoSingleton<KQuestsSidebar> {
public:
    engine::Handle<engine::Toggle> sidebarToggle;

    bool isSidebarOpen() const;
    void OpenSidebar();
    void CloseSidebar();
    void OnSidebarHandlerClicked(MapIconHandler* handler);

private:
    bool open = false;
};
