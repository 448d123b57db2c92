/*
 * Keeps the HUD's icons in three maps from key to handle and places the treasure map's own icon or
 * banner among them. Creating and removing event, offer and sidebar icons goes through shared
 * helper templates, so a key has at most one live icon in each map. Enabling subscribes to outside
 * events; the map scene's start then points root and offerIconsContent at the portrait rows, and
 * while those handles are empty no icon can be made there. Ordering is left to a coroutine at the
 * end of the frame, after a rebuild has added its icon.
 */
#include "map/hud/HUDController.h"

#include <utility>

#include "engine/Random.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/Placement.h"
#include "engine/ui/RectTransform.h"
#include "foundation/Notifier.h"
#include "foundation/messages/PickYourPackCompletedMessage.h"
#include "foundation/messages/SceneMapEventIconMessage.h"
#include "foundation/messages/SceneMapOfferIconMessage.h"
#include "player/KPlayer.h"
#include "shell/KDebug.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shell/popups/MapTimedIconHandler.h"
#include "shell/startup/Homescreen.h"
#include "shop/TreasureMap.h"

namespace {

// Shared by the three kinds of icon. A live icon under the key ends the call early, and the new
// action is then dropped. A failure at any later step returns null and leaves nothing stored under
// the key, so a later call can try again.
template <class T>
T* CreateIcon(std::map<std::string, engine::Handle<T>>& icons, const std::string& templateName,
              engine::GameObject* parent, std::function<void()> action, const std::string& key) {
    if (auto found = icons.find(key); found != icons.end()) {
        if (T* existing = found->second.get()) return existing;
        // The icon was destroyed elsewhere and its handle reads null; the stale entry goes so that
        // the key can take a new one.
        icons.erase(found);
    }
    // Without its row the icon would land at the scene's root.
    if (!parent) return nullptr;
    engine::GameObject* object = engine::Templates::Instantiate(templateName, parent);
    if (!object) return nullptr;
    T* icon = object->GetComponentInChildren<T>(true);
    if (!icon) {
        KDebug::LogError("HUDController: template " + templateName + " makes no icon");
        // The copy already hangs in the row, so it has to be destroyed or an object nobody tracks
        // would stay there.
        engine::GameObject::Destroy(object);
        return nullptr;
    }
    icon->SetCallback(std::move(action));
    // A handle is stored, not the pointer, so an icon destroyed elsewhere reads as null here
    // instead of dangling.
    icons[key] = icon->template handle<T>();
    return icon;
}

// An unknown key does nothing. The entry is erased even when its icon is already gone, so the map
// keeps no dead handle for that key.
template <class T>
void RemoveIcon(std::map<std::string, engine::Handle<T>>& icons, const std::string& key) {
    auto found = icons.find(key);
    if (found == icons.end()) return;
    if (T* icon = found->second.get()) engine::GameObject::Destroy(&icon->gameObject());
    icons.erase(found);
}

// Changes the order under the icon's parent, not in the map; a missing key or a dead icon is
// skipped.
template <class T>
void FirstAmongSiblings(const std::map<std::string, engine::Handle<T>>& icons, const std::string& key) {
    if (auto found = icons.find(key); found != icons.end())
        if (T* icon = found->second.get()) icon->gameObject().SetAsFirstSibling();
}

// Light motes that drift up the screen behind the HUD and come back at the bottom.
class MapEffectMotes : public engine::Component {
public:
    // The full travel of a mote, centred on zero. It matches the 960 of the area built in
    // RegisterTemplates; change both together.
    float height = 960;
    void Update() override {
        const float dt = engine::Time::deltaTime();
        for (const auto& mote : gameObject().children()) {
            auto* rect = mote->GetComponent<engine::RectTransform>();
            if (!rect) continue;
            engine::Vector2 p = rect->anchoredPosition();
            // Scaled by the frame time, so the speed is 18 units a second at any frame rate and a
            // full pass of 960 takes about 53 seconds.
            p.y += 18 * dt;
            // Subtracting the height keeps the overshoot: with 960, a mote at 481 comes back at
            // -479, so the spacing between motes is not lost.
            if (p.y > height / 2) p.y -= height;
            rect->SetAnchoredPosition(p);
        }
    }
};

// Builds the look shared by the icon and the banner, and returns the label so that a caller can
// hand its text to a handler. The callers add the button themselves.
engine::GameObject* TimedIcon(engine::GameObject& root, engine::Color colour, const char* caption) {
    root.AddComponent<engine::RectTransform>()->SetSizeDelta({84, 84});
    auto* image = root.AddComponent<engine::Image>();
    image->SetSprite(engine::Sprite::RoundedBox(16));
    image->SetColor(colour);
    engine::GameObject* label = engine::DefaultControls::CreateText(&root, "Caption", caption, 16, engine::Color::White());
    engine::PlaceAt(label, {0.5f, 0.5f}, {84, 40}, {0, 8});
    // The label lies over the picture; with raycasts off, a tap on the caption reaches the button
    // on the root.
    label->GetComponent<engine::Text>()->SetRaycastTarget(false);
    return label;
}

}  // namespace

