// The debug panel's live-ops pages: what each offers, the range checks of its inputs, the chain
// offer's skip and the live-ops service's environment.
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "devtools/menus/LiveOpsDebugMenus.h"
#include "engine/GameObject.h"
#include "events/RazoRaviverSupport.h"
#include "events/seasonticket/SeasonalTicket.h"
#include "foundation/KGameSettings.h"
#include "liveops/colorchase/ColorChaseDebugMenu.h"
#include "liveops/LiveOpsService.h"
#include "foundation/TimeProvider.h"
#include "platform/LiveOpsOffers.h"
#include "player/KPlayerPrefs.h"
#include "shell/popups/KPopupInfo.h"
#include "shop/BalancyManager.h"
#include "shop/offers/ChainOffer.h"
#include "shell/startup/KSceneLoading.h"
#include "support/DebugSwitch.h"
#include "support/PopupFixture.h"

namespace {

using PopupType = KSingletonePopupController::PopupType;
using InfoType = KPopupInfo::InfoType;

// One debug item flattened into plain values, so a whole page can be compared with a single
// EXPECT_EQ. Rows fills it from the real items.
struct Row {
    std::string label;
    // 'b' for a button, 'i' for an input and 'd' for a dropdown, as Rows assigns them.
    char kind;
    std::vector<std::string> scenes;
    // Only buttons have one; none is a white element.
    std::optional<engine::Color> colour = {};
    // Compares the colour too: a button without a colour is not equal to one given white
    // explicitly, so the expected rows must tell the two apart.
    bool operator==(const Row&) const = default;
};

// gtest finds this overload when an EXPECT_EQ on rows fails and prints readable labels and scenes
// instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Row& r) {
    out << r.kind << " \"" << r.label << "\" [";
    for (const auto& s : r.scenes) out << s << ' ';
    out << "]";
    if (r.colour) out << " (" << r.colour->r << ", " << r.colour->g << ", " << r.colour->b << ", " << r.colour->a << ")";
    return out;
}

// Flattens the items in list order, so comparing two results also checks the order of the page. An
// item that is none of the three kinds adds no row.
std::vector<Row> Rows(const DebugItemList& items) {
    std::vector<Row> rows;
    for (const auto& item : items) {
        if (auto* b = dynamic_cast<DebugButtonData*>(item.get())) rows.push_back({b->Text, 'b', b->Scenes(), b->Color});
        if (auto* i = dynamic_cast<DebugInputData*>(item.get())) rows.push_back({i->Placeholder, 'i', i->Scenes()});
        // A dropdown has no caption here, so its first option stands as the label, or an empty
        // string when it has no options.
        if (auto* d = dynamic_cast<DebugDropDownData*>(item.get()))
            rows.push_back({d->Options.empty() ? "" : d->Options.front(), 'd', d->Scenes()});
    }
    return rows;
}

// Builds a page as the panel would. The menu object is gone when this returns, so the items'
// callbacks must work without it: later tests click buttons from such lists.
template <class Menu>
DebugItemList ItemsOf() {
    Menu menu;
    return menu.CreateItems();
}

const std::vector<std::string> kPlay{"ScenePlay"};

// Runs a live-ops service beside the popup manager of the base fixture and puts back the static
// state the menus change. The tests call the menus' static handlers or the items' callbacks
// directly, then read the result from the service, the settings or the popup stack.
class LiveOpsDebugMenusTest : public testsupport::PopupTest {
protected:
    LiveOpsDebugMenusTest() {
        service = engine::GameObject::Create("LiveOpsService")->AddComponent<LiveOpsService>();
        // An environment stored earlier would change the dropdown's first selection, which one
        // test expects to be the fallback.
        KPlayerPrefs::DeleteKey(KPlayerPrefs::BALANCY_DEBUG_ENVIRONMENT);
    }
    ~LiveOpsDebugMenusTest() override {
        // These switches are static and outlive the fixture. The last test leaves the sticker
        // switch on, so it is put back here.
        KGameSettings::forceStickerOffer = false;
        KGameSettings::forceLevelCrusher = false;
        // The chain test installs a fake globally, and it must not stay for the next test.
        platform::InstallLiveOpsOffers(nullptr);
    }

