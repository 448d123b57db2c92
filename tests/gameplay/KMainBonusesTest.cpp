/*
 * Covers what a level gives beyond plain matches: combo series that arm the shooter's marble,
 * boosters and their effects on the chain, strike and curve-clear scores, and the popup shown on
 * leaving. Tests put a marble in the shooter or in flight, call the matching method of main, and
 * read the marble, chain, score, statistics or popup list. Several values used here are static, so
 * tests that loop over cases set or clear them each time.
 */
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/JsonRecord.h"
#include "engine/Templates.h"
#include "foundation/Notifier.h"
#include "foundation/messages/FireballComboMessage.h"
#include "gameplay/KBallPool.h"
#include "gameplay/KChain.h"
#include "gameplay/KHUD.h"
#include "gameplay/KMain.h"
#include "gameplay/LevelStatsForQuest.h"
#include "gameplay/specials/boosters/KBallsDestroyer.h"
#include "gameplay/specials/boosters/KBooster3Bomb.h"
#include "gameplay/specials/chakra/KChakraNew.h"
#include "gameplay/specials/collectables/ShooterCollectableSpawnSystem.h"
#include "player/KPlayerPrefs.h"
#include "ranking/KArenaData.h"
#include "shell/popups/KPopupBlocker.h"
#include "support/BonusLevelFixture.h"

using PopupType = KSingletonePopupController::PopupType;