// Each entry is a function that builds the object on an empty root, run when the name is
// instantiated. It must run before SetMapEffects or CreateOfferIcon can find these names, since
// both ask Templates::Has first.
void HUDController::RegisterTemplates() {
    engine::Templates::Register("TreasureMapIcon", [](engine::GameObject& root) {
        TimedIcon(root, engine::Color::FromRGBA8(196, 140, 60), "Map");
        auto* icon = root.AddComponent<MapTimedIconHandler>();
        icon->selectionButton = root.AddComponent<engine::Button>()->handle<engine::Button>();
        engine::GameObject* timer = engine::DefaultControls::CreateText(&root, "Timer", "", 15, engine::Color::White());
        engine::PlaceAt(timer, {0.5f, 0}, {96, 22}, {0, 12});
        timer->GetComponent<engine::Text>()->SetRaycastTarget(false);
        icon->timerText = timer->GetComponent<engine::Text>()->handle<engine::Text>();
    });
    engine::Templates::Register("TreasureMapSidebarBanner", [](engine::GameObject& root) {
        engine::GameObject* caption = TimedIcon(root, engine::Color::FromRGBA8(196, 140, 60), "Treasure");
        auto* banner = root.AddComponent<SidebarIconHandler>();
        banner->selectionButton = root.AddComponent<engine::Button>()->handle<engine::Button>();
        // The caption made by TimedIcon doubles as the banner's status text, so no second label is
        // added.
        banner->handlerText = caption->GetComponent<engine::Text>()->handle<engine::Text>();
        // A dark layer over the whole banner; its raycasts are off so that it doesn't take the
        // button's taps.
        engine::GameObject* inactive = engine::DefaultControls::CreateImage(&root, "Inactive", {84, 84},
                                                                            engine::Color{0, 0, 0, 0.45f});
        inactive->GetComponent<engine::Image>()->SetRaycastTarget(false);
        banner->inactivePanel = inactive->handle();
    });
    engine::Templates::Register("MapEffects", [](engine::GameObject& root) {
        auto* area = root.AddComponent<engine::RectTransform>();
        area->SetSizeDelta({540, 960});
        // The generator starts from the same constant in each copy, so the motes are laid out
        // alike whenever the effect is built.
        engine::Random random(7);
        for (int i = 0; i < 14; ++i) {
            engine::GameObject* mote = engine::DefaultControls::CreateImage(&root, "Mote", {10, 10},
                                                                            engine::Color{1, 0.88f, 0.45f, 0.6f});
            auto* image = mote->GetComponent<engine::Image>();
            image->SetSprite(engine::Sprite::Disc());
            image->SetRaycastTarget(false);
            const float size = random.Range(6.0f, 14.0f);
            // The centres stay within 260 and 470 of the middle, 10 units inside the half sizes
            // 270 and 480 of the area.
            engine::PlaceAt(mote, {0.5f, 0.5f}, {size, size}, {random.Range(-260.0f, 260.0f), random.Range(-470.0f, 470.0f)});
        }
        root.AddComponent<MapEffectMotes>();
    });
}

