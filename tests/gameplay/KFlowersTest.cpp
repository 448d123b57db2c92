/*
 * Exercises the charms that appear on level coordinates hidden behind marbles, from the
 * line-of-sight test through placing and hits to expiry. A typical test sets
 * KMetaData::flowerCordinates and the level's charm times, calls KFlowers::StartInit, moves the
 * level timer on and calls CheckFlowers, which makes at most one attempt per call. Coordinates and
 * times must be in place before StartInit, since it prepares the per-coordinate state from them.
 * The placed charms are read back from the spawn system's live objects, while counters such as
 * creationFailed and flowersCreated are static members of KFlowers. Scores and hit counts end up
 * on the controller and its statistics.
 */
#include "gameplay/specials/collectables/KFlowers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "foundation/KGameSettings.h"
#include "foundation/KLocalization.h"
#include "gameplay/KBallPool.h"
#include "gameplay/KChainOfChains.h"
#include "gameplay/KLevelTimer.h"
#include "gameplay/KLevelTrace.h"
#include "gameplay/KMetaData.h"
#include "gameplay/KShooter.h"
#include "gameplay/KTextureResources.h"
#include "gameplay/MarbleArt.h"
#include "gameplay/LevelStatsForQuest.h"
#include "gameplay/specials/boosters/KBallsDestroyer.h"
#include "gameplay/specials/collectables/InGameCollectableSpawnSystem.h"
#include "player/KPlayer.h"
#include "ranking/KArenaData.h"
#include "ranking/JewelCarnival.h"
#include "ranking/KReCore.h"
#include "shell/ui/KSkin.h"
#include "support/BonusLevelFixture.h"

namespace {

using engine::Vector3;
using testsupport::BonusLevelTest;

constexpr KBallType kRed = static_cast<KBallType>(1);

// A straight path along y = 0 from x = -10 to +10, the shooter below it at (0, -3). A charm at
// (0, 2) hides behind marbles around x = 0; one at (9, -2.5) is in the open.
class KFlowersTest : public BonusLevelTest {
protected:
    KFlowersTest() {
        // Templates are registered before anything can ask the spawn system for a charm.
        KFlowers::RegisterTemplates();
        Frames(1);  // the controller's own start, which makes the level's statistics
        // An instance that already exists is reused; a second component would leave the tests
        // comparing sprites with a different set from the one the charms draw from.
        textures = KTextureResources::Instance();
        if (!textures)
            textures = engine::GameObject::Create("KTextureResources")->AddComponent<KTextureResources>();
        textures->FillWithGeneratedArt();
        shooter->transform().SetPosition({0, -3, 0});
        // 20000 points over 20 units make 1000 points a unit, so path position p lies at x = p /
        // 1000 - 10; position 9000 is x = -1.
        path = AddStraightPath(20000);
        main->inGameCollectableSpawnSystem = std::make_shared<InGameCollectableSpawnSystem>();
        main->inGameCollectableSpawnSystem->Init();
        // In the order the tests below rely on: the shortest and longest wait before a charm, then
        // its life in seconds. A charm placed at time 3 therefore puts the next one between 4 and
        // 5.
        main->currentLevel.flowerAppearanceTimeInLevel = {1, 2, 5};
        timer()->time = 0;
        KLocalization::SetTexts("EN", {{"bonus_charm", "Charm!"}});
    }
    // These are all static and outlive the fixture. Left set, the arena flag, the event or the
    // skin would change the picture and the rewards of charms in later tests.
    ~KFlowersTest() override {
        KMetaData::flowerCordinates.clear();
        KArenaData::arenaPlaying = false;
        KPlayer::RankingEvent.reset();
        KPlayer::TestSkin.reset();
        KLocalization::ResetForTests();
    }

