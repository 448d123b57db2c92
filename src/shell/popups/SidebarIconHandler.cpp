/*
 * Connects an icon's click to its own callback and to the sidebar, and shows a panel over the icon
 * while it is inactive.
 */
#include "shell/popups/SidebarIconHandler.h"

#include "map/hud/KQuestsSidebar.h"
#include "map/scene/KSceneMap.h"

void SidebarIconHandler::SetCallback(std::function<void()> callback) {
    if (auto* b = selectionButton.get()) {
        engine::Handle<SidebarIconHandler> self = handle<SidebarIconHandler>();
        b->onClick.AddListener([self, callback] {
            SidebarIconHandler* icon = self.get();
            if (!icon) return;
            KSceneMap* map = KSceneMap::instance.get();
            if (icon->IsActive() && map && callback) callback();
            // Looked up again because the callback may have closed the map. This step also runs
            // for an inactive icon.
            map = KSceneMap::instance.get();
            if (map)
                if (auto* sidebar = map->sideBar.get()) sidebar->OnSidebarHandlerClicked(icon);
        });
    }
    // Hides the panel whatever the status was, so SetStatus(false, ...) has to come after
    // SetCallback to keep it visible.
    if (auto* panel = inactivePanel.get()) panel->SetActive(false);
}

void SidebarIconHandler::SetStatus(bool active, const std::string& text) {
    MapIconHandler::SetStatus(active, text);
    if (auto* panel = inactivePanel.get()) panel->SetActive(!active);
}
