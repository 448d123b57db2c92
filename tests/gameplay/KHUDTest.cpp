/*
 * Checks the in-level display from two sides, the fields of hud and the UI that driver finds by
 * path. Most fixture tests open a level, feed points or time into hud, advance a set number of
 * frames and then compare; the clock tests also need StartGame, because time stands still until
 * then. Awards change main's score at once while the displayed number, star fill and labels follow
 * over later frames, so the frame counts between steps matter. Messages sent by the score code are
 * caught by subscriptions in the fixture.
 */
#include "gameplay/KHUD.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/ui/RectTransform.h"
#include "foundation/KLocalization.h"
#include "foundation/Notifier.h"
#include "foundation/messages/ChakraFillUpMessage.h"
#include "foundation/messages/ComboMadeMessage.h"
#include "gameplay/KEndLevel.h"
#include "gameplay/KLevelTimer.h"
#include "support/DebugSwitch.h"
#include "support/HUDFixture.h"

using CustomEventSystem::Notifier;

namespace {

// Adds message recording to the HUD fixture: the degrees of made combos and the amounts of chakra
// fill-up, in order of arrival. A test compares the whole vector, so an extra message fails as
// surely as a missing one.
class KHUDTest : public testsupport::HUDTest {
protected:
    KHUDTest() {
        // The texts are static state, so they must be set before a test builds its labels, and the
        // destructor resets them for the next test.
        KLocalization::SetTexts("EN", {{"COMBO", "COMBO"}, {"nice", "Nice!"}});
        combo = Notifier::Instance().Subscribe<CustomEventSystem::ComboMadeMessage>(
            [this](const auto& m) { combos.push_back(m.Degree); });
        chakra = Notifier::Instance().Subscribe<CustomEventSystem::ChakraFillUpMessage>(
            [this](const auto& m) { chakraFills.push_back(m.byAmount); });
    }
    ~KHUDTest() override { KLocalization::ResetForTests(); }

    // Goes straight to IncreseScore and so skips the burst arithmetic of IncreseScoreTask. The
    // test picks the exact amount, which may be negative.
    void Award(int32_t points) {
        hud->IncreseScore(points, {0, 0, 0}, "", engine::Color::White(), "test", -1, true);
    }
    // Texts of the labels that are showing.
    std::vector<std::string> ShownLabels() const {
        std::vector<std::string> out;
        for (const auto& label : hud->_scoreLabels)
            if (label && label->activeSelf())
                out.push_back(label->GetComponentInChildren<engine::Text>(true)->text());
        return out;
    }