    KLevelTimer* timer() { return main->TimerInstance(); }
    // Marbles from x = -1 to about +1: they hide (0, 2).
    void ChainOverCentre(int marbles = 4) {
        // Marbles stand 640 points apart, so four of them take positions 9000, 9640, 10280 and
        // 10920, which is x from -1 to 0.92. The line from the shooter to (0, 2) crosses the path
        // at x = 0, inside that stretch.
        AddChain(path, 9000, std::vector<KBallType>(static_cast<size_t>(marbles), kRed));
    }
    std::vector<KFlowerNew*> Charms() {
        std::vector<KFlowerNew*> out;
        // Live objects without a KFlowerNew component are passed over, so other collectables would
        // not disturb the counts.
        for (auto* object : main->inGameCollectableSpawnSystem->LiveObjects())
            if (auto* charm = object->GetComponent<KFlowerNew>()) out.push_back(charm);
        return out;
    }
    // One coordinate, blocked, and the moment to place a charm.
    KFlowerNew* PlaceOne() {
        KMetaData::flowerCordinates = {{0, 2, 0.5f}};
        ChainOverCentre();
        // The clock goes back to 0 before StartInit and then on to 3, past the longest first wait
        // of 2, so the single check is sure to be due. The result is null unless exactly one charm
        // is live.
        timer()->time = 0;
        KFlowers::StartInit();
        timer()->time = 3;
        KFlowers::CheckFlowers();
        auto charms = Charms();
        return charms.size() == 1 ? charms.front() : nullptr;
    }

