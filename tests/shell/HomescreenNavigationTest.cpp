/*
 * Runs the home screen's tab navigation in a loaded scene and checks that tabs, bus messages,
 * swipes and the back key keep the open screen, the scroll page and the focused tab in step. The
 * fixture builds the scene, records each screen change from the bus as a from/to pair, and reads
 * the open index from a shared messenger. Indices run from 0 for settings through tribes, home and
 * shooters to 4 for the shop. Tests clear the recorded pairs before the step they examine, so an
 * empty list means that no change was announced.
 */
#include <gtest/gtest.h>

#include <any>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/RectTransform.h"
#include "foundation/Notifier.h"
#include "foundation/messages/GoToHomescreenMessage.h"
#include "foundation/messages/GoToTribesMessage.h"
#include "shell/messages/CurrentScreenOpenMessenger.h"
#include "shell/messages/ScreenMessages.h"
#include "shell/popups/KPopupPlaceholder.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shell/startup/HomescreenNavigation.h"
#include "support/PresentationFixture.h"

using CustomEventSystem::Notifier;
using Nav = HomescreenNavigation::Nav;
using Manager = KSingletonePopupController;

namespace {

// Ends in a slash so that a tab's name can be appended directly.
constexpr const char* kBar = "Canvas/Home/Navigation/TabBar/";

class HomescreenNavigationTest : public testsupport::PresentationTest {
protected:
    HomescreenNavigationTest() : PresentationTest(540, 960, false) {
        engine::SceneManager::Register("ScenePlay", [](engine::Scene&) {});
        // Runs when the scene is loaded, not here, so the navigation pointer stays null until
        // then. It points into the scene and must not be used once that scene has been left.
        engine::SceneManager::Register("HomescreenScene", [this](engine::Scene&) {
            engine::GameObject* canvas = engine::DefaultControls::CreateCanvas("Canvas", {540, 960});
            engine::GameObject* home = engine::GameObject::Create("Home", canvas);
            home->AddComponent<engine::RectTransform>()->Stretch();
            nav = &BuildHomescreenScreens(*home);
        });
        auto* object = engine::GameObject::Create("PopupController");
        // The manager is created before the scene is loaded and has to survive the load.
        engine::GameObject::DontDestroyOnLoad(object);
        manager = object->AddComponent<Manager>();
        KPopupPlaceholder::Install();
        // Subscribed ahead of the load, so a change announced while the screens start up would be
        // recorded as well.
        changes = Notifier::Instance().Subscribe<CustomEventSystem::ChangeScreenMessage>(
            [this](const auto& m) { changed.emplace_back(m.SceneFromIndex, m.SceneToIndex); });
        engine::SceneManager::LoadScene("HomescreenScene");
        Frames(2);
    }
    // The messenger is a singleton, so its index is put back to -1, the value for no open screen,
    // before another test reads it.
    ~HomescreenNavigationTest() override {
        KPopupPlaceholder::Uninstall();
        CurrentScreenOpenMessenger::Instance().CurrentScreenOpenIndex = -1;
    }

    int OpenIndex() const { return CurrentScreenOpenMessenger::Instance().CurrentScreenOpenIndex; }
    int Page() const { return nav->scrollSnap->currentPage(); }
    // The tab whose focus the tab bar shows.
    std::string Focused() const {
        std::string focused;
        for (const char* tab : {"ButtonSettings", "ButtonTribes", "ButtonHome", "ButtonShooters", "ButtonShop"}) {
            engine::GameObject* strip = driver->Find(std::string(kBar) + tab + "/Selected");
            if (strip && strip->activeSelf()) focused += (focused.empty() ? "" : "+") + std::string(tab);
        }
        return focused;
    }
    // The screen that fills the view once the scroll has settled.
    std::string Showing() {
        Frames(60);
        for (Nav n : {Nav::SettingsIndex, Nav::TribesIndex, Nav::HomescreenIndex, Nav::ShooterIndex, Nav::ShopIndex}) {
            engine::GameObject* screen = HomescreenScreenRoot(*nav, n);
            engine::Vector2 centre = driver->ScreenCenter("Canvas/Home/Navigation/Screens/Content/" + screen->name());
            // The view is 540 wide, so a settled screen has its centre at 270; one unit of
            // tolerance absorbs rounding.
            if (std::abs(centre.x - 270) < 1) return screen->name();
        }
        return "between screens";
    }

