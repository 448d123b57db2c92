// The smaller chest and sticker views: the treasure overview's reasons, the reward popup's edge
// cases, the chest buttons, the first map chest, the garden chest, and the sticker HUD and help.
#include <gtest/gtest.h>

#include <algorithm>

#include "devtools/menus/LiveOpsDebugMenus.h"
#include "engine/Templates.h"
#include "engine/anim/Animator.h"
#include "engine/ui/RectTransform.h"
#include "events/chests/CharmedChestButton.h"
#include "events/chests/ChestAnimEventHolder.h"
#include "events/chests/KPopupChestMap.h"
#include "events/chests/KPopupTreasureChestUserJourney.h"
#include "events/chests/KPopupTresureChests.h"
#include "events/chests/KPopupTresureChestsReward.h"
#include "events/chests/StarChestButton.h"
#include "events/chests/TreasureChest.h"
#include "events/chests/UserJourneyChestsIcon.h"
#include "events/stickers/KPopupStickersHowToPlay.h"
#include "events/stickers/KStickerHUD.h"
#include "events/stickers/StickerEvent.h"
#include "engine/ui/DefaultControls.h"
#include "foundation/KLocalization.h"
#include "map/hud/KQuestsSidebar.h"
#include "map/hud/SidebarArt.h"
#include "foundation/TimeConverter.h"
#include "foundation/TimeProvider.h"
#include "garden/KPopupGardenReward.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "support/DebugSwitch.h"
#include "support/PopupFixture.h"
#include "support/ScopedAssetsFolder.h"
#include "SourceDirs.h"

namespace {

using PopupType = KSingletonePopupController::PopupType;

// Names the state playing on layer 0. A missing animator gives a text that matches no state, so
// the check fails with a readable message and not with a crash.
std::string State(engine::Animator* animator) {
    return animator ? animator->GetCurrentAnimatorStateInfo(0).name : std::string("(none)");
}

class ChestViewsTest : public testsupport::PopupTest {
protected:
    // The English texts are loaded from the shipped assets while the scope holds. Tests compare a
    // view's text with KLocalization::Get for the same key, so they do not depend on the exact
    // wording.
    ChestViewsTest() {
        {
            testsupport::ScopedAssetsFolder shipped(MARBLE_ASSETS_DIR);
            KLocalization::InitLanguage("EN");
        }
        TreasureChest::ResetForTests();
    }
    ~ChestViewsTest() override {
        TreasureChest::ResetForTests();
        KLocalization::ResetForTests();
    }
    engine::DateTime Now() { return clock().Now(); }
    // Builds an event that began a day ago and ends in five hours, with one chest for each
    // threshold. A negative threshold stands for a chest already claimed at that level: -32 is the
    // claimed chest of level 32.
    TCData Treasure(const std::vector<int32_t>& thresholds, bool journey = false, int32_t version = 4) {
        TCData data;
        data.workingData = TCWorkingData{version, Now().AddDays(-1), Now().AddHours(5), 300, journey};
        for (int32_t t : thresholds) {
            TCReward chest;
            chest.levelsPassRequired = t;
            // Gold comes second, so a chest whose gold is held back still pays the lives as its
            // first item.
            chest.rewardItems = {Reward(RewardType::infinity_lives, 60), Reward(RewardType::gold, 50)};
            data.chests.push_back(chest);
        }
        return data;
    }
    // Opens a popup at once, runs two frames so that it can set itself up, and returns the top
    // popup as T. The result can be null, so callers check it before use.
    template <class T>
    T* Show(PopupType type, KPopup::Parameters params = {}) {
        manager->ShowPopupNow(type, std::move(params), true);
        Frames(2);
        return Top<T>();
    }
};

// ---- Treasure overview and reward ---------------------------------------------------------------

TEST_F(ChestViewsTest, TheTreasureOverviewSaysWhyItOpenedAndEndsTheResultOnlyAfterAnEnd) {
    // The text depends on both the reason and the progress: opening from the map says "in
    // progress" at 30 levels and "completed" at 40. The sign of the version depends on the reason
    // alone. It turns from 4 to -4 after a finished or failed event, and stays 4 when a completed
    // overview is merely opened from the map.
    struct Case {
        TCOpenedFrom reason;
        int32_t scored;
        const char* key;
        int32_t version;
    };
    const Case cases[] = {
        {TCOpenedFrom::firstTime, 30, "treasures_inprogress", 4},
        {TCOpenedFrom::inMap, 30, "treasures_inprogress", 4},
        {TCOpenedFrom::inMap, 40, "treasures_completed", 4},
        {TCOpenedFrom::afterFinishedTC, 30, "treasures_collected", -4},
        {TCOpenedFrom::afterFinishedTC, 40, "treasures_completed", -4},
        {TCOpenedFrom::afterFailed, 30, "treasures_failed", -4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.reason)) + " at " + std::to_string(c.scored));
        // The cases go from 40 scored levels back to 30, so the old scores must be cleared first.
        KPlayer::SetLevelScores({});
        CompleteLevels(c.scored);
        // Stored anew for each case, because an earlier one may have turned the version negative.
        // With these thresholds the third chest, at 36, is still closed at 30 scored levels and
        // open at 40.
        TreasureChest::Instance().SetEventData(Treasure({28, -32, 36}));
        auto* overview = Show<KPopupTresureChests>(PopupType::PopupTresureChests, {c.reason});
        ASSERT_NE(overview, nullptr);
        EXPECT_EQ(overview->descriptionText->text(), KLocalization::Get(c.key));
        EXPECT_EQ(TreasureChest::Instance().GetEventData()->workingData->version, c.version);
        // The sign is dropped and one is added: -32 is shown as level 33.
        EXPECT_EQ(overview->chests[1].level->text(), KLocalization::Get("pop_level_play_level") + " 33")
            << "a claimed chest keeps its level";
        EXPECT_EQ(overview->chests[2].check->gameObject().activeSelf(), c.scored >= 36);
        EXPECT_EQ(overview->chests[2].item->open->activeSelf(), c.scored >= 36);
        EXPECT_EQ(overview->chests[2].item->closed->activeSelf(), c.scored < 36);
        // The popup must be gone before the next case, which reads whichever popup is on top.
        manager->HideAllPopups();
        Frames(1);
    }
}

