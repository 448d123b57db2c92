/*
 * Checks when a level ends, with which cause, and which popup follows. Most tests arrange the
 * score, the clock and the static flags of KEndLevel, then call Check, which first decides the end
 * and then handles it; Popups shows what was opened. Initialize returns to playing, so several
 * ends can be tried in one test. The later tests go on to the roll-in, where
 * SetEndGameBallsEntering starts the remaining marbles and HandleEndGameBallsEntering is called
 * until the board is empty and the final popup opens.
 */
#include "gameplay/KEndLevel.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "devtools/LevelEndBlocker.h"
#include "engine/GameObject.h"
#include "events/legacy/LevelCrusherEventController.h"
#include "gameplay/KBallPool.h"
#include "gameplay/KChainOfChains.h"
#include "gameplay/KSceneGame.h"
#include "gameplay/specials/KDetachableBall.h"
#include "gameplay/specials/KVizozud.h"
#include "levelflow/popups/KPopupLevelFailed.h"
#include "liveops/LiveOpsService.h"
#include "map/scene/KSceneMap.h"
#include "player/KPlayer.h"
#include "player/LevelFailData.h"
#include "ranking/KArenaData.h"
#include "support/LevelEndFixture.h"
#include "support/PathFixtures.h"

namespace {

using testsupport::StraightPathPoints;
using Cause = KEndLevel::EndGameCause;
using PopupType = KSingletonePopupController::PopupType;

constexpr int32_t kPathPoints = 20000;

// The arranging helpers are public because the table's lambdas are not members and could not reach
// protected ones.
class KEndLevelTest : public testsupport::LevelEndTest {
protected:
    KEndLevelTest() {
        path = AddPath(StraightPathPoints(kPathPoints));
        // Feeding lasts 30 s, so the clock value of 31 set by FeedingOver lies just past it.
        main->currentLevel.timeForInsertingBalls = 30;
    }

public:
    // For the arranging steps of the table below.
    KMain* Main() { return main; }
    void FeedingOver() { hud->tempTimeInLevel = 31; }
    // The chain stands at 5000 of 20000 points, far from the hole, so it keeps the board occupied
    // without causing a loss.
    void MarblesOnBoard() { AddChain(path, 5000, {KBallType::red, KBallType::blue}); }
protected:
    // What the chain checker does after every path's step.
    void Check() {
        // The order matters: the first call sets the cause and the second acts on it, so the popup
        // belongs to the end found in the same check.
        KEndLevel::CheckIfEndGame();
        KEndLevel::HandleEndGame();
    }