// Built on the first call and kept for the rest of the run, so the returned reference stays valid.
const std::map<KSkinEvent, std::string>& HUDController::offerTypes() {
    static const std::map<KSkinEvent, std::string> types = {
        {KSkinEvent::SuperSaleOffer, "super_sale"},   {KSkinEvent::DecoyOffer, "decoy_offer"},
        {KSkinEvent::LimitedOffer, "limited_offer"},  {KSkinEvent::TreasureMap, TreasureMapKey},
        {KSkinEvent::PickYourOffer, "pick_your_offer"}, {KSkinEvent::ArcaneOffer, "arcane_offer"},
        {KSkinEvent::WelcomePack, "welcomepack"},
    };
    return types;
}

MapIconHandler* HUDController::CreateEventIcon(const std::string& templateName, std::function<void()> action,
                                               const std::string& key) {
    return CreateIcon(eventIcons, templateName, root.get(), std::move(action), key);
}

SidebarIconHandler* HUDController::CreateSidebarIcon(const std::string& templateName, std::function<void()> action,
                                                     const std::string& key) {
    return CreateIcon(sidebarIcons, templateName, questSidebarContent.get(), std::move(action), key);
}

MapIconHandler* HUDController::CreateOfferIcon(const std::string& templateName, std::function<void()> action,
                                               const std::string& key) {
    // Checked before the template, so a live icon is returned without an error even when the
    // template name is empty or unknown. A dead entry falls through and is cleared by CreateIcon.
    if (auto found = offerIcons.find(key); found != offerIcons.end() && found->second.get())
        return found->second.get();
    if (templateName.empty() || !engine::Templates::Has(templateName)) {
        KDebug::LogError("HUDController: no offer icon template for " + key);
        return nullptr;
    }
    return CreateIcon(offerIcons, templateName, offerIconsContent.get(), std::move(action), key);
}

void HUDController::RemoveEventIcon(const std::string& key) { RemoveIcon(eventIcons, key); }
void HUDController::RemoveSidebarIcon(const std::string& key) { RemoveIcon(sidebarIcons, key); }
void HUDController::RemoveOfferIcon(const std::string& key) { RemoveIcon(offerIcons, key); }

// Moves the live icons but leaves root as it is, so event icons created later still go to root.
void HUDController::MoveEventcons(engine::GameObject* parent) {
    for (auto& [key, icon] : eventIcons)
        if (MapIconHandler* live = icon.get()) live->SetParent(parent);
}

void HUDController::MoveOfferIcons(engine::GameObject* parent) {
    for (auto& [key, icon] : offerIcons)
        if (MapIconHandler* live = icon.get()) live->SetParent(parent);
}

// Rebuilds from nothing at each call. The removals come first because CreateIcon would otherwise
// hand back the old icon, and because an early return must leave neither icon nor banner. An offer
// that is ready wins over an active subscription: if both hold, the icon is made and the banner is
// not.
void HUDController::CheckTreasureMap() {
    RemoveEventIcon(TreasureMapKey);
    RemoveSidebarIcon(TreasureMapKey);
    if (!TreasureMap::IsTreasureMapEnabled()) return;
    const auto skin = KPlayer::GetSkin(KSkinEvent::TreasureMap);
    // Without a skin the name is empty, and the branch below returns before any template is asked
    // for.
    const std::string iconTemplate = skin ? skin->GetTemplate("map_icon") : std::string();
    const std::string bannerTemplate = skin ? skin->GetTemplate("sidebar_banner") : std::string();
    if (TreasureMap::IsReadyToShowOffer()) {
        if (iconTemplate.empty()) return;
        MapIconHandler* icon = CreateEventIcon(iconTemplate, [] { TreasureMap::ShowOfferNow(); }, TreasureMapKey);
        // The cast gives null both when no icon was made and when the skin's template uses a
        // handler without a timer; either way the countdown is skipped.
        if (auto* timed = dynamic_cast<MapTimedIconHandler*>(icon))
            timed->SetRemainingTime(TreasureMap::GetExpirationDate());
    } else if (TreasureMap::Instance().Subscription.IsActive()) {
        if (bannerTemplate.empty()) return;
        SidebarIconHandler* banner = CreateSidebarIcon(
            bannerTemplate,
            [] {
                // Asked again at the tap, since the subscription may have ended after the banner
                // was made.
                if (!TreasureMap::Instance().Subscription.IsActive()) return;
                if (auto* popups = KSingletonePopupController::Instance())
                    popups->ShowPopupNow(KSingletonePopupController::PopupType::PopupTreasureMapChapters);
            },
            TreasureMapKey);
        if (banner) banner->SetStatus(true, "");
    }
}