// The overview expects one parameter, the reason it was opened. Without it the popup still
// appears, but it logs one message and leaves its texts alone.
TEST_F(ChestViewsTest, TheTreasureOverviewCountsDownAndRefusesAWrongParameterCount) {
    CompleteLevels(30);
    TreasureChest::Instance().SetEventData(Treasure({28, 32, 36}));
    // On before the popup opens, since the message is written while it is being shown.
    testsupport::DebugSwitch debug(true);
    auto* overview = Show<KPopupTresureChests>(PopupType::PopupTresureChests);
    ASSERT_NE(overview, nullptr);
    EXPECT_EQ(log.CountContaining("Wrong data in KPopupTresureChests"), 1);
    EXPECT_EQ(overview->descriptionText->text(), "") << "nothing more is shown";
    manager->HideAllPopups();

    // A second popup type served by the same class, this time with its reason.
    overview = Show<KPopupTresureChests>(PopupType::PopupTresureChestsHiddenTimer, {TCOpenedFrom::inMap});
    ASSERT_NE(overview, nullptr);
    const std::string first = overview->timeLeftText->text();
    // Treasure sets the end five hours ahead, so the first text is that of 18000 seconds.
    EXPECT_EQ(first, TimeConverter::FormatTime10(5 * 3600, TimeConverter::ShortDateFormats::ShowSecondsOnlyWhenMinutes));
    // Moves the clock exactly to the end of the event. The frames after it give the label time to
    // refresh, and it must then read as zero and not as a negative time.
    clock().Advance(5 * 3600);
    Frames(40);
    EXPECT_EQ(overview->timeLeftText->text(), TimeConverter::GetFormattedTime(engine::TimeSpan::Zero, false));
}

