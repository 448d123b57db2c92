#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/ScrollRect.h"
#include "foundation/messages/GoToHomescreenMessage.h"
#include "foundation/messages/GoToTribesMessage.h"
#include "shell/messages/ScreenMessages.h"

namespace engine {
class GameObject;
}

// The home scene's five screens and their tab bar: opens a screen from a tab or a bus message,
// and tells the rest of the game which screen is open.
class HomescreenNavigation : public engine::Component {
public:
    enum class Nav : int32_t {
        SettingsIndex = 0,
        TribesIndex = 1,
        HomescreenIndex = 2,
        ShooterIndex = 3,
        ShopIndex = 4,
    };

    engine::Handle<engine::Button> btn_Settings, btn_Tribes, btn_Home, btn_Shooters, btn_Shop;
    // Plays the tab bar's focus animations.
    engine::Handle<engine::Animator> animator;
    // The five screens, in Nav order, one page each.
    engine::Handle<engine::ScrollRect> scrollSnap;
    // The animator trigger of each screen.
    const std::map<Nav, std::string> NavigationIndexAndTriggers{
        {Nav::SettingsIndex, "Focus_Settings"}, {Nav::TribesIndex, "Focus_Tribes"}, {Nav::HomescreenIndex, "Focus_Home"},
        {Nav::ShooterIndex, "Focus_Shooters"},  {Nav::ShopIndex, "Focus_Shop"},
    };

    // Opens a screen: tells the bus, focuses its tab, scrolls to it and records it as open.
    void PlayAnim(Nav screenIndex);
    // The end of a swipe: focuses the tab of the page the scroll settles on, and nothing more.
    void SwipeScreen();
    void OpenShooterShopScreen();
    void OpenShopScreen();

    // The screen last opened through a tab or a message.
    Nav previousScreenIndex() const { return _previousScreenIndex; }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnGoToShopAnimation(const CustomEventSystem::GoToShopAnimation&);
    void OnOpenShooterShopScreenMessage(const CustomEventSystem::OpenShooterShopScreenMessage&);
    void OnGoToHomescreenMessage(const CustomEventSystem::GoToHomescreenMessage&);
    void OnGoToTribesMessage(const CustomEventSystem::GoToTribesMessage&);
    // PlayAnim unless that screen is the open one.
    void OpenUnlessOpen(Nav screenIndex);

    Nav _previousScreenIndex = Nav::HomescreenIndex;
    bool started_ = false;
};

// Forwards the end of a swipe over the screens to the navigation.
class HomescreenDrag : public engine::Component, public engine::IEndDragHandler {
public:
    engine::Handle<HomescreenNavigation> homescreenTestUI;

    void OnEndDrag(engine::PointerEventData& data) override;
};

// Builds, under `root` (a rect transform on a canvas, filled), the five screens in a
// page-snapping scroll view showing the home screen, the drag area over them and the tab bar
// of five buttons with its animator, all wired to the returned navigation.
HomescreenNavigation& BuildHomescreenScreens(engine::GameObject& root);

// The object of one screen, where that screen's content goes.
engine::GameObject* HomescreenScreenRoot(const HomescreenNavigation& navigation, HomescreenNavigation::Nav screen);
