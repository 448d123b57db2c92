/*
 * Drives the level controller KMain through a real scene and checks what it leaves behind: its
 * static flags and speeds, its score and clock, and the chains on its paths. Two plain tests touch
 * only KMain's static state and reset it first. The others use a fixture that builds player,
 * shooter and HUD, lets the first frame run the controller's set-up, and then starts the level by
 * hand with InitStartGame. From there a test either steps frames and reads the outcome, or plants
 * chains, clocks and flags and calls one controller method directly. Much of the state is static
 * and outlives a test, so both ends of the fixture reset it, and tests that change other shared
 * settings put those back themselves.
 */
#include <gtest/gtest.h>

#include <optional>

#include "analytics/ClientTracker.h"
#include "analytics/TrackerLog.h"
#include "analytics/SnowPlowAnalyticsManager.h"
#include "engine/Scene.h"
#include "foundation/KAudioSound.h"
#include "foundation/KGameSettings.h"
#include "foundation/KSingletoneAudioController.h"
#include "foundation/Notifier.h"
#include "foundation/messages/SecondLevelInSessionStartedMessage.h"
#include "gameplay/InnerShooter.h"
#include "gameplay/KBall.h"
#include "gameplay/KBallPool.h"
#include "gameplay/KChain.h"
#include "gameplay/KChainOfChains.h"
#include "gameplay/KEndLevel.h"
#include "gameplay/KHUD.h"
#include "gameplay/KLevelPath.h"
#include "gameplay/KLevelTimer.h"
#include "gameplay/KMain.h"
#include "gameplay/specials/collectables/InGameCollectableSpawnSystem.h"
#include "gameplay/specials/shooters/ShooterManager.h"
#include "gameplay/KMetaData.h"
#include "gameplay/KSceneGame.h"
#include "gameplay/KShooter.h"
#include "levelflow/popups/KPopupLevelFailed.h"
#include "levelflow/popups/KPopupLevelRewind.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "player/SessionManager.h"
#include "shell/popups/KPopupPlaceholder.h"
#include "shell/popups/KSingletonePopupController.h"
#include "support/AnalyticsFixture.h"
#include "support/MarbleLevelFixture.h"
#include "support/PathFixtures.h"
#include "support/PlayerStateFixture.h"
#include "support/ShotLauncher.h"
#include "support/TempStore.h"

namespace {

using testsupport::StraightPathPoints;
using Flow = KMain::GameFlow;
using PowerUp = KMain::PowerUpType;
using Reason = KMain::PauseReason;
using Cause = KChain::CauseOfMovement;

// Level seconds per frame: 50 steps make one second, so a RunUntil limit of 400 steps allows 8
// seconds.
constexpr float kStep = 0.02f;

// A level scene with the controller, a player with lives and a store, and the shooter; the
// controller's set-up runs on the first frame.
class KMainTest : public testsupport::MarbleLevelTest {
protected:
    // The members are built before this body runs, so the store and the save recorder already
    // exist when the player is reset. Nothing here starts the level. A test can still change
    // currentLevel, lives or flags before its first Steps call and have the set-up see them.
    KMainTest() {
        KPlayerPrefs::ResetForTests();
        KPlayer::ResetForTests();
        KPlayer::lives = 5;
        KPopupLevelFailed::notEnoughPoints = false;
        auto* shooterObject = engine::GameObject::Create("KShooter");
        shooter = shooterObject->AddComponent<KShooter>();
        inner = engine::GameObject::Create("InnerShooter", shooterObject)->AddComponent<InnerShooter>();
        // The shooter refers to its inner part through a handle, not by searching its children, so
        // creating the child object alone would leave the two unconnected.
        shooter->innerShooter = inner->handle<InnerShooter>();
        hud = AddHUD();
        // Level 1 of the shipped tables: clear all, first star at 900.
        main->currentLevel.levelIndex = 1;
        // The level number is kept in two places, the controller's currentLevel and the static in
        // KMetaData. A test that changes one repeats this call for the other, otherwise the level
        // rules and the controller would disagree about the level being played.
        KMetaData::CurrentLevel(main->currentLevel.levelIndex);
        main->currentLevel.levelDifficulty = 2;
        main->currentLevel.typeOfballs = {KBallType::red};
        main->currentLevel.timeForInsertingBalls = 60;
    }
    ~KMainTest() override {
        // The rewind test starts the pipeline's tracker and its log; later tests must not inherit them.
        FHAnalytics::ClientTracker::ResetForTests();
        FHAnalytics::TrackerLog::SetEnabled(false);
        KGameSettings::SetGametunerLoggingEnabled(false);
        // The prefs and the player are reset again because their state is static. The members are
        // destroyed after this body, so the store is still there during these calls.
        KPlayerPrefs::ResetForTests();
        KPlayer::ResetForTests();
    }

    void Steps(int count) { Frames(count, kStep); }

    // Set-up on the first frame, then the level starts as the opening animation would start it.
    void StartLevel() {
        // This frame must come before InitStartGame: it runs the controller's Start, which takes
        // the life and resets the level state, and would otherwise undo parts of a started level.
        Steps(1);
        main->InitStartGame();
    }

    // The length of 60000 fixes the numbers used in the tests: one percent of the path is 600
    // positions and its first half ends at 30000. A second path gets another y so that the two do
    // not overlap.
    KLevelPath* LongPath(float y = 0) { return AddPath(StraightPathPoints(60000, -6.0f, y)); }

    // Where a shot from above lands on the marble at `position` of a straight path.
    static engine::Vector3 Above(int32_t position, float y = 0) {
        // One world unit is 1000 positions and the path begins at x = -6, so position 3000 gives x
        // = -3. The point lies 1.5 above the path, so a marble launched there has to fall before
        // it touches the chain.
        return {-6.0f + static_cast<float>(position) / 1000.0f, y + 1.5f, -3};
    }

    int32_t MarblesOn(KLevelPath* path) { return path->chainOfAllBalls->CountOfBalls(); }