// With 30 levels scored, the chests at 31 and 33 are out of reach and the one at 20 is already
// claimed, so there is nothing to pay. The popup still marks the two open ones as claimed.
TEST_F(ChestViewsTest, TheTreasureRewardPopupWithoutAReachableChestOnTheMapMarksEveryChestClaimed) {
    CompleteLevels(30);
    TreasureChest::Instance().SetEventData(Treasure({31, 33, -20}));
    auto* reward = Show<KPopupTresureChestsReward>(PopupType::PopupTresureChestsReward);
    ASSERT_NE(reward, nullptr);
    // An index beyond the three chests, so it points at none of them.
    EXPECT_EQ(reward->myRewardIndex, 4);
    const auto data = TreasureChest::Instance().GetEventData();
    EXPECT_EQ(data->chests[0].levelsPassRequired, -31);
    EXPECT_EQ(data->chests[1].levelsPassRequired, -33);
    // A threshold that is already negative keeps its sign. Flipping it again would make a claimed
    // chest claimable.
    EXPECT_EQ(data->chests[2].levelsPassRequired, -20);

    // Without chests it takes itself away.
    TreasureChest::Instance().SetEventData(TCData{});
    manager->HideAllPopups();
    // Opened directly and not through Show, which would look for a popup that is expected to have
    // closed itself.
    manager->ShowPopupNow(PopupType::PopupTresureChestsReward, {}, true);
    Frames(3);
    EXPECT_FALSE(manager->IsPopupOpened(PopupType::PopupTresureChestsReward));
}

// The same chest is asked for its rewards twice, and just the journey flag differs: two items
// without it, one with it.
TEST_F(ChestViewsTest, AJourneysChestPaysNoGoldAndItsPopupCountsTheLevelsLeft) {
    CompleteLevels(4);
    // The journey round has to come last, because the popup opened after the loop reads the record
    // it leaves behind.
    for (const bool journey : {false, true}) {
        SCOPED_TRACE(journey);
        TreasureChest::Instance().SetEventData(Treasure({5, 7, 9}, journey));
        const std::vector<Reward> paid =
            KPopupTresureChestsReward::ExtractRewardsExcludingGold(TreasureChest::Instance().GetEventData()->chests[2]);
        ASSERT_EQ(paid.size(), journey ? 1u : 2u);
        EXPECT_EQ(paid[0].type, RewardType::infinity_lives);
    }
    auto* popup = Show<KPopupTreasureChestUserJourney>(PopupType::PopupTresureChestsUserJourney);
    ASSERT_NE(popup, nullptr);
    // With four levels scored, the last chest at 9 is five levels away. The spaces around the
    // digit keep a longer number such as 50 from matching.
    EXPECT_NE(popup->descriptionText->text().find(" 5 "), std::string::npos) << popup->descriptionText->text();
    // The placeholder in the localized text must have been replaced by the number.
    EXPECT_EQ(popup->descriptionText->text().find("[n]"), std::string::npos);
}

// The view is put together by hand, with the title off and the labels on, which is the reverse of
// what the call must leave behind.
TEST_F(ChestViewsTest, TheJourneysChestIconShowsTheEventsTitleInPlaceOfTheTimes) {
    engine::GameObject* icon = engine::GameObject::Create("ChestsIcon");
    auto* view = icon->AddComponent<UserJourneyChestsIcon>();
    engine::GameObject* title = engine::GameObject::Create("EventsTitle", icon);
    title->SetActive(false);
    view->eventsTitle = title->handle();
    for (int i = 0; i < 3; ++i) {
        view->timeLabels.push_back(engine::GameObject::Create("Time" + std::to_string(i), icon)->handle());
        view->hourglasses.push_back(engine::GameObject::Create("Glass" + std::to_string(i), icon)->handle());
    }
    // Switched off after its children are made, so the call has to turn the icon itself back on.
    // The labels' own flags are not touched by this, so finding them off later shows that each was
    // switched off by itself.
    icon->SetActive(false);
    view->DeactivateIconsIfUserJourney();
    EXPECT_TRUE(icon->activeSelf());
    EXPECT_TRUE(title->activeSelf());
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_FALSE(view->timeLabels[i]->activeSelf());
        EXPECT_FALSE(view->hourglasses[i]->activeSelf());
    }
}

