#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "foundation/Subscription.h"
#include "shell/popups/MapIconHandler.h"
#include "shell/popups/SidebarIconHandler.h"
#include "shell/ui/KSkinEvent.h"

// The HUD's rows of event and offer icons and the banner strip of the events sidebar. The HUD
// only announces the rows; the offers and events create their own icons in them by key. The
// treasure map's icon, or its banner once bought, is placed here and kept first in its row.
class HUDController : public engine::Component {
public:
    static constexpr const char* TreasureMapKey = "treasure_map";

    engine::Handle<engine::GameObject> portraitRoot;
    engine::Handle<engine::GameObject> offersPortraitRoot;
    engine::Handle<engine::GameObject> questSidebarContent;
    // Where new event and offer icons go; the home screen points them at the portrait rows once
    // it has started.
    engine::Handle<engine::GameObject> root;
    engine::Handle<engine::GameObject> offerIconsContent;

    std::map<std::string, engine::Handle<MapIconHandler>> offerIcons;
    std::map<std::string, engine::Handle<MapIconHandler>> eventIcons;
    std::map<std::string, engine::Handle<SidebarIconHandler>> sidebarIcons;
    engine::Handle<engine::GameObject> mapEffect;

    // The keys offer icons are stored under.
    static const std::map<KSkinEvent, std::string>& offerTypes();

    // The icon stored under the key, or a new copy of the template with the action. A key
    // already stored keeps its icon and its action. Nothing when the template cannot be made.
    MapIconHandler* CreateEventIcon(const std::string& templateName, std::function<void()> action,
                                    const std::string& key);
    SidebarIconHandler* CreateSidebarIcon(const std::string& templateName, std::function<void()> action,
                                          const std::string& key);
    MapIconHandler* CreateOfferIcon(const std::string& templateName, std::function<void()> action,
                                    const std::string& key);
    void RemoveEventIcon(const std::string& key);
    void RemoveSidebarIcon(const std::string& key);
    void RemoveOfferIcon(const std::string& key);
    void MoveEventcons(engine::GameObject* parent);
    void MoveOfferIcons(engine::GameObject* parent);

    // The treasure map's icon and banner removed and made again when due; never both.
    void CheckTreasureMap();
    void CheckOffers() { CheckTreasureMap(); }
    void CheckIconPriorities();
    void SetMapEffects();

    // The treasure map's icon and banner and the map effects, as the skins name them.
    static void RegisterTemplates();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // At the end of the frame, so icons made in the same frame by others exist.
    engine::Routine IconPriority();
    void OnMapSceneStarted();

    uint64_t subscriptionToken_ = 0;
    uint64_t mapStartedToken_ = 0;
    CustomEventSystem::Subscription pickYourPack_;
};
