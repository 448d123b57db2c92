/*
 * Reads and sets the sidebar's open state through its toggle when there is one; the own flag is
 * also kept, as the fallback without it.
 */
#include "map/quests/KQuestsSidebar.h"

bool KQuestsSidebar::isSidebarOpen() const {
    if (auto* toggle = sidebarToggle.get()) return toggle->isOn();
    return open;
}

void KQuestsSidebar::OpenSidebar() {
    open = true;
    if (auto* toggle = sidebarToggle.get()) toggle->SetIsOn(true);
}

void KQuestsSidebar::CloseSidebar() {
    open = false;
    if (auto* toggle = sidebarToggle.get(); toggle && toggle->isOn()) toggle->SetIsOn(false);
}

void KQuestsSidebar::OnSidebarHandlerClicked(MapIconHandler*) {
    CloseSidebar();
}
