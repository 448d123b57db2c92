// The flower race's popups as the player sees them: the flowers' heights, the silhouette and its
// catch-up, the gifts by placing and their change animation, the end state and its close, and
// pictures of both states (flowerdash-render/*.png).
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "FlowerDashFixture.h"
#include "engine/render/PresentationBackend.h"
#include "player/PlayerPrefBool.h"

namespace flowerdashtest {
namespace {

// Adds an offscreen renderer to the race fixture, so the tests can save pictures as well as read
// the popup's objects. Most tests build a PopupData by hand with Data and open it with Show,
// without a FlowerDash behind it; the normal-state test runs a real race instead.
class FlowerDashViewsTest : public FlowerDashTest {
protected:
    FlowerDashViewsTest() {
        auto b = std::make_unique<engine::PresentationBackend>(engine::PresentationBackend::MakeOffscreenRenderer(
            540, 960, engine::PresentationBackend::Drawing::FewFrames));
        // The plain pointer is taken before the move, as `b` is null afterwards.
        backend = b.get();
        app->SetBackend(std::move(b));
    }

    // Popup data with six bots and seven placings, the player in lane 3 between bots 2 and 3. The
    // placings are written by hand and don't follow from the scores: the player holds placing 3
    // whatever `current` is, and lane 6 holds 3 as well, without rewards. `from` and `to` are the
    // growth animation's counts, left at -1 by the tests that don't grow the flower.
    static FlowerDashMainPopup::PopupData Data(int32_t current, int32_t best, int32_t from = -1, int32_t to = -1) {
        FlowerDashMainPopup::PopupData data;
        data.currentScore = current;
        data.bestScore = best;
        data.maxScore = 10;
        data.endDate = TimeProvider::Current().Now() + engine::TimeSpan::FromHours(30);
        data.version = 1;
        data.botProgress = {1, 3, 0, 7, 12, 4};
        data.placingRewards = {{5, {}}, {4, {}}, {6, {}}, {3, {Reward(RewardType::life, 1)}},
                               {2, {Reward(RewardType::gold, 150)}}, {1, {Reward(RewardType::gold, 300)}}, {3, {}}};
        // Backed by the stored preference rather than a value in the data, so what one showing
        // leaves there is what the next showing in the same test starts from.
        data.silhouetteActive =
            std::make_shared<PlayerPrefVariables::PlayerPrefBool>(KPlayerPrefs::FLOWER_DASH_SILHOUETTE_ACTIVE);
        data.animationCountFrom = from;
        data.animationCountTo = to;
        return data;
    }

    // Clears the popups left by an earlier showing and gives that a frame, so the top of the stack
    // is the popup opened here. Returns null when the stack is empty or its top has no object or
    // no such component. Tests take the popup anew from each call.
    FlowerDashMainPopup* Show(FlowerDashMainPopup::PopupData data) {
        popups->HideAllPopups();
        Frames(1);
        popups->ShowPopupNow(PopupType::FlowerDashMainPopup, {std::move(data)}, true);
        Frames(2);
        auto top = popups->popupStack.Top();
        auto* object = top ? top->popupObject.get() : nullptr;
        return object ? object->GetComponent<FlowerDashMainPopup>() : nullptr;
    }
    // The expected height on a 600-high lane. The logarithm lifts low streaks: a fraction of 0.1
    // gives about 167, 0.5 about 444, and 1 or more the full 600. Nothing guards the low end,
    // where a fraction of -0.2 would take the logarithm of -0.8, so such cases state their height
    // as a number.
    static float Height(float fraction) { return 600.0f * std::min(std::log10(9 * fraction + 1), 1.0f); }
    // A handle without an object counts as not shown, so a false result doesn't prove that the
    // object exists.
    static bool Shown(const engine::Handle<engine::GameObject>& o) { return o.get() && o->activeSelf(); }

