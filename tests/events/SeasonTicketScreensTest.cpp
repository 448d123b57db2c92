// The season ticket's screens on their shipped templates: the reward cells and rows, the map
// button and marker, the main popup with its tutorial, and the smaller popups.
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "events/SeasonTicketSupport.h"
#include "events/seasonticket/PopupSeasonalTicketMain.h"
#include "events/seasonticket/SeasonalTicketPin.h"
#include "events/seasonticket/SeasonalTicketPopups.h"
#include "events/seasonticket/SeasonalTicketTemplates.h"
#include "events/seasonticket/SeasonalTicketViews.h"
#include "foundation/KLocalization.h"
#include "map/scene/KSceneMap.h"
#include "map/scene/MapEntryArt.h"
#include "platform/Store.h"
#include "shell/popups/KPopupPlaceholder.h"
#include "shop/ShopManager.h"
#include "shop/ShopSpecialOffers.h"

namespace {

using namespace seasonticket_test;
using Phase = SeasonalTicketTutorialPhase;

// Runs the season ticket's views from their templates and checks what they show and which popup
// they lead to. Tests start with Hold(), which puts a season in place, then shape it through the
// returned reference and the player's side through Data(). Cells and rows are built alone by
// Row(); popups go through the manager with OpenMain() or Open(), and a few frames must pass
// before they are read. Tutorial hands are spotlight popups, which Follow() obeys by calling the
// callback they carry. Popups are hidden between rounds, so one round's stack does not answer for
// the next.
class SeasonTicketScreensTest : public SeasonTicketTest {
protected:
    SeasonTicketScreensTest() {
        // Anything the base fixture left on the stack would otherwise show up in Top() and
        // IsQueued().
        manager->popupStack.Clear();
    }
    ~SeasonTicketScreensTest() override {
        // The map part is static and some tests move it to 2, so it goes back to 1 for the tests
        // that follow.
        KSceneMap::currentMapPart = 1;
        KLocalization::ResetForTests();
    }

