// The makeover popups on the shipped templates: the offer cards and their prices, the complete
// look, a free item offline, the selection list and what selecting does, the layout tables by
// aspect, the Thanksgiving panel, and the item popup's return to the purchase or the tutorial.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "backend/api/KDBWebService.h"
#include "engine/GameObject.h"
#include "engine/JsonRecord.h"
#include "engine/Paths.h"
#include "engine/ui/Toggle.h"
#include "events/skins/PlayerSkinController.h"
#include "events/skins/PlayerSkinItemController.h"
#include "events/skins/PopupMakeoverItemPurchased.h"
#include "events/skins/PopupMakeoverPurchase.h"
#include "events/skins/PopupMakeoverSelection.h"
#include "events/skins/UIPlayerSkinItemSelection.h"
#include "foundation/KGameSettings.h"
#include "foundation/KLocalization.h"
#include "PlayerSkinsSupport.h"
#include "StandIn.h"
#include "platform/Store.h"
#include "player/KPlayer.h"
#include "shop/KShopController.h"
#include "support/GoldLedger.h"

namespace {

using skins_test::PlayerSkinsTest;
using skins_test::PopupType;

// Fixture for the makeover popups. Its helpers open a popup through the manager and read back what
// the player would see, so the tests compare labels and sprite names and not internal state.
class MakeoverPopupsTest : public PlayerSkinsTest {
protected:
    // The season is a static setting, so a test that changes it would hand it on to the next one.
    // Resetting it in the destructor also covers a test that an ASSERT ends early.
    ~MakeoverPopupsTest() override { KGameSettings::Skin = KSpecialSkinEdition::SkinType::NORMAL; }