// Here the icon is the one built into the sidebar, and SetAvailableEvents decides whether it is
// shown.
TEST_F(ChestViewsTest, TheEventsSidebarGivesAJourneysChestsTheirIconAndTheOthersTheirTimes) {
    engine::GameObject* canvas = engine::DefaultControls::CreateCanvas("MapCanvas", {540, 960});
    KQuestsSidebar* sidebar = SidebarArt::Build(canvas);
    Frames(1);
    engine::GameObject* icon = sidebar->userJourneyChestsRoot.get();
    ASSERT_NE(icon, nullptr);
    auto* view = icon->GetComponent<UserJourneyChestsIcon>();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->timeLabels.size(), 3u);
    // The view's first time label is the same object as the sidebar's treasure text. What the icon
    // hides is therefore the sidebar's own label and not a copy.
    EXPECT_EQ(view->timeLabels[0], sidebar->treasureChestText.get()->gameObject().handle());
    // The journey comes first, so the second round also proves that the icon is switched off again
    // when an ordinary event follows.
    for (const bool journey : {true, false}) {
        SCOPED_TRACE(journey ? "journey" : "windowed");
        KPlayer::SetLevelScores({});
        CompleteLevels(30);
        TreasureChest::Instance().SetEventData(Treasure({32, 35, 37}, journey));
        sidebar->SetAvailableEvents();
        EXPECT_TRUE(sidebar->eventTreasureChestsRoot.get()->activeSelf());
        EXPECT_EQ(icon->activeSelf(), journey);
        if (journey) {
            EXPECT_TRUE(view->eventsTitle.get()->activeSelf());
            for (const auto& label : view->timeLabels) EXPECT_FALSE(label.get()->activeSelf());
        }
        TreasureChest::ResetForTests();
    }
}

// ---- Chest buttons ------------------------------------------------------------------------------

TEST_F(ChestViewsTest, TheStarButtonShowsTheCountBeforeTheLevelAndPlaysTheStarsItWon) {
    // The button is set up from the record passed to it. It first shows the count from before the
    // level and picks its animation by the difference: 4 to 6 plays "2Star_in". Without a gain it
    // stays idle and shows the final count at once.
    StarChestButton::RegisterTemplate();
    struct Case {
        int32_t before, after;
        const char* first;
        const char* state;
    };
    const Case cases[] = {
        {4, 6, "4/20", "2Star_in"}, {4, 5, "4/20", "1Star_in"}, {4, 7, "4/20", "3Star_in"}, {6, 6, "6/20", "ChestButtonIdle"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.after - c.before);
        auto* button = engine::Templates::Instantiate(StarChestButton::TemplateName)->GetComponent<StarChestButton>();
        SCData data;
        data.numberOfStarsNeeded = 20;
        data.starsCollectedInPreviousLevel = c.before;
        data.starsCollected = c.after;
        button->Setup(data);
        EXPECT_EQ(button->counterText->text(), c.first);
        EXPECT_EQ(button->playAnimation, c.after > c.before);
        // Called just when Setup has found a gain, as there is no animation for zero stars.
        if (button->playAnimation) button->ShowCollectedStars();
        EXPECT_EQ(State(button->animator.get()), c.state);
        // Long enough for the animation to end, which is when the counter changes from 4 to the
        // new count.
        Frames(80);
        EXPECT_EQ(button->counterText->text(), std::to_string(c.after) + "/20") << "the animation's end writes it";
        // No case reaches the goal of 20, so the chest must not offer to be opened.
        EXPECT_FALSE(button->openText->gameObject().activeSelf());
    }
}

// With showAnimation set, the level just passed is held back: a record with 3 of 8 starts at "2/8"
// and reaches "3/8" when the animation has run.
TEST_F(ChestViewsTest, TheCharmedButtonCountsTheLevelInAndOpensTheSplash) {
    CharmedChestButton::RegisterTemplate();
    auto* button = engine::Templates::Instantiate(CharmedChestButton::TemplateName)->GetComponent<CharmedChestButton>();
    CCData data;
    data.numberOfPassedLevelsNeeded = 8;
    data.levelsPassed = 3;
    data.isUserJourney = true;
    // Must be set before Setup, which uses it to choose the number it shows first.
    button->showAnimation = true;
    button->Setup(data);
    EXPECT_EQ(button->counterText->text(), "2/8");
    // The parent is checked because the whole time display is hidden and not just its text.
    EXPECT_FALSE(button->timeLeftText->gameObject().parent()->activeSelf()) << "a journey's chest has no time";
    button->ShowCharmedChestPassedLevel();
    Frames(60);
    EXPECT_EQ(button->counterText->text(), "3/8");
    // Called directly, this form wraps the goal in a colour tag, unlike the plain text checked
    // above.
    button->SetLevelCount(3, 8);
    EXPECT_EQ(button->counterText->text(), "3/<#ffffff>8</color>");

    // Sounds from the animation are dropped, so the click sound found below must come from the
    // button press.
    recorder.Clear();
    button->button->onClick.Invoke();
    Frames(2);
    EXPECT_TRUE(manager->IsPopupOpened(PopupType::PopupCharmedChestSplash));
    const std::vector<std::string> played = recorder.Played();
    // Other sounds may play as well, and an entry can hold more than the clip's name, so one entry
    // containing the name is enough.
    EXPECT_TRUE(std::any_of(played.begin(), played.end(), [](const std::string& s) {
        return s.find("Click1") != std::string::npos;
    })) << ::testing::PrintToString(played);
}

