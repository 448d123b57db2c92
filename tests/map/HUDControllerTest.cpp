// The HUD's icon rows: icons by key, the treasure map's icon or banner, and its place in the row.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Templates.h"
#include "foundation/KGameSettings.h"
#include "foundation/Notifier.h"
#include "foundation/TimeConverter.h"
#include "foundation/messages/SceneMapEventIconMessage.h"
#include "foundation/messages/SceneMapOfferIconMessage.h"
#include "map/hud/HUDController.h"
#include "player/KPlayer.h"
#include "shell/popups/KPopupPlaceholder.h"
#include "shell/popups/MapTimedIconHandler.h"
#include "shell/startup/Homescreen.h"
#include "shell/ui/KSkin.h"
#include "shop/TreasureMap.h"
#include "support/PopupFixture.h"
#include "SourceDirs.h"

using engine::GameObject;
using PopupType = KSingletonePopupController::PopupType;

namespace {

// Template key for a bare icon with just a button, so the row tests do not depend on what the skin
// names.
constexpr const char* kPlainIcon = "Test/PlainIcon";

// Makes a skin that knows only the given pairs of key and template name. An empty list gives a
// skin in which no lookup finds a template.
KSkin SkinWith(std::vector<TextTemplatePair> templates) {
    KSkin::Lists lists;
    lists.Templates = std::move(templates);
    return KSkin("Test/HUD", lists);
}

// Holds the three keys these tests rely on: the offer icon, the bought map's banner and the map
// effects.
KSkin FullSkin() {
    return SkinWith({{"map_icon", "TreasureMapIcon"},
                     {"sidebar_banner", "TreasureMapSidebarBanner"},
                     {"MapEffects", "MapEffects"}});
}

// Fixture with a HUD wired by hand, where tests set the treasure map's state and then call the HUD
// or run frames. The settings, the TreasureMap singleton, the test skin, the template registry and
// the home screen event are shared by the whole process, so the constructor sets a known start and
// the destructor undoes it.
class HUDControllerTest : public testsupport::PopupTest {
protected:
    // The setting is saved in the initializer, before any test can change it, and written back in
    // the destructor.
    HUDControllerTest() : offerEnabled_(KGameSettings::treasureMapOfferEnabled) {
        HUDController::RegisterTemplates();
        KPopupPlaceholder::Install();
        engine::Templates::Register(kPlainIcon, [](GameObject& root) {
            auto* icon = root.AddComponent<MapIconHandler>();
            // The tests press this button to run an icon's action, so the template must wire the
            // handle itself.
            icon->selectionButton = root.AddComponent<engine::Button>()->handle<engine::Button>();
        });
        KPlayer::TestSkin = FullSkin();
        TreasureMap::Instance().Config = {};
        TreasureMap::Instance().Subscription.state = TreasureMapSubscription::None;

        GameObject* object = GameObject::Create("HUD");
        hud = object->AddComponent<HUDController>();
        presetRow = GameObject::Create("PresetRow", object);
        hud->portraitRoot = GameObject::Create("PortraitRoot", object)->handle();
        hud->offersPortraitRoot = GameObject::Create("OffersPortraitRoot", object)->handle();
        hud->questSidebarContent = GameObject::Create("SidebarContent", object)->handle();
        // Both rows start on the same parent, so event and offer icons sit side by side in
        // presetRow until a row is moved.
        hud->root = presetRow->handle();
        hud->offerIconsContent = presetRow->handle();
    }
    ~HUDControllerTest() override {
        KGameSettings::treasureMapOfferEnabled = offerEnabled_;
        TreasureMap::Instance().Config = {};
        TreasureMap::Instance().Subscription.state = TreasureMapSubscription::None;
        KPlayer::TestSkin.reset();
        engine::Templates::Unregister(kPlainIcon);
        KPopupPlaceholder::Uninstall();
        // The event is static, so a listener left on it by this test's HUD would still be there
        // for the next test.
        Homescreen::OnMapSceneStarted.Clear();
    }