    // Opens the popup at once, runs two frames, then looks for a P on top. Most callers check the
    // pointer before use, since another popup may have come out on top.
    template <class P>
    P* Show(PopupType type, Extensions::Parameters params) {
        manager->ShowPopupNow(type, std::move(params));
        Frames(2);
        return this->template Top<P>();
    }
    // The skin ID is the popup's only parameter and decides which items fill the cards.
    PopupMakeoverPurchase* Purchase(const std::string& skin = "ice_queen") {
        return Show<PopupMakeoverPurchase>(PopupType::PopupMakeoverPurchase, {skin});
    }
    // Reads the price labels in card order, so an index here is the same card as in itemOffers:
    // for the ice queen 0 is the head and 2 the free body.
    static std::vector<std::string> Prices(PopupMakeoverPurchase& popup) {
        std::vector<std::string> labels;
        for (auto& card : popup.itemOffers) labels.push_back(card.get()->priceText.get()->text());
        return labels;
    }
    // The sprite names the figure shows on its dress and hair.
    static std::string Worn(PlayerSkinController& figure, const std::string& part) {
        // The search includes inactive children, so a hidden part is found too. A part that is
        // missing and a part without a sprite both give an empty string, and a comparison with a
        // sprite name then fails in either case.
        for (auto* controller : figure.gameObject().GetComponentsInChildren<PlayerSkinImageController>(true))
            if (controller->gameObject().name() == part) {
                auto* image = controller->gameObject().GetComponent<engine::Image>();
                return image && image->sprite() ? image->sprite()->name() : "";
            }
        return "";
    }
};

TEST_F(MakeoverPopupsTest, FourSellableItemsFillTheFourCardsAndFiveFillNone) {
    HoldMakeover(10);
    PopupMakeoverPurchase* popup = Purchase();
    ASSERT_NE(popup, nullptr);
    const std::string claim = KLocalization::GetWithoutCaps("claim");
    // The body is free, so the third card carries the claim label while the other three show
    // numbers. The head's 90 is the price after the discount.
    EXPECT_EQ(Prices(*popup), (std::vector<std::string>{"90", "120", claim, "150"}));
    manager->HideAllPopups();
    Frames(1);

    // A skin of five set items.
    auto five = engine::JsonRecord::ToJson(*PlayerSkinData::FindSkin("ice_queen"));
    // The copy needs its own ID, and so does the item duplicated from the first one, so that the
    // new skin really has five distinct items.
    five["ID"] = "five_items";
    auto extra = five["items"][0];
    extra["value"]["ID"] = "five_items_extra";
    five["items"].push_back(extra);
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the catalogue is read again.
    std::ofstream(engine::Paths::AssetsFolder() + "/Resources/Skins/Player/five_items.json") << five.dump();
    // The first popup has already used the catalogue. Without the reset the skin written just now
    // might not be found.
    PlayerSkinData::ResetCatalogueForTests();
    PopupMakeoverPurchase* crowded = Purchase("five_items");
    ASSERT_NE(crowded, nullptr);
    // The popup does not show the first four of the five: every card stays blank.
    EXPECT_EQ(Prices(*crowded), (std::vector<std::string>{"", "", "", ""}));
}

TEST_F(MakeoverPopupsTest, APricedItemShowsItsUndiscountedPriceAndAFreeOneAClaim) {
    HoldMakeover(10);
    PopupMakeoverPurchase* popup = Purchase();
    ASSERT_NE(popup, nullptr);
    UIPlayerSkinItemOffer& head = *popup->itemOffers[0].get();
    // The event holds the price actually paid, and the old price is worked back from it: 90 / (1 -
    // 0.10) = 100.
    EXPECT_EQ(head.oldPriceText.get()->text(), "100");
    EXPECT_EQ(head.discountValueText.get()->text(), "10%\nOFF");
    EXPECT_TRUE(head.discountBadgePanel.get()->activeSelf());
    // The 10 percent of the event apply to priced items only. The free body shows its free panel
    // in place of the badge.
    UIPlayerSkinItemOffer& body = *popup->itemOffers[2].get();
    EXPECT_EQ(body.priceText.get()->text(), KLocalization::GetWithoutCaps("claim"));
    EXPECT_FALSE(body.discountBadgePanel.get()->activeSelf());
    EXPECT_TRUE(body.freePanel.get()->activeSelf());

    // From 100 percent on there is no undiscounted price: no badge.
    liveOps->LioraMakeover_->priceDiscountPercent = 100;
    // The percentage changed after the card was filled, so the price is set again to make the card
    // use it. At 100 percent the division would be 90 / 0, so the old price falls back to the
    // plain 90.
    head.SetPrice("ice_queen_head", 90, false);
    EXPECT_EQ(head.oldPriceText.get()->text(), "90");
    EXPECT_FALSE(head.discountBadgePanel.get()->activeSelf());
}

TEST_F(MakeoverPopupsTest, TheCompleteLookPressedTwiceGoesBackToOwnedItems) {
    HoldMakeover();
    // Only the head is owned, so the figure starts out mixed: the ice queen's hair with the
    // default skin's dress.
    Skins().OwnedSkins["ice_queen"] = {"ice_queen_head"};
    PopupMakeoverPurchase* popup = Purchase();
    ASSERT_NE(popup, nullptr);
    PlayerSkinController* figure = popup->GetLiora();
    ASSERT_NE(figure, nullptr);
    const std::string sprites = "Resources/Skins/Player/Sprites/";
    EXPECT_EQ(Worn(*figure, "Dress"), sprites + "amazonian_princess_dress");
    // The first press tries on the whole set. The cards' toggles follow, as the one for the second
    // item shows.
    Press(popup->completeLookButton.get());
    EXPECT_EQ(Worn(*figure, "Dress"), sprites + "ice_queen_dress");
    EXPECT_TRUE(popup->itemOffers[1].get()->tryToggle.get()->isOn());
    // The second press takes off only what was tried on. The dress returns to the default skin,
    // but the hair belongs to the owned head and must stay.
    Press(popup->completeLookButton.get());
    EXPECT_EQ(Worn(*figure, "Dress"), sprites + "amazonian_princess_dress");
    EXPECT_EQ(Worn(*figure, "Hair"), sprites + "ice_queen_hair") << "the owned head stays";
    for (auto& card : popup->itemOffers) {
        // The owned head is left out, because only the cards of unowned items are expected to have
        // their toggle off again.
        if (!card.get()->isOwned) {
            EXPECT_FALSE(card.get()->tryToggle.get()->isOn());
        }
    }
}

TEST_F(MakeoverPopupsTest, AFreeItemOfflineShowsTheConnectionProblem) {
    HoldMakeover();
    PopupMakeoverPurchase* popup = Purchase();
    ASSERT_NE(popup, nullptr);
    network->SetOnline(false);
    // The body costs nothing, yet claiming it still needs a connection. Offline the press brings
    // up the info popup and grants nothing.
    Press(popup->itemOffers[2].get()->buyButton.get());
    Frames(2);
    EXPECT_EQ(Queued().back(), PopupType::PopupInfo);
    EXPECT_FALSE(PlayerSkinData::IsItemOwned("ice_queen", "ice_queen_body"));

    // The info popup has to go first, so that the purchase popup underneath is in front again. The
    // same popup object is then pressed a second time.
    manager->HidePopup();
    Frames(2);
    network->SetOnline(true);
    Press(popup->itemOffers[2].get()->buyButton.get());
    // No frame runs between the press and these checks, so the grant and the blocker popup must
    // both come from within the button's own callback.
    EXPECT_TRUE(PlayerSkinData::IsItemOwned("ice_queen", "ice_queen_body"));
    EXPECT_EQ(Queued().back(), PopupType::PopupBlocker);
}

TEST_F(MakeoverPopupsTest, TheSelectionListsSkinsByDescendingOrderAndSelectsAsAsked) {
    // One owned item is enough for the skin to count as owned, which the equipping below relies
    // on.
    Skins().OwnedSkins["forest_ranger"] = {"forest_ranger_head"};
    auto* popup = Show<PopupMakeoverSelection>(PopupType::PopupMakeoverSelection, {std::string("amazonian_princess")});
    ASSERT_NE(popup, nullptr);
    std::vector<std::string> listed;
    // The list also holds a card without this component, so children that lack it are skipped
    // here. That card is checked separately as the last child.
    for (const auto& child : popup->portraitContent.get()->children())
        if (auto* card = child->GetComponent<UIPlayerSkinItemSelection>()) listed.push_back(card->skinID);
    EXPECT_EQ(listed, (std::vector<std::string>{"ice_queen", "forest_ranger", "amazonian_princess"}));
    EXPECT_EQ(popup->portraitContent.get()->children().back()->name(), MakeoverTemplates::emptyCardTemplate);

    PlayerSkinController* figure = popup->GetLiora();
    ASSERT_NE(figure, nullptr);
    const std::string sprites = "Resources/Skins/Player/Sprites/";
    popup->SelectSkin("forest_ranger", true, true);
    EXPECT_EQ(Skins().Selected(), "forest_ranger") << "an owned skin is equipped";
    // Selecting an unowned skin with the same flags leaves the equipped skin alone, so the
    // selection made one step before still stands.
    popup->SelectSkin("ice_queen", true, true);
    EXPECT_EQ(Skins().Selected(), "forest_ranger") << "an unowned one is not";
    // Only the head of forest_ranger is owned, and the dress on the figure is still the default
    // skin's.
    EXPECT_EQ(Worn(*figure, "Dress"), sprites + "amazonian_princess_dress");
    // The button puts the skin selected last on the figure although it is not owned, and its label
    // becomes that skin's name.
    Press(popup->makeoverButton.get());
    EXPECT_EQ(Worn(*figure, "Dress"), sprites + "ice_queen_dress") << "the preview";
    EXPECT_EQ(popup->makeoverButtonText.get()->text(), KLocalization::Get("ice_queen")) << "the skin's name";
}

TEST_F(MakeoverPopupsTest, TheLayoutTablesFollowTheAspect) {
    // Each row pairs an aspect with the stand's place and scale. The limits belong to the wider
    // row: 0.75 still gives scale 1.5 and 0.74 moves on to 1.6, 0.5 gives 1.6 and 0.49 gives 1.7.
    // At 0.45 the last row already applies.
    struct ItemRow {
        float aspect;
        engine::Vector2 at;
        float scale;
    } items[] = {{0.8f, {0, 185}, 1.5f}, {0.75f, {0, 185}, 1.5f}, {0.74f, {0, 220}, 1.6f}, {0.5f, {0, 220}, 1.6f},
                 {0.49f, {0, 240}, 1.7f}, {0.45f, {0, 310}, 1.8f}, {0.4f, {0, 310}, 1.8f}};
    for (const ItemRow& row : items) {
        const auto layout = PopupMakeoverItemPurchased::StandLayoutFor(row.aspect);
        EXPECT_EQ(layout.position, row.at) << row.aspect;
        // Exact comparison of floats works because the layout comes in steps. A change to
        // interpolated values would break these checks.
        EXPECT_EQ(layout.scale, row.scale) << row.aspect;
    }
    // The steps differ from the item popup's: the first limit is 0.7, and 0.45 still belongs to
    // the row with scale 1.3, so only 0.44 reaches 1.35. Only y is compared.
    struct SelectionRow {
        float aspect;
        float y, scale;
    } selection[] = {{0.75f, 470, 1}, {0.7f, 470, 1}, {0.69f, 500, 1.2f}, {0.5f, 500, 1.2f},
                     {0.49f, 520, 1.3f}, {0.45f, 520, 1.3f}, {0.44f, 540, 1.35f}};
    for (const SelectionRow& row : selection) {
        const auto layout = PopupMakeoverSelection::StandLayoutFor(row.aspect);
        EXPECT_EQ(layout.position.y, row.y) << row.aspect;
        EXPECT_EQ(layout.scale, row.scale) << row.aspect;
    }
}

TEST_F(MakeoverPopupsTest, TheThanksgivingPanelShowsOnlyInThatSeason) {
    HoldMakeover();
    EXPECT_FALSE(Purchase()->cyberMondayPanel.get()->activeSelf());
    manager->HideAllPopups();
    Frames(1);
    // The season is changed between two openings, with the first popup hidden, so the panel is
    // judged on a popup that was opened in the season.
    KGameSettings::Skin = KSpecialSkinEdition::SkinType::THANKSGIVING;
    EXPECT_TRUE(Purchase()->cyberMondayPanel.get()->activeSelf());
}

TEST_F(MakeoverPopupsTest, ThePurchasePopupMarksItselfShownOnTheMap) {
    // The flag is cleared first, so that finding it set afterwards can only be the popup's doing.
    HoldMakeover().IsInitializedOnMap = false;
    Purchase();
    // The flag has to be visible both on the event that the live-ops service holds and through
    // GetData(), which other code uses to reach the event.
    EXPECT_TRUE(liveOps->LioraMakeover_->IsInitializedOnMap);
    EXPECT_TRUE(LioraMakeover::GetData()->IsInitializedOnMap);
}

// After the item popup closes: the tutorial for the first item of an active event, else back to
// buying while the set is not complete.
TEST_F(MakeoverPopupsTest, TheItemPopupLeadsToTheTutorialOrBackToBuying) {
    engine::GameObject* avatar = engine::Templates::Instantiate(MakeoverTemplates::figureTemplate);
    ASSERT_NE(avatar, nullptr);
    // The fields before, active and done describe the state ahead of the purchase: owned ice queen
    // items, whether the event is active and whether its tutorial is done. The field next is the
    // popup expected in front at the end, where None stands for an empty queue.
    struct Case {
        const char* name;
        std::vector<std::string> before;
        bool active, done;
        PopupType next;
    } cases[] = {
        {"first item", {}, true, false, PopupType::PopupTutorialSpotlight},
        {"second item", {"ice_queen_head"}, true, false, PopupType::PopupMakeoverPurchase},
        {"tutorial done", {}, true, true, PopupType::PopupMakeoverPurchase},
        {"inactive", {}, false, false, PopupType::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one fixture, so each begins by emptying the queue and then replaces the
        // event and the owned items.
        manager->HideAllPopups();
        Frames(2);
        LioraMakeover& event = HoldMakeover();
        event.isActive = c.active;
        event.IsTutorialICompleted = c.done;
        // The purchase adds the body to this list. With nothing before it the body is the first
        // item, with the head before it the second, and only a first item may lead to the
        // tutorial.
        Skins().OwnedSkins["ice_queen"] = c.before;
        PopupMakeoverPurchase* popup = Purchase();
        ASSERT_NE(popup, nullptr);
        // The body is free, so this path needs neither gold nor a backend.
        Press(popup->itemOffers[2].get()->buyButton.get());
        // A blocker popup stands in front for a while after the purchase, so the item popup is
        // awaited for up to 300 frames.
        ASSERT_TRUE(RunUntil([&] { return Top<PopupMakeoverItemPurchased>() != nullptr; }, 300));
        Frames(2);
        Press(Top<PopupMakeoverItemPurchased>()->closeButton.get());
        // What follows is opened after the close, so the queue is given 60 frames to settle. The
        // inactive case needs them too, to show that nothing else arrives.
        Frames(60);
        if (c.next == PopupType::None) {
            EXPECT_TRUE(Queued().empty());
        } else {
            ASSERT_FALSE(Queued().empty());
            EXPECT_EQ(Queued().back(), c.next);
        }
    }
    // The spotlight's tap marks the tutorial done and opens the selection with the offered skin.
    manager->HideAllPopups();
    Frames(2);
    LioraMakeover& event = HoldMakeover();
    // With only the body owned, this is the state right after a first item, and the tutorial can
    // be started directly without another purchase.
    Skins().OwnedSkins["ice_queen"] = {"ice_queen_body"};
    bool ran = false;
    // The callback runs on the tap and not when the spotlight opens. It captures a local by
    // reference, so it must have run before the test returns.
    event.InitializedTutorial([&] { ran = true; });
    Frames(2);
    EXPECT_EQ(Skins().Selected(), "ice_queen") << "the offer is put on";
    ASSERT_FALSE(Queued().empty());
    ASSERT_EQ(Queued().back(), PopupType::PopupTutorialSpotlight);
    engine::GameObject* spot = manager->popupStack.Top()->popupObject.get();
    ASSERT_NE(spot, nullptr);
    engine::GameObject* action = spot->FindChild("ActionButton");
    // A missing button is passed on as null, which Press reports as a test failure instead of
    // dereferencing it.
    Press(action ? action->GetComponent<engine::Button>() : nullptr);
    Frames(2);
    EXPECT_TRUE(ran);
    EXPECT_TRUE(LioraMakeover::GetData()->IsTutorialICompleted);
}

}  // namespace

namespace {

// Buying a priced item spends the gold through the backend stand-in.
class MakeoverGoldPurchaseTest : public MakeoverPopupsTest {
protected:
    MakeoverGoldPurchaseTest()
        : savedUrl_(KDBWebService::webServiceUrl), savedDebugUrl_(KDBWebService::debugWebServiceUrl) {
        KDBWebService::SetTransport(nullptr);
        // A fatal gtest assertion cannot be used in a constructor, so a failed start is recorded
        // with ADD_FAILURE.
        if (backend.Start() > 0)
            KDBWebService::webServiceUrl = KDBWebService::debugWebServiceUrl = backend.BaseUrl();
        else
            ADD_FAILURE() << "the backend stand-in could not listen on 127.0.0.1";
    }
    ~MakeoverGoldPurchaseTest() override {
        backend.Stop();
        KDBWebService::webServiceUrl = savedUrl_;
        KDBWebService::debugWebServiceUrl = savedDebugUrl_;
    }

