#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/DateTime.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Templates.h"
#include "foundation/Subscription.h"
#include "shell/ui/KSkin.h"
#include "shell/ui/KSkinEvent.h"

struct ContentEndMessage;
class MapTimedIconHandler;

// A live op's presence on the map and the home screen: its icon on the event bar, its row and
// icon in the events sidebar, its buttons and banners, made from its event skin and hidden when
// a ContentEndMessage of its class arrives.
class MapUIService {
public:
    MapUIService(std::type_index contentType, engine::DateTime endTime, KSkinEvent skinEvent, int32_t minLevel);
    ~MapUIService();
    MapUIService(const MapUIService&) = delete;
    MapUIService& operator=(const MapUIService&) = delete;

    // The skin of the service's event, else the DEFAULT one; looked up once.
    const std::optional<KSkin>& SkinData();

    // A copy of the skin's template under `skinPrefabKey` as a child of `root`, at `siblingIndex`
    // when that is 0 or more; none when the skin has no such template or it holds no T.
    template <class T>
    T* CreateMapButton(const engine::Handle<engine::GameObject>& root, const std::function<void(T&)>& initializeCallback,
                       bool disableOnEnd, const std::string& skinPrefabKey, int siblingIndex = -1) {
        engine::GameObject* made = Instantiate(root, skinPrefabKey);
        T* component = made ? made->GetComponent<T>() : nullptr;
        if (!component) {
            if (made) engine::GameObject::Destroy(made);
            return nullptr;
        }
        if (siblingIndex >= 0) made->SetSiblingIndex(siblingIndex);
        if (initializeCallback) initializeCallback(*component);
        if (disableOnEnd) objectsToDisableOnEnd_.push_back(made->handle());
        return component;
    }
    // A timed map icon counting down to the service's end (the remote offers' form).
    MapTimedIconHandler* CreateMapButton(const engine::Handle<engine::GameObject>& root,
                                         std::function<void()> clickCallback, bool useLocalTime,
                                         const std::string& skinPrefabKey);
    // The event-bar icon under `root`: the icon template's copy (a plain icon when no template of
    // that name is registered) showing the picture under `skinPrefabKey` of the event's own skin
    // (never DEFAULT's), named after the skin event; a tap calls `clickCallback`.
    engine::GameObject* CreateMapButton(const engine::Handle<engine::GameObject>& root,
                                        const engine::Handle<engine::GameObject>& icon,
                                        std::function<void()> clickCallback, const std::string& skinPrefabKey);
    // The sidebar row under `elementRoot` (its tap calls `bannerClickCallback`) and icon under
    // `iconRoot`; the row is hidden on end, the icon removed by the sidebar.
    void CreateQuestElements(const std::string& elementPrefab, const engine::Handle<engine::GameObject>& elementRoot,
                             const std::string& iconPrefab, const engine::Handle<engine::GameObject>& iconRoot,
                             const engine::Handle<engine::GameObject>& toggle, std::function<void()> bannerClickCallback);
    // A banner from the skin's template under `skinPrefabKey`; not hidden on end.
    template <class T>
    T* CreateMainScreenBanner(const engine::Handle<engine::GameObject>& root,
                              const std::function<void(T&)>& initializeCallback, const std::string& skinPrefabKey) {
        engine::GameObject* made = Instantiate(root, skinPrefabKey);
        T* component = made ? made->GetComponent<T>() : nullptr;
        if (component && initializeCallback) initializeCallback(*component);
        return component;
    }

    void DisableObjects();
    void Dispose();

    const std::vector<engine::Handle<engine::GameObject>>& objectsToHide() const { return objectsToDisableOnEnd_; }
    engine::Handle<engine::GameObject> sidebarIcon() const { return sideBarIcon_; }
    engine::DateTime endTime() const { return endTime_; }

private:
    void OnContentEnd(const ContentEndMessage& message);
    // A copy of the skin's template under `skinPrefabKey` under `root`; none (logged) without one.
    engine::GameObject* Instantiate(const engine::Handle<engine::GameObject>& root, const std::string& skinPrefabKey);

    std::type_index contentType_;
    engine::DateTime endTime_;
    KSkinEvent skinEvent_;
    int32_t minLevel_;
    std::vector<engine::Handle<engine::GameObject>> objectsToDisableOnEnd_;
    engine::Handle<engine::GameObject> sideBarIcon_;
    std::optional<KSkin> skin_;
    bool skinLookedUp_ = false;
    CustomEventSystem::Subscription contentEnd_;
};
