/*
 * Follows the shooter from loading to landing: drawing and moving up marbles, refusing shots,
 * boosters and chakras that act without flying, swaps, entry clips, the selected model and the
 * colours still in play. Many tests fix the draw through predefinedFirstShooterBalls, call
 * CreateBallForShooter to fill the current and next slots, and then act on the shooter directly or
 * through KShooterInput. A shot marble sits in main->shooterFlyingBall and blocks the next shot
 * until it is INPATH or the pointer is cleared. Swaps and landings hang on animation events, so
 * frames must run before their results show. Static and singleton state outlives a shooter, which
 * is why several tests reset it at their end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>

#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/anim/Animator.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/ABTestingController.h"
#include "foundation/Notifier.h"
#include "foundation/messages/BallSwapMessage.h"
#include "foundation/messages/ChakraShootHappenedMessage.h"
#include "foundation/messages/SuperstormShotMessage.h"
#include "foundation/messages/ThunderboltShotMessage.h"
#include "gameplay/KBall.h"
#include "gameplay/KEndLevel.h"
#include "gameplay/KLevelPath.h"
#include "gameplay/KLevelTimer.h"
#include "gameplay/KLightSpecialEffect.h"
#include "gameplay/KMain.h"
#include "gameplay/KMetaData.h"
#include "gameplay/KShooterInput.h"
#include "gameplay/KTextureResources.h"
#include "backend/economy/EconomyWrapper.h"
#include "gameplay/specials/shooters/ShooterManager.h"
#include "support/ShooterFixture.h"

namespace {

using testsupport::ShooterTest;

// ---- Loading marbles -----------------------------------------------------------------------

TEST_F(ShooterTest, LoadingGivesACurrentAndASmallerNextMarbleInTheirRoots) {
    // On an empty shooter one call fills both slots; with a marble waiting, the same call moves
    // that one up and draws a single new one.
    shooter->CreateBallForShooter();
    KBall* current = shooter->currentBall();
    KBall* next = shooter->nextBall();
    ASSERT_TRUE(current && next);
    EXPECT_NE(current, next);
    EXPECT_EQ(current->gameObject().parent(), inner->currentBallToShootRoot);
    EXPECT_EQ(next->gameObject().parent(), inner->nextBallToShootRoot);
    EXPECT_FLOAT_EQ(current->transform().localScale().x, 1);
    EXPECT_FLOAT_EQ(next->transform().localScale().x, 0.75f);
    EXPECT_FLOAT_EQ(next->transform().localPosition().z, -3);
    EXPECT_EQ(current->ballState, KBall::BallState::WAITINGFORSHOT);

    // Moving up: the next marble becomes current and a new next one is made.
    shooter->CreateBallForShooter();
    // The marble that moves up is the same object, reparented and scaled from 0.75 back to 1, so
    // pointers to it stay good.
    EXPECT_EQ(shooter->currentBall(), next);
    EXPECT_EQ(next->gameObject().parent(), inner->currentBallToShootRoot);
    EXPECT_FLOAT_EQ(next->transform().localScale().x, 1);
    EXPECT_NE(shooter->nextBall(), nullptr);
}

TEST_F(ShooterTest, ColoursComeOnlyFromTheColoursLeftAndMayRepeat) {
    shooter->typeOfballsLeft = {KBallType::yellow, KBallType::purple};
    std::map<KBallType, int> seen;
    int repeats = 0;
    // A value that is not in the pool, so the first draw cannot count as a repeat.
    KBallType last = KBallType::any;
    // Two hundred draws from two colours give about 100 of each and about 100 repeats. The bound
    // of 60 leaves wide room for chance, while strict alternation would give no repeats and fail.
    for (int i = 0; i < 200; ++i) {
        shooter->CreateNextBallForShooter();
        const KBallType type = shooter->nextBall()->Type();
        ++seen[type];
        repeats += type == last;
        last = type;
    }
    // The size is checked before the lookups below, because operator[] on a map adds a missing key
    // and would hide a colour that was not drawn.
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_GT(seen[KBallType::yellow], 60);
    EXPECT_GT(seen[KBallType::purple], 60);
    // Independent draws: the same colour follows itself about half the time.
    EXPECT_GT(repeats, 60);
}

TEST_F(ShooterTest, PredefinedCodesComeFirstAndNoColoursLeftGivesTheLevelsFirstColour) {
    shooter->predefinedFirstShooterBalls =
        std::vector<KBallType>{KBallType::orange, KBallType::firechakra_ball};
    // With the pool empty, the third draw has neither a predefined code nor a remaining colour to
    // use and falls back on the level's first colour, red here.
    shooter->typeOfballsLeft.clear();
    std::vector<KBallType> drawn;
    for (int i = 0; i < 3; ++i) {
        shooter->CreateNextBallForShooter();
        drawn.push_back(shooter->nextBall()->Type());
    }
    EXPECT_EQ(drawn, (std::vector<KBallType>{KBallType::orange, KBallType::firechakra_ball, KBallType::red}));
}

TEST_F(ShooterTest, AFireChakraMovedUpStopsTheChains) {
    shooter->predefinedFirstShooterBalls = std::vector<KBallType>{KBallType::firechakra_ball};
    // Set to FORWARD first, so that STANDING afterwards can be put down to the chakra reaching the
    // current slot. GF sets the flow when given a value and reads it when called without one.
    KMain::GF(KMain::GameFlow::FORWARD);
    shooter->CreateBallForShooter();
    EXPECT_EQ(shooter->currentBall()->Type(), KBallType::firechakra_ball);
    EXPECT_EQ(KMain::GF(), KMain::GameFlow::STANDING);
}

// ---- Firing --------------------------------------------------------------------------------

TEST_F(ShooterTest, CanShootRefusesInEveryBlockingState) {
    shooter->CreateBallForShooter();
    ASSERT_TRUE(shooter->CanShoot());
    // One obstacle that must stop a shot by itself. The name appears in the failure message, since
    // the cases share the same checks.
    struct Case {
        const char* name;
        std::function<void()> block;
    };
    KBall* flying = nullptr;
    const std::vector<Case> cases = {
        {"not started", [&] { main->gameIsStarted = false; }},
        {"opening slow-down", [&] { main->IsStartSlowDownOn = true; }},
        {"tutorial lock", [&] { shooter->tutorialAcitve = true; }},
        {"booster blocking", [&] { shooter->boosterBlocking = true; }},
        {"marble in flight",
         [&] {
             flying = Shoot(KBallType::red, {0, 0, 0});
         }},
        {"paused", [&] { KMain::isGamePaused = true; }},
        {"rewind", [&] { KMain::rewindActive(true); }},
        {"speed-up mode", [&] { main->IsInSpeedUpMode(true); }},
        {"level ended", [&] { KEndLevel::endGame = true; }},
        {"end-game roll-in", [&] { KEndLevel::endGameBallsEntering(true); }},
    };
    // Both the question and the shot are tested, because ShotCurentBall has to refuse by itself
    // even when the caller did not ask CanShoot.
    for (const Case& c : cases) {
        c.block();
        EXPECT_FALSE(shooter->CanShoot()) << c.name;
        EXPECT_FALSE(shooter->ShotCurentBall()) << c.name;
        // Every obstacle is cleared whichever case set it, with Initialize taking care of the two
        // end-of-level flags. The closing ASSERT stops the test if a block is left over, since the
        // cases after it would then pass for the wrong reason.
        main->gameIsStarted = true;
        main->IsStartSlowDownOn = false;
        shooter->tutorialAcitve = shooter->boosterBlocking = false;
        main->shooterFlyingBall = nullptr;
        KMain::isGamePaused = false;
        KMain::rewindActive(false);
        main->IsInSpeedUpMode(false);
        KEndLevel::Initialize();
        ASSERT_TRUE(shooter->CanShoot()) << "after " << c.name;
    }
    (void)flying;
}

TEST_F(ShooterTest, AFiredMarbleFliesWhereTheShooterFacesAndOnlyOneFliesAtATime) {
    shooter->CreateBallForShooter();
    shooter->transform().SetRotation(90 + 90);  // aiming straight up
    KBall* ball = shooter->currentBall();
    KBall* next = shooter->nextBall();
    const engine::Vector3 before = ball->transform().position();
    auto* input = shooter->gameObject().GetComponent<KShooterInput>();

    // ShootBall goes one step further than ShotCurentBall: once a marble has taken off, it also
    // reloads, which is why the next marble is already current below.
    input->ShootBall();
    EXPECT_EQ(main->shooterFlyingBall, ball);
    EXPECT_EQ(ball->ballState, KBall::BallState::FLYING);
    // The marble changes parent without a visible jump: its world x and y are kept, while z is set
    // to -7.
    EXPECT_EQ(ball->gameObject().parent(), main->BallsRoot);
    EXPECT_NEAR(ball->transform().position().x, before.x, 1e-4f);
    EXPECT_NEAR(ball->transform().position().y, before.y, 1e-4f);
    EXPECT_FLOAT_EQ(ball->transform().position().z, -7);
    EXPECT_EQ(shooter->currentBall(), next);

    // A single step of flight is enough to show the direction: aimed straight up, x holds and y
    // grows.
    ball->Fly();
    EXPECT_NEAR(ball->transform().position().x, before.x, 1e-4f);
    EXPECT_GT(ball->transform().position().y, before.y);

    // A second shot while the first flies fires nothing; once it lies in a chain it fires.
    input->ShootBall();
    // A refused shot must not reload either, or the waiting marble would be pushed out of the
    // current slot.
    EXPECT_EQ(shooter->currentBall(), next);
    ball->ballState = KBall::BallState::INPATH;
    input->ShootBall();
    EXPECT_EQ(main->shooterFlyingBall, next);
}

// A booster is recognised by the name of a child under the marble. The flag tells whether firing
// it also raises boosterBlocking, which stops aiming as well as shooting.
struct BoosterCase {
    const char* child;
    bool blocksAiming;
};

TEST_F(ShooterTest, BoosterMarblesActAtOnceAndBlockFiringForHalfASecond) {
    auto& bus = CustomEventSystem::Notifier::Instance();
    int thunder = 0, storm = 0;
    auto t = bus.Subscribe<CustomEventSystem::ThunderboltShotMessage>([&](const auto&) { ++thunder; });
    auto s = bus.Subscribe<CustomEventSystem::SuperstormShotMessage>([&](const auto&) { ++storm; });
    for (const BoosterCase& c :
         {BoosterCase{"MegaKumbaLightBolt", false}, BoosterCase{"MegaKumbaThunderBolt", true},
          BoosterCase{"LightningBall", false}}) {
        SCOPED_TRACE(c.child);
        // On later passes this moves the plain waiting marble up, so each booster child goes on a
        // marble that has not been used as a booster before.
        shooter->CreateBallForShooter();
        KBall* ball = shooter->currentBall();
        KBall* next = shooter->nextBall();
        engine::GameObject::Create(c.child, &ball->gameObject());
        // Starts above zero so that the reset made by the shot can be seen.
        main->comboCounter = 3;

        shooter->gameObject().GetComponent<KShooterInput>()->ShootBall();
        // The booster acts in place: nothing takes off, so there is no reload and both slots keep
        // their marbles. Since no marble is in flight, the pause before the next shot has to come
        // from tutorialAcitve.
        EXPECT_EQ(main->shooterFlyingBall, nullptr);
        EXPECT_EQ(shooter->currentBall(), ball);
        EXPECT_EQ(shooter->nextBall(), next);
        EXPECT_EQ(main->comboCounter, 0);
        EXPECT_TRUE(shooter->tutorialAcitve);
        EXPECT_EQ(shooter->boosterBlocking, c.blocksAiming);
        Frames(20);  // 0.33 s
        EXPECT_FALSE(shooter->CanShoot());
        // Brings the total to 32 frames, about 0.53 s, just past the half second; the check after
        // 20 frames fell inside it.
        Frames(12);
        EXPECT_FALSE(shooter->tutorialAcitve);
        // Lowered by hand so that the pass which raised it can reach the CanShoot check and the
        // next one starts unblocked.
        shooter->boosterBlocking = false;
        EXPECT_TRUE(shooter->CanShoot());
    }
    // One of each message over three passes, so no booster sends a message that belongs to
    // another.
    EXPECT_EQ(thunder, 1);
    EXPECT_EQ(storm, 1);
}

TEST_F(ShooterTest, TheLightningBoltShowsTheLightEffectBrieflyOverTheShooter) {
    shooter->CreateBallForShooter();
    engine::GameObject::Create("MegaKumbaLightBolt", &shooter->currentBall()->gameObject());
    // An angle other than zero, so that the effect's rotation of 30 can only have come from the
    // shooter.
    shooter->transform().SetRotation(30);
    shooter->ShotCurentBall();
    auto* effect = shooter->gameObject().GetComponentInChildren<KLightSpecialEffect>();
    ASSERT_NE(effect, nullptr);
    EXPECT_FLOAT_EQ(effect->transform().rotation(), 30);
    // The effect exists as soon as the shot returns, but its bolts are counted after it has had a
    // frame to run.
    Frames(1);
    int shown = 0;
    for (auto* bolt : effect->SpecialLightEffects) shown += bolt->activeSelf();
    EXPECT_EQ(shown, 3);
    // Makes 31 frames in all, about half a second, by which time the effect must be gone from the
    // shooter and not merely hidden.
    Frames(30);
    EXPECT_EQ(shooter->gameObject().GetComponentInChildren<KLightSpecialEffect>(), nullptr);
}

TEST_F(ShooterTest, DebuffChakraMarblesActAndStayWithoutTheBlock) {
    for (KBallType type :
         {KBallType::frozen_debuff_chakra, KBallType::gummy_debuff_chakra, KBallType::gun_chakra}) {
        shooter->predefinedFirstShooterBalls = std::vector<KBallType>{type};
        // With a marble left waiting, the load would move that one up and the chakra would arrive
        // as the next marble. An empty slot makes the predefined code the current marble.
        inner->nextBallToShoot = nullptr;
        shooter->CreateBallForShooter();
        KBall* ball = shooter->currentBall();
        // False here means that no marble took off, not that nothing happened. A caller that
        // reloads on true therefore leaves the chakra in place.
        EXPECT_FALSE(shooter->ShotCurentBall()) << ToString(type);
        EXPECT_EQ(shooter->currentBall(), ball);
        EXPECT_EQ(main->shooterFlyingBall, nullptr);
        // Boosters close the shooter for half a second through this flag; these chakras leave it
        // down, so they can be used again at once.
        EXPECT_FALSE(shooter->tutorialAcitve);
    }
}

// ---- Swapping ------------------------------------------------------------------------------

TEST_F(ShooterTest, TheSwapAnimationExchangesTheMarbles) {
    shooter->predefinedFirstShooterBalls = std::vector<KBallType>{KBallType::red, KBallType::blue};
    shooter->CreateBallForShooter();
    KBall* red = shooter->currentBall();
    KBall* blue = shooter->nextBall();
    int swaps = 0;
    auto sub =
        CustomEventSystem::Notifier::Instance().Subscribe<BallSwapMessage>([&](const auto&) { ++swaps; });
    // The message goes out within this call, before the marbles change places, so a listener hears
    // of the request and not of the finished exchange.
    shooter->TrySwapBalls();
    EXPECT_EQ(swaps, 1);
    EXPECT_EQ(shooter->currentBall(), red);  // the swap waits for the animation's event
    // Half a second is enough for the clip to reach the event that makes the exchange.
    Frames(30);
    EXPECT_EQ(shooter->currentBall(), blue);
    EXPECT_EQ(shooter->nextBall(), red);
    EXPECT_FLOAT_EQ(red->transform().localScale().x, 0.75f);
    EXPECT_EQ(red->gameObject().parent(), inner->nextBallToShootRoot);
    EXPECT_EQ(blue->gameObject().parent(), inner->currentBallToShootRoot);
}

TEST_F(ShooterTest, SwapsThatChangeNothing) {
    // A pair that must stay as it is. Where boosterChild is set, the two colours could be swapped
    // and it is the child on the current marble that prevents it.
    struct Case {
        const char* name;
        KBallType current, next;
        const char* boosterChild;
    };
    const Case cases[] = {
        {"same code", KBallType::green, KBallType::green, nullptr},
        {"fire chakra", KBallType::firechakra_ball, KBallType::red, nullptr},
        {"ricochet chakra", KBallType::bounce_chakra, KBallType::red, nullptr},
        {"gun chakra", KBallType::gun_chakra, KBallType::red, nullptr},
        {"colour changer booster", KBallType::red, KBallType::blue, "ColorChanger"},
        {"bomb booster", KBallType::red, KBallType::blue, "MegaKumbaBombBall"},
    };
    for (const Case& c : cases) {
        shooter->predefinedFirstShooterBalls = std::vector<KBallType>{c.current, c.next};
        inner->nextBallToShoot = nullptr;
        shooter->CreateBallForShooter();
        KBall* current = shooter->currentBall();
        if (c.boosterChild) engine::GameObject::Create(c.boosterChild, &current->gameObject());
        // Calls the exchange itself instead of starting the clip, so no frames are needed.
        // Comparing pointers matters for the pair of equal codes, where comparing types could not
        // show a swap.
        inner->ReplaceBallForShootAndCurrentBall();
        EXPECT_EQ(shooter->currentBall(), current) << c.name;
    }
    // Nor before the level has started.
    shooter->predefinedFirstShooterBalls = std::vector<KBallType>{KBallType::yellow, KBallType::purple};
    inner->nextBallToShoot = nullptr;
    shooter->CreateBallForShooter();
    // Lowered after loading, with a pair of plain and different colours, so the start flag is the
    // one reason left for the refusal.
    main->gameIsStarted = false;
    KBall* current = shooter->currentBall();
    inner->ReplaceBallForShootAndCurrentBall();
    EXPECT_EQ(shooter->currentBall(), current);
}

TEST_F(ShooterTest, OnLevelOneUnderTheFlagASwapOnlyShakesAndCounts) {
    // The variable and level index 1 are both set for this case. The variable is static, so it is
    // reset below before other tests read it.
    ABTestingController::RemoteVars()["UxUiAll"] = "true";
    main->currentLevel.levelIndex = 1;
    shooter->predefinedFirstShooterBalls = std::vector<KBallType>{KBallType::red, KBallType::blue};
    shooter->CreateBallForShooter();
    KBall* current = shooter->currentBall();
    shooter->TrySwapBalls();
    shooter->TrySwapBalls();
    // Long enough for an exchange to have happened if the tries had started one, and for the shake
    // to return to the idle clip.
    Frames(30);
    EXPECT_EQ(shooter->currentBall(), current);
    EXPECT_EQ(shooter->firstLevelColorSwapsAttempted, 2);
    EXPECT_EQ(inner->animator->GetCurrentAnimatorStateInfo().name, "Shooter_idle");
    ABTestingController::ResetForTests();
    shooter->ZeroFLCSA();
    EXPECT_EQ(shooter->firstLevelColorSwapsAttempted, 0);
}

// ---- Horns, entry and landing --------------------------------------------------------------

TEST_F(ShooterTest, HornColoursFollowTheCodesLastDigit) {
    // Variants share the colour of their plain marble, so a blue firefly gives blue horns and a
    // stopping purple one gives purple. Codes without a colour of their own, such as the fire
    // chakra and the rewind ball, give white.
    const std::vector<std::pair<KBallType, engine::Color>> cases = {
        {KBallType::red, {1, 0, 0, 1}},
        {KBallType::blue_firefly, InnerShooter::_blueColor},
        {KBallType::green_reverse, InnerShooter::_greenColor},
        {KBallType::yellow_slow, {1, 235.0f / 255.0f, 4.0f / 255.0f, 1}},
        {KBallType::purple_stop, InnerShooter::_purpleColor},
        {KBallType::orange_plus5, InnerShooter::_orangeColor},
        {KBallType::firechakra_ball, engine::Color::White()},
        {KBallType::rewind_ball, engine::Color::White()},
    };
    for (const auto& [type, colour] : cases)
        EXPECT_EQ(InnerShooter::HornColor(type), colour) << ToString(type);
    // The index follows the same grouping: the slow orange gets 5 like other oranges, and the
    // pearl ball, which has no colour group, gets 0.
    EXPECT_EQ(InnerShooter::SpriteSetIndex(KBallType::orange_slow), 5);
    EXPECT_EQ(InnerShooter::SpriteSetIndex(KBallType::pearl_ball), 0);

    shooter->predefinedFirstShooterBalls = std::vector<KBallType>{KBallType::blue};
    shooter->CreateBallForShooter();
    // The horns are compared for an exact colour, so half a second is run first and nothing is
    // claimed about their look right after loading.
    Frames(30);
    for (auto* horn : inner->colorableParts) EXPECT_EQ(horn->color(), InnerShooter::_blueColor);
}

TEST_F(ShooterTest, EveryEntryClipLandsTheShooterAndTheSwapClipCallsTheSwap) {
    for (const char* entry : {"ShooterEnterScene_in2", "ShooterEnterScene_in3"}) {
        SCOPED_TRACE(entry);
        // Raised by hand to stand for a shooter that is still on its way in. An event in the clip
        // has to lower it, so a clip without that event leaves the shooter blocked for good.
        shooter->boosterBlocking = true;
        const float length = inner->animator->GetClipLength(entry);
        ASSERT_GT(length, 0);
        inner->animator->Play(entry, -1, 0);
        // Stops half-way, where the block must still hold. A clip of 1 s gives 30 frames here and
        // 32 more below.
        Frames(static_cast<int>(length * 60 * 0.5f));
        EXPECT_TRUE(shooter->boosterBlocking);
        // The cast drops fractions in both halves, and the 2 extra frames make up for it. A clip
        // of 1.05 s needs 63 frames: 31 and 31 would stop short, while 31 and 33 pass the end.
        Frames(static_cast<int>(length * 60 * 0.5f) + 2);
        EXPECT_FALSE(shooter->boosterBlocking);
        EXPECT_NEAR(inner->transform().localPosition().y, 0, 1e-4f);
    }
    for (const char* clip :
         {"Shooter_shoot", "Shooter_SwapBalls", "Shooter_Shake", "Shooter_idle", "ShooterTranslate"})
        EXPECT_GT(inner->animator->GetClipLength(clip), 0) << clip;
    // The current marble has an animator of its own on the parent of its root, apart from the one
    // that plays the shooter's clips.
    auto* current = inner->currentBallToShootRoot->parent()->GetComponent<engine::Animator>();
    EXPECT_GT(current->GetClipLength("CurentBall_in"), 0);
}

TEST_F(ShooterTest, OnItsFirstFrameTheShooterTakesTheLevelsFirstMarblesButStaysBlockedUntilItLands) {
    // The fixture's shooter is removed and a frame is run before the second one is made, so that
    // two shooters do not share the level.
    engine::GameObject::Destroy(&shooter->gameObject());
    Frames(1);
    auto* other = engine::Templates::Instantiate(KShooter::ShooterTemplate);
    auto* second = other->GetComponent<KShooter>();
    // Raised beforehand so that finding it down later shows that the first frames cleared it.
    second->tutorialAcitve = true;
    // Set before any frame runs, because the new shooter picks its fixed marbles by level index
    // when it starts.
    main->currentLevel.levelIndex = 3;  // a level whose first shooter marbles are fixed
    Frames(2);
    EXPECT_FALSE(second->tutorialAcitve);
    EXPECT_EQ(second->predefinedFirstShooterBalls,
              (std::vector<KBallType>{KBallType::orange, KBallType::orange, KBallType::purple}));
    EXPECT_TRUE(second->boosterBlocking);
    // This is the landing call that lifts the block. Calling it directly replaces playing the
    // entry clip to its end.
    second->innerShooter->ShooterDust();
    EXPECT_FALSE(second->boosterBlocking);
}

// ---- The roster's model --------------------------------------------------------------------

TEST_F(ShooterTest, TheSelectedShootersModelOrTheDefaultOne) {
    auto& manager = ShooterManager::Instance();
    EXPECT_EQ(manager.LoadCurrentShooter(), "Shooters/Default/Shooter");
    EXPECT_FALSE(manager.IsPremiumShooterSelected());
    ASSERT_FALSE(manager.shooters.empty());
    EXPECT_TRUE(manager.shooters.front().second.availableAtStartup);

    // An unknown name does not leave the level without a shooter: the default model is returned
    // and an error is logged.
    manager.ShooterName = "Laser";
    EXPECT_EQ(manager.LoadCurrentShooter(), "Shooters/Default/Shooter");
    EXPECT_EQ(log.CountContaining("no shooter 'Laser'", engine::LogLevel::Error), 1);
    // Now the name is in the roster but has no model. It counts as premium, yet loading falls back
    // on the default again, this time with a different error.
    manager.shooters.push_back({"Laser", ShooterData{.name = "Laser", .price = 300, .tryoutAttempts = 3, .hidden = false, .availableAtStartup = false}});
    manager.ShooterName = "Laser";
    EXPECT_TRUE(manager.IsPremiumShooterSelected());
    EXPECT_EQ(manager.LoadCurrentShooter(), "Shooters/Default/Shooter");
    EXPECT_EQ(log.CountContaining("no model 'Shooters/Laser/Shooter'", engine::LogLevel::Error), 1);
    // The manager is a singleton, so the selected name and the roster are restored for the tests
    // that follow.
    manager.ShooterName = ShooterManager::NameDefaultShooter;
    manager.LoadRoster();
}

}  // namespace

namespace {

using testsupport::ShooterTest;

// ---- Colours through the level -------------------------------------------------------------

TEST_F(ShooterTest, TheLevelsColoursInRandomOrderThenTheBoardsOnceFeedingStops) {
    main->currentLevel.typeOfballs = {KBallType::red, KBallType::blue, KBallType::green, KBallType::yellow};
    std::set<std::vector<KBallType>> orders;
    // Fixed seeds make the shuffles repeatable. Four colours have 24 orders, and the check below
    // asks only that eight seeds do not all give the same one.
    for (uint64_t seed = 1; seed <= 8; ++seed) {
        engine::Random random(seed);
        KMetaData::LoadBallTypesForShooter(random);
        auto sorted = shooter->typeOfballsLeft;
        std::sort(sorted.begin(), sorted.end());
        // The sorted copy can be compared directly because the level's list above is itself in
        // ascending order of the enum.
        EXPECT_EQ(sorted, main->currentLevel.typeOfballs);
        orders.insert(shooter->typeOfballsLeft);
    }
    EXPECT_GT(orders.size(), 1u);

    // Only green and blue are left on the board: a yellow current marble is replaced.
    shooter->predefinedFirstShooterBalls = std::vector<KBallType>{KBallType::yellow, KBallType::green};
    shooter->CreateBallForShooter();
    std::vector<KLevelPath::PathPoint> points;
    // Points lie 0.001 apart, so index 1000, where the chain is put, is x = 1.
    for (int i = 0; i <= 5000; ++i) points.push_back({static_cast<float>(i) * 0.001f, 2, 0});
    // The slow blue marble counts as plain blue, so three marbles of two colours must leave
    // exactly blue and green in the pool.
    AddChain(AddPath(points), 1000, {KBallType::green, KBallType::blue_slow, KBallType::green});
    KLevelPath::FixBallTypesInShooter();
    auto left = shooter->typeOfballsLeft;  // drawing the replacement reshuffled them
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<KBallType>{KBallType::blue, KBallType::green}));
    // Green was waiting in the next slot and is still on the board, so it is a valid replacement
    // for the yellow one.
    EXPECT_EQ(shooter->currentBall()->Type(), KBallType::green);
    // Thirty draws make it very unlikely that a colour gone from the board would stay in the pool
    // unnoticed.
    for (int i = 0; i < 30; ++i) {
        shooter->CreateNextBallForShooter();
        const KBallType next = shooter->nextBall()->Type();
        EXPECT_TRUE(next == KBallType::green || next == KBallType::blue) << ToString(next);
    }
}

TEST_F(ShooterTest, AChakraShotIsCountedAndStopsTheUnblockedClock) {
    // The clock has to be attached and handed to main before the shot, since the shot reaches it
    // through main->timerInstance.
    auto* timer = main->gameObject().AddComponent<KLevelTimer>();
    main->timerInstance = timer->handle<KLevelTimer>();
    int messages = 0;
    auto sub = CustomEventSystem::Notifier::Instance().Subscribe<ChakraShootHappenedMessage>(
        [&](const auto&) { ++messages; });
    shooter->predefinedFirstShooterBalls = std::vector<KBallType>{KBallType::bounce_chakra};
    shooter->CreateBallForShooter();
    // Unlike the gun chakra, this one takes off, so the call returns true. The message, the
    // stopped clock and the count must be there on return, with no frame run in between.
    ASSERT_TRUE(shooter->ShotCurentBall());
    EXPECT_EQ(messages, 1);
    EXPECT_TRUE(timer->SpecialBlock);
    EXPECT_EQ(main->chakraUsedCounter, 1);
    EXPECT_EQ(main->shooterFlyingBall->Type(), KBallType::bounce_chakra);
}

}  // namespace

namespace {

using testsupport::ShooterTest;

TEST_F(ShooterTest, APlainMarbleFliesWithATrailInItsColourAndASpecialOneWithout) {
    // A bare template with a line renderer is all the trail needs here. It is registered before
    // the shot, which makes the trail from the name held in ballTrail.
    engine::Templates::Register("TestTrail",
                                [](engine::GameObject& root) { root.AddComponent<engine::LineRenderer>(); });
    auto* textures = KTextureResources::Instance();
    textures->ballTrail = "TestTrail";
    shooter->predefinedFirstShooterBalls = std::vector<KBallType>{KBallType::green, KBallType::fire_ball};
    shooter->CreateBallForShooter();
    KBall* green = shooter->currentBall();
    ASSERT_TRUE(shooter->ShotCurentBall());
    engine::GameObject* trail = green->ballTrail.get();
    ASSERT_NE(trail, nullptr);
    EXPECT_EQ(trail->parent(), &green->gameObject());
    EXPECT_FLOAT_EQ(trail->transform().localPosition().z, 0.2f);
    auto* line = trail->GetComponent<engine::LineRenderer>();
    EXPECT_EQ(line->startColor(), engine::Color::FromRGBA8(118, 234, 22, 255));
    // The trail starts in the marble's colour at full alpha and fades to nothing at its far end.
    EXPECT_EQ(line->endColor().a, 0);

    green->ballState = KBall::BallState::INPATH;
    // ShotCurentBall was called directly and does not reload, so the test itself moves the fire
    // ball up. The green marble was marked INPATH first, or the second shot would be refused.
    shooter->CreateBallForShooter();
    KBall* fire = shooter->currentBall();
    ASSERT_TRUE(shooter->ShotCurentBall());
    EXPECT_FALSE(fire->ballTrail);
    // The registry is shared, so the test's template is taken out again.
    engine::Templates::Unregister("TestTrail");
}

// The level's shooter is the selected one's model, and building it spends a try-out level.
TEST_F(ShooterTest, TheLevelsShooterIsTheSelectedShootersModelAndSpendsATryout) {
    auto& manager = ShooterManager::Instance();
    const ShooterData* gun = manager.FindShooter("Gun");
    ASSERT_NE(gun, nullptr);
    EconomyWrapper& economy = EconomyWrapper::Instance();
    // Old items are cleared first, so the count of uses read at the end comes from the one item
    // added here.
    economy.ResetForTests();
    PlayerInventoryItem item = ShooterManager::NewItem(*gun);
    economy.SetListOfPlayerItems({item});
    // Selected before the template is instantiated, because the model is chosen while the shooter
    // is being built.
    manager.ShooterName = "Gun";
    // The level has one shooter: the fixture's goes first.
    engine::GameObject::Destroy(&shooter->gameObject());
    Frames(1);

    engine::GameObject* level = engine::Templates::Instantiate(KShooter::ShooterTemplate);
    KShooter* gunShooter = level->GetComponent<KShooter>();
    // The frame lets the new shooter start and build its model before innerShooter is read.
    Frames(1);
    ASSERT_NE(gunShooter->innerShooter.get(), nullptr);
    const engine::GameObject& model = gunShooter->innerShooter.get()->gameObject();
    EXPECT_EQ(model.name(), InnerShooter::ModelTemplate("Gun"));
    EXPECT_NE(model.FindChild("PowerMarkLeft"), nullptr);
    // Offline: the spent use waits on the device, and the game reads it.
    EXPECT_EQ(gun->Item()->Uses, item.Uses - 1);

    // Both singletons are put back, so later tests find the default shooter and an empty
    // inventory.
    manager.ShooterName = ShooterManager::NameDefaultShooter;
    economy.ResetForTests();
}

}  // namespace