namespace {

class KMainBonusesTest : public testsupport::BonusLevelTest {};

// ---- Combos ---------------------------------------------------------------------------------

TEST_F(KMainBonusesTest, ASeriesOfThreeArmsAColourBombAndCountsBothCombos) {
    // The series dresses the marble waiting in the shooter, so one has to be loaded before the
    // combo is settled.
    KBall* ball = LoadShooter(KBallType::red);
    main->comboCounter = 3;
    main->SettleComboSeries();

    EXPECT_EQ(main->comboCounter, 0);
    EXPECT_EQ(ball->Type(), KBallType::colorBomb_ball);
    engine::GameObject* bomb = ball->gameObject().FindChild("ColorBomb");
    ASSERT_NE(bomb, nullptr);
    // The dressing sits slightly in front of the marble, and the marble's own first four children
    // are hidden beneath it.
    EXPECT_EQ(bomb->transform().localPosition().z, -1);
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(ball->gameObject().GetChild(i)->activeSelf()) << i;
    // A series of three counts once as a double and once as a triple combo.
    EXPECT_EQ(main->stats->doubleCombosCount, 1);
    EXPECT_EQ(main->stats->tripleCombosCount, 1);
    EXPECT_EQ(main->stats->allDestroyedBalls, std::vector<KBallType>{KBallType::colorBomb_ball});
}

TEST_F(KMainBonusesTest, ALongerSeriesTurnsTheColourBombIntoAFireBall) {
    KBall* ball = LoadShooter(KBallType::blue);
    // The first series arms the colour bomb that the second, longer one has to replace. Settling
    // sets the counter back to 0, so it is set again in between.
    main->comboCounter = 3;
    main->SettleComboSeries();
    main->comboCounter = 5;
    main->SettleComboSeries();

    EXPECT_EQ(ball->Type(), KBallType::megakumbafire_ball);
    EXPECT_EQ(ball->gameObject().FindChild("ColorBomb"), nullptr);
    engine::GameObject* fire = ball->gameObject().FindChild("MegaKumbaFireBomb");
    ASSERT_NE(fire, nullptr);
    EXPECT_EQ(fire->transform().localPosition().z, -4);
    // The colour bomb had hidden this child; replacing it must bring the marble's own parts back.
    EXPECT_TRUE(ball->gameObject().GetChild(0)->activeSelf());
    // One entry, not two: the bomb must leave the list when the fire ball enters it.
    ASSERT_EQ(main->listOfCreatedBoosters.size(), 1u);
    // The fire ball took the colour bomb's place in the statistics.
    EXPECT_EQ(main->stats->allDestroyedBalls, std::vector<KBallType>{KBallType::megakumbafire_ball});
    EXPECT_EQ(main->stats->tripleCombosCount, 2);
}

TEST_F(KMainBonusesTest, SeriesThatArmNothing) {
    struct Case {
        const char* name;
        int32_t counter;
        int32_t level;
        bool chakraWaiting;
        int32_t doubles;
        int32_t triples;
    };
    // Each row breaks one condition for arming: the length of the series, the level, or a chakra
    // marble that is already waiting. The combos are still counted in the statistics.
    const Case cases[] = {
        {"a double combo only counts", 2, 20, false, 1, 0},
        {"a single match counts nothing", 1, 20, false, 0, 0},
        {"below the combo level", 3, 14, false, 1, 1},
        {"below the combo level, long series", 6, 14, false, 1, 1},
        {"a chakra marble waits", 4, 20, true, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // New statistics for each row, so the expected counts are not sums over the rows before.
        main->stats = std::make_shared<LevelStatsForQuest>();
        main->currentLevel.levelIndex = c.level;
        KChakraNew::currentState =
            c.chakraWaiting ? KChakraNew::ChakraState::WAITINGFORSHOT : KChakraNew::ChakraState::NOCHAKRA;
        KBall* ball = LoadShooter(KBallType::green);
        main->comboCounter = c.counter;
        main->SettleComboSeries();
        EXPECT_EQ(ball->Type(), KBallType::green);
        EXPECT_EQ(main->comboCounter, 0);
        EXPECT_EQ(main->stats->doubleCombosCount, c.doubles);
        EXPECT_EQ(main->stats->tripleCombosCount, c.triples);
        EXPECT_TRUE(main->stats->allDestroyedBalls.empty());
    }
}

TEST_F(KMainBonusesTest, TheFirstFireBallOfLevel34ShowsItsTutorialOnce) {
    int posted = 0;
    // The token is kept in a variable so that the subscription lasts through both calls.
    auto token = CustomEventSystem::Notifier::Instance().Subscribe<FireballComboMessage>(
        [&](const FireballComboMessage&) { ++posted; });
    main->currentLevel.levelIndex = 34;
    LoadShooter(KBallType::red);
    main->CreateFireBall();
    // A new marble makes the second fire ball a full repeat, so only the memory of the first can
    // hold the message back.
    LoadShooter(KBallType::red);
    main->CreateFireBall();
    EXPECT_EQ(posted, 1);
}

TEST_F(KMainBonusesTest, DestroyMegaKumbasKeepsOnlyTheNamedDressing) {
    KBall* ball = LoadShooter(KBallType::red);
    // Each call strips the dressing of the one before. After the three calls only the chakra fire
    // bomb is left on the marble.
    main->CreateLightningBall();
    main->CreateTuhnder();
    main->CreateChakraFireBall();
    EXPECT_EQ(ball->gameObject().FindChild("LightningBall"), nullptr);
    EXPECT_EQ(ball->gameObject().FindChild("MegaKumbaThunderBolt"), nullptr);
    engine::GameObject* chakra = ball->gameObject().FindChild("MegaKumbaChakraFireBomb");
    ASSERT_NE(chakra, nullptr);
    EXPECT_EQ(chakra->transform().localPosition().z, -5);
}

// ---- Boosters on the shooter's marble ---------------------------------------------------------

TEST_F(KMainBonusesTest, BoostersDressTheShooterMarble) {
    struct Case {
        // A plain function pointer is enough, because the lambdas in the table capture nothing.
        void (*create)(KMain&);
        const char* name;
        float z;
        KBallType kind;  // any: the kind is kept
        bool rotatingPartHidden;
    };
    const Case cases[] = {
        {[](KMain& m) { m.CreateLightningBall(); }, "LightningBall", -1, KBallType::any, false},
        {[](KMain& m) { m.CreateTuhnder(); }, "MegaKumbaThunderBolt", -1, KBallType::any, false},
        {[](KMain& m) { m.CreateBombBall(); }, "MegaKumbaBombBall", 0, KBallType::fire_ball, true},
        {[](KMain& m) { m.CreateColorChanger(); }, "ColorChanger", 0, KBallType::ball_colorChanger, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The list is checked for a single entry in each row, so the boosters of earlier rows must
        // go first.
        main->listOfCreatedBoosters.clear();
        KBall* ball = LoadShooter(KBallType::yellow);
        c.create(*main);
        engine::GameObject* dressing = ball->gameObject().FindChild(c.name);
        ASSERT_NE(dressing, nullptr);
        EXPECT_EQ(dressing->transform().localPosition().z, c.z);
        EXPECT_EQ(ball->Type(), c.kind == KBallType::any ? KBallType::yellow : c.kind);
        // The two boosters that change the marble's kind also hide its rotating part; the other
        // two leave both alone.
        EXPECT_EQ(ball->rotationRoot->activeSelf(), !c.rotatingPartHidden);
        ASSERT_EQ(main->listOfCreatedBoosters.size(), 1u);
        EXPECT_EQ(main->listOfCreatedBoosters[0].get(), dressing);
    }
}

TEST_F(KMainBonusesTest, TheShockwaveGivesItsBombTheMarble) {
    KBall* ball = LoadShooter(KBallType::red);
    main->CreateBombBall();
    auto* bomb = ball->gameObject().FindChild("MegaKumbaBombBall")->GetComponent<KBooster3Bomb>();
    ASSERT_NE(bomb, nullptr);
    // The bomb needs this link to know which marble carries it.
    EXPECT_EQ(bomb->myBall, ball);
}

TEST_F(KMainBonusesTest, TheShockwaveBlastDestroysWithinItsRadiusAndEndsTheShot) {
    KLevelPath* path = AddStraightPath(20000);
    // Marbles at x = -9, -8.36, ..., one every 0.64.
    std::vector<KBallType> kinds(10, KBallType::red);
    // Marble 4 at x = -6.44 is nearly at the centre, so it is the stone's kind and not its
    // distance that saves it.
    kinds[4] = KBallType::ball_stone;
    auto chain = AddChain(path, 1000, kinds);
    // Copied before the blast, so the marbles can still be checked by their starting index.
    std::vector<KBall*> balls = chain->ToArray();
    // The same two layers of ice as on marble 2, but outside the radius. It must keep both, while
    // the other loses one.
    balls[0]->frozen = 2;
    balls[2]->frozen = 2;
    balls[3]->gummy = true;
    KBall* flying = Shoot(KBallType::fire_ball, {-6.5f, 0.5f, 0});
    // Starts as a child of the flying marble. The blast must detach it and leave it at the
    // marble's place, or it would go away with the marble.
    auto* expl = engine::GameObject::Create("Explosion", &flying->gameObject());
    KMain::isGamePaused.Set(KMain::PauseReason::Blast, true);  // as the bomb's impact does
    // A value other than zero, so that the check below proves the shot ended the series.
    main->comboCounter = 2;

    main->Booster3anim(expl);

    std::vector<bool> marked;
    for (auto* node = chain->First(); node; node = node->Next())
        marked.push_back(node->Value()->IsForDestroying);
    // Within 2.5 of (-6.5, 0.5): x from about -8.95 to -4.05, so the first marble lies outside.
    // Inside, ice loses a layer, gum comes off and the stone stays.
    EXPECT_EQ(marked, (std::vector<bool>{false, true, false, false, false, true, true, true, false, false}));
    EXPECT_EQ(balls[0]->frozen, 2);
    EXPECT_EQ(balls[2]->frozen, 1);
    EXPECT_FALSE(balls[3]->gummy);
    // Marbles 1, 5, 6 and 7. The thawed, the gummy and the stone marble are inside the radius but
    // are not counted.
    EXPECT_EQ(KBallsDestroyer::sum, 4);
    EXPECT_EQ(expl->parent(), nullptr);
    EXPECT_FLOAT_EQ(expl->transform().position().x, -6.5f);
    EXPECT_EQ(expl->transform().position().z, 0);
    EXPECT_EQ(main->shooterFlyingBall, nullptr);
    EXPECT_TRUE(flying->InPool || !flying->IsOnPath());
    EXPECT_EQ(main->comboCounter, 0);
    EXPECT_FALSE(KMain::isGamePaused);
    EXPECT_EQ(main->stats->allDestroyedBalls, std::vector<KBallType>{KBallType::fire_ball});
}

TEST_F(KMainBonusesTest, TheColourChangerRecoloursWithinItsRadiusAndKeepsKinds) {
    KLevelPath* path = AddStraightPath(20000);
    auto chain =
        AddChain(path, 1000, {KBallType::red_slow, KBallType::red, KBallType::skull_ball, KBallType::blue});
    Shoot(KBallType::ball_colorChanger, {-8.0f, 0.3f, 0});
    // No explosion object is passed, so the recolouring must work without one. A slow red turns
    // into a slow green, and the skull keeps its kind.
    main->Booster4anim(nullptr, KBallType::green);

    std::vector<KBallType> kinds;
    for (auto* node = chain->First(); node; node = node->Next()) kinds.push_back(node->Value()->Type());
    EXPECT_EQ(kinds, (std::vector<KBallType>{KBallType::green_slow, KBallType::green, KBallType::skull_ball,
                                             KBallType::green}));
    EXPECT_EQ(main->shooterFlyingBall, nullptr);
}

TEST_F(KMainBonusesTest, TheColourChangerWithoutAColourRecoloursNothing) {
    KLevelPath* path = AddStraightPath(20000);
    auto chain = AddChain(path, 1000, {KBallType::red});
    Shoot(KBallType::ball_colorChanger, {-9.0f, 0, 0});
    // The changer's own kind stands for no colour chosen. The marble is close enough to be hit and
    // must still stay red.
    main->Booster4anim(nullptr, KBallType::ball_colorChanger);
    EXPECT_EQ(chain->FirstBall()->Type(), KBallType::red);
}

// ---- Strike bonus -----------------------------------------------------------------------------

TEST_F(KMainBonusesTest, AStrikeSeriesPaysAtItsStepsAndStartsAgainAfterTheLast) {
    // Score after each hit of a 16-hit series.
    const int32_t expected[] = {0,   0,    0,    0,    500,  500,  500,  500,
                                500, 1500, 1500, 1500, 1500, 1500, 6500, 6500};
    // Hits 5, 10 and 15 pay 500, 1000 and 5000, which add up to 6500. Hit 16 pays nothing and is
    // counted as the first of a new series.
    for (int hit = 0; hit < 16; ++hit) {
        main->IncrementStrikeBonus({0, 0, 0});
        EXPECT_EQ(main->scoreInCurrentLevel, expected[hit]) << "hit " << hit + 1;
    }
    EXPECT_EQ(main->strikeCounter, 1);
}

TEST_F(KMainBonusesTest, AFittingEndsTheSeriesUnlessSomethingBurstsSoon) {
    for (int i = 0; i < 3; ++i) main->IncrementStrikeBonus({});
    main->CheckShouldResetStrikeBonus();
    Frames(3);
    // Set while the check is still waiting, so the series survives it with its count of 3.
    main->somethingDestroyedSB = true;
    Frames(10);
    EXPECT_EQ(main->strikeCounter, 3);

    // The burst before does not protect this second check. With nothing new destroyed, the series
    // lasts at least four frames more and is gone after eight.
    main->CheckShouldResetStrikeBonus();
    Frames(4);
    EXPECT_EQ(main->strikeCounter, 3);
    Frames(4);
    EXPECT_EQ(main->strikeCounter, 0);
}

// ---- Curve-clear bonus ------------------------------------------------------------------------

TEST_F(KMainBonusesTest, TheCurveClearBonusPaysEvery1200PointsThenOpensTheResult) {
    struct Case {
        int32_t lastDestroyed;
        int32_t awards;
    };
    // From 500 in steps of 1200 the last paid place is 19700, which makes 17 awards. From -100 the
    // place before the path's start pays nothing, so 1100 to 19100 gives 16. At 19999 none is
    // left.
    for (const Case c : {Case{500, 17}, Case{-100, 16}, Case{19999, 0}}) {
        SCOPED_TRACE(c.lastDestroyed);
        main->scoreInCurrentLevel = 0;
        KLevelPath* path = AddStraightPath(20000);
        path->indexOfLastDestroyedBall = c.lastDestroyed;
        main->StartCurveClearBonusCoroutine();
        Frames(1);
        // With nothing to pay the result may already be open after one frame, so the blocker is
        // expected only when there are awards.
        if (c.awards > 0) {
            EXPECT_EQ(PopupTypes(), std::vector<PopupType>{PopupType::PopupBlocker});
        }
        RunUntil([&] { return PopupTypes() == std::vector<PopupType>{PopupType::PopupLevelComplete}; });
        EXPECT_EQ(PopupTypes(), std::vector<PopupType>{PopupType::PopupLevelComplete});
        EXPECT_EQ(main->scoreInCurrentLevel, 100 * c.awards);
        popups->HidePopup();
        // Each case adds a path of its own, and a path left over would pay again in the next one.
        main->levelPaths.clear();
    }
}

TEST_F(KMainBonusesTest, TheCurveClearBonusHoldsInputWithTheRealBlockerUntilTheResult) {
    // Registers the real template, so the popup on top must hold a live object with the blocker
    // component. It is removed at the end because the registry is shared.
    KPopupBlocker::RegisterTemplate();
    AddStraightPath(6000)->indexOfLastDestroyedBall = 0;
    main->StartCurveClearBonusCoroutine();
    Frames(1);
    auto top = popups->popupStack.Top();
    ASSERT_NE(top, nullptr);
    ASSERT_TRUE(top->popupObject);
    EXPECT_NE(top->popupObject->GetComponent<KPopupBlocker>(), nullptr);
    RunUntil([&] { return PopupTypes() == std::vector<PopupType>{PopupType::PopupLevelComplete}; });
    EXPECT_EQ(PopupTypes(), std::vector<PopupType>{PopupType::PopupLevelComplete});
    engine::Templates::Unregister("PopupBlocker");
}

TEST_F(KMainBonusesTest, EveryPathPaysInTurn) {
    AddStraightPath(3000)->indexOfLastDestroyedBall = 0;        // 0, 1200, 2400
    AddStraightPath(5000, 2)->indexOfLastDestroyedBall = 4000;  // 4000
    main->StartCurveClearBonusCoroutine();
    RunUntil([&] { return !PopupTypes().empty() && PopupTypes().back() == PopupType::PopupLevelComplete; });
    // Three awards on the first path and one on the second, at 100 points each.
    EXPECT_EQ(main->scoreInCurrentLevel, 400);
}

TEST_F(KMainBonusesTest, ACurveClearStoppedEarlyStillOpensTheResult) {
    AddStraightPath(20000)->indexOfLastDestroyedBall = 0;
    main->StartCurveClearBonusCoroutine();
    Frames(2);
    EXPECT_GT(main->scoreInCurrentLevel, 0);
    // A full run over this path would pay 17 awards, so a lower score proves that the bonus is cut
    // off in the middle.
    EXPECT_LT(main->scoreInCurrentLevel, 1700);
    engine::GameObject::Destroy(&main->gameObject());
    // The object is being destroyed, so the pointer is cleared to keep later code from using it.
    // The result popup has to open without main.
    main = nullptr;
    Frames(30);
    EXPECT_EQ(PopupTypes(), std::vector<PopupType>{PopupType::PopupLevelComplete});
}

// ---- Leaving the level ------------------------------------------------------------------------

TEST_F(KMainBonusesTest, LeavingTheLevelAsksWithThePopupThatFits) {
    struct Case {
        bool arena;
        bool challenge;     // the arena's run is a marble challenge
        int32_t collected;  // -1: no shooter currency on this level
        PopupType popup;
    };
    // Collected currency decides first, even over a marble challenge. With none collected, a
    // challenge run in the arena asks with its own popup and the rest with the plain exit popup.
    const Case cases[] = {
        {true, true, -1, PopupType::PopupMarbleChallengeQuit}, {true, true, 0, PopupType::PopupMarbleChallengeQuit},
        {true, true, 2, PopupType::PopupExitLevelCurrency},    {true, false, 0, PopupType::PopupExitLevel},
        {false, false, 1, PopupType::PopupExitLevelCurrency},  {false, false, 0, PopupType::PopupExitLevel},
        {false, false, -1, PopupType::PopupExitLevel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.popup));
        KArenaData::arenaPlaying = c.arena;
        KArenaData arena;
        // A run in which the player cannot die is what makes it a marble challenge. The record
        // goes through the stored preferences as text.
        arena.canDie = !c.challenge;
        KPlayerPrefs::SetArenaData(engine::JsonRecord::ToText(arena));
        // Removed for every row, so that -1 really leaves the level without a currency system and
        // differs from 0 collected.
        main->shooterCollectableSpawnSystem.reset();
        if (c.collected >= 0) {
            main->shooterCollectableSpawnSystem = std::make_shared<ShooterCollectableSpawnSystem>();
            main->shooterCollectableSpawnSystem->_collectedThisLevel = c.collected;
        }
        main->TryExitLevel();
        Frames(1);
        EXPECT_EQ(PopupTypes(), std::vector<PopupType>{c.popup});
        popups->HidePopup();
        Frames(1);
    }
}

}  // namespace