    testsupport::TempStore store;
    testsupport::SaveRecorder saves;
    // These point at components of scene objects made through the engine; the fixture does not
    // delete them.
    KShooter* shooter = nullptr;
    InnerShooter* inner = nullptr;
    KHUD* hud = nullptr;
};

TEST(KMainSpeeds, TheTableFollowsTheLevelSpeed) {
    struct Case {
        int32_t s, forward, backward, slow, rewind, afterInsert, afterNoCombo, start, speedUp, end, steps;
    };
    // Speed 0 selects a row of defaults that is not simply the row for 30: the start speed is 500,
    // while the other rows give 15 times the level speed (40 gives 600, 31 gives 465). The 31 row
    // pins the rounding, since half of 31 is expected as 15.
    const Case cases[] = {
        {0, 30, -45, 15, -160, -150, -60, 500, 500, 375, 20},
        {40, 40, -66, 20, -160, -200, -80, 600, 880, 480, 26},
        {31, 31, -51, 15, -160, -155, -62, 465, 682, 372, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.s);
        // The speeds are static, so without this reset a value left by the previous row could hide
        // one that SetSpeedTable failed to write.
        KMain::ResetForTests();
        KMain::SetSpeedTable(c.s);
        EXPECT_EQ(KMain::ForwardSpeed, c.forward);
        EXPECT_EQ(KMain::BackwardSpeed, c.backward);
        EXPECT_EQ(KMain::SlowSpeed, c.slow);
        EXPECT_EQ(KMain::MinorSlowSpeed, 17);
        EXPECT_EQ(KMain::RewindSpeed, c.rewind);
        EXPECT_EQ(KMain::BackwardAfterInsertSpeed, c.afterInsert);
        EXPECT_EQ(KMain::BackwardAfterNoComboSpeed, c.afterNoCombo);
        EXPECT_EQ(KMain::StartGameSpeed, c.start);
        EXPECT_EQ(KMain::SpeedUpSpeed, c.speedUp);
        EXPECT_EQ(KMain::EndGameSpeed, c.end);
        EXPECT_EQ(KMain::InsertBallIncreaseSpeed, c.steps);
        EXPECT_EQ(KMain::NoComboIncrease, c.steps);
        EXPECT_EQ(KMain::ComboBackwardDecreaseSpeed, c.steps);
        // These two constants, the minor slow speed of 17 and this limit of -275, are expected to
        // be the same for all three level speeds.
        EXPECT_EQ(KMain::ComboBackwardMinSpeed, -275);
    }
    KMain::ResetForTests();
}

// The pause flag is a set of reasons that reads as true while at least one is held. Setting or
// lifting a named reason leaves the others alone, so code that pauses must lift the same reason it
// set.
TEST(KMainPause, EachReasonIsLiftedOnlyByItsOwner) {
    KMain::ResetForTests();
    KMain::isGamePaused.Set(Reason::Freeze, true);
    // The scene finds no popup open this frame: that must not end the freeze.
    KMain::isGamePaused.Set(Reason::PopupsOpen, false);
    EXPECT_TRUE(KMain::isGamePaused);
    KMain::isGamePaused.Set(Reason::PopupsOpen, true);
    KMain::isGamePaused.Set(Reason::Freeze, false);
    EXPECT_TRUE(KMain::isGamePaused);
    EXPECT_TRUE(KMain::isGamePaused.Holds(Reason::PopupsOpen));
    KMain::isGamePaused.Set(Reason::PopupsOpen, false);
    EXPECT_FALSE(KMain::isGamePaused);
    // A plain assignment owns only the unnamed reason.
    KMain::isGamePaused.Set(Reason::Tutorial, true);
    KMain::isGamePaused = true;
    KMain::isGamePaused = false;
    EXPECT_TRUE(KMain::isGamePaused.Holds(Reason::Tutorial));
    KMain::isGamePaused = true;
    // The unnamed reason was set again just before, so lifting the tutorial's reason still leaves
    // the game paused. This is the reverse of the check above it.
    KMain::isGamePaused.Set(Reason::Tutorial, false);
    EXPECT_TRUE(KMain::isGamePaused);
    KMain::isGamePaused.Set(Reason::Blast, true);
    // Clear drops whatever is held, here both the unnamed reason and Blast, without knowing who
    // set them.
    KMain::isGamePaused.Clear();
    EXPECT_FALSE(KMain::isGamePaused);
}

// Each flag is first given a value that differs from what the set-up should leave, so an assertion
// cannot pass merely because the field already had its default.
TEST_F(KMainTest, SetUpTakesALifeNamingTheLevelAndResetsTheLevelState) {
    KMain::isGamePaused.Set(Reason::Blast, true);
    KMain::gameFlow = Flow::BACKWARD;
    KMain::powerUpActive = PowerUp::SLOW;
    KMain::PopupTimeIsUpShown = true;
    KPopupLevelRewind::accidentalClickCounter = 3;
    main->rewindCounter = 2;
    Steps(1);
    EXPECT_EQ(KPlayer::lives, 4);
    // The save's description carries two numbers, which match the levelIndex 1 and levelDifficulty
    // 2 given by the fixture.
    EXPECT_EQ(saves.last().description, "LevelStarted1;2");
    EXPECT_FALSE(KMain::isGamePaused);
    EXPECT_EQ(KMain::gameFlow, Flow::STANDING);
    EXPECT_EQ(KMain::powerUpActive, PowerUp::NO);
    EXPECT_FALSE(KMain::PopupTimeIsUpShown);
    EXPECT_EQ(KPopupLevelRewind::accidentalClickCounter, 0);
    EXPECT_EQ(main->rewindCounter, 0);
    EXPECT_FALSE(hud->boosterButtonsInteractable);
    EXPECT_FALSE(engine::World::Current().HasPendingSceneLoad());
    // A second run of the object is no second level start.
    main->Start();
    EXPECT_EQ(KPlayer::lives, 4);
}

TEST_F(KMainTest, WithoutLivesTheLevelAsksForTheHomeScreen) {
    KPlayer::lives = 0;
    // The scene has to be registered for the load request to be accepted. The next test leaves
    // this out and gets a logged error with no load pending.
    engine::SceneManager::Register("HomescreenScene", [](engine::Scene&) {});
    Steps(1);
    EXPECT_TRUE(engine::World::Current().HasPendingSceneLoad());
    // The count stays at 0 and does not go to -1, while the level start is still saved.
    EXPECT_EQ(KPlayer::lives, 0);
    EXPECT_EQ(saves.last().description, "LevelStarted1;2");
}

TEST_F(KMainTest, WithoutLivesAndWithoutAHomeScreenTheErrorIsLogged) {
    KPlayer::lives = 0;
    Steps(2);
    EXPECT_GE(log.CountContaining("HomescreenScene", engine::LogLevel::Error), 1);
    EXPECT_FALSE(engine::World::Current().HasPendingSceneLoad());
}

TEST_F(KMainTest, NothingRunsBeforeTheStartOrWhilePaused) {
    auto* path = LongPath();
    Steps(5);
    EXPECT_EQ(MarblesOn(path), 0);
    EXPECT_EQ(main->timeSinceLevelStarted, 0);

    main->InitStartGame();
    Steps(10);
    const int32_t marbles = MarblesOn(path);
    ASSERT_GT(marbles, 0);
    // Last is the chain nearest the hole and LastBall its front marble, so this is the marble
    // furthest along the path.
    const int32_t front = path->chainOfAllBalls->Last()->Value()->LastBall()->positionInPath;
    const float clock = main->timeSinceLevelStarted;
    const float timer = main->TimerInstance()->time;
    // The shot is launched before the pause so that the flying marble is tested along with the
    // chain, the clock and the timer. Its height is compared because it falls towards the path.
    KBall* flying = testsupport::LaunchCurrentBall(Above(front), 0);
    ASSERT_NE(flying, nullptr);
    const engine::Vector3 flyingAt = flying->transform().position();

    KMain::isGamePaused.Set(Reason::PopupOverLevel, true);
    // That is 0.6 seconds of frames. Exact equality is right for the floats here, because a paused
    // frame must add nothing at all to them.
    Steps(30);
    EXPECT_EQ(MarblesOn(path), marbles);
    EXPECT_EQ(path->chainOfAllBalls->Last()->Value()->LastBall()->positionInPath, front);
    EXPECT_EQ(main->timeSinceLevelStarted, clock);
    EXPECT_EQ(main->TimerInstance()->time, timer);
    EXPECT_EQ(flying->transform().position().y, flyingAt.y);

    KMain::isGamePaused.Set(Reason::PopupOverLevel, false);
    Steps(1);
    EXPECT_GT(main->timeSinceLevelStarted, clock);
    EXPECT_LT(flying->transform().position().y, flyingAt.y);
}

// Starting hands the shooter its first marble and gives each path one chain with a before-update
// delegate, which carries the opening slow-down. The second call must return early: a new current
// marble or a second chain would show that the start ran twice.
TEST_F(KMainTest, InitStartGameStartsOnceWithTheOpeningSlowDownOnEveryPath) {
    auto* first = LongPath();
    auto* second = LongPath(2);
    StartLevel();
    ASSERT_TRUE(main->gameIsStarted);
    EXPECT_EQ(KMain::gameFlow, Flow::FORWARD);
    EXPECT_TRUE(main->IsStartSlowDownOn);
    ASSERT_NE(inner->currentBallToShoot, nullptr);
    for (auto* path : {first, second}) {
        ASSERT_EQ(path->chainOfAllBalls->Count(), 1);
        EXPECT_EQ(path->chainOfAllBalls->First()->Value()->updateBeforeDelegateName.empty(), false);
    }
    KBall* current = inner->currentBallToShoot;
    main->InitStartGame();
    EXPECT_EQ(inner->currentBallToShoot, current);
    EXPECT_EQ(first->chainOfAllBalls->Count(), 1);
}

TEST_F(KMainTest, TheLevelStartMakesTheCollectableSystemsWhosePlacesFreeUpOnUnpausedFrames) {
    LongPath();
    ShooterConfig& config = ShooterManager::Instance().shooterConfig;
    const int32_t minimum = config.MinimumLevel;
    // The fixture plays level 1, so a minimum of 1 makes shooters available. The configuration
    // belongs to a shared manager, and the old value has to be back before the restart below,
    // which relies on it to get no shooter spawner.
    config.MinimumLevel = 1;
    StartLevel();
    config.MinimumLevel = minimum;
    ASSERT_TRUE(main->inGameCollectableSpawnSystem);
    ASSERT_TRUE(main->shooterCollectableSpawnSystem) << "a new level once shooters are offered";
    InGameCollectableSpawnSystem& places = *main->inGameCollectableSpawnSystem;
    ASSERT_FALSE(places.places.empty());
    SpawnablePlace got(-1, {}, 0);
    KMain::isGamePaused.Set(KMain::PauseReason::Settings, true);
    // Four seconds of paused frames must not free a place. The same request succeeds after
    // unpaused frames, which shows that the waiting time counts game time and not frames drawn.
    Steps(200);
    EXPECT_FALSE(places.RequestRandomEmptySlot(got));
    KMain::isGamePaused.Clear();
    Frames(125);
    EXPECT_TRUE(places.RequestRandomEmptySlot(got));

    // A restart makes both afresh; a level below the shooters' minimum has no gem spawner.
    main->gameIsStarted = false;
    main->InitStartGame();
    EXPECT_NE(main->inGameCollectableSpawnSystem.get(), &places);
    EXPECT_FALSE(main->shooterCollectableSpawnSystem);
}

// The session counter goes up when the opening marbles have entered, not when the level is
// started. With one level already counted, this one makes two, and that sends the booster pack
// message exactly once.
TEST_F(KMainTest, TheMarblesEnteringCountTheLevelInTheSessionAndTheSecondOffersBoosterPacks) {
    int offers = 0;
    CustomEventSystem::Subscription listening =
        CustomEventSystem::Notifier::Instance()
            .Subscribe<CustomEventSystem::SecondLevelInSessionStartedMessage>(
                [&offers](const CustomEventSystem::SecondLevelInSessionStartedMessage&) { ++offers; });
    SessionManager::levelsPlayedInSession = 1;  // a level played before this one
    SessionManager::IsBoosterPackOfferShown = false;
    KPlayer::boosters = {3, 3, 0};
    LongPath();
    StartLevel();
    ASSERT_TRUE(RunUntil([&] { return KChain::ballsEntered; }, 400, kStep));
    Steps(2);
    EXPECT_EQ(SessionManager::GetLevelsPlayedInSession(), 2);
    EXPECT_EQ(offers, 1);
    EXPECT_TRUE(SessionManager::GetIsBoosterPackOfferShown());
    // The session values are static and the fixture does not reset them, so the test puts them
    // back for those that follow.
    SessionManager::levelsPlayedInSession = 0;
    SessionManager::IsBoosterPackOfferShown = false;
}

TEST_F(KMainTest, OnATwoPathLevelTheClockAdvancesOncePerPath) {
    LongPath();
    LongPath(2);
    StartLevel();
    const float before = main->timeSinceLevelStarted;
    Steps(10);
    // Each path's update adds the frame time, so ten frames on two paths add 2 * 10 * 0.02 = 0.4
    // seconds instead of 0.2. Times compared with this clock therefore pass twice as fast on such
    // a level.
    EXPECT_NEAR(main->timeSinceLevelStarted - before, 2 * 10 * kStep, 1e-4f);
}

TEST_F(KMainTest, GameFlowFollowsThePowerUpUnlessARewindRuns) {
    Steps(1);
    // Each power-up maps to one flow. PLUS5 is expected to end at MINORSLOW, the same flow that is
    // set before each case.
    const std::pair<PowerUp, Flow> cases[] = {{PowerUp::NO, Flow::FORWARD},
                                              {PowerUp::REVERSE, Flow::BACKWARD},
                                              {PowerUp::SLOW, Flow::SLOW},
                                              {PowerUp::STOP, Flow::STANDING},
                                              {PowerUp::PLUS5, Flow::MINORSLOW}};
    for (auto [powerUp, flow] : cases) {
        KMain::gameFlow = Flow::MINORSLOW;
        KMain::powerUpActive = powerUp;
        // The timer's block is raised before each case so that the method can be seen to lower it,
        // whichever power-up is active.
        main->TimerInstance()->SpecialBlock = true;
        main->SetGameFlowByPowerUpActive();
        EXPECT_EQ(KMain::gameFlow, flow);
        EXPECT_FALSE(main->TimerInstance()->SpecialBlock);
    }
    // During a rewind the method must leave the flow alone. STOP would otherwise give STANDING, so
    // the unchanged MINORSLOW shows that the power-up was ignored.
    KMain::isInRewindActive = true;
    KMain::powerUpActive = PowerUp::STOP;
    main->SetGameFlowByPowerUpActive();
    EXPECT_EQ(KMain::gameFlow, Flow::MINORSLOW);

    // Setting the flow through GF also drops the active power-up, here the STOP left from above.
    // Assigning gameFlow directly, as the loop does, has no such effect.
    KMain::GF(Flow::FORWARD);
    EXPECT_EQ(KMain::powerUpActive, PowerUp::NO);
    main->SetDefaultForwardMovement();
    EXPECT_FALSE(KMain::rewindActive());
}

TEST_F(KMainTest, RewindPricesRiseByThreeAndACheapFirstOneForThePoor) {
    struct Case {
        int32_t gold, rewindsUsed, startPrice, price;
    };
    // The normal price is 9 plus 3 for each rewind already used: 9, 12, 15. With 8 gold the first
    // rewind costs 6, while 9 gold already pays the full 9. The reduction is for the first rewind,
    // so a player with no gold still pays 12 for the second. A test start price of 4 raises the
    // 8-gold price from 6 to 10.
    const Case cases[] = {{8, 0, 0, 6}, {9, 0, 0, 9}, {0, 1, 0, 12}, {100, 2, 0, 15}, {8, 0, 4, 10}};
    auto& scores = KPlayer::GetLevelScores();
    // Ten finished levels make the player an experienced one, whose gold is counted in full.
    // Clearing the scores below brings the new-player rule into play.
    for (int32_t level = 1; level <= 10; ++level) scores[level] = LevelStats(1000, 3);
    for (const Case& c : cases) {
        KPlayer::SetPlayerGold(c.gold);
        main->rewindCounter = c.rewindsUsed;
        main->rewindTestingStartPrice = c.startPrice;
        EXPECT_EQ(main->AdjustedRewindPrice(), c.price) << c.gold << " gold, " << c.rewindsUsed << " used";
    }
    // A new player's counted gold leaves out the hidden part.
    scores.clear();
    KPlayer::SetPlayerGold(KPlayer::GoldHiddenAmount + 8);
    main->rewindCounter = 0;
    main->rewindTestingStartPrice = 0;
    EXPECT_EQ(main->AdjustedRewindPrice(), 6);
}

TEST_F(KMainTest, PowerUpsAreScheduledInTheirWindowAndNeverWhenBothTimesAreZero) {
    // The first two numbers bound the wait in seconds before the power-up appears. Scheduling at
    // clock 10 puts "slow" between 12 and 14. Two zeros mean it is not wanted, and its time
    // becomes 10 + 12000, far beyond the length of a level.
    main->currentLevel.powerUpArray = {{"slow", {2, 4, 5}}, {"stop", {0, 0, 5}}};
    Steps(1);
    main->timeSinceLevelStarted = 10;
    main->StartPowerUpChecking();
    EXPECT_GE(main->powerUpTimes["slow"], 12.0f);
    EXPECT_LE(main->powerUpTimes["slow"], 14.0f);
    EXPECT_FLOAT_EQ(main->powerUpTimes["stop"], 12010.0f);
}

TEST_F(KMainTest, ADuePowerUpDressesAPlainMarbleAndIsScheduledAgain) {
    // Equal bounds leave no room for chance, so both are due exactly one second after scheduling.
    main->currentLevel.powerUpArray = {{"reverse", {1, 1, 5}}, {"plus5", {1, 1, 5}}};
    auto* path = LongPath();
    Steps(1);
    AddChain(path, 3000, {KBallType::red, KBallType::red, KBallType::red});
    main->timeSinceLevelStarted = 0;
    main->StartPowerUpChecking();
    // Timer and level clock are separate values that normally advance with the frames. Both are
    // moved to 1.5 by hand, past the due time of 1, because the test calls CheckPowerUps directly
    // and runs no frame.
    main->TimerInstance()->time = 1.5f;
    main->timeSinceLevelStarted = 1.5f;
    main->CheckPowerUps();
    int32_t reversed = 0;
    for (KBall* ball : main->GetAllBallsOnScreen()) reversed += ball->Type() == KBallType::red_reverse;
    EXPECT_EQ(reversed, 1);
    // A clear-all level shows no plus-5 marble, but the key comes round again all the same.
    EXPECT_FLOAT_EQ(main->powerUpTimes["plus5"], 2.5f);
    // The next time is counted from the moment of the check, not from the old due time: 1.5 + 1 =
    // 2.5.
    EXPECT_FLOAT_EQ(main->powerUpTimes["reverse"], 2.5f);
}

TEST_F(KMainTest, AnEndedPowerUpSendsTheFirstChainOnAndStopsTheOthers) {
    auto* path = LongPath();
    Steps(1);
    auto rear = AddChain(path, 3000, {KBallType::red});
    auto front = AddChain(path, 9000, {KBallType::red});
    // The front chain needs a speed other than 0, or its being stopped by DeactivatePowerUp could
    // not be told from it having stood still. The rear chain takes the forward speed and is left
    // to close the gap.
    front->SetSetSpeedBackward(-30);
    KMain::powerUpActive = PowerUp::REVERSE;
    KMain::gameFlow = Flow::BACKWARD;
    main->DeactivatePowerUp();
    EXPECT_EQ(rear->RawSpeed(), KMain::ForwardSpeed);
    EXPECT_EQ(front->RawSpeed(), 0);
    EXPECT_EQ(KMain::powerUpActive, PowerUp::NO);
    EXPECT_EQ(KMain::gameFlow, Flow::FORWARD);
}

class KMainSpeedUpTest : public KMainTest {
protected:
    KMainSpeedUpTest() {
        main->currentLevel.levelIndex = 10000;  // a level in no table: neither clear-all nor dragonfly
        KMetaData::CurrentLevel(main->currentLevel.levelIndex);
        // On the 60000 path the rush may begin while the front is below 20 percent, position
        // 12000, and begins to fade past 30 percent, position 18000. A chain planted at 3000 is at
        // 5 percent.
        main->currentLevel.percentageForStartingSpeedUp = 20;
        main->currentLevel.percentageForEndingSpeedUp = 30;
    }
};

// CheckSpeedUp is called by hand with no frame in between, so the chains stay where they were
// planted. The rush is refused during the opening slow-down, and also while a chain on either path
// is still moving because a marble was inserted.
TEST_F(KMainSpeedUpTest, ANearlyClearBoardRushesWithAClearBonusOnEveryPath) {
    auto* first = LongPath();
    auto* second = LongPath(2);
    Steps(1);
    // The flag is set directly instead of calling InitStartGame, which would add its own chains
    // and the opening slow-down to the planted ones.
    main->gameIsStarted = true;
    AddChain(first, 3000, {KBallType::red});
    AddChain(second, 3000, {KBallType::red});
    main->IsStartSlowDownOn = true;
    main->CheckSpeedUp();
    EXPECT_FALSE(main->IsInSpeedUpMode());

    main->IsStartSlowDownOn = false;
    first->chainOfAllBalls->First()->Value()->causeOfMovement = Cause::BALLINSERTING;
    main->CheckSpeedUp();
    EXPECT_FALSE(main->IsInSpeedUpMode());

    first->chainOfAllBalls->First()->Value()->causeOfMovement = Cause::FORWARD;
    main->CheckSpeedUp();
    ASSERT_TRUE(main->IsInSpeedUpMode());
    // Both paths earn the clear bonus of 2000, although one call starts the rush for the whole
    // level.
    EXPECT_EQ(main->scoreInCurrentLevel, 2 * 2000);
    EXPECT_EQ(main->SpeedUpModeSpeed, KMain::SpeedUpSpeed);
    EXPECT_EQ(main->GetForwardSpeed(), KMain::SpeedUpSpeed);
    EXPECT_EQ(first->chainOfAllBalls->First()->Value()->RawSpeed(), KMain::SpeedUpSpeed);
}

TEST_F(KMainSpeedUpTest, TheRushSlowsByEightPastTheEndingMarkAndEndsAtTheForwardSpeed) {
    auto* path = LongPath();
    Steps(1);
    main->gameIsStarted = true;
    AddChain(path, 3000, {KBallType::red});
    main->CheckSpeedUp();
    ASSERT_TRUE(main->IsInSpeedUpMode());
    // The front marble past 30 % of the path.
    path->chainOfAllBalls->First()->Value()->LastBall()->positionInPath = 20000;
    main->CheckSpeedUp();
    EXPECT_EQ(main->SpeedUpModeSpeed, KMain::SpeedUpSpeed - 8);
    // One more step of 8 would take the speed to 3 below the forward speed. It must stop at the
    // forward speed instead, end the rush, and pass that speed on to the chain.
    main->SpeedUpModeSpeed = KMain::ForwardSpeed + 5;
    main->CheckSpeedUp();
    EXPECT_FALSE(main->IsInSpeedUpMode());
    EXPECT_EQ(main->SpeedUpModeSpeed, KMain::ForwardSpeed);
    EXPECT_EQ(path->chainOfAllBalls->First()->Value()->RawSpeed(), KMain::ForwardSpeed);
}

TEST_F(KMainTest, OnAClearAllLevelTheRushNeedsMoreThanThreeSecondsOfFeeding) {
    main->currentLevel.percentageForStartingSpeedUp = 20;
    auto* path = LongPath();
    Steps(1);
    AddChain(path, 3000, {KBallType::red});
    main->currentLevel.timeForInsertingBalls = 10;
    // With 10 seconds of feeding, 6.5 forward seconds leave 3.5 and the rush may start. At 7.0
    // exactly 3 are left, which is no longer enough, so the limit itself is excluded.
    const std::pair<float, bool> cases[] = {{6.5f, true}, {7.0f, false}, {9.0f, false}};
    for (auto [forwardTime, holds] : cases) {
        main->TimerInstance()->timeFORWARD = forwardTime;
        EXPECT_EQ(main->SpeedUpModeCondition(), holds) << forwardTime;
    }
}

TEST_F(KMainTest, AnEmptiedFrontChainIsNoClearedBoard) {
    main->currentLevel.percentageForStartingSpeedUp = 15;
    auto* path = LongPath();
    Steps(1);
    main->gameIsStarted = true;
    AddChain(path, 20000, {KBallType::red, KBallType::blue});
    // A rolling dragonfly leaves its chain at the front with no marble in it.
    path->chainOfAllBalls->AddLast(path->chainOfAllBalls->NewChain());
    // The planted chain stands at 20000, about 33 percent. The empty chain behind Last has no
    // marble to give a position, so the measure must fall back on the chain that has marbles.
    // Reading the empty one as position 0 would start the rush on a full board.
    EXPECT_GT(main->GetMaxPositionOfLastBallInPathPercentage(), 15.0f);
    main->CheckSpeedUp();
    EXPECT_FALSE(main->IsInSpeedUpMode());
}

// The rewind is shared by the whole level: it reverses the last chain of each path and ends when
// none of them is beyond position 30000. The second path has about 1000 positions to go and the
// first about 10000, so there is a stretch in which one is done and the rewind must still run.
TEST_F(KMainTest, ARewindSendsTheLastChainsBackAndEndsWhenEveryPathIsBackInItsFirstHalf) {
    auto* first = LongPath();
    auto* second = LongPath(2);
    StartLevel();
    // The entry phase is marked as finished and the chains it made are removed, so that the
    // opening movement does not mix with the rewind being measured.
    KChain::ballsEntered = true;
    main->IsStartSlowDownOn = false;
    first->chainOfAllBalls->Clear();
    second->chainOfAllBalls->Clear();
    auto lastOfFirst = AddChain(first, 40000, {KBallType::red, KBallType::red});
    auto lastOfSecond = AddChain(second, 31000, {KBallType::red, KBallType::red});
    KEndLevel::endGame = true;
    KEndLevel::endGameCause = KEndLevel::EndGameCause::LOOSE;
    KMain::PopupTimeIsUpShown = true;
    KMain::isGamePaused.Set(Reason::RewindPopup, true);
    KMain::isGamePaused.Set(Reason::PopupsOpen, true);

    main->HandleRewind("gold", 9);
    EXPECT_TRUE(KMain::rewindActive());
    EXPECT_EQ(main->rewindCounter, 1);
    EXPECT_EQ(KMain::gameFlow, Flow::BACKWARD);
    EXPECT_FALSE(KEndLevel::endGame);
    EXPECT_FALSE(KMain::PopupTimeIsUpShown);
    EXPECT_FALSE(KMain::isGamePaused.Holds(Reason::RewindPopup));
    // HandleRewind lifts the pause of its own popup. The one for open popups belongs to other code
    // and stays, so the test must lift it before the chains can move.
    EXPECT_TRUE(KMain::isGamePaused.Holds(Reason::PopupsOpen));
    EXPECT_EQ(lastOfFirst->RawSpeed(), KMain::RewindSpeed);

    KMain::isGamePaused.Set(Reason::PopupsOpen, false);
    // The second path is back in its first half long before the first one.
    ASSERT_TRUE(RunUntil([&] { return lastOfSecond->LastBall()->positionInPath <= 30000; }, 100, kStep));
    EXPECT_TRUE(KMain::rewindActive());
    ASSERT_TRUE(RunUntil([&] { return !KMain::rewindActive(); }, 400, kStep));
    // The rewind is checked frame by frame and the flow has already turned forward, so the front
    // may stand a little past the halfway mark; 640 positions are allowed.
    EXPECT_LE(first->chainOfAllBalls->Last()->Value()->LastBall()->positionInPath, 30000 + 640);
    EXPECT_EQ(KMain::gameFlow, Flow::FORWARD);
    EXPECT_TRUE(hud->boosterButtonsInteractable);
}

TEST_F(KMainTest, ARewindBoughtDuringTheRushLeavesTheRushFirst) {
    main->currentLevel.levelIndex = 10000;
    KMetaData::CurrentLevel(main->currentLevel.levelIndex);
    main->currentLevel.percentageForStartingSpeedUp = 20;
    auto* path = LongPath();
    Steps(1);
    // Position 15000 is already in the first half, so a running rewind would soon end. No frame
    // follows HandleRewind here, and the flags are read as that call left them.
    AddChain(path, 15000, {KBallType::red, KBallType::red});
    main->IsInSpeedUpMode(true);
    main->HandleRewind("gold", 9);
    EXPECT_FALSE(main->IsInSpeedUpMode());
    EXPECT_TRUE(KMain::rewindActive());
    EXPECT_EQ(path->chainOfAllBalls->Last()->Value()->RawSpeed(), KMain::RewindSpeed);
}

// The rolling sound is counted by holders. The rewind and the rush each add one hold when switched
// on and give it back when switched off, so repeating a switch must not change the count. An extra
// release would silence the loop while the other switch still needs it.
TEST_F(KMainTest, TheRollingLoopIsHeldOncePerSwitchThatIsOn) {
    Steps(1);
    auto* audio = KSingletoneAudioController::Instance();
    ASSERT_NE(audio, nullptr);
    auto& loops = audio->sound->activeSoundLoopsDict;
    KMain::rewindActive(true);
    // Switching off what is already off must not take the rewind's hold away.
    main->IsInSpeedUpMode(false);
    EXPECT_EQ(loops["BallRollIn"], 1);
    KMain::rewindActive(true);
    EXPECT_EQ(loops["BallRollIn"], 1);
    main->IsInSpeedUpMode(true);
    EXPECT_EQ(loops["BallRollIn"], 2);
    // Returning to the default movement switches off both the rewind and the rush, which takes the
    // count from 2 to 0.
    main->SetDefaultForwardMovement();
    EXPECT_EQ(loops["BallRollIn"], 0);
    EXPECT_FALSE(KMain::rewindActive());
    EXPECT_FALSE(main->IsInSpeedUpMode());
}

TEST_F(KMainTest, ARewindIsReportedToTheHubAndThePipeline) {
    std::vector<testsupport::RecordingAnalytics::Call> calls;
    // The privacy policy is accepted and the logging switched on before the rewind, since the
    // checks below count the log lines that the trackers write for it.
    KPlayerPrefs::SetPrivacyPolicyAccepted(true);
    KGameSettings::SetGametunerLoggingEnabled(true);  // the tracker's line for each event
    KAnalyticsController::Instance()->AddAnalytics(std::make_unique<testsupport::RecordingAnalytics>(calls));
    FHAnalytics::SnowPlowAnalyticsManager::Instance()->InitWithoutUniqueIdForTests(false);
    auto* path = LongPath();
    Steps(1);
    AddChain(path, 30000, {KBallType::red, KBallType::red});
    main->HandleRewind("gold", 12);
    Steps(1);
    int32_t reported = 0;
    for (const auto& call : calls) reported += call.operation == "EvRewind";
    EXPECT_EQ(reported, 1);
    EXPECT_EQ(log.CountContaining("Tracker: tracked rewind_used"), 1);
    // One line from each of the two trackers.
    EXPECT_EQ(log.CountContaining("RewindUsed"), 2);
}

TEST_F(KMainTest, AFlyingMarbleThatLeavesTheFieldGoesBackAndBreaksTheSeries) {
    LongPath();
    StartLevel();
    main->comboCounter = 3;
    main->strikeCounter = 2;
    // The marble starts at y = -6.2, outside the field, so a few frames are enough for the
    // controller to drop it. A shot that hits nothing ends the combo and the strike series, set
    // above to 3 and 2.
    KBall* flying = Shoot(KBallType::blue, {0, -6.2f, -3});
    Steps(3);
    EXPECT_EQ(main->shooterFlyingBall, nullptr);
    EXPECT_TRUE(RunUntil([&] { return flying->InPool; }, 100, kStep));
    EXPECT_EQ(main->comboCounter, 0);
    EXPECT_EQ(main->strikeCounter, 0);
}

TEST_F(KMainTest, AWonTimedLevelOpensTheLevelCompletePopupFromTheFixedStepALostOneDoesNot) {
    using Popups = KSingletonePopupController;
    auto* popups = engine::GameObject::Create("PopupController")->AddComponent<Popups>();
    KPopupPlaceholder::Install();
    engine::GameObject::Create("KSceneGame")->AddComponent<KSceneGame>();
    main->currentLevel.levelIndex = 11;  // the first timed level of the shipped tables
    KMetaData::CurrentLevel(main->currentLevel.levelIndex);
    auto* path = LongPath();
    StartLevel();
    hud->tempTimeInLevel = 60;  // time left: the level does not end by itself here
    Steps(20);
    const int32_t created = main->ballsCreated;
    KEndLevel::endGame = true;
    KEndLevel::endGameCause = KEndLevel::EndGameCause::LOOSE;
    // A lost level neither opens the completion popup nor feeds new marbles, but its marbles stay
    // on the path. Changing only the cause to WIN then opens the popup on the next frame.
    Steps(3);
    EXPECT_FALSE(popups->IsPopupOpened(Popups::PopupType::PopupLevelComplete));
    EXPECT_EQ(main->ballsCreated, created);
    EXPECT_GT(MarblesOn(path), 0);

    KEndLevel::endGameCause = KEndLevel::EndGameCause::WIN;
    Steps(1);
    EXPECT_TRUE(popups->IsPopupOpened(Popups::PopupType::PopupLevelComplete));
    KPopupPlaceholder::Uninstall();
}

// The banner tells how many stars are held: 0 for a level not yet played and 2 for one with two
// stars. With three stars nothing is left to earn and no banner is queued.
TEST_F(KMainTest, ASpecialLevelQueuesItsBannerWithTheStarsHeldWhileAStarIsStillToEarn) {
    using Popups = KSingletonePopupController;
    KPopupPlaceholder::Install();
    auto* popups = engine::GameObject::Create("PopupController")->AddComponent<Popups>();
    // This is a copy, while the accessor returns the shared list itself. The assignment below
    // changes that list for the whole program, so the copy is written back at the end.
    const std::vector<int32_t> shipped = KGameSettings::speciallevels();
    KGameSettings::speciallevels() = {1};
    struct Case {
        std::optional<int32_t> stored;  // none: never played
        std::optional<int32_t> banner;  // the stars it is told, none: no banner
    };
    for (const Case& c : {Case{std::nullopt, 0}, Case{2, 2}, Case{3, std::nullopt}}) {
        SCOPED_TRACE(c.stored.value_or(-1));
        KPlayer::GetLevelScores().erase(1);
        if (c.stored) KPlayer::GetLevelScores()[1] = LevelStats(1000, *c.stored);
        main->gameIsStarted = false;
        main->InitStartGame();
        Steps(1);
        auto element = popups->popupStack.Top();
        ASSERT_EQ(element != nullptr, c.banner.has_value());
        if (element) {
            EXPECT_EQ(element->type, Popups::PopupType::PopupSpecialLevel);
            ASSERT_EQ(element->param.size(), 1u);
            // any_cast needs the exact stored type and throws on another one, so the star count
            // must be queued as int32_t.
            EXPECT_EQ(std::any_cast<int32_t>(element->param[0]), *c.banner);
        }
        // The queue is emptied before the next case, otherwise the banner from this one would
        // still be on top when the case that expects none is checked.
        popups->HideAllPopups();
        Steps(1);
    }
    KGameSettings::speciallevels() = shipped;
    KPopupPlaceholder::Uninstall();
}

TEST_F(KMainTest, WhileTheRewindOfferIsStillOpenTheEndedLevelRunsItsPathsWithoutFeeding) {
    auto* path = LongPath();
    StartLevel();
    Steps(60);
    KEndLevel::endGame = true;
    KEndLevel::endGameCause = KEndLevel::EndGameCause::LOOSE;
    // While the rewind offer is open a lost level is not yet given up. Its chains keep rolling and
    // its clock runs on, but ballsCreated must stay the same.
    KPopupLevelRewind::Opened = true;
    const int32_t created = main->ballsCreated;
    const float clock = main->timeSinceLevelStarted;
    const int32_t front = path->chainOfAllBalls->Last()->Value()->LastBall()->positionInPath;
    Steps(5);
    EXPECT_EQ(main->ballsCreated, created);
    EXPECT_GT(main->timeSinceLevelStarted, clock);
    EXPECT_GT(path->chainOfAllBalls->Last()->Value()->LastBall()->positionInPath, front);
}

// --- Scenarios on the real chain code ---------------------------------------------------------

class KMainScenarioTest : public KMainTest {
protected:
    // Feeds red marbles for `feedSeconds` of the level clock, waits until the chain has slowed
    // to its forward speed, then fires red marbles at the chain until the level ends.
    void PlayClearAll(int32_t level, float feedSeconds) {
        main->currentLevel.levelIndex = level;
        KMetaData::CurrentLevel(main->currentLevel.levelIndex);
        // The feeding time is 0 while the level starts and takes its real value afterwards. The
        // cast drops fractions, so 1.5 would feed for 1 second.
        main->currentLevel.timeForInsertingBalls = 0;
        path = LongPath();
        StartLevel();
        main->currentLevel.timeForInsertingBalls = static_cast<int32_t>(feedSeconds);
        ASSERT_TRUE(RunUntil([&] { return KChain::ballsEntered; }, 200, kStep));
        ASSERT_TRUE(RunUntil([&] { return main->TimerInstance()->time > feedSeconds + 0.1f; }, 400, kStep));
        // At most ten shots are fired, so a chain that does not burst ends the loop instead of
        // hanging the test.
        for (int shot = 0; shot < 10 && !KEndLevel::endGame; ++shot) {
            inner->currentBallToShoot->SetBallTexture(KBallType::red);
            // Aim at the middle of the chain nearest the hole.
            const auto marbles = path->chainOfAllBalls->Last()->Value()->ToArray();
            ASSERT_FALSE(marbles.empty());
            const KBall* target = marbles[marbles.size() / 2];
            // The aim is 100 positions, or 0.1 units, further along than the chosen marble, since
            // the chain keeps rolling while the shot falls.
            ASSERT_NE(testsupport::LaunchCurrentBall(Above(target->positionInPath + 100), 0), nullptr);
            RunUntil([&] { return main->shooterFlyingBall == nullptr; }, 200, kStep);
            Steps(5);
        }
    }