    // Builds one reward row outside the popup. The top cell belongs to the ticket track and the
    // bottom cell to the free track; the stage is both the label and the index looked up in the
    // claimed lists.
    SeasonalTicketScrollRewardObject* Row(const Reward& top, const Reward& bottom, int32_t stage) {
        engine::GameObject* object = engine::Templates::Instantiate(SeasonalTicketTemplates::rowTemplate);
        auto* row = object->GetComponent<SeasonalTicketScrollRewardObject>();
        row->Initialize(top, bottom, stage, {});
        return row;
    }
    // The main popup shown with the season held; the tutorial is done unless the data says else.
    PopupSeasonalTicketMain* OpenMain() {
        // Returns through Main() rather than the top of the stack, since opening can put a
        // spotlight over the popup at once.
        manager->ShowPopupNow(PopupType::PopupSeasonalTicketMain);
        Frames(3);
        return Main();
    }
    // The main popup wherever it is in the stack (a spotlight may be over it).
    PopupSeasonalTicketMain* Main() const {
        // Elements can be in the stack before their object exists, so those without a popupObject
        // are passed over. The result is null when the popup is not built.
        for (const auto& element : manager->popupStack.elements())
            if (element->type == PopupType::PopupSeasonalTicketMain && element->popupObject)
                return element->popupObject.get()->GetComponent<PopupSeasonalTicketMain>();
        return nullptr;
    }
    // Looks for P on top of the stack after two frames, so it suits popups that nothing covers on
    // opening; callers check the result for null.
    template <class P>
    P* Open(PopupType type, Extensions::Parameters params = {}) {
        manager->ShowPopupNow(type, std::move(params));
        Frames(2);
        return Top<P>();
    }
    // The parameters of the spotlight on top.
    const std::vector<std::any>* Spotlight() const {
        // The pointer leads into the stack element's own list and is good only while that
        // spotlight stays on the stack. Fetch it again after anything that may close it.
        auto top = manager->popupStack.Top();
        return top && top->type == PopupType::PopupTutorialSpotlight ? &top->param : nullptr;
    }
    // ASSERT_TRUE leaves just this helper, so with no spotlight the failure is recorded but the
    // calling test goes on.
    void Follow() {
        const auto* params = Spotlight();
        ASSERT_TRUE(params);
        // any_cast returns a copy of the function, so the callback may close the spotlight that
        // holds the original.
        std::any_cast<std::function<void()>>(params->at(1))();
        Frames(3);
    }
    void Completed() { Data().currentTutorialPhase = Phase::Completed; }
};

TEST_F(SeasonTicketScreensTest, TheCellsShowWhatCanBeClaimed) {
    // In every row exactly one of button, lock and check is set. A stage is reached when it is not
    // above the reward level, and the ticket track also needs the ticket. The last two rows differ
    // only in bonusUnlocked: the check on ticket stage 0 follows that flag, not the claimed list.
    const struct {
        const char* name;
        bool free;
        int32_t stage, reached;
        bool claimed, ticket, bonusUnlocked;
        bool button, lock, check;
    } cases[] = {
        {"free, reached, unclaimed, no ticket", true, 1, 1, false, false, false, true, false, false},
        {"ticket, reached, unclaimed, no ticket", false, 1, 1, false, false, false, false, true, false},
        {"ticket, reached, with the ticket", false, 1, 1, false, true, false, true, false, false},
        {"free, not reached", true, 2, 1, false, false, false, false, true, false},
        {"free, claimed", true, 1, 1, true, false, false, false, false, true},
        {"ticket stage 0, bonus unlocked", false, 0, 1, true, true, true, false, false, true},
        {"ticket stage 0, before the bonus", false, 0, 1, true, true, false, false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SeasonalTicket& season = Hold();
        Completed();
        Data().currentRewardLevel = c.reached;
        Data().isTicketActive = c.ticket;
        season.isLifeBonusRewardUnlocked = c.bonusUnlocked;
        // The conditional yields a reference to one of the two lists, so the assignment replaces
        // that track's claims and leaves the other track alone.
        if (c.claimed) (c.free ? Data().claimedFreeRewardIndexes : Data().claimedTicketRewardIndexes) = {c.stage};
        SeasonalTicketScrollRewardObject* row = Row(c.stage == 0 ? Reward::AsStored(RewardType::EightLives, 1) : Gold(5),
                                                    Gold(10), c.stage);
        SeasonalTicketRewardObject* cell = c.free ? row->rewardBottom.get() : row->rewardTop.get();
        cell->Refresh();
        EXPECT_EQ(cell->ClaimButtonShown(), c.button);
        EXPECT_EQ(cell->LockShown(), c.lock);
        EXPECT_EQ(cell->CheckmarkShown(), c.check);
    }
}

TEST_F(SeasonTicketScreensTest, CountsOfUnlimitedLivesAndCreatureSteps) {
    KLocalization::SetTexts("EN", {{"minutes", "minutes"}, {"hours", "hours"}});
    // Below 60 the amount is shown in minutes, from 60 on in whole hours rounded down: 150 / 60
    // gives 2, and the remaining 30 minutes are dropped.
    EXPECT_EQ(SeasonalTicketRewardObject::LivesCountText(59), "59 minutes");
    EXPECT_EQ(SeasonalTicketRewardObject::LivesCountText(60), "1 hours");
    EXPECT_EQ(SeasonalTicketRewardObject::LivesCountText(150), "2 hours");

    Hold();
    Completed();
    Data().isTicketActive = true;
    Data().currentRewardLevel = 3;
    // With stage 3 reached and the ticket active, Refresh shows creature steps 0, 1 and 2 as taken
    // though nobody pressed a claim button. Step 3 alone waits for the player, while the evolution
    // stage in the data already stands at 3.
    for (int32_t amount : {0, 1, 2, 3}) {
        SCOPED_TRACE(amount);
        SeasonalTicketRewardObject* cell = Row(Beast(amount), Gold(1), amount)->rewardTop.get();
        cell->Refresh();
        EXPECT_EQ(cell->ClaimButtonShown(), amount == 3);
        EXPECT_EQ(cell->CheckmarkShown(), amount < 3);
    }
    EXPECT_EQ(Data().beastEvolutionStage, 3);
}

TEST_F(SeasonTicketScreensTest, TheRowsLayoutAndTheDividersOneSecondCubicFade) {
    Hold();
    SeasonalTicketScrollRewardObject* row = Row(Gold(1), Gold(2), 4);
    EXPECT_EQ(row->rectRewardTop.get()->anchoredPosition(), (engine::Vector2{328, 89.425f}));
    EXPECT_EQ(row->rectRewardBottom.get()->anchoredPosition(), (engine::Vector2{-212, 89.425f}));
    EXPECT_FLOAT_EQ(row->rectRewardTop.get()->gameObject().transform().localScale().x, 1.2f);
    EXPECT_EQ(row->rectDivider.get()->anchoredPosition(), (engine::Vector2{-80, -9}));
    EXPECT_EQ(row->rectLevelCount.get()->anchoredPosition(), (engine::Vector2{-88.9f, 97}));
    EXPECT_FLOAT_EQ(row->rectLevelCount.get()->gameObject().transform().localScale().x, 1.4f);
    EXPECT_EQ(row->rewardLevelCount.get()->text(), "4");

    row->StartCoroutine(row->ShowDivider(true));
    // Alpha is the cube of the elapsed share of a second: 30 frames of 1/60 make 0.5, and 0.5
    // cubed is 0.125. The tolerance covers a frame more or less, as 31 frames would give about
    // 0.138.
    Frames(30, 1.0 / 60.0);
    EXPECT_NEAR(row->divider.get()->color().a, 0.125f, 0.02f) << "half way: 0.5 cubed";
    // Now 70 frames in all, ten past the end, so the alpha must have stopped at exactly 1.
    Frames(40, 1.0 / 60.0);
    EXPECT_FLOAT_EQ(row->divider.get()->color().a, 1.f);
    row->StartCoroutine(row->ShowDivider(false));
    Frames(70, 1.0 / 60.0);
    EXPECT_FLOAT_EQ(row->divider.get()->color().a, 0.f);
    // The flag has to agree with the alpha once the fade-out has ended.
    EXPECT_TRUE(row->isDividerHidden);
}

TEST_F(SeasonTicketScreensTest, TheMapButtonOpensTheTutorialFirstAndCountsDown) {
    SeasonalTicket& season = Hold();
    engine::GameObject* object = engine::Templates::Instantiate(SeasonalTicketMapButton::TemplateName);
    auto* button = object->GetComponent<SeasonalTicketMapButton>();
    button->Initialize();
    EXPECT_TRUE(object->activeSelf());
    manager->ShowPopupNow(PopupType::PopupBlocker);
    // Through the button itself: the component comes up before its template sets `button`.
    ASSERT_TRUE(button->button.get());
    button->button.get()->Press();
    EXPECT_TRUE(IsQueued(PopupType::PopupSeasonalTicketEventTutorial));
    // The press itself moves the phase on; the tutorial popup need not be closed first. That is
    // why the next press needs Completed() to reach the main popup.
    EXPECT_EQ(Data().currentTutorialPhase, Phase::SecondStage);
    Completed();
    button->button.get()->Press();
    EXPECT_TRUE(IsQueued(PopupType::PopupSeasonalTicketMain));

    KLocalization::SetTexts("EN", {{"jewel_results", "Results"}});
    // One second is left, so two frames later the label still counts down. Moving the clock by 2
    // seconds passes the end, and the 40 frames give the label time to refresh.
    season.activationEndTime = clock().UtcNow().AddSeconds(1);
    button->Initialize();
    Frames(2);
    EXPECT_NE(button->timeText.get()->text(), "Results");
    clock().Advance(2);
    Frames(40);
    EXPECT_EQ(button->timeText.get()->text(), "Results");

    season.isStarted = false;
    // CheckActiveStatus does two things: it returns whether the button belongs on the map and
    // switches its object off when it does not.
    EXPECT_FALSE(button->CheckActiveStatus());
    EXPECT_FALSE(object->activeSelf()) << "hidden while the season is not on the map";
}

TEST_F(SeasonTicketScreensTest, TheMarkerShrinksOnlyOnAWinterBossLevelAndGoesFirst) {
    using Skin = KSpecialSkinEdition::SkinType;
    // The smaller scale needs both the winter skin and a boss level; with either one missing the
    // top keeps scale 1.
    const struct {
        Skin skin;
        bool boss;
        float scale;
    } cases[] = {{Skin::WINTER, true, SeasonalTicketPin::winterBossTopScale}, {Skin::WINTER, false, 1}, {Skin::NORMAL, true, 1}};
    MapEntryArt::RegisterTemplates();
    for (const auto& c : cases) {
        KGameSettings::Skin = c.skin;
        engine::GameObject* parent = engine::GameObject::Create("Pin");
        // A sibling that is there before the marker. Without it the marker would be child 0
        // anyway, and the order check below would prove nothing.
        engine::GameObject::Create("Button", parent);
        engine::GameObject* marker = engine::Templates::Instantiate("SeasonalTicketPin", parent);
        ASSERT_TRUE(marker);
        auto* pin = marker->GetComponent<SeasonalTicketPin>();
        pin->Initialize(c.boss);
        EXPECT_FLOAT_EQ(pin->top.get()->transform().localScale().x, c.scale);
        EXPECT_EQ(parent->GetChild(0), marker);
    }
}

TEST_F(SeasonTicketScreensTest, EachOpeningRaisesAtMostOneStage) {
    SeasonalTicket& season = Hold();
    Completed();
    // Thresholds are running totals, so the items needed for one step are the difference of two
    // neighbours, here 10 each time.
    season.specialItemsByStages = {0, 10, 20, 30};
    Data().levelData.SetAvailableLevels(1, 100);
    for (int32_t level = 1; level <= 12; ++level) Data().levelData.SetLevelProgress(level, 2);
    Data().levelData.SetLevelProgress(13, 1);  // T = 25
    // The 25 items already pass the 20 of stage 2, yet the first opening goes from 0 to 1 only and
    // shows 25 - 10 = 15 of 10. The second goes to 2 and shows 25 - 20 = 5 of 10. The third stays,
    // because 25 is short of 30.
    const std::pair<int32_t, const char*> openings[] = {{1, "15/10"}, {2, "5/10"}, {2, "5/10"}};
    for (const auto& [stage, counter] : openings) {
        PopupSeasonalTicketMain* popup = OpenMain();
        ASSERT_TRUE(popup);
        EXPECT_EQ(Data().currentRewardLevel, stage);
        EXPECT_EQ(popup->counter.get()->text(), counter);
        manager->HideAllPopups();
        Frames(2);
    }
    // Three openings but two events: an opening that raises nothing reports nothing.
    EXPECT_EQ(CallsOf("EvSeasonalTicketStageUnlocked").size(), 2u);
}

TEST_F(SeasonTicketScreensTest, TheBarFillsInOneCubicSecondAndShowsTheGreetingWhenDone) {
    KLocalization::SetTexts("EN", {{"birthday2021_gratz", "Well done"}});
    SeasonalTicket& season = Hold();
    Completed();
    Data().levelData.SetLevelProgress(1, 2);
    Data().levelData.SetLevelProgress(2, 2);
    Data().levelData.SetLevelProgress(3, 1);  // 5 of 10 towards stage 1
    PopupSeasonalTicketMain* popup = OpenMain();
    ASSERT_TRUE(popup);
    // The target is known as soon as the popup is open; the fill amount then runs up to it.
    EXPECT_FLOAT_EQ(popup->progressBarTarget, 0.5f);
    // OpenMain() has already run 3 frames, so these make 30. The fill is the target times the cube
    // of the elapsed time: 0.5 * 0.125 = 0.0625.
    Frames(27);  // about half a second after the start
    EXPECT_NEAR(popup->progressBarForeground.get()->fillAmount(), 0.5f * 0.125f, 0.02f);
    Frames(40);
    EXPECT_FLOAT_EQ(popup->progressBarForeground.get()->fillAmount(), 0.5f);
    manager->HideAllPopups();

    // The last stage: full, the greeting. A total below the stage's threshold: the greeting too.
    for (int32_t stage : {3, 2}) {
        SCOPED_TRACE(stage);
        // The level data still adds up to 5 items. At stage 3 there is no further threshold to
        // count towards; at stage 2 the total is lower than what that stage itself asks for, and a
        // counter would go negative.
        Data().currentRewardLevel = stage;
        popup = OpenMain();
        ASSERT_TRUE(popup);
        EXPECT_EQ(popup->counter.get()->text(), "Well done");
        if (stage == 3) {
            EXPECT_FLOAT_EQ(popup->progressBarTarget, 1.f);
        }
        manager->HideAllPopups();
        Frames(2);
    }
    (void)season;
}

TEST_F(SeasonTicketScreensTest, BadStagesFromTheBackendAreGuarded) {
    SeasonalTicket& season = Hold();
    Completed();
    Data().levelData.SetLevelProgress(1, 2);
    // With a threshold of 0 stage 1 is reached at once, so the opening raises the level although
    // stage 0 and stage 1 lie no items apart.
    season.specialItemsByStages = {0, 0, 20};  // stage 1 as high as stage 0
    PopupSeasonalTicketMain* popup = OpenMain();
    ASSERT_TRUE(popup);
    EXPECT_EQ(Data().currentRewardLevel, 1);
    // Zero as the second argument must give a full bar instead of a division by zero. This method
    // answers on a scale to 100, while progressBarTarget runs from 0 to 1.
    EXPECT_FLOAT_EQ(popup->GetProgressBarPercent(2, 0), 100.f);
    manager->HideAllPopups();
    Frames(2);

    season.specialItemsByStages.clear();
    season.freeRewards.clear();
    season.ticketRewards.clear();
    // The opening above raised the level to 1, which would point past the emptied lists.
    Data().currentRewardLevel = 0;
    popup = OpenMain();
    ASSERT_TRUE(popup) << "a season without stages opens";
    EXPECT_FLOAT_EQ(popup->progressBarTarget, 1.f);
    EXPECT_FLOAT_EQ(popup->ScrollTargetFor(0), 1.f);
    EXPECT_TRUE(popup->scrollRewardObjects.empty());
}

TEST_F(SeasonTicketScreensTest, TheActivateButton) {
    KLocalization::SetTexts("EN", {{"activated", "Activated"}});
    Hold();
    Completed();
    Data().isTicketActive = true;
    PopupSeasonalTicketMain* popup = OpenMain();
    ASSERT_TRUE(popup);
    engine::Button* activate = popup->activateButton.get();
    // An owned ticket turns the button into a label: it cannot be pressed and its text changes.
    EXPECT_FALSE(activate->interactable());
    EXPECT_EQ(activate->gameObject().GetComponentInChildren<engine::Text>()->text(), "Activated");
    manager->HideAllPopups();
    Frames(2);

    Data().isTicketActive = false;
    Data().currentTutorialPhase = Phase::SecondStage;
    popup = OpenMain();
    ASSERT_TRUE(popup);
    for (Phase phase : {Phase::SecondStage, Phase::ThirdStage, Phase::FourthStage}) {
        // The phase changes while the popup stays open, so the button has to look at it when
        // pressed, not when the popup is built. During these phases a press must not open the
        // offer, which the tutorial brings up itself at its end.
        Data().currentTutorialPhase = phase;
        popup->activateButton.get()->Press();
        Frames(2);
        EXPECT_FALSE(IsQueued(PopupType::PopupSeasonalTicketTicketInfo));
    }
}

TEST_F(SeasonTicketScreensTest, AfterTheEndTheExchangeAndItsHints) {
    SeasonalTicket& season = Hold();
    Completed();
    Data().currentRewardLevel = 1;
    PopupSeasonalTicketMain* popup = OpenMain();
    // What gets switched on and off is the button's parent, so the button's own activeSelf would
    // not tell whether it can be seen.
    EXPECT_FALSE(popup->claimAllPortraitButton.get()->gameObject().parent()->activeSelf())
        << "no claim-all while the season runs";
    EXPECT_FALSE(popup->exchangeButton.get()->gameObject().activeSelf());
    manager->HideAllPopups();
    Frames(2);

    // After the end the exchange button takes the counter's place, and claim-all appears.
    season.activationEndTime = clock().UtcNow().AddHours(-1);
    popup = OpenMain();
    ASSERT_TRUE(popup);
    EXPECT_TRUE(popup->exchangeButton.get()->gameObject().activeSelf());
    EXPECT_FALSE(popup->counter.get()->gameObject().activeSelf());
    EXPECT_TRUE(popup->exchangeHintShown);
    EXPECT_TRUE(popup->claimAllPortraitButton.get()->gameObject().parent()->activeSelf());
    ASSERT_TRUE(Spotlight());
    // The float at index 5 differs between hints, so the tests use it to tell which spotlight is
    // up.
    EXPECT_FLOAT_EQ(std::any_cast<float>(Spotlight()->at(5)), 0.13f);
    Follow();
    // The flag is kept on the season, not in the player's data, and it stops the hint from coming
    // back at the next opening.
    EXPECT_TRUE(season.isExchangeTutorialComplete);
    EXPECT_TRUE(IsQueued(PopupType::PopupSeasonalTicketTimeUp));
    manager->HideAllPopups();
    Frames(2);

    // The exchange hint followed: the "last chance" waits 24 hours after the end.
    popup = OpenMain();
    EXPECT_FALSE(popup->exchangeHintShown);
    EXPECT_FALSE(popup->activateHintShown);
    manager->HideAllPopups();
    Frames(2);
    // The end was set one hour back, so this makes 25 hours, past the 24 that the second hint
    // waits for. One hour after the end, the opening before showed neither hint.
    clock().Advance(24 * 3600);
    popup = OpenMain();
    EXPECT_TRUE(popup->activateHintShown);
}

TEST_F(SeasonTicketScreensTest, PlayingALevelOfAnotherMapPart) {
    Hold();
    Completed();
    // Makes level 5 the next one to play.
    Data().levelData.SetAvailableLevels(5, 100);
    PopupSeasonalTicketMain* popup = OpenMain();
    ASSERT_TRUE(popup);
    KSceneMap::currentMapPart = 2;  // level 5 lies in part 1
    // The level cannot be started from this map part, so the popup closes and leaves the request,
    // with the level number, in the live-ops service.
    popup->playButtonPortrait.get()->Press();
    Frames(2);
    EXPECT_TRUE(liveOps->shouldOpenPlayPopup);
    EXPECT_EQ(liveOps->playPopupLevelNumber, 5);
    EXPECT_FALSE(manager->IsPopupOpened(PopupType::PopupSeasonalTicketMain));
}

TEST_F(SeasonTicketScreensTest, TheTutorialChain) {
    Hold();
    Data().currentTutorialPhase = Phase::SecondStage;
    PopupSeasonalTicketMain* popup = OpenMain();
    ASSERT_TRUE(popup);
    // The hand appears once the list has finished scrolling, so checking straight after OpenMain()
    // would be too early.
    Frames(40);  // the scroll to the first row
    ASSERT_TRUE(Spotlight()) << "the hand on the first free reward";
    EXPECT_FLOAT_EQ(std::any_cast<float>(Spotlight()->at(2)), 0.6f);
    EXPECT_EQ(std::any_cast<int>(Spotlight()->at(3)), 201);
    EXPECT_FALSE(std::any_cast<bool>(Spotlight()->at(4)));
    EXPECT_FLOAT_EQ(std::any_cast<float>(Spotlight()->at(5)), 0.11f);
    // The highlighted cell has a Canvas of its own with order 200, one below the 201 handed to the
    // spotlight.
    EXPECT_EQ(popup->scrollRewardObjects[0].get()->rewardBottom.get()->gameObject().GetComponent<engine::Canvas>()->sortingOrder(),
              200);
    Follow();
    EXPECT_EQ(Data().claimedFreeRewardIndexes, std::vector<int32_t>{0}) << "the first reward is claimed";
    // Read back from local storage rather than through Data(), so a phase changed only in memory
    // would fail here.
    EXPECT_EQ(SeasonalTicket::GetSeasonalTicketDataLocal().currentTutorialPhase, Phase::ThirdStage) << "saved";
    // The claim has put its reward popup over the main popup. The chain goes on when the main
    // popup is on top again, so whatever covers it must be closed first.
    manager->ClosePopupByType(PopupType::PopupDeepLinkReward);
    manager->ClosePopupByType(PopupType::PopupInfo);  // the gold's sync needs a backend
    Frames(2);
    // Back on top, the popup goes on by itself.
    ASSERT_TRUE(manager->popupStack.Top());
    ASSERT_TRUE(Spotlight()) << "the hand on the bar, not " << static_cast<int>(manager->popupStack.Top()->type);
    EXPECT_FLOAT_EQ(std::any_cast<float>(Spotlight()->at(5)), 0.13f);
    Follow();
    ASSERT_TRUE(Spotlight()) << "the hand on the activate button";
    EXPECT_FLOAT_EQ(std::any_cast<float>(Spotlight()->at(5)), 0.12f);
    // The phase is stored as Completed when the last hand appears, before it is followed. Leaving
    // at this point does not bring the tutorial back.
    EXPECT_EQ(SeasonalTicket::GetSeasonalTicketDataLocal().currentTutorialPhase, Phase::Completed);
    Follow();
    EXPECT_TRUE(IsQueued(PopupType::PopupSeasonalTicketTicketInfo));
    // The stack has changed since the last spotlight, so the parameters are taken from the new top
    // element.
    const auto* params = manager->popupStack.Top() ? &manager->popupStack.Top()->param : nullptr;
    ASSERT_TRUE(params);
    EXPECT_TRUE(std::any_cast<bool>(params->at(0))) << "opened from the tutorial";
}

TEST_F(SeasonTicketScreensTest, TheStartPopupLeadsIntoTheTutorialOrTheMainPopup) {
    Hold();
    Completed();
    auto* start = Open<PopupSeasonalTicketStart>(PopupType::PopupSeasonalTicketStart);
    ASSERT_TRUE(start);
    start->Close();
    Frames(3);
    EXPECT_TRUE(manager->IsPopupOpened(PopupType::PopupSeasonalTicketMain)) << "tutorial done in an earlier season";
    manager->HideAllPopups();
    Frames(2);

    // A tutorial broken off half way starts over: closing the start popup sets the phase back to
    // FirstStage, and following the hand opens the event tutorial and moves on to SecondStage.
    Data().currentTutorialPhase = Phase::ThirdStage;
    start = Open<PopupSeasonalTicketStart>(PopupType::PopupSeasonalTicketStart);
    start->Close();
    Frames(3);
    ASSERT_TRUE(Spotlight());
    EXPECT_EQ(Data().currentTutorialPhase, Phase::FirstStage);
    Follow();
    EXPECT_TRUE(manager->IsPopupOpened(PopupType::PopupSeasonalTicketEventTutorial));
    EXPECT_EQ(Data().currentTutorialPhase, Phase::SecondStage);
    EXPECT_FALSE(manager->IsPopupOpened(PopupType::PopupTutorialSpotlight));
}

TEST_F(SeasonTicketScreensTest, TheTicketOfferAndItsPurchase) {
    Hold();
    Completed();
    // The offer's first parameter decides what its Close() does: with true nothing follows, with
    // false the main popup comes back.
    const struct {
        const char* name;
        Extensions::Parameters params;
        bool mainBack;
    } closes[] = {{"from the shop", {true}, false}, {"from the main popup", {false}, true}};
    for (const auto& c : closes) {
        SCOPED_TRACE(c.name);
        auto* offer = Open<PopupSeasonalTicketTicketInfo>(PopupType::PopupSeasonalTicketTicketInfo, c.params);
        ASSERT_TRUE(offer);
        offer->Close();
        Frames(3);
        EXPECT_EQ(manager->IsPopupOpened(PopupType::PopupSeasonalTicketMain), c.mainBack);
        manager->HideAllPopups();
        Frames(2);
    }

    auto store = std::make_unique<platform::FakeStore>();
    // InstallStore takes the ownership; this plain pointer stays usable until the store is
    // replaced at the end of the test.
    platform::FakeStore* fake = store.get();
    fake->AddProduct("seasonal_ticket", "$9.99", 9.99);
    platform::InstallStore(std::move(store));
    fake->answer = platform::FakeStore::Answer::Fail;
    auto* offer = Open<PopupSeasonalTicketTicketInfo>(PopupType::PopupSeasonalTicketTicketInfo, {false});
    EXPECT_EQ(offer->buyPriceText.get()->text(), "$9.99");
    offer->buyButton.get()->Press();
    Frames(2);
    EXPECT_FALSE(Data().isTicketActive) << "a failed purchase changes nothing";
    EXPECT_TRUE(manager->IsPopupOpened(PopupType::PopupSeasonalTicketTicketInfo));

    fake->answer = platform::FakeStore::Answer::Complete;
    // The main popup is put under the offer here, so the checks can show that a completed purchase
    // closes both.
    manager->ShowPopupNow(PopupType::PopupSeasonalTicketMain);
    manager->ShowPopupNow(PopupType::PopupSeasonalTicketTicketInfo, {false});
    Frames(2);
    Top<PopupSeasonalTicketTicketInfo>()->buyButton.get()->Press();
    Frames(3);
    EXPECT_TRUE(Data().isTicketActive);
    EXPECT_EQ(KPlayer::maxLives, 8);
    EXPECT_FALSE(manager->IsPopupOpened(PopupType::PopupSeasonalTicketTicketInfo));
    EXPECT_FALSE(manager->IsPopupOpened(PopupType::PopupSeasonalTicketMain)) << "both closed; the season still runs";
    EXPECT_TRUE(manager->IsPopupOpened(PopupType::PopupSeasonalTicketEnjoy)) << "the shop's thanks";
    EXPECT_EQ(CallsOf("EvSeasonalTicketPurchased").size(), 1u);
    // The store is installed globally and must not answer for later tests. The fake pointer is
    // dead from here on.
    platform::InstallStore(nullptr);
}

TEST_F(SeasonTicketScreensTest, TheThanksQueueTheMainPopupOnlyWhenAlone) {
    Hold();
    Completed();
    for (bool alone : {true, false}) {
        SCOPED_TRACE(alone ? "alone" : "others wait");
        manager->HideAllPopups();
        // The first round leaves the main popup queued, which would make the check of the second
        // round fail.
        manager->popupStack.Clear();
        if (!alone) manager->ShowPopupNow(PopupType::PopupBlocker);
        auto* thanks = Open<PopupSeasonalTicketEnjoy>(PopupType::PopupSeasonalTicketEnjoy);
        ASSERT_TRUE(thanks);
        thanks->Close();
        Frames(3);
        EXPECT_EQ(IsQueued(PopupType::PopupSeasonalTicketMain), alone);
    }
}

TEST_F(SeasonTicketScreensTest, TheGoldExchange) {
    SeasonalTicket& season = Hold();
    Completed();
    season.specialItemsByStages = {0, 10, 20, 50};
    Data().levelData.SetLevelProgress(1, 2);
    Data().levelData.SetLevelProgress(2, 2);
    Data().levelData.SetLevelProgress(3, 2);
    Data().levelData.SetLevelProgress(4, 2);
    Data().levelData.SetLevelProgress(5, 2);  // 10 of 50: 40 missing
    // The exchange opens after the season's end. Its price is the missing items times the gold per
    // item: 50 - 10 = 40 items, at 5 gold each 200.
    season.activationEndTime = clock().UtcNow().AddHours(-1);

    // Offline the press ends in an info popup, and the stage must stay where it was.
    network->SetOnline(false);
    auto* exchange = Open<PopupSeasonalTicketTimeUp>(PopupType::PopupSeasonalTicketTimeUp);
    ASSERT_TRUE(exchange);
    EXPECT_EQ(exchange->itemCount, 40);
    EXPECT_EQ(exchange->goldCost, 200);
    EXPECT_EQ(exchange->goldCostText.get()->text(), "200");
    exchange->exchangeButton.get()->Press();
    Frames(2);
    EXPECT_TRUE(manager->IsPopupOpened(PopupType::PopupInfo)) << "offline: the connection problem";
    EXPECT_EQ(Data().currentRewardLevel, 0);

    manager->HideAllPopups();
    exchange = Open<PopupSeasonalTicketTimeUp>(PopupType::PopupSeasonalTicketTimeUp);
    KPopupPlaceholder::Install();  // the shop's own template is not part of this fixture
    // GoldSpent is called directly with the outcome, so no backend is needed. A false second
    // argument means the gold was not taken: the shop opens and the stage stays 0.
    exchange->GoldSpent(true, false);
    Frames(2);
    EXPECT_TRUE(manager->IsPopupOpened(PopupType::ShopPopup)) << "refused: the shop";
    // The popups opened below need their own templates again.
    KPopupPlaceholder::Uninstall();
    EXPECT_EQ(Data().currentRewardLevel, 0);

    manager->HideAllPopups();
    exchange = Open<PopupSeasonalTicketTimeUp>(PopupType::PopupSeasonalTicketTimeUp);
    // With the gold taken the level jumps from 0 to 3 in one go, unlike an opening of the main
    // popup, which raises it by one at most.
    exchange->GoldSpent(true, true);
    Frames(3);
    EXPECT_EQ(Data().currentRewardLevel, 3) << "taken: the last stage";
    EXPECT_TRUE(manager->IsPopupOpened(PopupType::PopupSeasonalTicketMain));
}

TEST_F(SeasonTicketScreensTest, ALevelOfAnotherMapPartFromTheLevelListBringsBackTheMainPopup) {
    Hold();
    Completed();
    Data().levelData.SetAvailableLevels(5, 100);
    KSceneMap::currentMapPart = 2;
    auto* list = Open<PopupSeasonalTicketPlayableLevels>(PopupType::PopupSeasonalTicketPlayableLevels);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->nextLevelToPlay, 5);
    // Closing the list is not a choice to play, so the service is asked to bring back the main
    // popup and no play request is left.
    list->Close();
    Frames(2);
    EXPECT_TRUE(liveOps->shouldOpenSeasonalTicketMainPopup);
    EXPECT_FALSE(liveOps->shouldOpenPlayPopup);
}

TEST_F(SeasonTicketScreensTest, RefusingTheExtraRewardsAfterTheEndDeactivatesTheTicket) {
    SeasonalTicket& season = Hold();
    Completed();
    // Buying first raises the maximum to 8 lives, so the drop to 5 at the end can be seen.
    season.PurchaseSeasonalTicket();
    // This end is set from Now(), whereas activationEndTime is set from UtcNow() in these tests;
    // keep the two apart when moving the clock.
    season.eventEndTime = clock().Now().AddMinutes(-1);
    auto* extra = Open<PopupSeasonalTicketAdditionalRewards>(PopupType::PopupSeasonalTicketAdditionalRewards);
    ASSERT_TRUE(extra);
    // Closing the popup counts as the refusal: it ends the season and gives up the ticket.
    extra->Close();
    Frames(2);
    EXPECT_TRUE(season.hasEnded);
    EXPECT_FALSE(season.isActive);
    EXPECT_FALSE(Data().isTicketActive);
    EXPECT_EQ(KPlayer::maxLives, 5);
    // Parsed from the stored text, which shows that the end was saved and not just set on the
    // object in memory.
    auto stored = SeasonalTicket::Parse(SeasonalTicket::GetPlayerPrefsData());
    ASSERT_TRUE(stored);
    EXPECT_TRUE(stored->hasEnded);
}

TEST_F(SeasonTicketScreensTest, TheShopTileOpensTheOfferFromWithinTheShop) {
    Hold().SaveEventToPlayerPrefs();
    // The season goes through storage and back, so the shop lists the reloaded object.
    liveOps->ReloadSeasonalTicket();
    auto listed = ShopManager::FindSpecialContent<SeasonalTicket>();
    ASSERT_TRUE(listed);
    // For this content Buy() purchases nothing yet; it opens the offer. The true passed along
    // keeps the main popup from opening when the offer is closed within the shop.
    listed->Buy();
    Frames(2);
    auto top = manager->popupStack.Top();
    ASSERT_TRUE(top);
    EXPECT_EQ(top->type, PopupType::PopupSeasonalTicketTicketInfo);
    EXPECT_TRUE(std::any_cast<bool>(top->param.at(0)));
}

}  // namespace