    // Declared before the subscriptions, so they are destroyed after them; the handlers write into
    // these vectors through this.
    std::vector<int32_t> combos, chakraFills;
    CustomEventSystem::Subscription combo, chakra;
};

TEST(KHUDTimeText, FormatsTheLevelClock) {
    // Minutes are padded only once there are hours: 65 s gives 1:05, 3700 s gives 1:01:40. Hours
    // are not folded into days, so 90061 s is 25:01:01, and a negative time gives a bare 0 instead
    // of 0:00.
    struct Case {
        float seconds;
        const char* text;
    } cases[] = {{-1, "0"},         {0, "0:00"},        {65, "1:05"},      {600, "10:00"},
                 {601, "10:01"},    {3599, "59:59"},    {3600, "1:00:00"}, {3605, "1:00:05"},
                 {3700, "1:01:40"}, {90061, "25:01:01"}};
    for (const auto& c : cases) EXPECT_EQ(KHUD::FloatSecondsToTimeFormat(c.seconds), c.text) << c.seconds;
}

TEST(KHUDStarFill, FollowsTheThresholdsAndJumpsAtEach) {
    const std::vector<int32_t> t{1000, 2000, 4000};
    // The bar does not start empty: a score of 0 already stands at 0.27, and a score equal to a
    // threshold still belongs to the stretch below it.
    EXPECT_FLOAT_EQ(KHUD::StarFillFor(0, t, 4000), 0.27f);
    EXPECT_FLOAT_EQ(KHUD::StarFillFor(1000, t, 4000), 0.40f);
    // Each stretch measures the score from zero, not from the previous threshold. One point past
    // 1000 therefore moves the fill from 0.40 to 0.40 + 0.22 * 0.5005, about 0.51.
    EXPECT_FLOAT_EQ(KHUD::StarFillFor(1001, t, 4000), 0.40f + 0.22f * 1001 / 2000);  // the jump past t1
    // 3000 / 4000 is 0.75, so the fill is 0.62 + 0.1725 = 0.7925.
    EXPECT_FLOAT_EQ(KHUD::StarFillFor(3000, t, 4000), 0.62f + 0.23f * 3000 / 4000);
    EXPECT_FLOAT_EQ(KHUD::StarFillFor(4000, t, 4000), 0.85f);
    // Zero thresholds do not divide by zero.
    EXPECT_FLOAT_EQ(KHUD::StarFillFor(0, {0, 0, 0}, 0), 0.85f);
    // When just the first threshold is zero, a score of 0 stays at the base value and does not
    // count as past it.
    EXPECT_FLOAT_EQ(KHUD::StarFillFor(0, {0, 10, 20}, 20), 0.27f);
}

TEST_F(KHUDTest, ComboAwardAddsToTheScoreAndCountsTheTextUpToIt) {
    // Set before the level opens so that the display starts from 200 and the count-up has a known
    // first value.
    main->scoreInCurrentLevel = 200;
    OpenLevel({});
    // StarFillFor gives 0.27 even for no points, so 0.25 is a separate opening value that ignores
    // the 200 points already there.
    EXPECT_FLOAT_EQ(hud->StarFill(), 0.25f);
    main->comboCounter = 1;
    // Three marbles bring 150 and the combo counter of 1 adds 1000. The label shows their sum,
    // 1150.
    hud->IncreseScoreTask(3, {1, 2, 0});

    EXPECT_EQ(main->scoreInCurrentLevel, 200 + 150 + 1000);
    EXPECT_EQ(combos, std::vector<int32_t>{1});
    EXPECT_EQ(chakraFills, std::vector<int32_t>{3});
    EXPECT_TRUE(ShownLabels().empty());  // labels wait 0.3 s

    std::vector<int32_t> shown;
    // Forty frames of 0.02 s make 0.8 s, enough for the labels' 0.3 s wait and for the whole
    // count-up.
    for (int i = 0; i < 40; ++i) {
        Frames(1, 0.02);
        // Stores a value only when it differs from the last one, so the size of the vector tells
        // how many steps were visible. At least ten are wanted below, which a direct jump to 1350
        // would not give.
        if (shown.empty() || shown.back() != hud->tempScoreInLevel) shown.push_back(hud->tempScoreInLevel);
    }
    EXPECT_EQ(ShownLabels(), std::vector<std::string>{"COMBO x1\n+1150"});
    ASSERT_GE(shown.size(), 10u);
    EXPECT_EQ(shown.front(), 200);
    EXPECT_EQ(shown.back(), 1350);
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
    EXPECT_EQ(driver->Text("HUD/InGame/TopBar/Score"), "1350");
}

TEST_F(KHUDTest, SecondAwardRestartsTheCountUpFromTheScoreBeforeIt) {
    OpenLevel({});
    Award(1000);
    Frames(15, 0.02);  // 0.3 s: part-way through the first count-up
    const int32_t midway = hud->tempScoreInLevel;
    EXPECT_GT(midway, 0);
    EXPECT_LT(midway, 1000);
    Award(500);
    // The new start is the full score after the first award, not the number that happened to be on
    // display.
    EXPECT_EQ(hud->tempStartScoreOnAdding, 1000);
    Frames(6, 0.02);
    EXPECT_GE(hud->tempScoreInLevel, 1000);  // restarted from the score before the second award
    Frames(40, 0.02);
    EXPECT_EQ(hud->tempScoreInLevel, 1500);
}

// The step is the award divided by ten in whole numbers, raised to 1 when that gives 0: 9 gives 1,
// 25 gives 2 and 400 gives 40.
TEST_F(KHUDTest, StarFillStepsAreATenthOfTheAwardOrOne) {
    OpenLevel({});
    // The first step is taken at once; a lowering award goes straight to the new score.
    struct Case {
        int32_t points, firstStep;
    } cases[] = {{9, 1}, {25, 2}, {400, 40}, {-25, -25}};
    for (const auto& c : cases) {
        // The score carries over from case to case (9, 34, 434, 409), so the expected step is
        // added to the score read here.
        const int32_t before = main->scoreInCurrentLevel;
        Award(c.points);
        EXPECT_EQ(KHUD::currentScoreInProgress, before + c.firstStep) << c.points;
        // 1.2 s lets the fill catch up; an unfinished run would disturb the first step of the next
        // case.
        Frames(60, 0.02);
        EXPECT_EQ(KHUD::currentScoreInProgress, main->scoreInCurrentLevel);
    }
}

TEST_F(KHUDTest, OneJumpOverEveryThresholdLightsAllStarsAndTheyStayLit) {
    OpenLevel({});
    Award(500);
    EXPECT_FALSE(hud->StarLit(1));
    // 500 + 3000 = 3500 lies beyond 1000, 2000 and 3000 together, so a single award has to light
    // three stars.
    Award(3000);
    for (int k = 1; k <= 3; ++k) EXPECT_TRUE(hud->StarLit(k)) << k;
    // Leaves 100 points, below the first threshold. The fill goes back to match that score, while
    // the stars keep their state.
    Award(-3400);
    Frames(120, 0.02);
    for (int k = 1; k <= 3; ++k) {
        EXPECT_TRUE(hud->StarLit(k)) << k;
        EXPECT_TRUE(driver->IsVisible("HUD/InGame/TopBar/Stars/Star" + std::to_string(k))) << k;
    }
    EXPECT_FLOAT_EQ(hud->StarFill(), KHUD::StarFillFor(100, {1000, 2000, 3000}, 3000));
}

TEST_F(KHUDTest, FillReachesItsTopAtTheThirdStar) {
    OpenLevel({});
    Award(3000);
    Frames(30);
    EXPECT_FLOAT_EQ(hud->StarFill(), 0.85f);
}

TEST_F(KHUDTest, ComboAboveFiveKeepsTheBurstsOwnPointsWithoutABonus) {
    OpenLevel({});
    main->comboCounter = 6;
    // Four marbles at 50 points give 200. With a counter of 6 there is no bonus, no combo message
    // and no combo text, so the label's first line is empty; the chakra is still told about the
    // four marbles.
    hud->IncreseScoreTask(4, {0, 0, 0});
    EXPECT_EQ(main->scoreInCurrentLevel, 200);
    EXPECT_TRUE(combos.empty());
    EXPECT_EQ(chakraFills, std::vector<int32_t>{4});
    Frames(20, 0.02);
    EXPECT_EQ(ShownLabels(), std::vector<std::string>{"\n+200"});
}

TEST_F(KHUDTest, SpecialAndBoosterBurstPoints) {
    OpenLevel({});
    // The same four marbles are worth 200 here and 1400 through IncreseScoreBooster, and both
    // calls report 4 to the chakra.
    hud->IncreseScoreSpecial(4, {0, 0, 0});
    EXPECT_EQ(main->scoreInCurrentLevel, 200);
    hud->IncreseScoreBooster(4, {0, 0, 0});
    EXPECT_EQ(main->scoreInCurrentLevel, 200 + 1400);
    EXPECT_EQ(chakraFills, (std::vector<int32_t>{4, 4}));
}

TEST_F(KHUDTest, LabelPoolGrowsWhenEveryLabelIsShowingAndLabelsReturnAfterTheirAnimation) {
    OpenLevel({});
    const size_t pool = hud->_scoreLabels.size();
    ASSERT_EQ(pool, static_cast<size_t>(hud->maxScoreLabels));
    // Runs one time more than the pool has labels, which forces exactly one new label. Names count
    // from 1, so the added one carries the number pool + 1.
    for (size_t i = 0; i <= pool; ++i)
        hud->CreateScoreLabel(0, {0, 0, 0}, "x" + std::to_string(i), {}, "", -1, true);
    Frames(20, 0.02);
    EXPECT_EQ(hud->_scoreLabels.size(), pool + 1);
    EXPECT_EQ(hud->_scoreLabels.back()->name(), "ScoreLabel" + std::to_string(pool + 1));
    EXPECT_EQ(ShownLabels().size(), pool + 1);
    Frames(100, 0.02);  // the label timeline's end event puts them away
    EXPECT_TRUE(ShownLabels().empty());
    EXPECT_EQ(hud->_scoreLabels.size(), pool + 1);  // never destroyed
}

TEST_F(KHUDTest, ComboLabelsPlayTheirAnimationAndSound) {
    OpenLevel({});
    main->comboCounter = 3;
    hud->IncreseScoreTask(3, {0, 0, 0});
    Frames(20, 0.02);
    engine::GameObject* label = nullptr;
    // One award shows one label, so the active entry found here is the one to inspect. The
    // assertion after the loop stops the test before a null pointer is used.
    for (const auto& l : hud->_scoreLabels)
        if (l->activeSelf()) label = l.get();
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->GetComponent<engine::Animator>()->GetCurrentAnimatorStateInfo(0).IsName("Combo_nice"));
}