    // Not owned: the app holds the backend once the constructor has passed it to SetBackend.
    engine::PresentationBackend* backend = nullptr;
};

TEST_F(FlowerDashViewsTest, FlowersStandAtTheirShareOfTheLaneAndShowTheirRealStreak) {
    struct Case {
        int32_t score, maxScore;
        float height;
    };
    // Past the maximum the flower stays at 600, yet its text still reads 15. A maximum of 0 and a
    // negative streak both put the flower at the bottom, with the real number still in the text.
    const Case cases[] = {
        {0, 10, 0}, {1, 10, Height(0.1f)}, {5, 10, Height(0.5f)}, {10, 10, 600}, {15, 10, 600}, {4, 0, 0}, {-2, 10, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.score) + " of " + std::to_string(c.maxScore));
        FlowerDashMainPopup::PopupData data = Data(c.score, c.score);
        data.maxScore = c.maxScore;
        // The first bot gets the player's score, so each case checks both kinds of flower against
        // one expected height.
        data.botProgress = {c.score, 0, 0, 0, 0, 0};
        FlowerDashMainPopup* popup = Show(data);
        ASSERT_NE(popup, nullptr);
        FlowerDashFlower* player = popup->flowersUI->PlayerFlower();
        FlowerDashFlower* firstBot = popup->flowersUI->flowers[0].get();
        for (FlowerDashFlower* flower : {player, firstBot}) {
            EXPECT_NEAR(flower->LanePosition().y, c.height, 0.01f);
            EXPECT_EQ(flower->LanePosition().x, 0);
            EXPECT_EQ(flower->scoreText->text(), std::to_string(c.score));
        }
    }
}

TEST_F(FlowerDashViewsTest, TheLanesHoldSixBotsAroundThePlayerWithShuffledPictures) {
    FlowerDashMainPopup* popup = Show(Data(2, 2));
    ASSERT_NE(popup, nullptr);
    FlowerDashFlowersUI& ui = *popup->flowersUI;
    const std::vector<int32_t> bots{1, 3, 0, 7, 12, 4};
    // The 1 is the version that Data gives the popup; with any other version the expected order
    // would not be the one the popup used.
    const auto icons = FlowerDashFlowersUI::ShuffledIcons(ui.flowerIcons, 1);
    for (size_t i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        FlowerDashFlower& flower = *ui.flowers[i];
        EXPECT_EQ(flower.gameObject().parent(), &ui.flowerSlots[i]->gameObject());
        if (i == 3) continue;
        // Bots skip the player's lane, so later lanes are one ahead of the bot index: lane 2 is
        // bot 2, lane 4 is bot 3 and lane 6 is bot 5.
        const size_t b = i < 3 ? i : i - 1;
        EXPECT_EQ(flower.StreakScore, bots[b]);
        EXPECT_EQ(flower.icon->sprite(), icons[b]);
    }
    EXPECT_NE(ui.PlayerFlower()->icon->sprite(), nullptr);
    // The same for this player and version every time, another order for another version.
    EXPECT_EQ(FlowerDashFlowersUI::ShuffledIcons(ui.flowerIcons, 1), icons);
    EXPECT_NE(FlowerDashFlowersUI::ShuffledIcons(ui.flowerIcons, 2), icons);
}

// The showings build on each other through the stored silhouette flag: on in the first, cleared by
// the catch-up in the second, still off in the third. Their order matters.
TEST_F(FlowerDashViewsTest, TheSilhouetteMarksTheBestUntilTheStreakCatchesUpOnce) {
    FlowerDashMainPopup* popup = Show(Data(2, 5));
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->silhouette->gameObject().activeSelf());
    EXPECT_NEAR(popup->silhouette->LanePosition().y, Height(0.5f), 0.01f);
    EXPECT_EQ(popup->silhouette->scoreText->text(), "5");
    EXPECT_TRUE(Shown(popup->silhouetteScorePlate));
    EXPECT_TRUE(KPlayerPrefs::GetBool(KPlayerPrefs::FLOWER_DASH_SILHOUETTE_ACTIVE));

    // Three more wins: the flower grows from 2 to 5 and meets its silhouette.
    popup = Show(Data(5, 5, 2, 5));
    ASSERT_NE(popup, nullptr);
    FlowerDashFlower* player = popup->flowersUI->PlayerFlower();
    // Growth starts at the old streak's height, 2 of 10 or about 268, while the text already reads
    // the new streak.
    EXPECT_NEAR(player->LanePosition().y, Height(0.2f), 0.01f);
    EXPECT_EQ(player->scoreText->text(), "5");
    EXPECT_FALSE(Shown(popup->silhouetteScorePlate));
    EXPECT_FALSE(Shown(popup->catchUpSilhouette));
    Frames(30);  // the delay before the growth
    EXPECT_TRUE(Shown(popup->plantGrowParticle));
    // With the 30 frames above this covers the delay and the whole growth. The end height is then
    // checked to within 0.5, wider than the 0.01 used for flowers that stand still.
    Frames(80);
    EXPECT_FALSE(popup->isGrowing());
    EXPECT_NEAR(player->LanePosition().y, Height(0.5f), 0.5f);
    EXPECT_TRUE(Shown(popup->catchUpSilhouette));
    EXPECT_FALSE(popup->silhouette->gameObject().activeSelf());
    EXPECT_FALSE(KPlayerPrefs::GetBool(KPlayerPrefs::FLOWER_DASH_SILHOUETTE_ACTIVE));

    // Caught up: the next showing has no silhouette and no catch-up.
    popup = Show(Data(5, 5));
    EXPECT_FALSE(popup->silhouette->gameObject().activeSelf());
    EXPECT_FALSE(Shown(popup->catchUpSilhouette));
    // A streak of 0 dims the player's lane.
    popup = Show(Data(0, 5));
    EXPECT_FALSE(Shown(popup->playerLaneParticle));
}

