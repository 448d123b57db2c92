#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/DateTime.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "foundation/Subscription.h"
#include "shell/ui/KSkinEvent.h"

struct ContentEndMessage;

// A live op's presence on the map: its icon on the event bar and its row and icon in the events
// sidebar, made from its event skin and hidden when a ContentEndMessage of its class arrives.
class MapUIService {
public:
    MapUIService(std::type_index contentType, engine::DateTime endTime, KSkinEvent skinEvent, int32_t minLevel);
    ~MapUIService();
    MapUIService(const MapUIService&) = delete;
    MapUIService& operator=(const MapUIService&) = delete;

    // The event-bar icon under `root`: the icon template's copy (a plain icon when no template of
    // that name is registered) showing the skin's picture under `skinPrefabKey`, named after the
    // skin event; a tap calls `clickCallback`.
    engine::GameObject* CreateMapButton(const engine::Handle<engine::GameObject>& root,
                                        const engine::Handle<engine::GameObject>& icon,
                                        std::function<void()> clickCallback, const std::string& skinPrefabKey);
    // The sidebar row under `elementRoot` (its tap calls `bannerClickCallback`) and icon under
    // `iconRoot`; the row is hidden on end, the icon removed by the sidebar.
    void CreateQuestElements(const std::string& elementPrefab, const engine::Handle<engine::GameObject>& elementRoot,
                             const std::string& iconPrefab, const engine::Handle<engine::GameObject>& iconRoot,
                             const engine::Handle<engine::GameObject>& toggle, std::function<void()> bannerClickCallback);

    void DisableObjects();
    void Dispose();

    const std::vector<engine::Handle<engine::GameObject>>& objectsToHide() const { return objectsToDisableOnEnd_; }
    engine::Handle<engine::GameObject> sidebarIcon() const { return sideBarIcon_; }

private:
    void OnContentEnd(const ContentEndMessage& message);

    std::type_index contentType_;
    engine::DateTime endTime_;
    KSkinEvent skinEvent_;
    int32_t minLevel_;
    std::vector<engine::Handle<engine::GameObject>> objectsToDisableOnEnd_;
    engine::Handle<engine::GameObject> sideBarIcon_;
    CustomEventSystem::Subscription contentEnd_;
};
