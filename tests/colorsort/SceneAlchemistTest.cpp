/*
 * Covers the alchemist scene from entry to exit: which bottle gets the focus, the intro scroll,
 * the fill of a newly won bottle, the reward at the end, dragging, buttons and counters. Most
 * tests follow one pattern: make an event with a given number of won and unfilled levels, enter,
 * run until the scroller reports `finishedAnim`, then look at what is offered. The order matters,
 * because the play button, the fill and the reward are all held back until the scroll is over.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "SceneAlchemistFixture.h"
#include "colorsort/scene/AlchemistFlaskRenderer.h"
#include "player/KPlayer.h"

namespace {

using colorsorttest::SceneAlchemistTest;
using Level = ColorSort::AlchemistPlayerLevelData;

// Each record is a pair of stars and whether its fill was played. An unfilled win is preferred:
// {3, true}, {3, false} gives 1. With all filled the last win is taken, so three filled records
// give 2, and an empty list gives -1.
TEST(SceneAlchemistFocus, FindsTheFirstUnfilledWinElseTheLastWin) {
    struct Case {
        std::vector<Level> passed;
        int32_t expected;
    };
    const Case cases[] = {
        {{}, -1},
        {{{3, true}}, 0},
        {{{3, true}, {3, true}, {3, true}}, 2},
        {{{3, true}, {3, false}}, 1},
        {{{3, false}, {3, false}}, 0},
        // A record without stars is no win to show.
        {{{3, true}, {0, false}, {3, true}}, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SceneAlchemist::FindBottleToFocus(c.passed), c.expected) << c.passed.size() << " levels";
}

TEST_F(SceneAlchemistTest, AFirstEntryScrollsToTheTowerFootThenOffersPlay) {
    MakeEvent(Levels(3));
    Enter();
    // With no win there is no bottle to aim at, so no target is set and the picture starts at its
    // lowest height before moving to the top bound.
    EXPECT_FALSE(scroller().targetVector.has_value());
    EXPECT_NEAR(PictureY(), scroller().minY, 0.3f);
    EXPECT_LT(scroller().minY, scroller().maxY);
    EXPECT_FALSE(PlayShown());
    ASSERT_TRUE(RunUntil([&] { return scroller().finishedAnim; }, 600));
    EXPECT_NEAR(PictureY(), scroller().maxY, ScrollHelper::kTopReach);
    EXPECT_TRUE(PlayShown());
    EXPECT_TRUE(event().PlayerData().SceneLoaded);
    EXPECT_EQ(SentRecords("funnel").size(), 1u);
    EXPECT_EQ(SentRecords("funnel").at(0).data["step"], "minigame_entered");

    // The next entry is no first one.
    Enter();
    // Three seconds leave a second funnel record ample time to appear, if one were sent.
    Seconds(3);
    EXPECT_EQ(SentRecords("funnel").size(), 1u);
}

TEST_F(SceneAlchemistTest, AReturnAfterAWinScrollsToTheNewBottleAndFillsItOnce) {
    // The fourth bottle stands high enough for the picture to centre it.
    MakeEvent(Levels(5), 4, 1);
    Enter();
    // Indices start at 0, so the fourth win is bottle 3. Bottle 2, already filled earlier, must
    // stand full from the start.
    ASSERT_EQ(scene->bottleToFocus, 3);
    ASSERT_EQ(scene->bottles.size(), 5u);
    SceneAlchemistBottle& fresh = *scene->bottles[3].get();
    EXPECT_FLOAT_EQ(fresh.fill(), 0.f);
    EXPECT_FLOAT_EQ(scene->bottles[2].get()->fill(), 1.f);
    ASSERT_TRUE(RunUntil([&] { return scroller().finishedAnim; }, 600));
    // Centred on the bottle, and the fill is saved before it plays.
    EXPECT_NEAR(fresh.transform().position().y, 0.f, ScrollHelper::kTargetReach + 0.01f)
        << "picture at " << PictureY() << " between " << scroller().minY << " and " << scroller().maxY;
    // The flag is saved as the fill starts, not when it ends, so leaving the scene halfway does
    // not make it play again.
    EXPECT_TRUE(event().PlayerData().Levels[3].AnimFinished);
    EXPECT_TRUE(fresh.filling());
    EXPECT_FALSE(PlayShown());
    // Brackets the length of the fill: still running after 30 frames, over after 36 more, which
    // puts its end between 0.5 and 1.1 seconds.
    Seconds(0.5f);
    EXPECT_TRUE(fresh.filling());
    Seconds(0.6f);
    EXPECT_FALSE(fresh.filling());
    EXPECT_FLOAT_EQ(fresh.fill(), 1.f);
    // The fill's own counter is back at -1 once nothing is playing.
    EXPECT_FLOAT_EQ(fresh._myFloat, -1.f);
    EXPECT_TRUE(PlayShown());

    // Coming back again plays no fill.
    Enter();
    ASSERT_TRUE(RunUntil([&] { return scroller().finishedAnim; }, 600));
    EXPECT_FALSE(scene->bottles[3].get()->filling());
    EXPECT_FLOAT_EQ(scene->bottles[3].get()->fill(), 1.f);
}

TEST_F(SceneAlchemistTest, TheLastWinFillsThenOpensTheRewardAndEndsTheEvent) {
    MakeEvent(Levels(3), 3, 1);
    // Taken before entering, because the popup pays out as soon as it shows, later in this test.
    const int potions = KPlayer::GetPlayerPotions();
    Enter();
    ASSERT_TRUE(RunUntil([&] { return scroller().finishedAnim; }, 600));
    // The end of the scroll alone must not open the reward; the last bottle fills first, and the
    // popup follows within 66 frames.
    EXPECT_FALSE(popups->IsPopupOpened(PopupType::PopupAlchemistReward));
    Seconds(1.1f);
    EXPECT_TRUE(popups->IsPopupOpened(PopupType::PopupAlchemistReward));
    EXPECT_TRUE(event().HasEnded());
    EXPECT_FALSE(PlayShown());
    EXPECT_EQ(KPlayer::GetPlayerPotions(), potions + 3);
}

// All levels are won and no fill is pending, so there is neither a level to play nor a reward to
// open again. The extra 1.5 seconds outlast a fill, in case one started.
TEST_F(SceneAlchemistTest, ACompletedEventWithEveryFillPlayedOffersNoPlay) {
    MakeEvent(Levels(2), 2, 0);
    Enter();
    ASSERT_TRUE(RunUntil([&] { return scroller().finishedAnim; }, 600));
    Seconds(1.5f);
    EXPECT_FALSE(PlayShown());
    EXPECT_FALSE(popups->IsAnyPopupOpened());
}

TEST_F(SceneAlchemistTest, AnOpenPopupHoldsTheIntroAndTheDrag) {
    MakeEvent(Levels(3));
    Enter();
    popups->ShowPopupNow(PopupType::PopupAlchemistInfo);
    Frames(1);
    // The height is noted with the popup already open. Two seconds of intro time and a drag of 300
    // must both leave it exactly there.
    const float y = PictureY();
    Seconds(2);
    driver->Drag("Canvas", {0, -300});
    EXPECT_FLOAT_EQ(PictureY(), y);
    EXPECT_FALSE(scroller().finishedAnim);
    // The intro was only held, not cancelled: once the popup is gone it runs to its end.
    popups->HidePopup();
    ASSERT_TRUE(RunUntil([&] { return scroller().finishedAnim; }, 600));
}

TEST_F(SceneAlchemistTest, DraggingMovesThePictureWithThePointerInsideItsBounds) {
    MakeEvent(Levels(3));
    Enter();
    ASSERT_TRUE(RunUntil([&] { return scroller().finishedAnim; }, 600));
    Seconds(1);
    const float top = PictureY();
    // Up the screen at the top bound: the picture cannot rise past `maxY`.
    driver->Drag("Canvas/PlayButton", {0, 300}, 20);
    Seconds(1);
    EXPECT_LE(PictureY(), scroller().maxY + 1e-4f);
    EXPECT_NEAR(PictureY(), top, 0.05f);
    // Down the screen: the picture follows, down to its lowest height and no further.
    driver->Drag("Canvas/PlayButton", {0, -300}, 20);
    Seconds(1);
    EXPECT_LT(PictureY(), top - 1);
    // Twelve drags of 400 go far enough to hit the lower bound; the height must stop there however
    // long the pulling goes on.
    for (int i = 0; i < 12; ++i) driver->Drag("Canvas/PlayButton", {0, -400}, 20);
    Seconds(2);
    EXPECT_NEAR(PictureY(), scroller().minY, 0.05f);
    // The height the scroller is heading for is limited as well, not just the one currently shown.
    EXPECT_GE(scroller().newY, scroller().minY);
}

TEST_F(SceneAlchemistTest, TheButtonsPlaySettingsInfoAndHome) {
    MakeEvent(Levels(3));
    Enter();
    ASSERT_TRUE(RunUntil([&] { return scroller().finishedAnim; }, 600));
    ASSERT_TRUE(driver->Click("Canvas/InfoButton")) << driver->lastError();
    EXPECT_TRUE(popups->IsPopupOpened(PopupType::PopupAlchemistInfo));
    // Popups are closed and a frame is run before each next click, so every button is tried with
    // no popup left from the one before.
    popups->HideAllPopups();
    Frames(1);
    ASSERT_TRUE(driver->Click("Canvas/SettingsButton")) << driver->lastError();
    EXPECT_TRUE(popups->IsPopupOpened(PopupType::SettingsPopup));
    popups->HideAllPopups();
    Frames(1);
    ASSERT_TRUE(driver->Click("Canvas/Tickets/BuyTicketsButton")) << driver->lastError();
    EXPECT_TRUE(popups->IsPopupOpened(PopupType::PopupDefaultDialogue));
    popups->HideAllPopups();
    Frames(1);
    ASSERT_TRUE(driver->Click("Canvas/PlayButton")) << driver->lastError();
    Frames(3);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), ColorSort::ColorSortGame::kSceneName);
    // Starting a level costs one ticket: the fixture gave 2, so 1 is left.
    EXPECT_EQ(event().GetTicketCount(), 1);

    // The play button has left the event scene, so it must be entered again before the back button
    // can be tried.
    Enter();
    ASSERT_TRUE(RunUntil([&] { return scroller().finishedAnim; }, 600));
    ASSERT_TRUE(driver->Click("Canvas/BackButton")) << driver->lastError();
    Frames(3);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "HomescreenScene");
}

TEST_F(SceneAlchemistTest, TheCountersShowTicketsAtOnceAndStarsAtTheStart) {
    MakeEvent(Levels(3), 2, 0);
    Enter();
    Frames(1);
    EXPECT_EQ(driver->Text("Canvas/Tickets/Count"), "2");
    EXPECT_EQ(driver->Text("Canvas/Stars/Count"), "6");
    // Changing the player data directly, with no notification, shows that the ticket label is
    // refreshed from it within a frame.
    event().PlayerData().RemainingTickets = 5;
    Frames(1);
    EXPECT_EQ(driver->Text("Canvas/Tickets/Count"), "5");
}

}  // namespace