    // The offer's window is open (a day of play is over) or the map was bought.
    void TreasureMapState(bool enabled, bool offerReady, bool subscriptionActive) {
        KGameSettings::treasureMapOfferEnabled = enabled;
        TreasureMap::Instance().Config.inTestGroup = offerReady;
        // The offer ends 24 + 72 = 96 hours after installing. An install 25 hours ago is past the
        // first day and leaves 71 hours to run.
        KPlayer::installDate = clock().Now().AddHours(-25);
        // This writes the field directly, and the tests then call CheckTreasureMap to act on it.
        // SetState is the way to test that the HUD follows a change by itself.
        TreasureMap::Instance().Subscription.state =
            subscriptionActive ? TreasureMapSubscription::Active : TreasureMapSubscription::Offered;
    }
    // Gives null both when the key has no entry and when the entry's handle is empty, so tests can
    // compare with nullptr in either case.
    MapIconHandler* TreasureIcon() {
        auto found = hud->eventIcons.find(HUDController::TreasureMapKey);
        return found == hud->eventIcons.end() ? nullptr : found->second.get();
    }
    SidebarIconHandler* TreasureBanner() {
        auto found = hud->sidebarIcons.find(HUDController::TreasureMapKey);
        return found == hud->sidebarIcons.end() ? nullptr : found->second.get();
    }
    // Lists the children in row order. An object marked for destruction can still be in its
    // parent's list until a frame has run, so those are left out.
    static std::vector<std::string> ChildNames(GameObject* parent) {
        std::vector<std::string> names;
        for (const auto& child : parent->children())
            if (!child->IsDestroyRequested()) names.push_back(child->name());
        return names;
    }

    HUDController* hud = nullptr;
    GameObject* presetRow = nullptr;

private:
    bool offerEnabled_;
};

TEST_F(HUDControllerTest, OneIconPerKeyKeepsItsFirstActionUntilRemoved) {
    int first = 0, second = 0;
    MapIconHandler* icon = hud->CreateEventIcon(kPlainIcon, [&] { ++first; }, "calendar");
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->gameObject().parent(), presetRow);
    // A second call with the same key returns the icon already there and drops the new action, so
    // the press below raises first to 1 and leaves second at 0.
    EXPECT_EQ(hud->CreateEventIcon(kPlainIcon, [&] { ++second; }, "calendar"), icon);
    icon->selectionButton->Press();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(presetRow->childCount(), 1);

    hud->RemoveEventIcon("calendar");
    // Removing a key that was never used must do nothing.
    hud->RemoveEventIcon("never made");
    // The removed icon leaves its parent's child list only when a frame runs, and childCount would
    // still include it before that.
    Frames(1);
    EXPECT_EQ(presetRow->childCount(), 0);
    EXPECT_TRUE(hud->eventIcons.empty());
    // Removal frees the key together with its old action, so this icon is a new one that runs the
    // action given here.
    MapIconHandler* again = hud->CreateEventIcon(kPlainIcon, [&] { ++second; }, "calendar");
    ASSERT_NE(again, nullptr);
    again->selectionButton->Press();
    EXPECT_EQ(second, 1);
}

TEST_F(HUDControllerTest, OfferIconsNeedTheirTemplateAndMoveWithTheirRow) {
    // An unknown template and an empty name both return null and leave no entry. That matters
    // because a stale entry would block the key: "super_sale" is used again below and must then
    // work.
    EXPECT_EQ(hud->CreateOfferIcon("No/Such/Template", [] {}, "super_sale"), nullptr);
    EXPECT_EQ(hud->CreateOfferIcon("", [] {}, "decoy_offer"), nullptr);
    EXPECT_TRUE(hud->offerIcons.empty());

    MapIconHandler* sale = hud->CreateOfferIcon(kPlainIcon, [] {}, "super_sale");
    MapIconHandler* pack = hud->CreateOfferIcon(kPlainIcon, [] {}, "welcomepack");
    MapIconHandler* event = hud->CreateEventIcon(kPlainIcon, [] {}, "calendar");
    ASSERT_TRUE(sale && pack && event);
    hud->RemoveOfferIcon("welcomepack");
    Frames(1);
    hud->MoveOfferIcons(hud->offersPortraitRoot.get());
    // Three icons were made in presetRow. One offer icon is gone and the event icon belongs to the
    // other row, so a size of 1 shows that only the remaining offer icon moved.
    EXPECT_EQ(ChildNames(hud->offersPortraitRoot.get()).size(), 1u);
    EXPECT_EQ(sale->gameObject().parent(), hud->offersPortraitRoot.get());
    hud->MoveEventcons(hud->portraitRoot.get());
    EXPECT_EQ(event->gameObject().parent(), hud->portraitRoot.get());
    EXPECT_EQ(HUDController::offerTypes().at(KSkinEvent::TreasureMap), "treasure_map");
}

