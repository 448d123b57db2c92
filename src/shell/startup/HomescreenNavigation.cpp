/*
 * Builds the hub's five side-by-side pages with a tab bar below them, and moves between them. Tab
 * clicks and bus messages lead to PlayAnim, which announces the change, triggers the tab
 * animation, scrolls to the page and records it; a finished drag goes through HomescreenDrag to
 * SwipeScreen, which triggers the animation alone. _previousScreenIndex holds the page last opened
 * through PlayAnim. A Nav value, a page number and a position in kScreens are the same number, so
 * their orders have to change together. The button handles must be filled before Start, which
 * attaches the clicks to them.
 */
#include "shell/startup/HomescreenNavigation.h"

#include <array>

#include "engine/GameObject.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/KLocalization.h"
#include "foundation/Notifier.h"
#include "gameplay/specials/shooters/ShooterManager.h"
#include "shell/messages/CurrentScreenOpenMessenger.h"
#include "shop/FreeContentHandler.h"
#include "shop/ShopManager.h"

using CustomEventSystem::Notifier;
using Nav = HomescreenNavigation::Nav;

// Attaches the clicks in two ways: `screen` only turns to a page, `tab` calls a method that also
// opens the shop behind the page. A button whose handle is empty is left out. The listeners keep a
// handle instead of `this`, so a click after this component is gone does nothing.
void HomescreenNavigation::Start() {
    started_ = true;
    auto tab = [this](const engine::Handle<engine::Button>& button, void (HomescreenNavigation::*open)()) {
        if (engine::Button* b = button.get())
            b->onClick.AddListener([self = handle<HomescreenNavigation>(), open] {
                if (HomescreenNavigation* nav = self.get()) (nav->*open)();
            });
    };
    auto screen = [this](const engine::Handle<engine::Button>& button, Nav index) {
        if (engine::Button* b = button.get())
            b->onClick.AddListener([self = handle<HomescreenNavigation>(), index] {
                if (HomescreenNavigation* nav = self.get()) nav->PlayAnim(index);
            });
    };
    screen(btn_Settings, Nav::SettingsIndex);
    screen(btn_Tribes, Nav::TribesIndex);
    screen(btn_Home, Nav::HomescreenIndex);
    tab(btn_Shooters, &HomescreenNavigation::OpenShooterShopScreen);
    tab(btn_Shop, &HomescreenNavigation::OpenShopScreen);
    CurrentScreenOpenMessenger::Instance().SetOpenScreenIndex(static_cast<int>(Nav::HomescreenIndex));
}

// Subscribes for as long as the component is enabled; each line needs its counterpart in
// OnDisable. On the first enable started_ is still false, and Start publishes the home page
// itself.
void HomescreenNavigation::OnEnable() {
    Notifier& bus = Notifier::Instance();
    bus.Subscribe(this, &HomescreenNavigation::OnGoToShopAnimation);
    bus.Subscribe(this, &HomescreenNavigation::OnOpenShooterShopScreenMessage);
    bus.Subscribe(this, &HomescreenNavigation::OnGoToHomescreenMessage);
    bus.Subscribe(this, &HomescreenNavigation::OnGoToTribesMessage);
    // Enabled again after the first frame: the screen it left is still the one showing, and the
    // back key must see it rather than -1.
    if (started_) CurrentScreenOpenMessenger::Instance().SetOpenScreenIndex(static_cast<int>(_previousScreenIndex));
}

void HomescreenNavigation::OnDisable() {
    // No page has the number -1, so it stands for none of the five being open.
    CurrentScreenOpenMessenger::Instance().SetOpenScreenIndex(-1);
    Notifier& bus = Notifier::Instance();
    bus.Unsubscribe(this, &HomescreenNavigation::OnGoToShopAnimation);
    bus.Unsubscribe(this, &HomescreenNavigation::OnOpenShooterShopScreenMessage);
    bus.Unsubscribe(this, &HomescreenNavigation::OnGoToHomescreenMessage);
    bus.Unsubscribe(this, &HomescreenNavigation::OnGoToTribesMessage);
}

// Does not compare the new page with the old one: a click on the tab of the open home page sends a
// change from 2 to 2 and sets the trigger again. OpenUnlessOpen is the variant that compares
// first.
void HomescreenNavigation::PlayAnim(Nav screenIndex) {
    // Has to go out before _previousScreenIndex is overwritten below, or the message would name
    // the new page as both the old and the new one.
    Notifier::Instance().Notify(CustomEventSystem::ChangeScreenMessage{static_cast<int>(_previousScreenIndex),
                                                                       static_cast<int>(screenIndex)});
    // The lookup with `at` requires an entry for every page that can be passed in; SwipeScreen
    // uses `find` and ignores a page without one.
    if (engine::Animator* a = animator.get()) a->SetTrigger(NavigationIndexAndTriggers.at(screenIndex));
    if (engine::ScrollRect* scroll = scrollSnap.get()) scroll->GoToPage(static_cast<int>(screenIndex));
    _previousScreenIndex = screenIndex;
    CurrentScreenOpenMessenger::Instance().SetOpenScreenIndex(static_cast<int>(screenIndex));
}

