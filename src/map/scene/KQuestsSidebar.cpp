/*
 * Holds no state of its own: the toggle decides, and a missing one reads as closed.
 */
#include "map/scene/KQuestsSidebar.h"

bool KQuestsSidebar::isSidebarOpen() const {
    auto* t = sidebarToggle.get();
    return t && t->isOn();
}

void KQuestsSidebar::CloseSidebar() {
    if (isSidebarOpen()) sidebarToggle->SetIsOn(false);
}

void KQuestsSidebar::OnSidebarHandlerClicked(MapIconHandler*) {
    CloseSidebar();
}