// ---- The first map chest and the garden chest ---------------------------------------------------

TEST_F(ChestViewsTest, TheFirstMapChestWaitsBeforeItsClaimAndFliesItsGold) {
    // Follows the gold chest from opening to claim. The player has 200 gold but the counter shows
    // 200 - 50 = 150. The 50 is a fixed amount and not the chest's reward of 30.
    CompleteLevels(3);
    KPlayer::SetPlayerGold(200);
    auto* popup = Show<KPopupChestMap>(PopupType::PopupChestMap, {InGameResourceItem(InGameResources::GOLD, 30), 0});
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->glow->color(), popup->goldGlow);
    EXPECT_EQ(popup->goldCounter->text(), "150") << "a new player's counter hides 50";
    EXPECT_FALSE(popup->claimButton->interactable());
    // With the two frames run by Show this makes 152, still inside the wait. The next 40 take it
    // past the end, so the two checks stand on either side of the limit.
    Frames(150);
    EXPECT_FALSE(popup->claimButton->interactable()) << "still inside the first 3 s";
    Frames(40);
    ASSERT_TRUE(popup->claimButton->interactable());
    popup->claimButton->onClick.Invoke();
    Frames(2);
    EXPECT_EQ(popup->goldCounter->text(), "150");
    // The flying gold is shown as soon as the chest is claimed, before any answer about the gold
    // has arrived.
    EXPECT_TRUE(popup->moneyShot->activeSelf());
    Frames(40);
    // The gold goes through the backend, which answers later; the counter hides 50 still.
    EXPECT_TRUE(manager->IsPopupOpened(PopupType::PopupLoading)) << "the chest's gold was asked for";
    EXPECT_EQ(popup->goldCounter->text(), "150");
    // The claim is counted right away and does not wait for the gold to be credited.
    EXPECT_EQ(KPlayerPrefs::GetChestsClaimed(), 1);
    // The handle is empty, so the object was destroyed and not merely hidden.
    EXPECT_FALSE(popup->moneyShot.get());
    EXPECT_TRUE(popup->moneyParticles->activeSelf());
    EXPECT_EQ(State(popup->animator.get()), "PopupChestMap_out");
}

