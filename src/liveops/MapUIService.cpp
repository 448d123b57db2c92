#include "liveops/MapUIService.h"

#include <utility>

#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "foundation/Notifier.h"
#include "foundation/messages/ContentEndMessage.h"
#include "foundation/messages/EventSidebarIconMessage.h"
#include "foundation/messages/SidebarContentEndMessage.h"
#include "map/hud/HUDEventIcon.h"
#include "map/hud/KQuestSidebarElement.h"
#include "map/hud/QuestsSidebarIcon.h"
#include "player/KPlayer.h"
#include "shell/popups/MapTimedIconHandler.h"

namespace {

// A copy of the template named `name` under `parent`; a plain tappable rectangle named
// `fallbackName` when there is no such template.
engine::GameObject* MakeFrom(const std::string& name, engine::GameObject* parent, const std::string& fallbackName) {
    if (!name.empty() && engine::Templates::Has(name)) return engine::Templates::Instantiate(name, parent);
    engine::GameObject* object = engine::GameObject::Create(fallbackName, parent);
    object->AddComponent<engine::RectTransform>();
    object->AddComponent<engine::Image>();
    object->AddComponent<engine::Button>();
    return object;
}

void WireTap(engine::GameObject& object, std::function<void()> callback) {
    // Without a callback the button keeps the listeners it came with.
    if (!callback) return;
    engine::Button* button = object.GetComponentInChildren<engine::Button>(true);
    if (!button) button = object.AddComponent<engine::Button>();
    // Removing the earlier listeners first leaves the new callback as the only one a tap runs.
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener(std::move(callback));
}

}  // namespace

MapUIService::MapUIService(std::type_index contentType, engine::DateTime endTime, KSkinEvent skinEvent,
                           int32_t minLevel)
    : contentType_(contentType), endTime_(endTime), skinEvent_(skinEvent), minLevel_(minLevel) {
    contentEnd_ = CustomEventSystem::Notifier::Instance().Subscribe<ContentEndMessage>(
        [this](const ContentEndMessage& message) { OnContentEnd(message); });
}

// Destroying the service also hides its objects, even when the content has not ended.
MapUIService::~MapUIService() {
    Dispose();
}

const std::optional<KSkin>& MapUIService::SkinData() {
    if (!skinLookedUp_) {
        // A separate flag is needed because skin_ can stay empty after both lookups; the miss is
        // then remembered and not tried again.
        skinLookedUp_ = true;
        skin_ = KPlayer::GetSkin(skinEvent_);
        if (!skin_) skin_ = KPlayer::GetSkin(KSkinEvent::DEFAULT);
    }
    return skin_;
}

engine::GameObject* MapUIService::Instantiate(const engine::Handle<engine::GameObject>& root,
                                              const std::string& skinPrefabKey) {
    engine::GameObject* parent = root.get();
    // A root that is gone returns quietly; only a missing template is logged. Unlike MakeFrom, no
    // plain rectangle takes its place.
    if (!parent) return nullptr;
    const auto& skin = SkinData();
    const std::string name = skin ? skin->GetTemplate(skinPrefabKey) : std::string();
    if (name.empty()) {
        engine::Log::Warning("The " + std::string(KSkinEventName(skinEvent_)) + " skin has no template '" +
                             skinPrefabKey + "'");
        return nullptr;
    }
    return engine::Templates::Instantiate(name, parent);
}

MapTimedIconHandler* MapUIService::CreateMapButton(const engine::Handle<engine::GameObject>& root,
                                                   std::function<void()> clickCallback, bool useLocalTime,
                                                   const std::string& skinPrefabKey) {
    engine::GameObject* parent = root.get();
    const engine::DateTime end = endTime_;
    // The callback is captured by reference and moved out inside the lambda. That holds because
    // the template overload runs the initializer at most once and before it returns. With a null
    // root it is not run at all, so Initialize never sees a null parent.
    return CreateMapButton<MapTimedIconHandler>(
        root,
        [parent, end, &clickCallback, useLocalTime](MapTimedIconHandler& icon) {
            icon.Initialize(parent, end, std::move(clickCallback), useLocalTime);
        },
        true, skinPrefabKey);
}