    KTextureResources* textures = nullptr;
    KLevelPath* path = nullptr;
};

TEST_F(KFlowersTest, OnlyAStretchOfMarblesBetweenShooterAndCoordinateBlocksIt) {
    // The second coordinate lies below the path like the shooter, so the line to it never reaches
    // y = 0 and no chain on the path can hide it.
    KMetaData::flowerCordinates = {{0, 2, 0}, {9, -2.5f, 0}};
    EXPECT_FALSE(KFlowers::AreBallsBlockingFlower(0)) << "no marbles at all";
    // This marble stands at x = 0, right on the line to the first coordinate, and still does not
    // block it.
    AddChain(path, 10000, {kRed});
    EXPECT_FALSE(KFlowers::AreBallsBlockingFlower(0)) << "a chain of one marble never blocks";
    ChainOverCentre();
    EXPECT_TRUE(KFlowers::AreBallsBlockingFlower(0));
    EXPECT_FALSE(KFlowers::AreBallsBlockingFlower(1));
    EXPECT_FALSE(KFlowers::AreBallsBlockingFlower(2)) << "no such coordinate";

    // A chain whose marbles stand in reverse order of position is skipped.
    KMetaData::flowerCordinates = {{-5, 2, 0}};
    auto reversed = path->chainOfAllBalls->NewChain();
    path->chainOfAllBalls->AddLast(reversed);
    for (int32_t position : {6500, 4500}) {
        KBall* ball = KBallPool::InstancePath()->TakeFromBallPool();
        ball->positionInPath = position;
        reversed->AddLast(ball);
    }
    EXPECT_FALSE(KFlowers::AreBallsBlockingFlower(0));
}

TEST_F(KFlowersTest, TheStretchIsTestedAsStraightPiecesOfAtMostThreeThousandPoints) {
    // A path bent into a V: down from (-3, 3) to (0, 0), up again to (3, 3), 1000 points a unit
    // of x, so the pieces of 3000 points are exactly its two arms.
    std::vector<KLevelPath::PathPoint> v;
    // Inclusive bound: 6001 points, so the last index is 6000 and the bottom of the V is exactly
    // point 3000.
    for (int32_t i = 0; i <= 6000; ++i) {
        const float x = -3 + 0.001f * static_cast<float>(i);
        v.push_back({x, std::abs(x), 0});
    }
    KLevelPath* bent = AddPath(std::move(v));
    auto chain = bent->chainOfAllBalls->NewChain();
    bent->chainOfAllBalls->AddLast(chain);
    for (int32_t position : {-200, 7000}) {  // clamped to 0 and to the last point
        KBall* ball = KBallPool::InstancePath()->TakeFromBallPool();
        ball->positionInPath = position;
        chain->AddLast(ball);
    }
    // From above, the charm inside the V is in sight, though the chord from end to end would
    // hide it; the one below the V is not.
    shooter->transform().SetPosition({0, 5, 0});
    // The line down to (0, 2) ends above the V, but the straight chord between the two ends would
    // cross it at y = 3. The line to (0.5, -1) cuts the right arm at about (0.38, 0.38), so that
    // charm is hidden.
    KMetaData::flowerCordinates = {{0, 2, 0}, {0.5f, -1, 0}};
    EXPECT_FALSE(KFlowers::AreBallsBlockingFlower(0));
    EXPECT_TRUE(KFlowers::AreBallsBlockingFlower(1));
}

TEST_F(KFlowersTest, FailedAttemptsMoveOnAndPauseForThreeChecksPerCoordinate) {
    // No marbles are on the path, so every attempt fails whichever coordinate it picks.
    KMetaData::flowerCordinates = {{0, 2, 0}, {1, 2, 0}, {-1, 2, 0}};
    KFlowers::StartInit();
    // Pins the starting point. A check moves the counter on before it tries, so the coordinates
    // come in the order 1, 2, 0.
    KFlowers::RRcounter = 0;
    timer()->time = 0.5f;
    KFlowers::CheckFlowers();
    EXPECT_EQ(KFlowers::creationFailed, 0) << "before the first delay nothing is tried";
    timer()->time = 3;
    std::vector<int32_t> failed, tried;
    for (int check = 0; check < 15; ++check) {
        KFlowers::CheckFlowers();
        failed.push_back(KFlowers::creationFailed);
        tried.push_back(KFlowers::RRcounter);
    }
    // The third failure in a row completes a round over three coordinates and sets the counter to
    // -9, three checks for each. The next nine checks only count up to 0, and tried stays at 0
    // meanwhile; the thirteenth check tries again.
    EXPECT_EQ(failed, (std::vector<int32_t>{1, 2, -9, -8, -7, -6, -5, -4, -3, -2, -1, 0, 1, 2, -9}));
    EXPECT_EQ(tried, (std::vector<int32_t>{1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 0}));
    EXPECT_TRUE(Charms().empty());
}

TEST_F(KFlowersTest, ACharmAppearsOnTheBlockedCoordinateAndLeavesAfterItsLifeAndClip) {
    KMetaData::flowerCordinates = {{9, -2.5f, 0}, {0, 2, 0.5f}};
    ChainOverCentre();
    KFlowers::StartInit();
    // With two coordinates the counter wraps from 1 to 0, so the open coordinate is tried first
    // and fails; the hidden one follows on the next check.
    KFlowers::RRcounter = 1;
    timer()->time = 3;
    KFlowers::CheckFlowers();  // tries 0, which lies in the open
    EXPECT_TRUE(Charms().empty());
    EXPECT_EQ(KFlowers::creationFailed, 1);
    KFlowers::CheckFlowers();  // the next one is hidden
    auto charms = Charms();
    ASSERT_EQ(charms.size(), 1u);
    EXPECT_EQ(charms[0]->positionIndexOnLevel, 1);
    EXPECT_EQ(charms[0]->transform().position(), Vector3(0, 2, 0.5f));
    EXPECT_EQ(KFlowers::positionTaken, (std::vector<bool>{false, true}));
    EXPECT_EQ(KFlowers::flowersCreated, 1);
    // A success clears the run of failures, so the pause after a full failed round starts counting
    // from zero again.
    EXPECT_EQ(KFlowers::creationFailed, 0);
    // The charm was placed at time 3, and the next wait is drawn from the level's 1 to 2 seconds.
    EXPECT_GE(KFlowers::nextCreationTime, 4.f);
    EXPECT_LE(KFlowers::nextCreationTime, 5.f);
    ASSERT_TRUE(charms[0]->charmImage);
    const auto& sprites = textures->flowerSprites;
    // The sprite is chosen at random, so membership in the list is all that can be checked.
    EXPECT_NE(std::find(sprites.begin(), sprites.end(), charms[0]->charmImage->sprite()), sprites.end());

    // A handle turns empty when the object is destroyed, which is how the end of the clip is seen
    // further down.
    auto handle = charms[0]->gameObject().handle();
    Frames(2);
    EXPECT_FLOAT_EQ(handle->transform().localRotation(), 90) << "turned on its first frame";
    // Five seconds of life at 60 frames each, plus a few frames to spare. The coordinate is
    // released at this point, before the object itself goes.
    Frames(5 * 60 + 6);
    EXPECT_EQ(KFlowers::flowersCreated, 0) << "its coordinate is free once its life has run out";
    ASSERT_TRUE(handle) << "the expiry clip still plays";
    Frames(60);
    EXPECT_FALSE(handle);
}

TEST_F(KFlowersTest, HitsScoreRisingBonusesAndOnlyTheChakraBallsFlyOn) {
    struct Case {
        KBallType marble;
        int32_t points;
        bool fliesOn;
    };
    // The bonus starts at 500 and grows by 250 a hit until it stays at 1500 from the fifth hit on:
    // 500, 750, 1000, 1250, 1500, 1500, 1500. The marble's kind affects whether it flies on, not
    // the points.
    const Case cases[] = {{kRed, 500, false},
                          {KBallType::firechakra_ball, 750, true},
                          {KBallType::bounce_chakra, 1000, true},
                          {kRed, 1250, false},
                          {kRed, 1500, false},
                          {kRed, 1500, false},
                          {kRed, 1500, false}};
    KMetaData::flowerCordinates = {{0, 2, 0}};
    ChainOverCentre();
    KFlowers::StartInit();
    std::vector<std::string> trace;
    // The listener holds a reference to the local trace, so it is removed again before the test
    // ends.
    KLevelTrace::SetListener([&](const std::string& line) { trace.push_back(line); });
    int hit = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(hit);
        // Jumps of 100 seconds lie far beyond any wait, so each round finds a new charm due on the
        // one coordinate that the hit before has freed.
        timer()->time = 100.f * static_cast<float>(++hit);
        KFlowers::CheckFlowers();
        auto charms = Charms();
        ASSERT_EQ(charms.size(), 1u);
        KBall* marble = Shoot(c.marble, {0, 2, 0});
        const int32_t before = main->scoreInCurrentLevel;
        charms[0]->PlayerHitCollectable(marble);
        charms[0]->PlayerHitCollectable(marble);  // a second hit in the same step changes nothing
        EXPECT_EQ(main->scoreInCurrentLevel - before, c.points);
        EXPECT_EQ(main->shooterFlyingBall == marble, c.fliesOn);
        EXPECT_EQ(KFlowers::flowersCreated, 0);
        Frames(1);
        EXPECT_TRUE(Charms().empty());
        // A chakra ball is still in flight here and must be cleared before the next round shoots
        // its own marble.
        if (c.fliesOn) main->shooterFlyingBall = nullptr;
    }
    KLevelTrace::SetListener(nullptr);
    // Seven charms were struck twice each; counting the repeats would give 14.
    EXPECT_EQ(KFlowers::hittedFlowersCounter, 7);
    EXPECT_EQ(main->LuckyCharmsHit, 7);
    EXPECT_EQ(main->stats->collectedFlowers, 7);
    ASSERT_FALSE(trace.empty());
    EXPECT_NE(trace.front().find("charm appears 0 at 0.00 2.00"), std::string::npos) << trace.front();
    EXPECT_NE(trace.back().find("charm hit 0 +1500"), std::string::npos) << trace.back();
}