    standin::StandIn backend;
    // Rebuilt for each case with that case's gold. It is constructed from the backend and declared
    // after it, so it is destroyed first.
    std::optional<testsupport::GoldLedger> ledger;

private:
    // Copies and not references, because the statics themselves are overwritten for the duration
    // of the test.
    const std::string savedUrl_, savedDebugUrl_;
};

TEST_F(MakeoverGoldPurchaseTest, TheSpendDecidesWhatFollows) {
    // The head costs 90. Offline the gold is never spent, 3 gold is too little and leads to the
    // shop, and 500 is enough, so the item is granted and the blocker comes up.
    struct Case {
        const char* name;
        bool online;
        int32_t gold;
        bool owned;
        PopupType top;
    } cases[] = {
        {"offline", false, 500, false, PopupType::PopupInfo},
        {"refused", true, 3, false, PopupType::ShopPopup},
        {"taken", true, 500, true, PopupType::PopupBlocker},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        manager->HideAllPopups();
        Frames(2);
        HoldMakeover();
        Skins().OwnedSkins["ice_queen"] = {};
        // The backend's ledger and the player's local gold start from the same sum, so the result
        // does not hang on a difference between the two.
        ledger.emplace(backend, c.gold);
        KPlayer::gold = c.gold;
        network->SetOnline(c.online);
        PopupMakeoverPurchase* popup = Purchase();
        ASSERT_NE(popup, nullptr);
        Press(popup->itemOffers[0].get()->buyButton.get());
        // The answer comes over a real local connection, so the wait is measured in real time and
        // not in frames. A timeout is not checked here: the comparison of the last queued popup
        // below reports it.
        RunUntilReal([&] { return !Queued().empty() && Queued().back() == c.top; }, std::chrono::seconds(10));
        Frames(2);
        ASSERT_FALSE(Queued().empty());
        EXPECT_EQ(Queued().back(), c.top);
        EXPECT_EQ(PlayerSkinData::IsItemOwned("ice_queen", "ice_queen_head"), c.owned);
        if (c.owned) {
            // For the taken case this is 500 - 90 = 410.
            EXPECT_EQ(KPlayer::gold, c.gold - 90);
            EXPECT_FALSE(popup->itemOffers[0].get()->freePanel.get()->activeSelf());
        }
        network->SetOnline(true);
    }
}

}  // namespace

namespace {

// A makeover item sold for real money: the store's purchase grants it and the item popup follows.
TEST_F(MakeoverPopupsTest, AnItemBoughtInTheStoreIsGrantedAndCelebrated) {
    auto store = std::make_unique<platform::FakeStore>();
    // The reference has to be taken before the pointer is moved into the platform. It stays usable
    // as long as this store is installed.
    platform::FakeStore& fake = *store;
    platform::InstallStore(std::move(store));
    HoldMakeover();
    // The product belongs to forest_ranger, which is not the offered skin but is among the event's
    // available skins. That is enough for it to be granted.
    KShopController::BuyPackage("forest_ranger_staff", "Shop", nullptr);
    Frames(2);
    EXPECT_EQ(fake.purchases, std::vector<std::string>{"forest_ranger_staff"});
    EXPECT_TRUE(PlayerSkinData::IsItemOwned("forest_ranger", "forest_ranger_staff"));
    ASSERT_FALSE(Queued().empty());
    EXPECT_EQ(Queued().back(), PopupType::PopupMakeoverItemPurchased);

    // Without a makeover the product is nobody's skin item.
    manager->HideAllPopups();
    Frames(2);
    // The event is dropped and a different product bought, so the item granted in the first half
    // cannot influence the check.
    liveOps->LioraMakeover_.reset();
    KShopController::BuyPackage("ice_queen_staff", "Shop", nullptr);
    Frames(2);
    EXPECT_FALSE(PlayerSkinData::IsItemOwned("ice_queen", "ice_queen_staff"));
    // The installed store is global, so it is taken out again before the next test.
    platform::InstallStore(nullptr);
}

}  // namespace