TEST_F(HUDControllerTest, StartAnnouncesTheEventRowThenTheOfferRowAndMakesTheEffectsOnce) {
    // Both subscriptions must exist before the first frame, because the HUD announces its rows
    // during that frame. Comparing the whole list checks the order and that neither row is
    // announced twice.
    std::vector<std::string> announced;
    auto& bus = CustomEventSystem::Notifier::Instance();
    auto events = bus.Subscribe<CustomEventSystem::SceneMapEventIconMessage>(
        [&](const CustomEventSystem::SceneMapEventIconMessage& m) { announced.push_back("events:" + m.Root->name()); });
    auto offers = bus.Subscribe<CustomEventSystem::SceneMapOfferIconMessage>(
        [&](const CustomEventSystem::SceneMapOfferIconMessage& m) { announced.push_back("offers:" + m.Root->name()); });
    Frames(1);
    EXPECT_EQ(announced, (std::vector<std::string>{"events:PortraitRoot", "offers:OffersPortraitRoot"}));
    ASSERT_NE(hud->mapEffect.get(), nullptr);
    EXPECT_EQ(hud->mapEffect->parent(), &hud->gameObject());
    GameObject* effect = hud->mapEffect.get();
    // The effects already exist after the first frame, so a second call must keep the same object
    // instead of adding another.
    hud->SetMapEffects();
    EXPECT_EQ(hud->mapEffect.get(), effect);
}

TEST_F(HUDControllerTest, ASkinWithoutATemplateLeavesItsObjectOut) {
    KPlayer::TestSkin = SkinWith({});
    // The offer is due here, so the missing template is the only reason for no icon. The second
    // half does the same for the banner with a bought map.
    TreasureMapState(true, true, false);
    hud->SetMapEffects();
    hud->CheckTreasureMap();
    EXPECT_EQ(hud->mapEffect.get(), nullptr);
    EXPECT_EQ(TreasureIcon(), nullptr);

    TreasureMapState(true, false, true);
    hud->CheckTreasureMap();
    EXPECT_EQ(TreasureBanner(), nullptr);
}