TEST_F(KFlowersTest, AHitDuringTheExpiryClipScoresWithoutFreeingTheCoordinateTwice) {
    KFlowerNew* charm = PlaceOne();
    ASSERT_TRUE(charm);
    auto handle = charm->handle<KFlowerNew>();
    // 312 frames end the five-second life but not the clip, so the charm can still be hit although
    // its coordinate is already free.
    Frames(5 * 60 + 12);
    ASSERT_TRUE(handle);
    EXPECT_EQ(KFlowers::flowersCreated, 0);
    const int32_t before = main->scoreInCurrentLevel;
    handle->PlayerHitCollectable(Shoot(kRed, {0, 2, 0}));
    EXPECT_EQ(main->scoreInCurrentLevel - before, 500);
    // The count was 0 before the hit; releasing the coordinate a second time would make it -1.
    EXPECT_EQ(KFlowers::flowersCreated, 0);
    EXPECT_EQ(KFlowers::positionTaken, std::vector<bool>{false});
}

TEST_F(KFlowersTest, BoostersAndBulletsLeaveACharmStanding) {
    KFlowerNew* charm = PlaceOne();
    ASSERT_TRUE(charm);
    auto handle = charm->handle<KFlowerNew>();
    // Blast and bullet are both aimed right at the charm's x and y, so neither can miss by
    // distance. The charm must survive and must not have begun to disappear either.
    KBallsDestroyer::DestroyInRadius({0, 2, 0}, 3.0);
    InGameCollectable* bulletHit = nullptr;
    EXPECT_FALSE(main->inGameCollectableSpawnSystem->CollideWithAny({0, 2}, bulletHit));
    Frames(1);
    EXPECT_TRUE(handle);
    EXPECT_FALSE(handle->destroyingInProgress());
}

