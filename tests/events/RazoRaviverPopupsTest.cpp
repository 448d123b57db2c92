// The hatching event's popups as a player meets them: the nest and its confirmation, the
// collection with its pages and grow advertisement, and the result popups.
#include <gtest/gtest.h>

#include "engine/ui/RectTransform.h"
#include "events/RazoRaviverSupport.h"
#include "events/razoraviver/PopupRazoRaviverAreYouSure.h"
#include "events/razoraviver/PopupRazoRaviverChooseEgg.h"
#include "events/razoraviver/PopupRazoRaviverCollection.h"
#include "events/razoraviver/RazoRaviverEggCrack.h"
#include "events/razoraviver/RazoRaviverPopups.h"
#include "events/razoraviver/RazoRaviverResultPopups.h"
#include "platform/RewardedAds.h"
#include "player/KPlayerPrefs.h"
#include "shop/AdsManager.h"
#include "shop/SegmentationManager.h"

namespace {

using namespace razoraviver_test;

// Opens the hatching event's popups through the popup controller, presses their buttons, lets
// frames pass, and compares what is shown with the beast record, the saved preferences and the
// reported analytics calls. The static RazoRaviver::beastData is the shared state: a test fills it
// first and calls Open after that, because the popups draw their content from it. Seconds carries
// animations and delayed closes forward, so checks on both sides of a wait bracket the moment at
// which a popup must change. Popup pointers are borrowed, and tests keep reading them after a
// button has been pressed.
class RazoRaviverPopupsTest : public RazoRaviverTest {
protected:
    RazoRaviverPopupsTest() {
        RazoRaviverPopups::RegisterTemplates();  // the catalogue copied in
        // Popups queued during the fixture's setup are dropped, so the first one a test opens is
        // the one on top.
        manager->popupStack.Clear();
    }
    // A failed ASSERT in a void helper leaves just the helper: a null button is reported and not
    // invoked, and the calling test carries on.
    void Click(engine::Handle<engine::Button> button) {
        ASSERT_TRUE(button.get());
        button.get()->onClick.Invoke();
    }
    // The cast rounds down, so one frame is added on top: 0.5 gives 31 frames and 2.5 gives 151.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60) + 1); }
    template <class T>
    T* Open(PopupType type) {
        // T has to be the class that belongs to the type, since the two are chosen separately. Two
        // frames pass before the lookup, so a test sees the popup after its first updates.
        manager->ShowPopupNow(type);
        Frames(2);
        return Top<T>();
    }
    // Builds adults from the catalogue's definitions of one element, in catalogue order. If there
    // are fewer than count, copies of the first fill the rest: with four definitions, a request
    // for six holds the first one three times. A positive count needs at least one definition,
    // because the filling reads beasts.front().
    std::vector<RazoRaviverBeast> Collect(BeastType type, int count) {
        std::vector<RazoRaviverBeast> beasts;
        const RazoRaviver catalogue;
        for (const auto& definition : catalogue.GetAvailableBeasts())
            if (definition.beastType == type && static_cast<int>(beasts.size()) < count) {
                RazoRaviverBeast adult = definition;
                adult.evolutionStage = EvolutionStage::Adult;
                beasts.push_back(adult);
            }
        while (static_cast<int>(beasts.size()) < count) beasts.push_back(beasts.front());
        return beasts;
    }
};

// Goes through the nest twice: a refusal must leave the eggs there for another touch, and a yes
// must put the chosen egg into the hatchery and start the event.
TEST_F(RazoRaviverPopupsTest, TheNestPlacesItsEggsAndATouchAsksBeforeTheEggIsRaised) {
    RazoRaviver& event = HoldEvent(0);
    auto* nest = Open<PopupRazoRaviverChooseEgg>(PopupType::PopupRazoRaviverChooseEgg);
    ASSERT_NE(nest, nullptr);
    // Held by value on purpose: the drawn eggs are cleared from the preferences once one is
    // chosen, and the later checks still compare against them.
    const auto eggs = event.GetEggs();
    ASSERT_EQ(eggs.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const auto& children = nest->eggButtons[i].get()->gameObject().children();
        engine::GameObject* egg = nullptr;
        // A nest place can have other children, so the egg is picked out by its prefab path, which
        // its object must carry as its name.
        for (const auto& child : children)
            if (child->name() == std::string(RazoRaviver::resourcesPath) + "/Prefabs/Beasts/" + eggs[i].FullAssetName())
                egg = child.get();
        ASSERT_NE(egg, nullptr) << "egg " << i << " under nest place " << i;
        const auto at = egg->GetComponent<engine::RectTransform>()->anchoredPosition();
        EXPECT_EQ(at.y, PopupRazoRaviverChooseEgg::eggPositions[i].y);
        EXPECT_EQ(egg->transform().localScale().x, 185);
    }
    EXPECT_FALSE(nest->collectionsButton.get()->gameObject().activeSelf()) << "nothing collected yet";
    EXPECT_FALSE(nest->decorOnNestPortrait.get()->activeSelf());

    Click(nest->eggButtons[1]);
    // The confirmation must be absent after 31 frames and present after 19 more, so the shake has
    // to end between about 0.5 and 0.8 seconds.
    Seconds(0.5f);
    EXPECT_FALSE(manager->IsPopupOpened(PopupType::PopupRazoRaviverAreYouSure)) << "the egg shakes first";
    Seconds(0.3f);
    auto* sure = Top<PopupRazoRaviverAreYouSure>();
    ASSERT_NE(sure, nullptr);
    EXPECT_EQ(sure->beastSubType, eggs[1].beastSubType);
    EXPECT_TRUE(sure->egg.get()) << "the touched egg object";

    Click(sure->noButton);
    Seconds(0.4f);
    ASSERT_NE(Top<PopupRazoRaviverChooseEgg>(), nullptr) << "back to the nest";
    EXPECT_FALSE(nest->eggButtons[0].get()->gameObject().children().empty()) << "eggs still shown";

    Click(nest->eggButtons[0]);
    Seconds(0.8f);
    sure = Top<PopupRazoRaviverAreYouSure>();
    ASSERT_NE(sure, nullptr);
    // A different egg is planted before the yes. The hatchery must then hold one egg, not two,
    // which shows that choosing replaces the list instead of adding to it.
    RazoRaviver::beastData->hatchery.eggs = {Beast(BeastType::Earth, BeastSubType::Bear)};
    Click(sure->yesButton);
    const Hatchery& hatchery = RazoRaviver::beastData->hatchery;
    ASSERT_EQ(hatchery.eggs.size(), 1u) << "the earlier egg is gone";
    EXPECT_EQ(hatchery.eggs[0].beastSubType, eggs[0].beastSubType);
    EXPECT_EQ(hatchery.eggs[0].evolutionStage, EvolutionStage::Egg);
    // The expected thresholds come from the catalogue entry of the chosen beast, not from the
    // planted bear's 3, 8 and 15.
    EXPECT_EQ(hatchery.eggs[0].levelsForEvolution, event.FindAvailableBeast(eggs[0].beastType, eggs[0].beastSubType)->levelsForEvolution);
    EXPECT_TRUE(event.isStarted);
    // The event is held with a duration of 0 hours, and the end is still expected 24 hours after
    // the choice. The exact comparison works because clock() does not move between the click and
    // this check.
    EXPECT_EQ(event.eventEndTime, clock().Now().AddHours(24));
    const auto chosen = CallsOf("EvRazoRaviverEggChosen");
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(std::get<std::string>(*chosen[0].dictionary.Find("beastName")), eggs[0].AnalyticsName());
    // After the choice the stored draw is the JSON word null, not an empty list.
    EXPECT_EQ(KPlayerPrefs::GetRandomizedEggs(), "null");
    EXPECT_NE(KPlayerPrefs::GetRazoRaviverBeastData().find(eggs[0].beastName), std::string::npos) << "saved";

    Seconds(2.5f);
    EXPECT_TRUE(manager->IsPopupOpened(PopupType::PopupRazoRaviverChooseEgg)) << "closes after three seconds";
    EXPECT_FALSE(sure->flightTarget.get()) << "no map: the egg has no button to fly to";
    // Together with the 2.5 seconds above this makes about 3.2, just past the three-second close,
    // so the popups must be gone.
    Seconds(0.7f);
    EXPECT_FALSE(manager->IsAnyPopupOpened());
}

TEST_F(RazoRaviverPopupsTest, TheWinterNestIsDecoratedAndAnEggCracksTwice) {
    HoldEvent();
    // Set before the popup opens, so that its decorations are chosen for this skin. The value is
    // static and would reach later tests, but the fixture's destructor puts NORMAL back.
    KGameSettings::Skin = KSpecialSkinEdition::SkinType::WINTER;
    auto* nest = Open<PopupRazoRaviverChooseEgg>(PopupType::PopupRazoRaviverChooseEgg);
    ASSERT_NE(nest, nullptr);
    EXPECT_TRUE(nest->decorOnNestPortrait.get()->activeSelf());
    EXPECT_TRUE(nest->decorBehindNestPortrait.get()->activeSelf());

    auto* crack = nest->eggButtons[0].get()->gameObject().GetComponentInChildren<RazoRaviverEggCrack>(true);
    ASSERT_NE(crack, nullptr);
    struct Touch {
        bool first, second;
    };
    // The first touch shows crack1, the second swaps it for crack2, and a third changes nothing;
    // the counter checked after the loop stays at 2 as well.
    for (const Touch& t : std::vector<Touch>{{true, false}, {false, true}, {false, true}}) {
        crack->CrackEgg();
        EXPECT_EQ(crack->crack1.get()->activeSelf(), t.first);
        EXPECT_EQ(crack->crack2.get()->activeSelf(), t.second);
    }
    EXPECT_EQ(crack->amountOfTimesCracked, 2);
}

TEST_F(RazoRaviverPopupsTest, TheCollectionListsTheBeastsByElement) {
    HoldEvent();
    struct Case {
        const char* name;
        BeastType type;
        int count;
        const char* preparedTab;
        size_t tiles;
    };
    // One beast still gets four tiles, three of them empty, while six beasts get six tiles, all
    // filled.
    for (const Case& c : std::vector<Case>{{"one earth beast", BeastType::Earth, 1, "EarthTab", 4},
                                           {"six fire beasts", BeastType::Fire, 6, "FireTab", 6}}) {
        SCOPED_TRACE(c.name);
        RazoRaviver::beastData->beastiary.collection = Collect(c.type, c.count);
        auto* popup = Open<PopupRazoRaviverCollection>(PopupType::PopupRazoRaviverCollection);
        ASSERT_NE(popup, nullptr);
        EXPECT_TRUE(popup->hatcheryTab.get()->isActive) << "opens on the hatchery page";
        // Two tabs are active at once: the hatchery page's tab, and the element tab made ready for
        // the beastiary page, which must follow the element of the collected beasts.
        UITabButton* prepared = c.type == BeastType::Earth ? popup->earthTab.get() : popup->fireTab.get();
        EXPECT_TRUE(prepared->isActive);
        EXPECT_EQ(prepared->gameObject().name(), c.preparedTab);
        ASSERT_EQ(popup->beastiaryWindows.size(), c.tiles);
        int filled = 0;
        for (auto& tile : popup->beastiaryWindows) filled += tile.get()->beast ? 1 : 0;
        EXPECT_EQ(filled, c.count);
        // Hidden before the next case replaces the collection, so that each case is judged on a
        // new opening.
        manager->HideAllPopups();
        Frames(2);
    }

    // The special page's frame and backgrounds come and go with its tab.
    RazoRaviver::beastData->beastiary.collection = Collect(BeastType::Fire, 2);
    auto* popup = Open<PopupRazoRaviverCollection>(PopupType::PopupRazoRaviverCollection);
    popup->specialTab.get()->TabClicked();
    EXPECT_TRUE(popup->borderSeasonal.get()->activeSelf());
    // The tile list is read from the popup after the click, not kept from before, so the loop
    // judges the tiles of the selected tab.
    for (auto& tile : popup->beastiaryWindows) EXPECT_TRUE(tile.get()->special());
    popup->fireTab.get()->TabClicked();
    EXPECT_FALSE(popup->borderSeasonal.get()->activeSelf());
    for (auto& tile : popup->beastiaryWindows) EXPECT_FALSE(tile.get()->special());

    // A tile shows its beast large on the beastiary page.
    popup->BeastiaryWindowClicked(popup->beastiaryWindows[0].get());
    EXPECT_EQ(popup->beastRoot.get()->children().size(), 1u);
    EXPECT_TRUE(popup->beastiaryTab.get()->isActive);
}

TEST_F(RazoRaviverPopupsTest, TheHatcheryPageShowsTheEggAndItsGrowAdvertisement) {
    RazoRaviver& event = HoldEvent();
    // Five points lie past the first default threshold of 3 and short of the second, 8. RaiseEgg
    // also clears justEvolved, so the popup opens on an egg at rest and not on a fresh evolution.
    RaiseEgg(event, 5);
    auto* popup = Open<PopupRazoRaviverCollection>(PopupType::PopupRazoRaviverCollection);
    ASSERT_NE(popup, nullptr);
    EXPECT_NEAR(popup->progressBarForegroundImage.get()->fillAmount(), 0.27f, 1e-5f);
    EXPECT_TRUE(popup->shownEgg.get());
    EXPECT_FALSE(popup->commingSoonRoot.get()->activeSelf());
    EXPECT_FALSE(popup->growMeRoot.get()->activeSelf()) << "no advertisement on the desktop";
    manager->HideAllPopups();
    Frames(2);

    auto fake = std::make_unique<platform::FakeRewardedAds>();
    platform::InstallRewardedAds(std::move(fake));
    AdsManager* ads = AdsManager::Instance();
    ads->Init();
    // An available advertisement is not sufficient by itself: the caps are a separate condition,
    // and the next opening checks it alone.
    ads->adsAvailable = true;
    popup = Open<PopupRazoRaviverCollection>(PopupType::PopupRazoRaviverCollection);
    EXPECT_FALSE(popup->growMeRoot.get()->activeSelf()) << "the built-in caps keep it off";
    manager->HideAllPopups();
    Frames(2);

    // These caps leave room for both watches below, and a minimum level of 0 lets the
    // advertisement appear without any completed levels.
    SegmentationManager::Instance()->UseForTests(
        R"({"WildWonderAd":{"noPerDay":20,"noPerSession":20,"noPerStage":10,"minLevel":0}})");
    popup = Open<PopupRazoRaviverCollection>(PopupType::PopupRazoRaviverCollection);
    ASSERT_TRUE(popup->growMeRoot.get()->activeSelf());
    Click(popup->growMeAddButton);
    Frames(2);
    // One watch is worth one level, 5 to 6, and it must reach the saved text while the popup is
    // still open.
    EXPECT_EQ(RazoRaviver::beastData->hatchery.levelsPassed, 6);
    EXPECT_NE(KPlayerPrefs::GetRazoRaviverBeastData().find("\"levelsPassed\":6"), std::string::npos) << "saved";
    EXPECT_EQ(CallsOf("EvAdWatched").size(), 1u);

    // The watch that reaches Adult closes the popup and ends the event at once.
    RazoRaviver::beastData->hatchery.levelsPassed = 14;
    // The level set above is 14, so this watch brings it to 15, the last of RaiseEgg's default
    // thresholds.
    Click(popup->growMeAddButton);
    // No frame runs between the click and these two checks, so the event must end inside the
    // click's own handling; only the popups get time to change.
    EXPECT_TRUE(event.hasEnded);
    EXPECT_TRUE(event.isCompleted);
    Seconds(0.5f);
    EXPECT_FALSE(manager->IsPopupOpened(PopupType::PopupRazoRaviverCollection));
    EXPECT_NE(Top<KPopupRazoRaviverSuccess>(), nullptr) << "the success popup first";
    EXPECT_TRUE(manager->IsPopupOpened(PopupType::PopupDeepLinkReward)) << "the end reward behind it";

    // The advertisement service and the manager's flag live outside the fixture, so the test puts
    // them back itself.
    ads->adsAvailable = false;
    platform::InstallRewardedAds(nullptr);
}

TEST_F(RazoRaviverPopupsTest, ACollectionOpenedBeforeTheBeastRecordArrivedShowsTheDevicesCopy) {
    HoldEvent();
    BeastData stored;
    stored.beastiary.collection = Collect(BeastType::Watter, 1);
    KPlayerPrefs::SetRazoRaviverBeastData(engine::JsonRecord::ToText(stored));
    // The order matters: the record is written to the preferences first and the static state is
    // reset afterwards, which leaves the stored text as the popup's source.
    RazoRaviver::ResetForTests();
    auto* popup = Open<PopupRazoRaviverCollection>(PopupType::PopupRazoRaviverCollection);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->watterTab.get()->isActive);
    EXPECT_TRUE(popup->beastiaryWindows[0].get()->beast.has_value());
}