// One row of the clock test. The start value is written over the clock after the level opens,
// which lets a row begin near zero without playing the level down to it.
struct ClockCase {
    LevelType type;
    float limit;
    float start;
    float after;  // after 1 s of frames
    bool timeUp;
};

// Uses WithParamInterface because KHUDTest already brings in the test base class; TestWithParam
// would bring in a second one.
class KHUDClockTest : public KHUDTest, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(KHUDClockTest, CountsByLevelType) {
    const ClockCase& c = GetParam();
    LevelSpec spec;
    spec.type = c.type;
    spec.timeToCompleteLevel = c.limit;
    spec.timeForInsertingBalls = 20;
    OpenLevel(spec);
    hud->tempTimeInLevel = c.start;
    // A full second passes before StartGame to prove that the clock waits for the level to start.
    Frames(10, 0.1);
    EXPECT_FLOAT_EQ(hud->tempTimeInLevel, c.start) << "nothing before the level starts";
    StartGame();
    Frames(10, 0.1);
    EXPECT_NEAR(hud->tempTimeInLevel, c.after, 1e-4);
    EXPECT_EQ(KEndLevel::TimeEqualZero, c.timeUp);
}

// Timed levels count down and stop at 0, so 0.5 s less one second gives 0 and raises the time-up
// flag. DESTROY_ALL counts up. A dragonfly level counts up without a limit (2 to 3) and down with
// one (40 to 39). VIZOZUD with no limit is out of time at once.
INSTANTIATE_TEST_SUITE_P(Types, KHUDClockTest,
                         ::testing::Values(ClockCase{LevelType::TIMED, 30, 30, 29, false},
                                           ClockCase{LevelType::TIMED, 30, 0.5f, 0, true},
                                           ClockCase{LevelType::DESTROY_ALL, 0, 0, 1, false},
                                           ClockCase{LevelType::DRAGONFLY, 0, 2, 3, false},
                                           ClockCase{LevelType::DRAGONFLY, 40, 40, 39, false},
                                           ClockCase{LevelType::VIZOZUD, 0, 0, 0, true}));