    struct Shown {
        std::string title, text;
        InfoType kind;
    };
    // Reads the info popups from the parameters they were queued with, not from drawn objects, so
    // a message can be checked without running a frame. Entries with fewer than three parameters
    // are passed over. The casts need the exact types: a title passed as a char pointer instead of
    // a std::string would throw and fail the test.
    std::vector<Shown> Infos() const {
        std::vector<Shown> out;
        for (const auto& e : manager->popupStack.elements())
            if (e->type == PopupType::PopupInfo && e->param.size() >= 3)
                out.push_back({std::any_cast<std::string>(e->param[0]), std::any_cast<std::string>(e->param[1]),
                               std::any_cast<InfoType>(e->param[2])});
        return out;
    }
    // The two frames give the closing time to finish, so that the next Infos() counts from an
    // empty stack.
    void ClearPopups() {
        manager->HideAllPopups();
        Frames(2);
    }

    // Members are initialised before the constructor's body, so the debug switch is already on
    // when the service component is added. It is released after the destructor's body has run.
    testsupport::DebugSwitch debug{true};
    LiveOpsService* service = nullptr;
};

// The menu name in each entry merely labels a failure; it is not compared with what the menu calls
// itself. Changing a caption, its place or its scenes means changing the row here. The chain
// offer's button is the one row expected to carry a colour, so a colour given to another button
// fails as well.
TEST_F(LiveOpsDebugMenusTest, EachPageListsItsItemsInOrderWithTheirKindsAndScenes) {
    const struct {
        const char* menu;
        DebugItemList items;
        std::vector<Row> rows;
    } pages[] = {
        {"LiveOps",
         ItemsOf<LiveOpsDebugMenu>(),
         {{"Alchemist levels", 'i', {"SceneAlchemist"}},
          {"Pass Level", 'b', {"ColorSortGame"}},
          {"Set LiveOps", 'b', kPlay},
          {"End LiveOps", 'b', {"ScenePlay", "SceneMap", "SceneGame", "HomescreenScene"}}}},
        {"LiveOps/Events",
         ItemsOf<EventsDebugMenu>(),
         {{"Set Star Chest", 'b', kPlay},
          {"Set Charmed Chest", 'b', kPlay},
          {"Set Treasure Chest", 'b', kPlay},
          {"Set Rune Race", 'b', kPlay},
          {"Set Zuzur Erozurod", 'b', kPlay},
          {"Set RazoRaviver", 'b', kPlay},
          {"Open Garden Chest", 'b', {"SceneMap"}},
          {"Set Liora Makeover", 'b', kPlay}}},
        {"Arena&Challenge",
         ItemsOf<ArenaChallengeDebugMenu>(),
         {{"Set Arena", 'b', kPlay},
          {"Set Challenge", 'b', kPlay},
          {"Clear Challenge/Arena", 'b', kPlay},
          {"Fail Challenge/Arena", 'b', kPlay}}},
        {"Seasonal Ticket", ItemsOf<SeasonalTicketDebugMenu>(), {{"Set SeasonalTicket", 'b', kPlay}, {"Set SeasonalTicket Beast", 'i', kPlay}}},
        {"LiveOps/Offers", ItemsOf<OffersDebugMenu>(), {{"Sticker offer", 'b', {"SceneMap", "HomescreenScene"}}}},
        {"Chain Offer",
         ItemsOf<ChainOfferDebugMenu>(),
         {{"Skip to last 4 offers", 'b', {"ScenePlay", "SceneMap", "HomescreenScene"}, engine::Color(1, 1, 1, 1)}}},
        {"Level Crusher",
         ItemsOf<LevelCrusherDebugMenu>(),
         {{"Force Level Crusher", 'b', kPlay}, {"Clear Force Level Crusher", 'b', kPlay}}},
        {"Balancy",
         ItemsOf<BalancyDebugMenu>(),
         {{"Development", 'd', kPlay},
          {"Clear Balancy User Data", 'b', kPlay},
          {"Clear Welcome Pack Data", 'b', kPlay},
          {"Transfer Segment to Balancy", 'b', kPlay},
          {"Print max pay and segment", 'b', kPlay}}},
    };
    for (const auto& page : pages) {
        SCOPED_TRACE(page.menu);
        EXPECT_EQ(Rows(page.items), page.rows);
    }
}

