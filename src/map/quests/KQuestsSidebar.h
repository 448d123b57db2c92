#pragma once

#include "engine/Handle.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"
#include "foundation/MonoSingleton.h"

class MapIconHandler;

// The map's events sidebar: a toggle opens and closes it; a click on one of its icons closes it,
// and the back key closes it first. Without a toggle (before the map is built) it keeps its own
// open state.
class KQuestsSidebar : public MonoSingleton<KQuestsSidebar> {
public:
    engine::Handle<engine::Toggle> sidebarToggle;
    // Integration seam with the sidebar panel being built alongside; replaced by it on merge.
    bool initDone = false;
    engine::Handle<engine::Toggle> sidebarButton;
    engine::Handle<engine::ScrollRect> eventsScrollView;
    void ResizeSidebarContentRect() {}
    void RefreshQuests() {}

    bool isSidebarOpen() const;
    void OpenSidebar();
    void CloseSidebar();
    void OnSidebarHandlerClicked(MapIconHandler* handler);

private:
    bool open = false;
};