TEST_F(KFlowersTest, ThePictureFollowsTheArenaEditionAndTheEventSkin) {
    // In the arena at Easter: the Easter picture, scaled down.
    KArenaData::arenaPlaying = true;
    const auto edition = KGameSettings::Skin;
    KGameSettings::Skin = KSpecialSkinEdition::SkinType::EASTER;
    KFlowerNew* charm = PlaceOne();
    // Restored straight after placing, ahead of the assertion that can leave the test. The charm
    // has its picture by then, so the change back does not alter it.
    KGameSettings::Skin = edition;
    ASSERT_TRUE(charm);
    EXPECT_EQ(charm->charmImage->sprite(), textures->easterFlowerSprite);
    EXPECT_FLOAT_EQ(charm->charmImage->transform().localScale().x, 0.44f);
    // Removed directly, not by a hit, and a frame passes so that the next round counts only its
    // own charm.
    engine::GameObject::Destroy(&charm->gameObject());
    Frames(1);

    // A ranking event with its skin: the skin's "Charm", else a drawn sprite.
    KArenaData::arenaPlaying = false;
    auto event = std::make_shared<JewelCarnival>();
    event->IsSkinEnabled = true;
    KPlayer::RankingEvent = event;
    KSkin::Lists lists;
    const engine::SpritePtr own = MarbleArt::HudIcon("charm_gold_clover");
    lists.Images.push_back({"Charm", own});
    // First with a skin that holds a "Charm" image, then with empty lists, where the sprite must
    // come from the drawn set instead. Neither case uses the arena's 0.44 scale.
    for (bool withImage : {true, false}) {
        SCOPED_TRACE(withImage);
        KPlayer::TestSkin = KSkin("event", withImage ? lists : KSkin::Lists{});
        // Begins the charm bookkeeping afresh, since the charm before was destroyed without being
        // hit.
        KFlowers::StartInit();
        timer()->time += 10;
        KFlowers::CheckFlowers();
        auto charms = Charms();
        ASSERT_EQ(charms.size(), 1u);
        const auto& sprites = textures->flowerSprites;
        if (withImage)
            EXPECT_EQ(charms[0]->charmImage->sprite(), own);
        else
            EXPECT_NE(std::find(sprites.begin(), sprites.end(), charms[0]->charmImage->sprite()), sprites.end());
        EXPECT_FLOAT_EQ(charms[0]->charmImage->transform().localScale().x, 1.f);
        engine::GameObject::Destroy(&charms[0]->gameObject());
        Frames(1);
    }
}