// The scroll view settles on a page by itself (snapToPages), so nothing is scrolled here; the tab
// bar's animation just follows the page reached.
void HomescreenNavigation::SwipeScreen() {
    engine::ScrollRect* scroll = scrollSnap.get();
    if (!scroll) return;
    auto trigger = NavigationIndexAndTriggers.find(static_cast<Nav>(scroll->currentPage()));
    if (trigger == NavigationIndexAndTriggers.end()) return;
    if (engine::Animator* a = animator.get()) a->SetTrigger(trigger->second);
}

void HomescreenNavigation::OpenShooterShopScreen() {
    PlayAnim(Nav::ShooterIndex);
    ShooterManager::Instance().OpenShooterShop(true);
}

void HomescreenNavigation::OpenShopScreen() {
    ShopManager::OpenShop({std::string("Map")}, false, FreeContentHandler::IsFreeRewardAvailable(), true);
    PlayAnim(Nav::ShopIndex);
}

// Used by the message handlers. They only turn the page and do not call ShopManager or
// ShooterManager, as a click on the shop or shooter tab does.
void HomescreenNavigation::OpenUnlessOpen(Nav screenIndex) {
    if (_previousScreenIndex != screenIndex) PlayAnim(screenIndex);
}

void HomescreenNavigation::OnGoToShopAnimation(const CustomEventSystem::GoToShopAnimation&) {
    OpenUnlessOpen(Nav::ShopIndex);
}

void HomescreenNavigation::OnOpenShooterShopScreenMessage(const CustomEventSystem::OpenShooterShopScreenMessage&) {
    OpenUnlessOpen(Nav::ShooterIndex);
}

void HomescreenNavigation::OnGoToHomescreenMessage(const CustomEventSystem::GoToHomescreenMessage&) {
    OpenUnlessOpen(Nav::HomescreenIndex);
}

void HomescreenNavigation::OnGoToTribesMessage(const CustomEventSystem::GoToTribesMessage&) {
    OpenUnlessOpen(Nav::TribesIndex);
}

void HomescreenDrag::OnEndDrag(engine::PointerEventData&) {
    if (HomescreenNavigation* nav = homescreenTestUI.get()) nav->SwipeScreen();
}

namespace {

// Used for the bar's height and for the lower edge of the pages, so the two meet without
// overlapping.
constexpr float kTabBarHeight = 110;

// Object names of a page and its tab, and the localization key of the tab's caption.
// HomescreenScreenRoot finds a page again by its `screen` name, so these names must stay distinct.
struct ScreenLook {
    const char* screen;
    const char* button;
    const char* labelKey;
};

// In Nav order.
constexpr std::array<ScreenLook, 5> kScreens{{
    {"SettingsScreen", "ButtonSettings", "homescreen_tab_settings"},
    {"TribesScreen", "ButtonTribes", "homescreen_tab_tribes"},
    {"HomeScreen", "ButtonHome", "homescreen_tab_home"},
    {"ShootersScreen", "ButtonShooters", "homescreen_tab_shooters"},
    {"ShopScreen", "ButtonShop", "homescreen_tab_shop"},
}};

// Left edge of slot i as a share of the width; slot 2 runs from Fifth(2) = 0.4 to Fifth(3) = 0.6.
// The divisor has to equal the number of entries in kScreens.
float Fifth(size_t i) { return static_cast<float>(i) / 5.f; }

// Zero offsets put the edges exactly on the anchors, so the rectangle scales with its parent. It
// overwrites earlier offsets; margins have to be set afterwards.
void FillBetween(engine::RectTransform& rt, engine::Vector2 min, engine::Vector2 max) {
    rt.SetAnchors(min, max);
    rt.SetOffsetMin({0, 0});
    rt.SetOffsetMax({0, 0});
}

engine::Handle<engine::Button> BuildTab(engine::GameObject& bar, size_t index) {
    const ScreenLook& look = kScreens[index];
    engine::GameObject* object =
        engine::DefaultControls::CreateButton(&bar, look.button, KLocalization::Get(look.labelKey), {0, 0});
    auto* rt = object->GetComponent<engine::RectTransform>();
    FillBetween(*rt, {Fifth(index), 0}, {Fifth(index + 1), 1});
    // Margins inside the slot, 6 at the sides and 14 above and below: neighbouring tabs are 12
    // apart, and in a bar of 110 a tab is 82 high.
    rt->SetOffsetMin({6, 14});
    rt->SetOffsetMax({-6, -14});
    if (auto* label = object->GetComponentInChildren<engine::Text>()) label->SetFontSize(20);
    // The focus animation shows the strip of the open tab only.
    engine::GameObject* strip =
        engine::DefaultControls::CreateImage(object, "Selected", {0, 6}, engine::Color::FromRGBA8(255, 200, 60));
    auto* stripRt = strip->GetComponent<engine::RectTransform>();
    // The strip sits above the tab's top edge at 80 percent of its width. With its pivot at the
    // bottom, raised by 4 and 6 high, it covers 4 to 10 units above the tab, within the margin of
    // 14.
    stripRt->SetAnchors({0.1f, 1}, {0.9f, 1});
    stripRt->SetPivot({0.5f, 0});
    stripRt->SetAnchoredPosition({0, 4});
    stripRt->SetSizeDelta({0, 6});
    // Home is the page shown at the start, so its strip alone begins visible.
    strip->SetActive(index == static_cast<size_t>(Nav::HomescreenIndex));
    return object->GetComponent<engine::Button>()->handle<engine::Button>();
}

}  // namespace

