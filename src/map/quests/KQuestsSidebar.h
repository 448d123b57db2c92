#pragma once

#include "foundation/MonoSingleton.h"

// The map's events sidebar. So far its toggle, which the back key closes first.
class KQuestsSidebar : public MonoSingleton<KQuestsSidebar> {
public:
    bool isSidebarOpen() const { return open; }
    void OpenSidebar() { open = true; }
    void CloseSidebar() { open = false; }

private:
    bool open = false;
};