TEST_F(ChestViewsTest, TheFirstMapChestGlowsByItsRewardAndPaysABoosterOnItsClaim) {
    CompleteLevels(12);
    // The glow is a pointer to a member, so the expected colour is read from the popup under test
    // and no colour value is repeated here. A null pointer means that the type has no glow of its
    // own.
    struct Case {
        InGameResources type;
        engine::Color KPopupChestMap::*glow;
    };
    const Case cases[] = {{InGameResources::BOOSTER1, &KPopupChestMap::superstormGlow},
                          {InGameResources::BOOSTER2, &KPopupChestMap::thunderboltGlow},
                          {InGameResources::BOOSTER3, &KPopupChestMap::shockwaveGlow},
                          {InGameResources::POTION, &KPopupChestMap::potionsGlow},
                          {InGameResources::INFINITY_LIVES, &KPopupChestMap::livesGlow},
                          {static_cast<InGameResources>(9), nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // Slot 1 holds the thunderbolts, which BOOSTER2 pays. Counting it in every case also shows
        // that the other rewards leave it alone.
        const int32_t thunderbolts = KPlayer::boosters[1];
        // The second parameter given in the previous test is left out here, and the popup opens
        // without it.
        auto* popup = Show<KPopupChestMap>(PopupType::PopupChestMap, {InGameResourceItem(c.type, 2)});
        ASSERT_NE(popup, nullptr);
        // The colour the glow has before a type is applied. The unlisted value 9 must leave it as
        // it is.
        const engine::Color unchanged = engine::Color::FromRGBA8(255, 255, 255, 120);
        EXPECT_EQ(popup->glow->color(), c.glow ? popup->*(c.glow) : unchanged);
        // Past the wait that the previous test measures, so the claim is made once the button
        // accepts it.
        Frames(190);
        popup->claimButton->onClick.Invoke();
        Frames(30);
        EXPECT_FALSE(manager->IsPopupOpened(PopupType::PopupChestMap));
        EXPECT_EQ(KPlayer::boosters[1], thunderbolts + (c.type == InGameResources::BOOSTER2 ? 2 : 0));
    }
}

TEST_F(ChestViewsTest, TheEventsDebugMenuOpensTheGardenChestOnTheMap) {
    EventsDebugMenu menu;
    std::shared_ptr<DebugButtonData> open;
    // The menu mixes several kinds of items, so the cast skips those that are not buttons. The
    // shared pointer keeps the button alive after the list is gone.
    for (const auto& item : menu.CreateItems())
        if (auto button = std::dynamic_pointer_cast<DebugButtonData>(item); button && button->Text == "Open Garden Chest")
            open = button;
    ASSERT_NE(open, nullptr);
    // The entry belongs to the map scene, so it must not be offered during play.
    EXPECT_TRUE(open->ActiveInScene("SceneMap"));
    EXPECT_FALSE(open->ActiveInScene("ScenePlay"));
    const int32_t superstorms = KPlayer::boosters[0];
    open->OnClick();
    // Covers the popup's opening as well as the chest's, because cells and payment come after the
    // chest has opened.
    Frames(60);
    auto* popup = Top<KPopupGardenReward>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->rewardsList, (std::vector<std::string>{"booster1", "booster2", "infinitylives"}));
    EXPECT_EQ(popup->rootRewards->children().size(), 3u);
    // Taken before the click, the old count shows that the menu's chest really pays: "booster1"
    // adds one superstorm.
    EXPECT_EQ(KPlayer::boosters[0], superstorms + 1);
}

// Names and amounts are two parallel lists: one "booster3", two "booster1" and three of an unknown
// name. The unknown entry must be skipped without disturbing the others.
TEST_F(ChestViewsTest, TheGardenChestShowsItsRewardsPaysThemOnceAndClosesWithItsAnimation) {
    const int32_t superstorms = KPlayer::boosters[0], shockwaves = KPlayer::boosters[2];
    auto* popup = Show<KPopupGardenReward>(
        PopupType::PopupGardenReward,
        {std::vector<std::string>{"booster3", "booster1", "nothing"}, std::vector<int32_t>{1, 2, 3}});
    ASSERT_NE(popup, nullptr);
    // Two frames after opening the chest is still shut, so no reward cells exist yet.
    EXPECT_TRUE(popup->rootRewards->children().empty());
    Frames(60);
    ASSERT_EQ(popup->rootRewards->children().size(), 2u) << "an unknown name shows no cell";
    // "booster3" goes to slot 2 and "booster1" to slot 0, so the number in the name is one above
    // the slot.
    EXPECT_EQ(KPlayer::boosters[2], shockwaves + 1);
    EXPECT_EQ(KPlayer::boosters[0], superstorms + 2);
    auto* holder = popup->gameObject().GetComponentInChildren<ChestAnimEventHolder>();
    ASSERT_NE(holder, nullptr);
    // Triggers the opening by hand after the rewards have been paid, as if the event had come
    // twice.
    holder->chestOpen();
    EXPECT_EQ(KPlayer::boosters[2], shockwaves + 1) << "paid once";
    // Closing has two stages: first the cells play their exit, and after 40 more frames the popup
    // itself is gone.
    Frames(110);
    for (const auto& cell : popup->rootRewards->children())
        EXPECT_EQ(State(cell->GetComponent<engine::Animator>()), "PulsingRewardAnim_out");
    Frames(40);
    EXPECT_FALSE(manager->IsPopupOpened(PopupType::PopupGardenReward));
}