TEST_F(FlowerDashViewsTest, GiftsShowTheirPlacingsPictureAndPlate) {
    FlowerDashMainPopup* popup = Show(Data(2, 2));
    ASSERT_NE(popup, nullptr);
    const auto& gifts = popup->rewardsUI->rewards;
    ASSERT_EQ(gifts.size(), 7u);
    struct Case {
        size_t lane;
        bool high;
        // A pointer to member, so each case names the sprite field to compare with on whichever
        // gift it checks.
        engine::SpritePtr FlowerDashRewardView::*sprite;
        bool win;
        const char* number;
    };
    // The lanes follow the placings in Data: lane 5 holds placing 1, lane 4 placing 2, lane 3
    // placing 3. Only placing 1 has the win plate; the second and third have a high gift but still
    // the lose plate.
    const Case cases[] = {
        {5, true, &FlowerDashRewardView::gift1Sprite, true, "#1"}, {4, true, &FlowerDashRewardView::gift2Sprite, false, "#2"},
        {3, true, &FlowerDashRewardView::gift3Sprite, false, "#3"}, {1, false, nullptr, false, "#4"}, {2, false, nullptr, false, "#6"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        FlowerDashRewardView& gift = *gifts[c.lane];
        EXPECT_EQ(gift.giftHighImage->gameObject().activeSelf(), c.high);
        EXPECT_EQ(gift.giftLowImage->gameObject().activeSelf(), !c.high);
        // Low gifts have a null member pointer in their case, which must not be applied to the
        // gift.
        if (c.high) {
            EXPECT_EQ(gift.giftHighImage->sprite(), gift.*c.sprite);
        }
        EXPECT_EQ(Shown(gift.winPlate), c.win);
        EXPECT_EQ(Shown(gift.losePlate), !c.win);
        EXPECT_EQ(gift.number->text(), c.number);
        EXPECT_FALSE(gift.changeAnimationPending());
    }
    EXPECT_EQ(gifts[3]->bubbleLayout->priority, 1);  // one reward
    EXPECT_EQ(gifts[0]->bubbleLayout->priority, 0);  // none

    // Set again, a gift's bubble holds its rewards once.
    gifts[5]->SetData(gifts[5]->data());
    Frames(1);
    EXPECT_EQ(gifts[5]->rewardPreview->rewardsParent->childCount(), 1);
}

TEST_F(FlowerDashViewsTest, OneChangedPlacingReplaysEveryGiftFromItsPreviousPlacing) {
    FlowerDashMainPopup::PopupData data = Data(2, 2);
    // The same placings, lane by lane, as Data's placingRewards, so nothing has changed and no
    // gift may animate.
    data.previousPlacings = {5, 4, 6, 3, 2, 1, 3};
    FlowerDashMainPopup* popup = Show(data);
    for (const auto& gift : popup->rewardsUI->rewards) EXPECT_FALSE(gift->changeAnimationPending());

    data.previousPlacings = {5, 4, 6, 4, 2, 1, 3};  // the player climbed from 4 to 3
    popup = Show(data);
    ASSERT_NE(popup, nullptr);
    const auto& gifts = popup->rewardsUI->rewards;
    // Only lane 3 differs, yet all seven gifts wait to animate, including those whose placing is
    // the same before and after.
    for (const auto& gift : gifts) EXPECT_TRUE(gift->changeAnimationPending());
    FlowerDashRewardView& player = *gifts[3];
    EXPECT_EQ(player.number->text(), "#4");  // the old placing until the animation swaps it
    EXPECT_FALSE(player.giftHighImage->gameObject().activeSelf());
    Frames(90);  // half a second, then the gift animation with its events
    EXPECT_FALSE(player.changeAnimationPending());
    EXPECT_EQ(player.number->text(), "#3");
    EXPECT_TRUE(player.giftHighImage->gameObject().activeSelf());
    EXPECT_EQ(player.giftHighImage->sprite(), player.gift3Sprite);
    // A gift whose placing did not change ends the replay with the number and plate it had.
    EXPECT_EQ(gifts[5]->number->text(), "#1");
    EXPECT_TRUE(Shown(gifts[5]->winPlate));
}

TEST_F(FlowerDashViewsTest, TheEndStateClaimsAndItsCloseCollectsOnce) {
    // Set on beforehand so that two later checks mean something: the end state hides the
    // silhouette although the flag is on, and closing is what turns the flag off.
    KPlayerPrefs::SetBool(KPlayerPrefs::FLOWER_DASH_SILHOUETTE_ACTIVE, true);
    int collected = 0;
    FlowerDashMainPopup::PopupData data = Data(1, 6);
    data.popupState = PopupState::EndPopup;
    data.collectPlacingRewardsCallback = [&collected] { ++collected; };
    popups->ShowPopupLater(PopupType::PopupLevelPlay, {12});
    FlowerDashMainPopup* popup = Show(data);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->playText->text(), "claim");
    EXPECT_EQ(popup->infoText->text(), "flower_dash_end_text");
    EXPECT_TRUE(Shown(popup->blackScreen));
    EXPECT_TRUE(popup->infoBubble()->IsOpen());
    EXPECT_FALSE(popup->silhouette->gameObject().activeSelf());
    FlowerDashFlower* player = popup->flowersUI->PlayerFlower();
    // The end state shows the best streak, not the current one: with 1 and 6 the flower stands at
    // 6 of 10, about 484, and reads 6.
    EXPECT_NEAR(player->LanePosition().y, Height(0.6f), 0.01f);
    EXPECT_EQ(player->scoreText->text(), "6");

    // Does nothing when the folder is already there, so each picture test can run alone or after
    // the others. The path is relative to the working directory.
    std::filesystem::create_directories("flowerdash-render");
    Frames(30);
    ASSERT_TRUE(backend->SaveScreenshot("flowerdash-render/main-popup-end.png"));

    // A level popup is waiting when the claim button is pressed, so the last check can tell that
    // claiming does not open it.
    popups->ShowPopupLater(PopupType::PopupLevelPlay, {12});
    popup->playButton->Press();
    // No frame runs between the press and this call, so it arrives while the first close is still
    // under way. The count of 1 shows that the rewards are collected once.
    popup->Close();  // a second close while closing does nothing more
    EXPECT_EQ(collected, 1);
    EXPECT_FALSE(KPlayerPrefs::GetBool(KPlayerPrefs::FLOWER_DASH_SILHOUETTE_ACTIVE));
    EXPECT_FALSE(popups->IsPopupOpened(PopupType::PopupLevelPlay));
}