TEST_F(KFlowersTest, ALevelWithoutThreeTimesOrCoordinatesNeverGetsACharm) {
    ChainOverCentre();
    KMetaData::flowerCordinates = {{0, 2, 0}};
    // Lists of none, one and two times. The blocked coordinate would otherwise qualify, so only
    // the missing times can stop the charm; positionTaken stays empty and no failure is counted.
    for (const std::vector<float>& times : {std::vector<float>{}, {1}, {1, 2}}) {
        main->currentLevel.flowerAppearanceTimeInLevel = times;
        KFlowers::StartInit();
        timer()->time = 100;
        KFlowers::CheckFlowers();
        EXPECT_TRUE(KFlowers::positionTaken.empty());
        EXPECT_EQ(KFlowers::creationFailed, 0);
    }
    // The opposite case: all three times are present, but there is no coordinate to try.
    main->currentLevel.flowerAppearanceTimeInLevel = {1, 2, 5};
    KMetaData::flowerCordinates.clear();
    KFlowers::StartInit();
    KFlowers::CheckFlowers();
    EXPECT_TRUE(Charms().empty());
}

}  // namespace

namespace {

TEST_F(KFlowersTest, DuringARankingEventAHitSendsOrnamentsExceptInTheScavengerHunt) {
    struct Case {
        KReType type;
        KReCore::KReState state;
        int32_t items;
    };
    // An event pays 3 items in its qualification and its rankings. The hunt pays none although its
    // state is the same as in the row above, and an unavailable event pays none whatever its type.
    const Case cases[] = {{KReType::JewelCarnival, KReCore::KReState::Qualification, 3},
                          {KReType::MedalRace, KReCore::KReState::Rankings, 3},
                          {KReType::ScavangerHunt, KReCore::KReState::Rankings, 0},
                          {KReType::JewelCarnival, KReCore::KReState::Unavailable, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        auto event = std::make_shared<JewelCarnival>();
        // The object is a JewelCarnival in every row; only the overwritten type and state differ,
        // so those two fields must decide.
        event->Type = c.type;
        event->State = c.state;
        KPlayer::RankingEvent = event;
        // With an argument the call sets the count, without one it reads it. The reset keeps the
        // items of one case out of the next.
        main->specialArenaItemsInLevel(0);
        KFlowerNew* charm = PlaceOne();
        ASSERT_TRUE(charm);
        charm->PlayerHitCollectable(Shoot(kRed, {0, 2, 0}));
        EXPECT_EQ(main->specialArenaItemsInLevel(), c.items);
        // Gives the struck charm time to go before the next case, as PlaceOne returns null when
        // more than one is live.
        Frames(90);
    }
}

}  // namespace

namespace {

TEST_F(KFlowersTest, TheShotMarbleTakesACharmOnTheFixedStep) {
    KFlowerNew* charm = PlaceOne();
    ASSERT_TRUE(charm);
    auto handle = charm->handle<KFlowerNew>();
    const int32_t before = main->scoreInCurrentLevel;
    // About 0.42 units away from the charm's centre, so the hit needs only an overlap. Nothing
    // calls PlayerHitCollectable here; the controller's own steps have to find the charm.
    Shoot(kRed, {0.3f, 2.3f, 0});
    Frames(2);
    EXPECT_FALSE(handle);
    EXPECT_EQ(main->scoreInCurrentLevel - before, 500);
    EXPECT_EQ(main->shooterFlyingBall, nullptr);
}

TEST_F(KFlowersTest, TheControllerChecksOncePerPathOnEveryStep) {
    AddStraightPath(20000, -1.5f);
    for (auto& handle : main->levelPaths) AddChain(handle.get(), 2000, {kRed, kRed, kRed});
    // All three lie below both paths, like the shooter, so each attempt fails. Three coordinates
    // are needed because the second failure must not yet complete a round, which would turn the
    // counter negative.
    KMetaData::flowerCordinates = {{9, -2.5f, 0}, {-9, -2.5f, 0}, {9, -2.8f, 0}};
    timer()->time = 0;
    KFlowers::StartInit();
    timer()->time = 100;
    main->gameIsStarted = true;
    main->FixedUpdate();
    EXPECT_EQ(KFlowers::creationFailed, 2) << "two paths, two attempts";
    // Another pair of attempts would move the counter off 2, so an unchanged value shows that the
    // check was skipped.
    main->currentLevel.flowerAppearanceTimeInLevel.clear();
    main->FixedUpdate();
    EXPECT_EQ(KFlowers::creationFailed, 2) << "a level without charm times makes no check";
}

}  // namespace