TEST_F(LiveOpsDebugMenusTest, TheColourSortLevelTakesOneToTwentyAndRefusesTheRest) {
    // Both ends of the range, the first value beyond each end, and a text that is no number.
    for (const char* typed : {"1", "20", "0", "21", "ten"}) {
        SCOPED_TRACE(typed);
        ClearPopups();
        // No colour-sort event runs: an accepted level does nothing.
        LiveOpsDebugMenu::AlchemistLevel(typed);
        const bool refused = std::string(typed) != "1" && std::string(typed) != "20";
        const auto infos = Infos();
        // Must be an ASSERT: infos[0] is read below and would be out of bounds on an empty list.
        // The count also proves that one refusal opens exactly one popup.
        ASSERT_EQ(infos.size(), refused ? 1u : 0u);
        if (refused) {
            EXPECT_EQ(infos[0].title, "Kreativan naslov");
            EXPECT_EQ(infos[0].text, "nije validan nivo");
            EXPECT_EQ(infos[0].kind, InfoType::BAD);
        }
    }
}

TEST_F(LiveOpsDebugMenusTest, TheTicketBeastTakesZeroToTwentyEightAndRefusesTheRest) {
    SeasonalTicketDebugMenu::SetTicketBeast("7");  // no ticket: nothing
    EXPECT_TRUE(Infos().empty());
    service->seasonalTicket = std::make_shared<SeasonalTicket>();
    // A start value that no case expects, so the first case must really write its 0.
    service->seasonalTicket->beastRewardSubtype = 5;
    const struct {
        const char* typed;
        int32_t subtype;
    } cases[] = {{"0", 0}, {"28", 28}, {"29", 28}, {"-1", 28}, {"x", 28}};
    // The cases run as one sequence on the same ticket. "0" and "28" are stored; "29", "-1" and
    // "x" must then leave the 28 in place, so the refused cases have to follow "28".
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        ClearPopups();
        SeasonalTicketDebugMenu::SetTicketBeast(c.typed);
        EXPECT_EQ(service->seasonalTicket->beastRewardSubtype, c.subtype);
        // Works out a refusal from the table: the subtype is still 28 although something else was
        // typed. "29" gives true, while "28" and "0" give false.
        const bool refused = c.subtype == 28 && std::string(c.typed) != "28";
        ASSERT_EQ(Infos().size(), refused ? 1u : 0u);
        if (refused) {
            EXPECT_EQ(Infos()[0].title, "Out of range");
            EXPECT_EQ(Infos()[0].text, "Input must be in range [0..28]");
        }
    }
}

TEST_F(LiveOpsDebugMenusTest, TheTicketBeastTakesItsTypeFromTheCatalogueBeastOfThatSubtype) {
    using razoraviver_test::Beast;
    // A catalogue of just two beasts, so that a subtype within the range can still be without a
    // beast.
    razoraviver_test::WriteCatalogue({Beast(BeastType::Watter, BeastSubType::Flamingos),
                                      Beast(BeastType::Wind, BeastSubType::Pegasus)});
    service->seasonalTicket = std::make_shared<SeasonalTicket>();
    const struct {
        const char* typed;
        int32_t type;
    } cases[] = {{"13", 3}, {"24", 1}, {"18", 1} /* no such beast: the type stays */, {"99", 1}};
    // The ticket carries its type from case to case: "13" sets 3 and "24" sets 1. "18" is in range
    // but matches no beast, and "99" is out of range, so the 1 stays for both.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        SeasonalTicketDebugMenu::SetTicketBeast(c.typed);
        EXPECT_EQ(service->seasonalTicket->beastRewardType, c.type);
    }
    // Subtype and type are stored separately: "18" was accepted as the subtype although it found
    // no type, and the refused "99" did not overwrite it.
    EXPECT_EQ(service->seasonalTicket->beastRewardSubtype, 18);
}