TEST_F(FlowerDashViewsTest, TheNormalStatePlaysTheNextLevelAndClosesWithoutCollecting) {
    // RunningRace also drains the popups that the map arrival brings up, so the main popup is the
    // top of the stack below.
    FlowerDash& race = RunningRace();
    race.IncrementCurrentScore();
    race.IncrementCurrentScore();
    race.ShowMainPopup(PopupState::Normal);
    Frames(40);
    auto* popup = popups->popupStack.Top()->popupObject->GetComponent<FlowerDashMainPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->playText->text(), "play");
    EXPECT_EQ(popup->infoText->text(), "flower_dash_info");
    EXPECT_FALSE(Shown(popup->blackScreen));
    EXPECT_FALSE(popup->infoBubble()->IsOpen());
    popup->infoButton->Press();
    EXPECT_TRUE(popup->infoBubble()->IsOpen());
    popup->clickDetector->Press();  // a tap elsewhere closes open bubbles
    EXPECT_FALSE(popup->infoBubble()->IsOpen());
    EXPECT_FALSE(popup->timerUI->text->text().empty());

    std::filesystem::create_directories("flowerdash-render");
    ASSERT_TRUE(backend->SaveScreenshot("flowerdash-render/main-popup.png"));

    popup->playButton->Press();
    const auto* level = QueuedParams(PopupType::PopupLevelPlay);
    ASSERT_NE(level, nullptr);
    // The fixture sets the current level to 11 and no level is passed here. The cast needs the
    // parameter to be stored as exactly int32_t; another integer type would throw.
    EXPECT_EQ(std::any_cast<int32_t>(level->front()), 11);
    EXPECT_FALSE(popups->IsPopupOpened(PopupType::FlowerDashMainPopup));
}

TEST_F(FlowerDashViewsTest, TheIntroCountsDownToTheEndAndItsOkCloses) {
    const engine::DateTime end = TimeProvider::Current().Now() + engine::TimeSpan::FromMinutes(45);
    popups->ShowPopupNow(PopupType::FlowerDashIntroPopup, {end}, true);
    Frames(30);
    auto* intro = popups->popupStack.Top()->popupObject->GetComponent<FlowerDashIntroPopup>();
    ASSERT_NE(intro, nullptr);
    // The popup's single parameter must reach the timer unchanged. The countdown text is only
    // checked for not being empty, as its wording depends on the time left.
    EXPECT_EQ(intro->timerUI->end(), end);
    EXPECT_FALSE(intro->timerUI->text->text().empty());
    std::filesystem::create_directories("flowerdash-render");
    ASSERT_TRUE(backend->SaveScreenshot("flowerdash-render/intro-popup.png"));
    intro->okButton->Press();
    // Gives the popup time to close before the check that it is gone.
    Frames(30);
    EXPECT_FALSE(popups->IsPopupOpened(PopupType::FlowerDashIntroPopup));
}

}  // namespace
}  // namespace flowerdashtest