namespace {

TEST_F(SeasonTicketScreensTest, TheShopScreenListsTheTicketWhileItIsOnSaleAndItsTileOpensTheOffer) {
    Hold().SaveEventToPlayerPrefs();
    liveOps->ReloadSeasonalTicket();
    engine::GameObject* screen = engine::GameObject::Create("ShopScreen");
    screen->AddComponent<engine::RectTransform>();
    auto* offers = screen->AddComponent<ShopSpecialOffers>();
    // No frame has run yet, so the component must have filled its list while it was being added.
    ASSERT_EQ(offers->shown().size(), 1u);
    ASSERT_EQ(screen->childCount(), 1);
    auto* tile = screen->GetChild(0)->GetComponent<engine::Button>();
    ASSERT_TRUE(tile);
    tile->Press();
    EXPECT_TRUE(IsQueued(PopupType::PopupSeasonalTicketTicketInfo)) << "the offer, over the shop";

    // Bought: the tile goes at the next refresh.
    Data().isTicketActive = true;
    // One refresh interval at sixty frames a second, plus 5 frames so that the refresh falls
    // inside it. The tile's object must go too, not just the list entry.
    Frames(static_cast<int>(ShopSpecialOffers::refreshSeconds * 60) + 5);
    EXPECT_TRUE(offers->shown().empty());
    EXPECT_EQ(screen->childCount(), 0);
}

}  // namespace