    // The shipped level's first star score.
    static int32_t FirstStar(int32_t level) {
        LevelData entry;
        // A level that is missing or has no stars gives 0. The two clear-all tests assert a higher
        // first star, so a changed table fails there instead of letting them pass for the wrong
        // reason.
        if (!KMetaData::TryGetLevel(level, entry) || entry.scoreStars.empty()) return 0;
        return entry.scoreStars[0];
    }

    KLevelPath* path = nullptr;
};

TEST_F(KMainScenarioTest, AClearAllLevelClearedWithEnoughPointsIsWon) {
    ASSERT_GT(FirstStar(1), 100);
    // The score starts 100 short of the star, so the level can be won only if the bursts really
    // add points.
    main->scoreInCurrentLevel = FirstStar(1) - 100;  // the bursts make up the rest
    PlayClearAll(1, 1);
    ASSERT_TRUE(KEndLevel::endGame);
    EXPECT_EQ(KEndLevel::endGameCause, KEndLevel::EndGameCause::WIN);
    EXPECT_GE(main->scoreInCurrentLevel, FirstStar(1));
    EXPECT_FALSE(KPopupLevelFailed::notEnoughPoints);
    EXPECT_EQ(MarblesOn(path), 0);
    Steps(2);
    EXPECT_FALSE(main->gameIsStarted);
}

TEST_F(KMainScenarioTest, AClearAllLevelClearedBelowTheFirstStarIsLost) {
    // Level 7's first star asks for more than a second's feed of marbles is worth.
    ASSERT_GT(FirstStar(7), 1000);
    PlayClearAll(7, 1);
    ASSERT_TRUE(KEndLevel::endGame);
    EXPECT_EQ(KEndLevel::endGameCause, KEndLevel::EndGameCause::LOOSE);
    EXPECT_LT(main->scoreInCurrentLevel, FirstStar(7));
    EXPECT_GT(main->scoreInCurrentLevel, 0);
    EXPECT_TRUE(KPopupLevelFailed::notEnoughPoints);
}

TEST_F(KMainScenarioTest, AMarbleInTheHoleLosesTheLevel) {
    main->currentLevel.timeForInsertingBalls = 1000;
    // A path of 9000 is short enough for the constant feed to push a marble into the hole within
    // the 2000 steps, or 40 seconds, allowed here.
    path = AddPath(StraightPathPoints(9000));
    StartLevel();
    ASSERT_TRUE(RunUntil([&] { return KEndLevel::endGame; }, 2000, kStep));
    EXPECT_TRUE(KEndLevel::BallLeftPath);
    EXPECT_EQ(KEndLevel::endGameCause, KEndLevel::EndGameCause::LOOSE);
    // After the loss nothing new enters; the end-of-level flow takes over.
    const int32_t created = main->ballsCreated;
    Steps(50);
    EXPECT_EQ(main->ballsCreated, created);
}

TEST_F(KMainScenarioTest, OnATwoPathLevelEveryPathIsFedAndBothMustBeCleared) {
    main->currentLevel.timeForInsertingBalls = 0;
    auto* first = LongPath();
    auto* second = LongPath(2);
    StartLevel();
    main->currentLevel.timeForInsertingBalls = 1;
    ASSERT_TRUE(RunUntil([&] { return main->TimerInstance()->time > 1.1f; }, 400, kStep));
    ASSERT_GT(MarblesOn(first), 2);
    ASSERT_GT(MarblesOn(second), 2);
    // The score is placed 1000 above the first star so that points cannot decide the result.
    // Clearing one path must leave the level running; clearing the second wins it.
    main->scoreInCurrentLevel = FirstStar(KMetaData::CurrentLevel()) + 1000;
    first->chainOfAllBalls->Clear();
    Steps(3);
    EXPECT_FALSE(KEndLevel::endGame);
    second->chainOfAllBalls->Clear();
    Steps(3);
    EXPECT_TRUE(KEndLevel::endGame);
    EXPECT_EQ(KEndLevel::endGameCause, KEndLevel::EndGameCause::WIN);
}

}  // namespace