TEST_F(LiveOpsDebugMenusTest, SetRazoRaviverHoldsAndStoresATestEventFromADayAgoToADayAhead) {
    // Read before the click and compared exactly with the event's times below, so the provider's
    // clock must not move in between; no frame is run here.
    const engine::DateTime now = TimeProvider::Current().Now();
    // Finds the button by its caption, so a place change on the page does not matter. If the
    // caption is gone nothing is clicked, and the null check below reports it.
    for (const auto& item : ItemsOf<EventsDebugMenu>())
        if (auto* button = dynamic_cast<DebugButtonData*>(item.get()); button && button->Text == "Set RazoRaviver")
            button->OnClick();
    ASSERT_NE(service->RazoRaviver_, nullptr);
    const RazoRaviver& held = *service->RazoRaviver_;
    EXPECT_EQ(held.activationStartTime, now.AddDays(-1));
    EXPECT_EQ(held.activationEndTime, now.AddDays(1));
    EXPECT_EQ(held.versionNumber, 1);
    // Reads the event back from the player's preferences, which proves that it was stored and not
    // just held by the service.
    const std::optional<RazoRaviver> stored = RazoRaviver::Parse(RazoRaviver::GetPlayerPrefsData());
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->activationEndTime, now.AddDays(1));
    EXPECT_TRUE(service->RazoRaviver_->UpdateAndCheckActiveStatus());
}

TEST_F(LiveOpsDebugMenusTest, WithNothingRunningTheItemsOfALiveOpOrOfferDoNothing) {
    const struct {
        const char* menu;
        DebugItemList items;
    } pages[] = {
        {"LiveOps", ItemsOf<LiveOpsDebugMenu>()},
        {"Color Chase", ItemsOf<ColorChaseDebugMenu>()},
        {"Chain Offer", ItemsOf<ChainOfferDebugMenu>()},
    };
    // The items that open a popup of their own whatever runs.
    const std::vector<std::string> opensPopups{"Set LiveOps", "End LiveOps"};
    // Static, so a scene name left by earlier code would look like a scene change made by an item.
    KSceneLoading::sceneToLoad.clear();
    // Drops what the fixture's set-up logged, so that just the items' own messages are judged.
    log.Clear();
    for (const auto& page : pages) {
        for (const auto& item : page.items) {
            if (auto* button = dynamic_cast<DebugButtonData*>(item.get())) {
                if (std::find(opensPopups.begin(), opensPopups.end(), button->Text) != opensPopups.end()) continue;
                SCOPED_TRACE(button->Text);
                button->OnClick();
            } else if (auto* input = dynamic_cast<DebugInputData*>(item.get())) {
                SCOPED_TRACE(input->Placeholder);
                input->OnChange("2");  // a valid number for each
            }
            // Lets work that an item puts off to a later frame show itself before the checks.
            Frames(2);
            EXPECT_TRUE(Infos().empty());
            EXPECT_FALSE(manager->IsAnyPopupOpened());
            EXPECT_EQ(KSceneLoading::sceneToLoad, "");
            // Warnings are allowed; an entry at Error or above fails.
            for (const auto& entry : log.Entries())
                EXPECT_LT(entry.level, engine::LogLevel::Error) << entry.message;
            log.Clear();
        }
    }
}