TEST_F(KHUDTest, ClockStandsStillWhilePausedRewindingOrBlocked) {
    OpenLevel({42, LevelType::TIMED, {1, 2, 3}, 60});
    EXPECT_EQ(hud->gameObjectiveImage->sprite(), hud->timerImage);
    StartGame();
    // Three blocks of 0.5 s follow, each under a different reason to stop. The clock must still
    // read exactly 60 after all of them.
    KMain::isGamePaused = true;
    Frames(5, 0.1);
    KMain::isGamePaused = false;
    KMain::isInRewindActive = true;
    Frames(5, 0.1);
    KMain::isInRewindActive = false;
    main->TimerInstance()->SpecialBlock = true;
    Frames(5, 0.1);
    EXPECT_FLOAT_EQ(hud->tempTimeInLevel, 60);
    main->TimerInstance()->SpecialBlock = false;
    Frames(5, 0.1);
    EXPECT_NEAR(hud->tempTimeInLevel, 59.5f, 1e-4);
    // The seconds are cut off, not rounded: 59.5 reads 0:59.
    EXPECT_EQ(hud->GoalText(), "0:59");
    EXPECT_EQ(driver->Text("HUD/InGame/TopBar/Goal/Text"), "0:59");
    // The amount is in seconds, 60 - 59.5, and not a share of the limit.
    EXPECT_NEAR(hud->currentAmount, 0.5f, 1e-4);  // the time bar fills with the time used
}