TEST_F(HUDControllerTest, EachCheckShowsTheOfferIconOrTheBannerNeverBoth) {
    struct Case {
        const char* name;
        bool enabled, offerReady, subscriptionActive;
        bool icon, banner;
    };
    // The rows build on each other. The first has both the offer and the purchase on, so only the
    // switch keeps them hidden. Going from "offer due" to "bought" must remove the icon and add
    // the banner, and the last row must remove the banner again.
    const Case cases[] = {
        {"switched off", false, true, true, false, false},
        {"offer due", true, true, false, true, false},
        {"bought", true, false, true, false, true},
        {"neither due nor bought", true, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each check starts from the last one's objects.
        TreasureMapState(c.enabled, c.offerReady, c.subscriptionActive);
        hud->CheckTreasureMap();
        Frames(1);
        EXPECT_EQ(TreasureIcon() != nullptr, c.icon);
        EXPECT_EQ(TreasureBanner() != nullptr, c.banner);
        EXPECT_EQ(ChildNames(presetRow).size(), c.icon ? 1u : 0u);
        EXPECT_EQ(ChildNames(hud->questSidebarContent.get()).size(), c.banner ? 1u : 0u);
    }
}

TEST_F(HUDControllerTest, TheOfferIconCountsDownToTheOffersEndAndOpensTheOffer) {
    TreasureMapState(true, true, false);
    hud->CheckTreasureMap();
    // The cast checks that the offer uses the icon type with a timer, since the map stores plain
    // MapIconHandler pointers.
    auto* icon = dynamic_cast<MapTimedIconHandler*>(TreasureIcon());
    ASSERT_NE(icon, nullptr);
    Frames(1);
    // The clock stands still while frames run, so the text can be compared with a remaining time
    // worked out afterwards, here 71 hours.
    EXPECT_EQ(icon->timerText->text(), TimeConverter::ToTimerString(TreasureMap::GetExpirationDate() - clock().Now()));
    // The offer takes the place of the popup shown.
    manager->ShowPopupNow(PopupType::PopupMoreLives);
    Frames(1);
    icon->selectionButton->Press();
    Frames(1);
    EXPECT_TRUE(manager->IsPopupOpened(PopupType::PopupTreasureMapOffer));
    EXPECT_FALSE(manager->IsPopupOpened(PopupType::PopupMoreLives));
    EXPECT_EQ(TreasureMap::GetExpirationDate(), KPlayer::installDate.AddHours(24 + 72));
}

TEST_F(HUDControllerTest, BuyingTheMapWhileItsOfferIconShowsPutsTheBannerInItsPlace) {
    Frames(1);
    TreasureMapState(true, true, false);
    hud->CheckTreasureMap();
    ASSERT_NE(TreasureIcon(), nullptr);

    // SetState alone must make the swap. There is no CheckTreasureMap call and no frame between it
    // and the checks, so the icon's entry has to be gone at once.
    TreasureMap::Instance().Subscription.SetState(TreasureMapSubscription::Active);
    EXPECT_EQ(TreasureIcon(), nullptr);
    SidebarIconHandler* banner = TreasureBanner();
    ASSERT_NE(banner, nullptr);
    EXPECT_TRUE(banner->IsActive());

    // A disabled HUD no longer follows the subscription.
    hud->SetEnabled(false);
    TreasureMap::Instance().Subscription.SetState(TreasureMapSubscription::Completed);
    // Completed arrives after the HUD was disabled, so the same banner pointer shows that the HUD
    // did not react.
    EXPECT_EQ(TreasureBanner(), banner);
}

TEST_F(HUDControllerTest, TheTreasureMapIconGoesFirstOnceTheFrameIsOver) {
    Frames(1);
    TreasureMapState(true, true, false);
    // The objects are renamed because icons made from one template could not be told apart in the
    // row.
    hud->CreateEventIcon(kPlainIcon, [] {}, "calendar")->gameObject().SetName("Calendar");
    hud->CreateEventIcon(kPlainIcon, [] {}, "flower_dash")->gameObject().SetName("FlowerDash");
    // The home screen has started: the rows move to the portrait roots and the map is checked.
    hud->MoveEventcons(hud->portraitRoot.get());
    // The event runs the treasure map check, which adds its icon at the end of the row, behind the
    // two icons already there.
    Homescreen::OnMapSceneStarted.Invoke();
    hud->CreateEventIcon(kPlainIcon, [] {}, "colour_chase")->gameObject().SetName("ColourChase");
    GameObject* row = hud->portraitRoot.get();
    // The move to the front waits for the frame. Right after the event the map icon is third, and
    // an icon made later in the same frame still lands behind it.
    EXPECT_EQ(ChildNames(row), (std::vector<std::string>{"Calendar", "FlowerDash", "TreasureMapIcon", "ColourChase"}));
    Frames(1);
    EXPECT_EQ(ChildNames(row), (std::vector<std::string>{"TreasureMapIcon", "Calendar", "FlowerDash", "ColourChase"}));
    // The test moved only the event row by hand, so the HUD itself must have pointed the offer row
    // at its portrait root.
    EXPECT_EQ(hud->offerIconsContent.get(), hud->offersPortraitRoot.get());
}

// The shipped skins name templates the game registers, so the checks find them.
TEST_F(HUDControllerTest, TheShippedSkinsNameRegisteredTemplates) {
    const std::pair<const char*, const char*> keys[] = {
        {"PlayScene", "MapEffects"}, {"TreasureMap", "map_icon"}, {"TreasureMap", "sidebar_banner"}};
    for (const auto& [skinName, key] : keys) {
        SCOPED_TRACE(key);
        std::ifstream file(std::string(MARBLE_ASSETS_DIR) + "/Resources/Skins/NORMAL/Scriptables/" + skinName + ".json");
        std::stringstream text;
        text << file.rdbuf();
        auto skin = KSkin::Read(skinName, engine::Json::parse(text.str()));
        // A failed ASSERT leaves the whole test, so the skin is never read through an empty
        // optional, but the pairs after it are not checked either.
        ASSERT_TRUE(skin.has_value());
        const std::string name = skin->GetTemplate(key);
        EXPECT_TRUE(!name.empty() && engine::Templates::Has(name)) << name;
    }
}

}  // namespace