// ---- Sticker HUD and help -----------------------------------------------------------------------

TEST_F(ChestViewsTest, TheStickerHUDShowsTheGroupOrTheChestCountdownUntilItRunsOut) {
    // Stickers are counted in groups of four. Six collected fill one group and leave 2 of 4 in the
    // next, a fill of 0.5. Four collected with a running chest show the countdown in place of the
    // progress.
    KStickerHUD::RegisterTemplate();
    struct Case {
        int32_t collected;
        double chestHoursAgo;
        const char* progress;
        float fill;
        bool countdown;
    };
    const Case cases[] = {{0, 1000, "0/4", 0, false}, {3, 1000, "3/4", 0.75f, false}, {6, 1000, "2/4", 0.5f, false},
                          {4, 11.5, "", 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.collected);
        KPlayerPrefs::SetStickersCollected(c.collected);
        // A value above 100 hours is this table's way of saying that no chest was opened, and is
        // stored as the minimum date. The opening time is stored in UTC, hence UtcNow.
        KPlayerPrefs::SetStickersChestActive(c.chestHoursAgo > 100 ? engine::DateTime::MinValue
                                                                   : clock().UtcNow().AddHours(-c.chestHoursAgo));
        engine::GameObject* object = engine::Templates::Instantiate(KStickerHUD::TemplateName);
        auto* hud = object->GetComponent<KStickerHUD>();
        Frames(2);
        EXPECT_EQ(hud->TimerRoot->activeSelf(), c.countdown);
        EXPECT_EQ(hud->ProgressRoot->activeSelf(), !c.countdown);
        if (!c.countdown) {
            EXPECT_EQ(hud->Progress->text(), c.progress);
            EXPECT_FLOAT_EQ(hud->ProgressBar->fillAmount(), c.fill);
            // The progress cases end here; what follows applies to the countdown alone.
            continue;
        }
        EXPECT_FALSE(hud->Timer->text().empty());
        // The chest was opened 11.5 hours ago, so 31 minutes more bring it to 12 hours and 1
        // minute. By then the HUD must have switched itself off.
        clock().Advance(31 * 60);
        Frames(70);
        EXPECT_FALSE(object->activeSelf()) << "gone once the chest window has run out";
    }
}

// The help shows one group of four, starting at the index in the group column. With 7 collected it
// starts at 4 and reveals 7 - 4 = 3 stickers. With 8 a next group would start past the end of the
// art, so it stays at 4 and reveals none.
TEST_F(ChestViewsTest, TheStickerHelpRevealsTheStickersHeldAndNeverReadsPastTheEighth) {
    const StickerEvent& art = StickerEvent::Shipped();
    struct Case {
        int32_t collected;
        int32_t group;
        int32_t revealed;
        bool special;
    };
    const Case cases[] = {{2, 0, 2, false}, {4, 4, 0, true}, {7, 4, 3, true}, {8, 4, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.collected);
        KPlayerPrefs::SetStickersCollected(c.collected);
        auto* help = Show<KPopupStickersHowToPlay>(PopupType::PopupStickersHowToPlay);
        ASSERT_NE(help, nullptr);
        // Checked first, because the loop below indexes four entries without looking at the size.
        ASSERT_EQ(help->visibleStickers.size(), 4u);
        for (int32_t i = 0; i < 4; ++i) {
            const size_t at = static_cast<size_t>(c.group + i);
            // Revealed stickers use the picture from one list and the rest use the hidden picture
            // at the same index in the other, so both lists must keep the same order.
            EXPECT_EQ(help->visibleStickers[static_cast<size_t>(i)]->sprite(),
                      i < c.revealed ? art.Stickers[at] : art.hiddenStickers[at])
                << i;
        }
        // The comparison works in both directions: the special card must appear with the second
        // group and must not appear with the first.
        EXPECT_EQ(help->card->sprite() == art.specialCardSmall, c.special);
        EXPECT_EQ(State(help->animator.get()), "StickerHowToPlay_in");
        manager->HideAllPopups();
        Frames(1);
    }
}

}  // namespace