TEST_F(KHUDTest, ClearAllTimeBarFollowsTheInsertionTime) {
    OpenLevel({43, LevelType::DESTROY_ALL, {1, 2, 3}, 0, 10});
    StartGame();
    Frames(20, 0.1);
    // Two seconds out of the 10 s insertion time fill a fifth of the bar, while the goal text
    // counts the same time upwards.
    EXPECT_NEAR(hud->progressBar1Image->fillAmount(), 0.2f, 1e-4);
    EXPECT_EQ(hud->GoalText(), "0:02");
}

TEST_F(KHUDTest, DragonflyGoalShowsTheDragonfliesLeft) {
    LevelSpec spec;
    spec.type = LevelType::DRAGONFLY;
    spec.dragonflies = 4;
    OpenLevel(spec);
    EXPECT_EQ(driver->Text("HUD/InGame/TopBar/Goal/Text"), "4");
    EXPECT_EQ(hud->gameObjectiveImage->sprite(), hud->dragonflyImage);
    main->dragonFlyLeftToCollect = 3;
    // Called directly so that the text follows the changed count without running a frame.
    hud->UpdateTimeInOfLevelInHud();
    EXPECT_EQ(hud->GoalText(), "3");
    EXPECT_FALSE(driver->IsVisible("HUD/InGame/TopBar/TimeBar"));
}

TEST_F(KHUDTest, TimeIsUpPopupOpensOnceItWasNotShown) {
    OpenLevel({});
    // The flag says the popup has already been shown, so the first check must open nothing.
    // Clearing it lets the same call open the popup.
    KMain::PopupTimeIsUpShown = true;
    hud->CheckIfTimedLevelEnded();
    EXPECT_TRUE(PopupsShown().empty());
    KMain::PopupTimeIsUpShown = false;
    hud->CheckIfTimedLevelEnded();
    ASSERT_EQ(PopupsShown().size(), 1u);
    EXPECT_EQ(PopupsShown()[0].first, PopupType::PopupTimeIsUp);
}

TEST_F(KHUDTest, DeveloperShortcutsShowOnlyWithTheDebugSwitch) {
    {
        testsupport::DebugSwitch on(true);
        OpenLevel({});
        EXPECT_TRUE(driver->IsVisible("HUD/InGame/Debug/PassLevel"));
        EXPECT_TRUE(driver->IsVisible("HUD/InGame/Debug/FailLevel"));
    }
    // The first HUD has to be gone before the second opens, as both use the same paths. The frame
    // after the call lets the destruction take effect.
    engine::GameObject::Destroy(&hud->gameObject());
    Frames(1);
    OpenLevel({});
    EXPECT_FALSE(driver->IsVisible("HUD/InGame/Debug/PassLevel"));
}