// Each call starts its own coroutine. Several in one frame do no harm, as moving the same icon to
// the front again changes nothing.
void HUDController::CheckIconPriorities() {
    StartCoroutine(IconPriority());
}

engine::Routine HUDController::IconPriority() {
    co_await engine::EndOfFrame();
    // Looked up after the wait, not before it, so an icon that was replaced during the frame is
    // found under its key in its new form.
    FirstAmongSiblings(eventIcons, TreasureMapKey);
    FirstAmongSiblings(sidebarIcons, TreasureMapKey);
}

// Makes at most one live effect: later calls stop at the handle. "MapEffects" is the key asked of
// the skin, and the name it gives back decides the template, so a skin without that entry shows no
// effect.
void HUDController::SetMapEffects() {
    if (mapEffect.get()) return;
    const auto skin = KPlayer::GetSkin(KSkinEvent::PlayScene);
    const std::string name = skin ? skin->GetTemplate("MapEffects") : std::string();
    if (name.empty() || !engine::Templates::Has(name)) return;
    if (engine::GameObject* effect = engine::Templates::Instantiate(name, &gameObject())) {
        // Behind the HUD's own buttons and rows.
        effect->SetAsFirstSibling();
        mapEffect = effect->handle();
    }
}

// The rows are announced before the ordering is requested, so icons that listeners add during
// these calls are already there when the coroutine does its work.
void HUDController::Start() {
    SetMapEffects();
    auto& bus = CustomEventSystem::Notifier::Instance();
    bus.Notify(CustomEventSystem::SceneMapEventIconMessage(portraitRoot));
    bus.Notify(CustomEventSystem::SceneMapOfferIconMessage(offersPortraitRoot));
    CheckIconPriorities();
}

void HUDController::OnEnable() {
    // The listeners hold a handle to the HUD, so a call that arrives after it is gone does
    // nothing. A rebuilt icon is a new object, which is why the ordering is asked for again.
    subscriptionToken_ = TreasureMapSubscription::OnSubscriptionChanged.AddListener([self = handle<HUDController>()](int32_t) {
        if (HUDController* hud = self.get()) {
            hud->CheckTreasureMap();
            hud->CheckIconPriorities();
        }
    });
    mapStartedToken_ = Homescreen::OnMapSceneStarted.AddListener([self = handle<HUDController>()] {
        if (HUDController* hud = self.get()) hud->OnMapSceneStarted();
    });
    pickYourPack_ = CustomEventSystem::Notifier::Instance().Subscribe<CustomEventSystem::PickYourPackCompletedMessage>(
        [self = handle<HUDController>()](const CustomEventSystem::PickYourPackCompletedMessage&) {
            if (HUDController* hud = self.get()) hud->CheckIconPriorities();
        });
}

// Undoes OnEnable. Without it each further enable would add another set of listeners, and one
// event would rebuild the icons several times.
void HUDController::OnDisable() {
    TreasureMapSubscription::OnSubscriptionChanged.RemoveListener(subscriptionToken_);
    Homescreen::OnMapSceneStarted.RemoveListener(mapStartedToken_);
    subscriptionToken_ = mapStartedToken_ = 0;
    pickYourPack_ = {};
}

// The two rows must be set before CheckTreasureMap, because CreateEventIcon puts the icon under
// root and makes none while root is empty.
void HUDController::OnMapSceneStarted() {
    offerIconsContent = offersPortraitRoot;
    root = portraitRoot;
    CheckTreasureMap();
    // Made after the others in the row, it still goes first.
    CheckIconPriorities();
}