TEST_F(RazoRaviverPopupsTest, TheResultPopups) {
    // No event is held in this test, so the result popups must open without one. Each pass closes
    // its popup completely before the next skin is tried.
    for (auto skin : {KSpecialSkinEdition::SkinType::NORMAL, KSpecialSkinEdition::SkinType::HALLOWEEN}) {
        KGameSettings::Skin = skin;
        const bool halloween = skin == KSpecialSkinEdition::SkinType::HALLOWEEN;
        auto* failed = Open<KPopupRazoRaviverFailed>(PopupType::PopupRazoRaviverFailed);
        ASSERT_NE(failed, nullptr);
        EXPECT_EQ(failed->halloweenBranch.get()->activeSelf(), halloween);
        EXPECT_EQ(failed->defaultBranch.get()->activeSelf(), !halloween);
        Click(failed->closeButton);
        Seconds(0.3f);
        EXPECT_FALSE(manager->IsAnyPopupOpened()) << "the closing animation's end hides it";
    }

    // The success popup takes its beast from the collection, so one adult is placed there before
    // it opens. The Halloween skin from the loop's last pass is still set.
    RazoRaviver::beastData->beastiary.collection = Collect(BeastType::Earth, 1);
    auto* success = Open<KPopupRazoRaviverSuccess>(PopupType::PopupRazoRaviverSuccess);
    ASSERT_NE(success, nullptr);
    EXPECT_EQ(success->beastRoot.get()->children().size(), 1u) << "the grown beast";
    Click(success->closeButton);
    Seconds(2.5f);
    EXPECT_TRUE(manager->IsPopupOpened(PopupType::PopupRazoRaviverSuccess));
    EXPECT_FALSE(success->flightTarget.get()) << "no map: the beast does not fly";
    // The close must fall between 2.5 and about 3.5 seconds after the click.
    Seconds(1);
    EXPECT_FALSE(manager->IsAnyPopupOpened());
}

}  // namespace