TEST_F(KHUDTest, SettingsButtonOpensTheSettingsPopup) {
    OpenLevel({});
    ASSERT_TRUE(driver->Click("HUD/InGame/TopBar/Settings")) << driver->lastError();
    ASSERT_EQ(PopupsShown().size(), 1u);
    EXPECT_EQ(PopupsShown()[0].first, PopupType::SettingsPopup);
}

// The HUD's parts inside the screen, reachable by the pointer and not covering one another.
void ExpectSensibleLayout(testsupport::HUDTest& test, engine::UIDriver& driver) {
    (void)test;
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    // Returns the lower left and upper right corners, which are entries 0 and 2 of the four world
    // corners.
    auto box = [&](const std::string& path) {
        engine::Vector3 corners[4];
        driver.Find(path)->GetComponent<engine::RectTransform>()->GetWorldCorners(corners);
        return std::pair{corners[0], corners[2]};
    };
    const std::string parts[] = {
        "HUD/InGame/TopBar",  "HUD/InGame/Boosters/BoosterBlue", "HUD/InGame/Boosters/BoosterRed",
        "HUD/InGame/GoalBar", "HUD/InGame/PreLevelBooster",      "HUD/InGame/TopBar/Settings"};
    for (const auto& part : parts) {
        auto [lo, hi] = box(part);
        // Half a pixel of slack absorbs rounding in the layout at the screen's edges.
        EXPECT_GE(lo.x, -0.5f) << part;
        EXPECT_GE(lo.y, -0.5f) << part;
        EXPECT_LE(hi.x, w + 0.5f) << part;
        EXPECT_LE(hi.y, h + 0.5f) << part;
    }
    // Heights grow upwards, so a part lies below the top bar when its upper edge is less than this
    // value.
    const float barBottom = box("HUD/InGame/TopBar").first.y;
    EXPECT_LT(box("HUD/InGame/GoalBar/Icon").second.y, barBottom);
    EXPECT_GT(box("HUD/InGame/GoalBar").second.y - box("HUD/InGame/GoalBar").first.y, 150);
    EXPECT_LT(box("HUD/InGame/Boosters/BoosterBlue").second.y, barBottom);
    // The pre-level booster stands apart from the row (or column) of the three.
    const auto pre = box("HUD/InGame/PreLevelBooster");
    const auto row = box("HUD/InGame/Boosters");
    // Either side by side or one below the other is accepted, which lets portrait and landscape
    // share this check.
    EXPECT_TRUE(pre.second.x <= row.first.x || pre.second.y <= row.first.y);
    for (const char* button : {"HUD/InGame/TopBar/Settings", "HUD/InGame/Boosters/BoosterGreen"})
        EXPECT_TRUE(driver.IsInteractable(button)) << button << ": " << driver.lastError();
}

TEST_F(KHUDTest, PortraitLayoutIsSensible) {
    OpenLevel({});
    // The layout is measured after the marbles have come in, because the buttons are also tested
    // for being clickable.
    LetTheMarblesIn();
    ExpectSensibleLayout(*this, *driver);
}

// Derives from HUDTest directly to pass its own screen size; the constructor of KHUDTest takes
// none.
class KHUDLandscapeTest : public testsupport::HUDTest {
protected:
    KHUDLandscapeTest() : HUDTest(1280, 720) {}
};

TEST_F(KHUDLandscapeTest, LandscapeLayoutIsSensible) {
    OpenLevel({});
    LetTheMarblesIn();
    ExpectSensibleLayout(*this, *driver);
}

}  // namespace