engine::GameObject* MapUIService::CreateMapButton(const engine::Handle<engine::GameObject>& root,
                                                  const engine::Handle<engine::GameObject>& icon,
                                                  std::function<void()> clickCallback,
                                                  const std::string& skinPrefabKey) {
    engine::GameObject* parent = root.get();
    if (!parent) return nullptr;
    // Only the name of this object is used; the copy is made from the registered template of that
    // name.
    const engine::GameObject* iconTemplate = icon.get();
    const std::string name(KSkinEventName(skinEvent_));
    engine::GameObject* button = MakeFrom(iconTemplate ? iconTemplate->name() : std::string(), parent, name);
    button->SetName(name);
    engine::SpritePtr sprite;
    // SkinData would fall back to DEFAULT, so the event's skin is asked for directly. Without one
    // the sprite stays empty, and the plain branch below keeps the template's own picture.
    if (auto skin = KPlayer::GetSkin(skinEvent_)) sprite = skin->GetImage(skinPrefabKey);
    button->SetActive(true);
    if (auto* eventIcon = button->GetComponent<HUDEventIcon>()) {
        // The header's own icon counts down to the event's end, on the local clock like the event.
        eventIcon->Initialize(parent, sprite, endTime_, std::move(clickCallback), true);
    } else {
        if (sprite)
            if (auto* image = button->GetComponentInChildren<engine::Image>(true)) image->SetSprite(sprite);
        WireTap(*button, std::move(clickCallback));
    }
    // Filing the handle is what gets the button hidden by DisableObjects.
    objectsToDisableOnEnd_.push_back(button->handle());
    return button;
}

void MapUIService::CreateQuestElements(const std::string& elementPrefab,
                                       const engine::Handle<engine::GameObject>& elementRoot,
                                       const std::string& iconPrefab,
                                       const engine::Handle<engine::GameObject>& iconRoot,
                                       const engine::Handle<engine::GameObject>& toggle,
                                       std::function<void()> bannerClickCallback) {
    const std::string name(KSkinEventName(skinEvent_));
    // Here the DEFAULT fallback does apply, unlike for the event-bar button.
    const auto& skin = SkinData();
    // The row and the icon are independent: a null root leaves out its own half only.
    if (engine::GameObject* parent = elementRoot.get()) {
        engine::GameObject* element = MakeFrom(elementPrefab, parent, name + "SidebarElement");
        if (auto* row = element->GetComponent<KQuestSidebarElement>()) {
            row->Initialize(skin ? skin->GetImage("unlocked") : nullptr, skin ? skin->GetImage("locked") : nullptr,
                            skin ? skin->GetText("title") : std::string(), std::move(bannerClickCallback));
        } else {
            if (skin) {
                if (auto* image = element->GetComponentInChildren<engine::Image>(true))
                    image->SetSprite(skin->GetImage("unlocked"));
            }
            WireTap(*element, std::move(bannerClickCallback));
        }
        objectsToDisableOnEnd_.push_back(element->handle());
    }
    if (engine::GameObject* parent = iconRoot.get()) {
        engine::GameObject* sidebarIcon = MakeFrom(iconPrefab, parent, name + "SidebarIcon");
        if (auto* slide = sidebarIcon->GetComponent<QuestsSidebarIcon>()) {
            // The toggle is optional; a missing object or component is passed on as null.
            engine::GameObject* toggleObject = toggle.get();
            slide->Initialize(minLevel_, endTime_, skin ? skin->GetImage("icon") : nullptr,
                              toggleObject ? toggleObject->GetComponent<engine::Toggle>() : nullptr);
        } else if (skin) {
            if (auto* image = sidebarIcon->GetComponentInChildren<engine::Image>(true))
                image->SetSprite(skin->GetImage("icon"));
        }
        // The icon stays out of objectsToDisableOnEnd_, so DisableObjects leaves it alone. A
        // second call replaces this handle, and only the newest icon is then reported at the end.
        sideBarIcon_ = sidebarIcon->handle();
        // Sent last, so that receivers get an icon that is already set up.
        CustomEventSystem::Notifier::Instance().Notify(EventSidebarIconMessage(sideBarIcon_));
    }
}

void MapUIService::DisableObjects() {
    // The list is not emptied, so a repeated call goes over the same objects again.
    for (const auto& object : objectsToDisableOnEnd_)
        if (engine::GameObject* live = object.get()) live->SetActive(false);
}

void MapUIService::OnContentEnd(const ContentEndMessage& message) {
    // The message reaches the services of other live ops too, so each one reacts only to its own
    // type.
    if (message.ContentType != contentType_) return;
    DisableObjects();
    if (sideBarIcon_.get())
        CustomEventSystem::Notifier::Instance().Notify(SidebarContentEndMessage(sideBarIcon_));
}

// Runs again from the destructor after an explicit call. It hides the objects and stops listening,
// but sends the sidebar no end message.
void MapUIService::Dispose() {
    DisableObjects();
    contentEnd_.Reset();
}