    HomescreenNavigation* nav = nullptr;
    Manager* manager = nullptr;
    std::vector<std::pair<int, int>> changed;
    CustomEventSystem::Subscription changes;
};

using Changes = std::vector<std::pair<int, int>>;

TEST_F(HomescreenNavigationTest, StartsOnTheHomeScreenWithItsTabFocused) {
    EXPECT_EQ(OpenIndex(), 2);
    EXPECT_EQ(Showing(), "HomeScreen");
    EXPECT_EQ(Focused(), "ButtonHome");
    // Opening the home screen at start sets the index without announcing a change.
    EXPECT_TRUE(changed.empty());
}

TEST_F(HomescreenNavigationTest, EachTabTellsTheBusFocusesScrollsAndRecordsItsScreen) {
    const struct {
        const char* tab;
        int index;
        const char* screen;
    } steps[] = {
        {"ButtonSettings", 0, "SettingsScreen"}, {"ButtonTribes", 1, "TribesScreen"},
        {"ButtonHome", 2, "HomeScreen"},         {"ButtonShooters", 3, "ShootersScreen"},
    };
    // Each announced pair starts where the last step ended: 2 to 0, 0 to 1, 1 to 2, then 2 to 3.
    int from = 2;
    for (const auto& s : steps) {
        SCOPED_TRACE(s.tab);
        changed.clear();
        ASSERT_TRUE(driver->Click(std::string(kBar) + s.tab)) << driver->lastError();
        EXPECT_EQ(changed, (Changes{{from, s.index}}));
        EXPECT_EQ(OpenIndex(), s.index);
        // The page is already the target here, before the frames that let the scroll arrive have
        // been run.
        EXPECT_EQ(Page(), s.index);
        EXPECT_EQ(Showing(), s.screen);
        EXPECT_EQ(Focused(), s.tab);
        from = s.index;
    }
    // No shooter shop screen is registered in this scene: the shooter shop comes up as its popup.
    EXPECT_TRUE(manager->IsPopupOpened(Manager::PopupType::PopupShooterShop));
}

TEST_F(HomescreenNavigationTest, TheShopTabOpensTheShopOnceAndALaterAskForTheShopDoesNothing) {
    std::vector<std::pair<std::string, bool>> shopOpened;
    auto shopScreen = Notifier::Instance().Subscribe<CustomEventSystem::OpenShopScreenMessage>([&](const auto& m) {
        std::string origin;
        // The first parameter carries where the shop was opened from, expected to be "Map" for the
        // tab.
        Extensions::TryGetElementAtIndex(m.Param, 0, origin);
        shopOpened.emplace_back(origin, m.GoToShopScreenAnimation);
    });
    ASSERT_TRUE(driver->Click(std::string(kBar) + "ButtonShop"));
    EXPECT_EQ(changed, (Changes{{2, 4}}));
    EXPECT_EQ((std::vector<std::pair<std::string, bool>>{{"Map", true}}), shopOpened);
    EXPECT_EQ(OpenIndex(), 4);
    EXPECT_EQ(Showing(), "ShopScreen");
    EXPECT_EQ(Focused(), "ButtonShop");

    // The shop is already open at index 4, so this request must neither announce a change nor open
    // it again.
    Notifier::Instance().Notify(CustomEventSystem::GoToShopAnimation{});
    Frames(2);
    EXPECT_EQ(changed, (Changes{{2, 4}}));
    EXPECT_EQ(shopOpened.size(), 1u);

    // Without a shop screen listening the shop comes up as its popup.
    shopScreen.Reset();
    // Unlike the message above, clicking the tab of the open shop still acts, here by raising the
    // popup.
    ASSERT_TRUE(driver->Click(std::string(kBar) + "ButtonShop"));
    EXPECT_TRUE(manager->IsPopupOpened(Manager::PopupType::ShopPopup));
}

TEST_F(HomescreenNavigationTest, MessagesOpenTheirScreenUnlessItIsOpen) {
    // The rows depend on their order, as each starts from the screen the previous one left open: 2
    // to 1, nothing, 1 to 3, 3 to 4, 4 to 2, nothing.
    const struct {
        const char* what;
        std::function<void()> post;
        Changes expected;
    } cases[] = {
        {"tribes", [] { Notifier::Instance().Notify(CustomEventSystem::GoToTribesMessage{}); }, {{2, 1}}},
        {"tribes again", [] { Notifier::Instance().Notify(CustomEventSystem::GoToTribesMessage{}); }, {}},
        {"shooter shop", [] { Notifier::Instance().Notify(CustomEventSystem::OpenShooterShopScreenMessage{}); },
         {{1, 3}}},
        {"shop", [] { Notifier::Instance().Notify(CustomEventSystem::GoToShopAnimation{}); }, {{3, 4}}},
        {"home", [] { Notifier::Instance().Notify(CustomEventSystem::GoToHomescreenMessage{}); }, {{4, 2}}},
        {"home again", [] { Notifier::Instance().Notify(CustomEventSystem::GoToHomescreenMessage{}); }, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        changed.clear();
        c.post();
        // Compared with no frame in between, so the change has to be announced during the
        // notification itself.
        EXPECT_EQ(changed, c.expected);
    }
    EXPECT_EQ(Showing(), "HomeScreen");
}

TEST_F(HomescreenNavigationTest, ASwipeFocusesTheTabOnlyAndLeavesTheOpenScreen) {
    const std::string screens = "Canvas/Home/Navigation/Screens";
    // Each leftward drag moves one page on, from home to shooters and then to the shop.
    ASSERT_TRUE(driver->Drag(screens, {-150, 0}, 3)) << driver->lastError();
    EXPECT_EQ(Focused(), "ButtonShooters");
    ASSERT_TRUE(driver->Drag(screens, {-150, 0}, 3));
    EXPECT_EQ(Focused(), "ButtonShop");
    EXPECT_EQ(Showing(), "ShopScreen");
    EXPECT_TRUE(changed.empty());
    // The shop fills the view while the open index stays 2: a swipe moves the scroll and the focus
    // but opens nothing.
    EXPECT_EQ(OpenIndex(), 2);
    EXPECT_EQ(nav->previousScreenIndex(), Nav::HomescreenIndex);
    // A swipe that springs back to its page focuses that page's tab again.
    ASSERT_TRUE(driver->Drag(screens, {40, 0}, 30));
    EXPECT_EQ(Showing(), "ShopScreen");
    EXPECT_EQ(Focused(), "ButtonShop");
}

TEST_F(HomescreenNavigationTest, WhileDisabledTheIndexIsMinusOneAndMessagesAreIgnored) {
    ASSERT_TRUE(driver->Click(std::string(kBar) + "ButtonTribes"));
    changed.clear();
    // Deactivating the navigation clears the shared index and stops it from answering messages,
    // though the tribes page stays where it was.
    nav->gameObject().SetActive(false);
    EXPECT_EQ(OpenIndex(), -1);
    Notifier::Instance().Notify(CustomEventSystem::GoToShopAnimation{});
    Notifier::Instance().Notify(CustomEventSystem::GoToHomescreenMessage{});
    EXPECT_TRUE(changed.empty());

    nav->gameObject().SetActive(true);
    EXPECT_EQ(OpenIndex(), 1) << "the screen still showing";
    // Shows that listening resumes along with the index: the change starts from 1, the restored
    // screen.
    Notifier::Instance().Notify(CustomEventSystem::GoToHomescreenMessage{});
    EXPECT_EQ(changed, (Changes{{1, 2}}));
}

TEST_F(HomescreenNavigationTest, TheBackKeyReturnsHomeFromAnotherTabAndLeavesForTheTitleFromHome) {
    ASSERT_TRUE(driver->Click(std::string(kBar) + "ButtonSettings"));
    // Drops the pair from the click on the settings tab, leaving the one caused by the back key.
    changed.clear();
    driver->PressBack();
    EXPECT_EQ(changed, (Changes{{0, 2}}));
    EXPECT_EQ(OpenIndex(), 2);
    EXPECT_EQ(Showing(), "HomeScreen");
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "HomescreenScene");

    // Now on home, the same key leaves the scene instead, and the frames after it give the load
    // time to finish.
    driver->PressBack();
    Frames(3);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "ScenePlay");
    // Read from the messenger, not from the navigation, which no longer exists.
    EXPECT_EQ(OpenIndex(), -1) << "the navigation went with its scene";
}

}  // namespace