    KLevelPath* path = nullptr;
};

struct EndCase {
    // The name becomes part of the test's name, so it must be unique in the table and may hold
    // only letters and digits.
    const char* name;
    LevelType type;
    std::function<void(KEndLevelTest&)> arrange;
    Cause cause;
    // True only when the level's goal was met and the score alone decided the loss. A lost boss
    // level is the exception and leaves it false.
    bool notEnoughPoints;
    // Compared as a whole, so order, flags and number of popups must match; an empty list demands
    // that nothing opens.
    std::vector<std::pair<PopupType, bool>> popups;
};

// The fixture is already a gtest Test, so only the parameter interface is added. Deriving from
// TestWithParam as well would bring in a second Test base.
class KEndLevelCases : public KEndLevelTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(KEndLevelCases, EndsWithTheCauseAndOpensWhatFollows) {
    const EndCase& c = GetParam();
    // The level is set up before arrange runs, so a row's own values have the last word. The first
    // star needs 1000 points here, so 999 loses and 1000 wins.
    UseLevel(c.type, 1000);
    c.arrange(*this);
    Check();
    EXPECT_EQ(KEndLevel::IsEndGame(), c.cause != Cause::NONE);
    EXPECT_EQ(KEndLevel::GetEndGameCause(), c.cause);
    EXPECT_EQ(KPopupLevelFailed::notEnoughPoints, c.notEnoughPoints);
    EXPECT_EQ(Popups(), c.popups);
    // A second check in the same end opens nothing more.
    Check();
    EXPECT_EQ(Popups(), c.popups);
}

// Gives a function that can stand as a row's whole arrangement or be called inside another lambda,
// as in Score(999)(t). The points are captured by value because the function outlives this call.
const auto Score = [](int32_t points) {
    return [points](KEndLevelTest& t) { t.Main()->scoreInCurrentLevel = points; };
};

// Inside the lambdas the comma runs the steps from left to right. The rows come in pairs around a
// boundary: a score just below or at the first star, the goal met or still open, and a state that
// would end the level next to one that holds it back, such as a pause, the debug blocker or a
// detached marble still rolling. A marble in the hole offers the rewind, while a missed first star
// leads to a failure without one, except on boss levels.
INSTANTIATE_TEST_SUITE_P(
    ByLevelType, KEndLevelCases,
    ::testing::Values(
        EndCase{"ClearedBelowFirstStarFailsWithoutRewind", LevelType::DESTROY_ALL,
                [](KEndLevelTest& t) { t.FeedingOver(), Score(999)(t); }, Cause::LOOSE, true,
                {{PopupType::PopupLevelFailed, true}}},
        EndCase{"ClearedWithExactlyFirstStarWins", LevelType::DESTROY_ALL,
                [](KEndLevelTest& t) { t.FeedingOver(), Score(1000)(t); }, Cause::WIN, false, {}},
        EndCase{"ClearedWhileStillFeedingGoesOn", LevelType::DESTROY_ALL, Score(5000), Cause::NONE, false, {}},
        EndCase{"MarblesLeftAfterFeedingGoesOn", LevelType::DESTROY_ALL,
                [](KEndLevelTest& t) { t.FeedingOver(), t.MarblesOnBoard(), Score(5000)(t); }, Cause::NONE,
                false, {}},
        EndCase{"MarbleInTheHoleOffersRewind", LevelType::DESTROY_ALL,
                [](KEndLevelTest& t) { t.MarblesOnBoard(), KEndLevel::BallLeftPath = true; }, Cause::LOOSE,
                false, {{PopupType::PopupLevelRewind, true}}},
        EndCase{"ArenaClearedWithNoPointsWins", LevelType::DESTROY_ALL,
                [](KEndLevelTest& t) { t.FeedingOver(), KArenaData::arenaPlaying = true; }, Cause::WIN, false,
                {}},
        EndCase{"TimeUpWithEnoughPointsShowsTimeIsUp", LevelType::TIMED,
                [](KEndLevelTest& t) { Score(1500)(t), KEndLevel::TimeEqualZero = true; }, Cause::WIN, false,
                {{PopupType::PopupTimeIsUp, false}}},
        EndCase{"TimeUpBelowFirstStarShowsTimeIsUp", LevelType::TIMED,
                [](KEndLevelTest& t) { Score(10)(t), KEndLevel::TimeEqualZero = true; }, Cause::LOOSE, true,
                {{PopupType::PopupTimeIsUp, false}}},
        EndCase{"TimedMarbleInTheHoleOffersRewind", LevelType::TIMED,
                [](KEndLevelTest& t) { Score(5000)(t), KEndLevel::BallLeftPath = true; }, Cause::LOOSE, false,
                {{PopupType::PopupLevelRewind, true}}},
        EndCase{"AllDragonfliesWithEnoughPoints", LevelType::DRAGONFLY, Score(1000), Cause::WIN, false,
                {{PopupType::PopupDragonflyLevelCleared, false}}},
        EndCase{"AllDragonfliesBelowFirstStarFails", LevelType::DRAGONFLY, Score(0), Cause::LOOSE, true,
                {{PopupType::PopupLevelFailed, true}}},
        EndCase{"DragonfliesLeftAndMarbleInTheHoleOffersRewind", LevelType::DRAGONFLY,
                [](KEndLevelTest& t) { t.Main()->dragonFlyLeftToCollect = 2, KEndLevel::BallLeftPath = true; },
                Cause::LOOSE, false, {{PopupType::PopupLevelRewind, true}}},
        EndCase{"BossDefeatedBelowFirstStarOffersRewind", LevelType::VIZOZUD, Score(10), Cause::LOOSE, false,
                {{PopupType::PopupLevelRewind, true}}},
        EndCase{"BossDefeatedWithEnoughPointsWaitsForTheBoss", LevelType::VIZOZUD, Score(1000), Cause::WIN,
                false, {}},
        EndCase{"BossStandingGoesOn", LevelType::VIZOZUD,
                [](KEndLevelTest& t) { Score(9000)(t), KVizozud::vizozudData.instances = {{2}}; }, Cause::NONE,
                false, {}},
        EndCase{"PausedLevelNeitherWinsNorLoses", LevelType::DESTROY_ALL,
                [](KEndLevelTest& t) { t.FeedingOver(), KMain::isGamePaused = true, KEndLevel::BallLeftPath = true; },
                Cause::NONE, false, {}},
        EndCase{"DebugBlockerKeepsTheLevelFromBeingLost", LevelType::DESTROY_ALL,
                [](KEndLevelTest&) { LevelEndBlocker::ShouldBlockEnd = true, KEndLevel::BallLeftPath = true; },
                Cause::NONE, false, {}},
        EndCase{"RollingDetachedMarbleHoldsTheWin", LevelType::DESTROY_ALL,
                [](KEndLevelTest& t) { t.FeedingOver(), Score(5000)(t), KDetachableBall::unchainedCntr = 1; },
                Cause::NONE, false, {}}),
    [](const ::testing::TestParamInfo<EndCase>& info) { return std::string(info.param.name); });

TEST_F(KEndLevelTest, BossLossAndReplayedBossWinShowThePreviousMapPart) {
    UseLevel(LevelType::VIZOZUD, 1000);
    main->scoreInCurrentLevel = 1000;
    Check();  // won on a first play
    ASSERT_EQ(KEndLevel::GetEndGameCause(), Cause::WIN);
    EXPECT_FALSE(KSceneMap::decreaseCurrentMapPart);

    // The score stays at 1000, so the next check finds the same win again and only the player's
    // progress differs.
    KEndLevel::Initialize();
    // Scores up to level 5 turn the win into a replay, which is what raises the map flag this
    // time.
    KPlayer::SetLevelScores({{1, {}}, {2, {}}, {3, {}}, {4, {}}, {5, {}}});
    Check();  // won again
    EXPECT_TRUE(KSceneMap::decreaseCurrentMapPart);

    // Cleared by hand, so that the loss has to raise the flag itself and the earlier win cannot
    // satisfy the check.
    KSceneMap::decreaseCurrentMapPart = false;
    KEndLevel::Initialize();
    main->scoreInCurrentLevel = 0;
    Check();  // lost
    EXPECT_TRUE(KSceneMap::decreaseCurrentMapPart);
}

TEST_F(KEndLevelTest, InitializeReturnsToPlayingSoTheNextEndIsHandledAgain) {
    UseLevel(LevelType::DESTROY_ALL);
    KEndLevel::BallLeftPath = true;
    Check();
    ASSERT_EQ(Popups().size(), 1u);
    // Emptied by hand, so that the list after the second end holds only what that end opened.
    popups->popupStack = {};

    KEndLevel::Initialize();  // the rewind was taken
    EXPECT_FALSE(KEndLevel::IsEndGame());
    EXPECT_EQ(KEndLevel::GetEndGameCause(), Cause::NONE);
    EXPECT_FALSE(KEndLevel::AnyBallLeftPath());
    // Initialize has cleared the flag, so the second loss needs a marble in the hole of its own.
    KEndLevel::BallLeftPath = true;
    Check();
    EXPECT_EQ(Popups(), (std::vector<std::pair<PopupType, bool>>{{PopupType::PopupLevelRewind, true}}));
}

TEST_F(KEndLevelTest, APlayerLosingALevelFailedBeforeOnTheLastLifeMeetsTheLevelCrusher) {
    auto* liveOps = engine::GameObject::Create("LiveOpsService")->AddComponent<LiveOpsService>();
    liveOps->gameEvents.push_back(std::make_shared<LevelCrusherEventController>());
    std::map<int32_t, LevelStats> scores;
    // The player has passed levels 1 to 31 and has a recorded failure on this level. Both stay the
    // same in the two rounds below, so only the lives can change the offer.
    for (int32_t level = 1; level <= 31; ++level) scores[level] = {};
    KPlayer::SetLevelScores(scores);
    LevelFailData::Load().AddLevelFailed(kLevel);
    UseLevel(LevelType::DESTROY_ALL);
    // The life for this attempt is already spent, so 0 means that the last one is being played.
    // With 1 left the usual rewind is offered instead.
    for (int32_t livesAfterStart : {1, 0}) {
        SCOPED_TRACE(livesAfterStart);
        popups->popupStack = {};
        // Both the stack and the end state are reset in each round, since an ended level would not
        // open another popup.
        KEndLevel::Initialize();
        KPlayer::SetPlayerLives(livesAfterStart);
        KEndLevel::BallLeftPath = true;
        Check();
        const PopupType offered = livesAfterStart == 0 ? PopupType::PopupLevelCrusher : PopupType::PopupLevelRewind;
        EXPECT_EQ(Popups(), (std::vector<std::pair<PopupType, bool>>{{offered, true}}));
    }
}

TEST_F(KEndLevelTest, BreakEndsTheLevelWithoutAPopupExceptOnDragonflyLevels) {
    UseLevel(LevelType::DESTROY_ALL);
    KEndLevel::Break();
    KEndLevel::CheckIfEndGame();  // an ended level stays as it ended
    KEndLevel::HandleEndGame();
    EXPECT_EQ(KEndLevel::GetEndGameCause(), Cause::BREAK);
    EXPECT_TRUE(Popups().empty());

    KEndLevel::Initialize();
    UseLevel(LevelType::DRAGONFLY);
    main->dragonFlyLeftToCollect = 3;
    // Three dragonflies are still missing, and this time the break itself opens the failure popup;
    // no check runs in between.
    KEndLevel::Break();
    KEndLevel::HandleEndGame();
    EXPECT_EQ(Popups(), (std::vector<std::pair<PopupType, bool>>{{PopupType::PopupLevelFailed, true}}));
}

TEST_F(KEndLevelTest, FeedingStopsByLevelType) {
    // Levels that must be cleared stop feeding once the clock passes 30, and 30 itself still
    // feeds. Dragonfly levels need the clock past 30 and all three dragonflies entered: 31 s with
    // two entered feeds on, and so does 29 s with three. Timed and boss levels feed without regard
    // to the clock.
    struct Case {
        LevelType type;
        float clock;
        int32_t dragonfliesEntered;
        bool feeds;
    } cases[] = {
        {LevelType::DESTROY_ALL, 30, 0, true},  {LevelType::DESTROY_ALL, 31, 0, false},
        {LevelType::DRAGONFLY, 31, 2, true},    {LevelType::DRAGONFLY, 31, 3, false},
        {LevelType::DRAGONFLY, 29, 3, true},    {LevelType::TIMED, 9999, 0, true},
        {LevelType::VIZOZUD, 9999, 0, true},
    };
    main->currentLevel.dragonflyToCollect = 3;
    for (const Case& c : cases) {
        UseLevel(c.type);
        // Clock and counter are set after UseLevel, so they apply to the level type just chosen.
        hud->tempTimeInLevel = c.clock;
        main->dragonflyEntered = c.dragonfliesEntered;
        EXPECT_EQ(KEndLevel::CheckIfShouldInsertBalls(), c.feeds)
            << "type " << static_cast<int>(c.type) << " clock " << c.clock;
    }
    UseLevel(LevelType::TIMED);
    // The roll-in stops the feed even on a timed level, which would otherwise go on feeding.
    KEndLevel::endGameBallsEntering(true);
    EXPECT_FALSE(KEndLevel::CheckIfShouldInsertBalls());
}

TEST_F(KEndLevelTest, AMarbleInTheHoleThenARefusedRewindRollsEverythingInAndFails) {
    UseLevel(LevelType::DESTROY_ALL);
    main->gameIsStarted = true;
    // The front chain starts 700 points before the end of the path and moves, while the rear one
    // is stopped. So a single marble causes the loss and two remain for the roll-in.
    auto front = AddChain(path, kPathPoints - 700, {KBallType::red});
    auto rear = AddChain(path, 12000, {KBallType::blue, KBallType::green});
    front->SetSetSpeedForward(30);
    rear->SetStop();
    int steps = 0;
    // The limit of 100 steps turns a level that never ends into a failed assertion instead of an
    // endless loop.
    while (!KEndLevel::IsEndGame() && steps++ < 100) {
        path->MoveAllBalls();
        Check();
    }
    ASSERT_EQ(KEndLevel::GetEndGameCause(), Cause::LOOSE);
    EXPECT_EQ(Popups(), (std::vector<std::pair<PopupType, bool>>{{PopupType::PopupLevelRewind, true}}));

    popups->popupStack = {};
    KEndLevel::SetEndGameBallsEntering();  // the rewind was refused
    EXPECT_TRUE(KEndLevel::EndGameBallsEntering());
    // The rear chain was stopped, so this speed can only come from the start of the roll-in.
    EXPECT_EQ(path->chainOfAllBalls->First()->Value()->RawSpeed(), KMain::EndGameSpeed);

    // The flag drops when the board is empty, and 200 rounds are the limit should that not happen.
    for (int i = 0; i < 200 && KEndLevel::endGameBallsEntering(); ++i) KEndLevel::HandleEndGameBallsEntering();
    EXPECT_FALSE(KEndLevel::endGameBallsEntering());
    EXPECT_TRUE(KEndLevel::NoBallsOnPath());
    EXPECT_FALSE(main->gameIsStarted);
    // After a refused rewind the failure popup opens and the rewind is not offered a second time.
    EXPECT_EQ(Popups(), (std::vector<std::pair<PopupType, bool>>{{PopupType::PopupLevelFailed, true}}));
}

TEST_F(KEndLevelTest, AWonTimedLevelRollsInAndOpensTheLevelCompleteOnce) {
    UseLevel(LevelType::TIMED);
    main->gameIsStarted = true;
    AddChain(path, 15000, {KBallType::red, KBallType::red});
    main->scoreInCurrentLevel = 2000;
    KEndLevel::TimeEqualZero = true;
    Check();
    ASSERT_EQ(KEndLevel::GetEndGameCause(), Cause::WIN);
    // Removes the time-is-up popup, so the list below holds only what the roll-in opens.
    popups->popupStack = {};

    KEndLevel::SetEndGameBallsEntering();  // the time-is-up popup closed
    for (int i = 0; i < 200 && KEndLevel::endGameBallsEntering(); ++i) KEndLevel::HandleEndGameBallsEntering();
    EXPECT_EQ(Popups(), (std::vector<std::pair<PopupType, bool>>{{PopupType::PopupLevelComplete, true}}));
    KEndLevel::HandleEndGameBallsEntering();  // an empty board again: the popup is open already
    EXPECT_EQ(Popups().size(), 1u);
}

TEST_F(KEndLevelTest, AMarbleReachingTheHoleDuringARewindDoesNotEndTheLevel) {
    UseLevel(LevelType::DESTROY_ALL);
    auto chain = AddChain(path, kPathPoints - 700, {KBallType::red});
    chain->SetSetSpeedForward(100);
    // While a rewind is active, a marble at the hole must not set the flag that Check would turn
    // into a loss.
    KMain::rewindActive(true);
    // The marble starts 700 points before the end and moves fast, and Check runs after each step,
    // so an end in a single step would not be missed.
    for (int i = 0; i < 20; ++i) {
        path->MoveAllBalls();
        Check();
    }
    EXPECT_FALSE(KEndLevel::AnyBallLeftPath());
    EXPECT_FALSE(KEndLevel::IsEndGame());
}

TEST_F(KEndLevelTest, DebugFailStopsTheLevelAndOpensTheLevelFailed) {
    UseLevel(LevelType::DESTROY_ALL);
    main->gameIsStarted = true;
    // Marbles stay on the board, so the loss comes from the debug call and not from a cleared
    // level.
    MarblesOnBoard();
    KSceneGame::FailLevel();
    EXPECT_FALSE(main->gameIsStarted);
    EXPECT_EQ(KEndLevel::GetEndGameCause(), Cause::LOOSE);
    EXPECT_EQ(Popups(), (std::vector<std::pair<PopupType, bool>>{{PopupType::PopupLevelFailed, true}}));
    // The level-complete popup opens only once, however often it is asked for.
    KSceneGame::OpenPopupLevelComplete();
    KSceneGame::OpenPopupLevelComplete();
    // One failure popup and one level-complete popup: the second request added nothing.
    EXPECT_EQ(Popups().size(), 2u);
}

}  // namespace