HomescreenNavigation& BuildHomescreenScreens(engine::GameObject& root) {
    engine::GameObject* object = engine::GameObject::Create("Navigation", &root);
    object->AddComponent<engine::RectTransform>()->Stretch();
    auto* nav = object->AddComponent<HomescreenNavigation>();

    // The screens, above the tab bar; the transparent image makes the whole area a drag area.
    engine::GameObject* screens = engine::GameObject::Create("Screens", object);
    auto* screensRt = screens->AddComponent<engine::RectTransform>();
    screensRt->Stretch();
    screensRt->SetOffsetMin({0, kTabBarHeight});
    screens->AddComponent<engine::Image>()->SetColor({1, 1, 1, 0.01f});
    // Clips the content to the view; it is five views wide, and the neighbouring pages would
    // otherwise be drawn beside the open one.
    screens->AddComponent<engine::RectMask2D>();
    auto* scroll = screens->AddComponent<engine::ScrollRect>();
    scroll->vertical = false;
    scroll->snapToPages = true;
    // The content spans five views with the home screen's page over the view, whatever its size.
    engine::GameObject* content = engine::GameObject::Create("Content", screens);
    auto* contentRt = content->AddComponent<engine::RectTransform>();
    // In view widths the content runs from -2 to 3. Page 2 covers 0.4 to 0.6 of these five, which
    // is -2 + 2 = 0 to -2 + 3 = 1, exactly the view.
    FillBetween(*contentRt, {-2, 0}, {3, 1});
    for (size_t i = 0; i < kScreens.size(); ++i) {
        engine::GameObject* screen = engine::GameObject::Create(kScreens[i].screen, content);
        FillBetween(*screen->AddComponent<engine::RectTransform>(), {Fifth(i), 0}, {Fifth(i + 1), 1});
    }
    scroll->SetContent(contentRt);
    // Placed on the same object as the scroll view, so that the end of a drag across the pages
    // also reaches SwipeScreen.
    screens->AddComponent<HomescreenDrag>()->homescreenTestUI = nav->handle<HomescreenNavigation>();
    nav->scrollSnap = scroll->handle<engine::ScrollRect>();

    engine::GameObject* bar =
        engine::DefaultControls::CreateImage(object, "TabBar", {0, kTabBarHeight}, engine::Color::FromRGBA8(38, 30, 70));
    auto* barRt = bar->GetComponent<engine::RectTransform>();
    barRt->SetAnchors({0, 0}, {1, 0});
    barRt->SetPivot({0.5f, 0});
    barRt->SetAnchoredPosition({0, 0});
    barRt->SetSizeDelta({0, kTabBarHeight});
    // The numbers are positions in kScreens and decide both the slot and the caption; each must
    // belong to the handle it is assigned to.
    nav->btn_Settings = BuildTab(*bar, 0);
    nav->btn_Tribes = BuildTab(*bar, 1);
    nav->btn_Home = BuildTab(*bar, 2);
    nav->btn_Shooters = BuildTab(*bar, 3);
    nav->btn_Shop = BuildTab(*bar, 4);
    auto* animator = bar->AddComponent<engine::Animator>();
    if (animator->LoadController("HomescreenTabBar")) {
        nav->animator = animator->handle<engine::Animator>();
    } else {
        // Without its controller the animator is removed and nav->animator stays empty. PlayAnim
        // and SwipeScreen test for that, so the pages still turn, without the tab animation.
        engine::GameObject::Destroy(animator);
    }
    return *nav;
}

engine::GameObject* HomescreenScreenRoot(const HomescreenNavigation& navigation, HomescreenNavigation::Nav screen) {
    const engine::ScrollRect* scroll = navigation.scrollSnap.get();
    const engine::RectTransform* content = scroll ? scroll->content() : nullptr;
    const auto index = static_cast<size_t>(screen);
    // Null without a scroll view or content, and for a value outside the five pages; a negative
    // one becomes a huge size_t and fails the same test.
    if (!content || index >= kScreens.size()) return nullptr;
    return content->gameObject().FindChild(kScreens[index].screen);
}