TEST_F(LiveOpsDebugMenusTest, TheChainSkipBuysUpToTheLastFourStepsOnceAndThenNothing) {
    ChainOfferDebugMenu::SkipToLastFourOffers();  // no chain running: nothing
    auto fake = std::make_unique<platform::FakeLiveOpsOffers>();
    // Ownership moves into the install call, so this plain pointer is kept to read the purchases.
    // It holds until the fixture's destructor installs something else.
    platform::FakeLiveOpsOffers* offers = fake.get();
    platform::InstallLiveOpsOffers(std::move(fake));
    auto chain = std::make_shared<ChainOffer>();
    chain->ShopContent = std::make_shared<ChainOfferShopContent>();
    // The index of the last of the ten steps, not their number.
    chain->ShopContent->LastOfferIndex = 9;
    for (int i = 0; i < 10; ++i) chain->ShopContent->Steps.push_back({"chain_" + std::to_string(i), 1.99 + i});
    service->offers.push_back(chain);

    // With ten steps the last four are 6 to 9, so the skip buys steps 0 to 5: six purchases, the
    // last at 1.99 + 5 = 6.99, and the current index ends at 6.
    ChainOfferDebugMenu::SkipToLastFourOffers();
    ASSERT_EQ(offers->purchases.size(), 6u);
    EXPECT_EQ(offers->purchases.front().productId, "chain_0");
    EXPECT_EQ(offers->purchases.back().productId, "chain_5");
    EXPECT_DOUBLE_EQ(offers->purchases.back().priceUsd, 6.99);
    EXPECT_EQ(chain->ShopContent->CurrentOfferIndex, 6);
    // The index already stands on the first of the last four, so a second skip must neither buy
    // nor move.
    ChainOfferDebugMenu::SkipToLastFourOffers();
    EXPECT_EQ(offers->purchases.size(), 6u);
    EXPECT_EQ(chain->ShopContent->CurrentOfferIndex, 6);

    // A purchase on one of the last three steps turns the rotation instead.
    chain->ShopContent->CurrentOfferIndex = 8;
    chain->ShopContent->LogPurchase();
    EXPECT_EQ(chain->ShopContent->CurrentOfferIndex, 8);
    EXPECT_EQ(chain->ShopContent->ChainRotation, 1);
    // LogPurchase moves the chain's own state and makes no purchase through the installed offers.
    EXPECT_EQ(offers->purchases.size(), 6u);
}

TEST_F(LiveOpsDebugMenusTest, ChoosingAnEnvironmentStoresItForTheNextStart) {
    const auto items = ItemsOf<BalancyDebugMenu>();
    auto& dropdown = dynamic_cast<DebugDropDownData&>(*items.front());
    // The options count from 0 and "Development" is the first, so 1 is Stage and the 2 chosen
    // below is Production.
    EXPECT_EQ(dropdown.SelectedIndex, 1) << "Stage when nothing is stored";
    BalancyDebugMenu::ChooseEnvironment(2);
    // The name is stored, not the index.
    EXPECT_EQ(KPlayerPrefs::GetString(KPlayerPrefs::BALANCY_DEBUG_ENVIRONMENT, "", true), "Production");
    EXPECT_EQ(BalancyManager::DebugEnvironment(), BalancyManager::Environment::Production);
    ASSERT_EQ(Infos().size(), 1u);
    EXPECT_EQ(Infos()[0].title, "Production");
    EXPECT_EQ(Infos()[0].text,
              "Balancy environment changed to Production.\n\nChange will be applied on next game restart.");
    EXPECT_EQ(Infos()[0].kind, InfoType::GOOD);
    // The selection is read when the page is built, so a new page is made here; the dropdown from
    // above is not looked at again.
    EXPECT_EQ(dynamic_cast<DebugDropDownData&>(*ItemsOf<BalancyDebugMenu>().front()).SelectedIndex, 2)
        << "a page built later shows the stored one";

    // A stored name that matches no environment falls back to Stage, the same as nothing stored.
    KPlayerPrefs::SetString(KPlayerPrefs::BALANCY_DEBUG_ENVIRONMENT, "Nowhere", true);
    EXPECT_EQ(BalancyManager::DebugEnvironment(), BalancyManager::Environment::Stage);
}

TEST_F(LiveOpsDebugMenusTest, TheOfferSwitchesAreSetAndCleared) {
    const auto crusher = ItemsOf<LevelCrusherDebugMenu>();
    // The indexes follow the page's order: the first button forces the offer, the second clears
    // it.
    dynamic_cast<DebugButtonData&>(*crusher[0]).OnClick();
    EXPECT_TRUE(KGameSettings::forceLevelCrusher);
    dynamic_cast<DebugButtonData&>(*crusher[1]).OnClick();
    EXPECT_FALSE(KGameSettings::forceLevelCrusher);
    // One click does two things: it sets the switch and opens the sticker popup at once, with no
    // frame run in between.
    dynamic_cast<DebugButtonData&>(*ItemsOf<OffersDebugMenu>().front()).OnClick();
    EXPECT_TRUE(KGameSettings::forceStickerOffer);
    EXPECT_TRUE(manager->IsPopupOpened(PopupType::PopupStickersOffer));
}

}  // namespace
