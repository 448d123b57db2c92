/*
 * Drives the boss through a whole level: loading his stands, landing, taking hits, jumping, being
 * beaten, and the marker that appears on him. A test sets the level table, calls Load to build the
 * stands, Land to step frames until he is STANDING, and ShootAt to fly one marble and run the
 * frame in which he may be hit. The order matters: LoadData looks at the type of the current
 * level, and a marble hits only while he stands. Boss, stand data and remote variables are static,
 * so the fixtures set them up and clear what would outlast a test. Time moves in two ways, by
 * running frames and by pushing the level timer ahead.
 */
#include "gameplay/specials/KVizozud.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

#include "engine/GameObject.h"
#include "engine/anim/Animator.h"
#include "foundation/ABTestingController.h"
#include "foundation/Notifier.h"
#include "foundation/messages/VizozudMovedMessage.h"
#include "gameplay/KEndLevel.h"
#include "gameplay/KLevelTimer.h"
#include "gameplay/KMetaData.h"
#include "gameplay/KShooter.h"
#include "gameplay/LevelData.h"
#include "gameplay/LevelProgressBarVizozudState.h"
#include "gameplay/LevelStatsForQuest.h"
#include "gameplay/specials/KVizozudStand.h"
#include "gameplay/specials/VizozudTarget.h"
#include "support/LevelEndFixture.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using State = KVizozud::VizozudStates;

constexpr int32_t kBossLevel = 12;
constexpr int32_t kTutorialLevel = 10;

// A boss level of its own table (and the boss tutorial's level), with the boss's templates.
class KVizozudTest : public testsupport::LevelEndTest {
protected:
    // Templates come first, since a later LoadData builds the boss and his stands. The timer is
    // attached here because Forward pushes its clock, and the stats because a test reads the count
    // of destroyed stands from them.
    KVizozudTest() {
        KVizozud::RegisterTemplates();
        Table(20000);
        main->stats = std::make_shared<LevelStatsForQuest>();
        main->timerInstance = main->gameObject().AddComponent<KLevelTimer>()->handle<KLevelTimer>();
    }
    // Both are static and would carry over into the next test. The remote variable is set by the
    // marker tests further down, whose fixture has no destructor of its own and relies on this
    // one.
    ~KVizozudTest() override {
        ABTestingController::RemoteVars().erase("UxUiAll");
        LevelProgressBarVizozudState::HitsLeft = nullptr;
    }

    // Gives both levels the same entry, with stars at one, two and three times `firstStar`, so
    // 20000 makes 20000, 40000 and 60000. Call it before Load, which goes by the level that is
    // current at that moment.
    void Table(int32_t firstStar, int32_t level = kBossLevel) {
        LevelData entry;
        entry.levelType = LevelType::VIZOZUD;
        entry.scoreStars = {firstStar, firstStar * 2, firstStar * 3};
        table = {{kBossLevel, entry}, {kTutorialLevel, entry}};
        KMetaData::SetAllLevelsData(&table);
        KMetaData::CurrentLevel(level);
    }

    // Stands at x = -3, 3, 0 (and on), 2 units up, from spline coordinates.
    KVizozud* Load(std::vector<int32_t> health, int32_t jumpTime = 0, bool jumpOnHit = false) {
        std::vector<Vector2> where;
        for (size_t i = 0; i < health.size(); ++i)
            where.push_back({i == 0 ? -3.0f : i == 1 ? 3.0f : static_cast<float>(i) - 2, 2});
        // Every entry is marked as used, so only a health of 0 could drop one. The last argument
        // makes the coordinates count as world units.
        EXPECT_TRUE(KVizozud::LoadData(where, std::vector<bool>(health.size(), true), health, jumpTime, jumpOnHit, true));
        // He is still FLYING after this one frame, which the teleport tests rely on.
        Frames(1);
        return KVizozud::instance;
    }

    // Returns false if he has not landed after 120 frames. A boss who already stands passes too,
    // so it can be called before any shot without knowing whether the last one made him jump.
    bool Land(KVizozud* boss) {
        return RunUntil([boss] { return boss->currentState() == State::STANDING; }, 120);
    }

    // A shot marble flying `offset` units beside the boss; one frame for him to notice.
    bool ShootAt(KVizozud* boss, Vector2 offset = {0, 0}) {
        // The offset is measured from where the character is now, not from his stand, so it also
        // works while he is in flight.
        const Vector3 at = boss->character()->transform().position();
        KBall* ball = Shoot(KBallType::red, {at.x + offset.x, at.y + offset.y, 0});
        // Read before the frame runs, because a hit is recognised only by the health going down.
        const int32_t health = KVizozud::GetHealthLeft();
        Frames(1);
        const bool hit = KVizozud::GetHealthLeft() < health;
        // A hit uses up the marble, so the shooter's reference must be null after a hit and still
        // set after a miss.
        EXPECT_EQ(hit, main->shooterFlyingBall == nullptr);
        // After a miss the marble would still count as flying, so it is let go by hand and the
        // next shot starts with none in the air.
        if (!hit) main->shooterFlyingBall = nullptr;
        (void)ball;
        return hit;
    }

    // Names the animation the character is playing, which is separate from the boss's own
    // currentState().
    static std::string CharacterState(KVizozud* boss) {
        return boss->character()->GetComponent<engine::Animator>()->GetCurrentAnimatorStateInfo().name;
    }

    // Moves only the timer's clock and runs no frame. A jump that falls due through it is noticed
    // in the next Frames call.
    void Forward(float seconds) { main->TimerInstance()->timeFORWARD += seconds; }

    // KMetaData gets the address of this map, so it is a member and lasts as long as the test. A
    // test can change an entry and hand the map over again.
    std::map<int32_t, LevelData> table;
};

TEST_F(KVizozudTest, OnlyUsedStandsWithHealthAreLoaded) {
    const std::vector<Vector2> where = {{100, 100}, {683, 384}, {200, 300}, {300, 300}};
    ASSERT_TRUE(KVizozud::LoadData(where, {true, false, true, true}, {3, 2, 0}, 10, true, false));
    // The unused entry, the one of health 0 and the one past the health array make no stand.
    ASSERT_EQ(KVizozud::GetNumerOfStandsLeft(), 1);
    const auto& stand = KVizozud::vizozudData.instances.front();
    EXPECT_EQ(stand.health, 3);
    // With the last argument false the input is converted. The expected values equal (100 - 683) /
    // 100 = -5.83 and (384 - 100) / 100 = 2.84, so 683, 384 becomes the origin and y is flipped.
    EXPECT_NEAR(stand.position.x, -5.83f, 1e-4);
    EXPECT_NEAR(stand.position.y, 2.84f, 1e-4);
    EXPECT_FLOAT_EQ(KVizozud::vizozudData.randomJumpTime, 10);
    EXPECT_TRUE(KVizozud::vizozudData.vizozudJumpOnEveryHit);
    EXPECT_NE(KVizozud::instance, nullptr);

    // Spline coordinates stand as they are.
    ASSERT_TRUE(KVizozud::LoadData({{1.5f, -2}}, {true}, {4}, 0, false, true));
    EXPECT_EQ(KVizozud::vizozudData.instances.front().position.x, 1.5f);
    EXPECT_EQ(KVizozud::vizozudData.instances.front().position.y, -2);
}

TEST_F(KVizozudTest, ABossLevelWithoutUsableStandsIsRefusedAndOtherLevelsHaveNone) {
    // A position without an entry in the used array counts as unused, just like one marked false
    // below.
    EXPECT_FALSE(KVizozud::LoadData({{0, 0}}, {}, {3}, 0, false, true));
    EXPECT_FALSE(KVizozud::LoadData({{0, 0}}, {false}, {3}, 0, false, true));
    EXPECT_EQ(KVizozud::GetNumerOfStandsLeft(), 0);
    EXPECT_EQ(KVizozud::instance, nullptr);

    // Loads a stand first, so that the count of 0 at the end shows the old stands being dropped.
    // On a level of another type LoadData still returns true: having no boss there is no failure.
    ASSERT_TRUE(KVizozud::LoadData({{0, 0}}, {true}, {3}, 0, false, true));
    LevelData other;
    other.levelType = LevelType::DESTROY_ALL;
    table[kBossLevel] = other;
    KMetaData::SetAllLevelsData(&table);
    EXPECT_TRUE(KVizozud::LoadData({{0, 0}}, {true}, {3}, 0, false, true));
    EXPECT_EQ(KVizozud::GetNumerOfStandsLeft(), 0);
}

struct BonusCase {
    int32_t firstStar;
    int32_t bonus;
};

class KVizozudBonusTest : public KVizozudTest, public ::testing::WithParamInterface<BonusCase> {};

// The bonus is 1000 plus an even share of the first star's score, cut to whole thousands. Health 3
// and 2 makes five hits: 20000 / 5 = 4000 gives 5000, while 2500 / 5 = 500 holds no full thousand
// and leaves 1000.
TEST_P(KVizozudBonusTest, AHitIsWorthAThousandAndTheFirstStarsShareInThousands) {
    Table(GetParam().firstStar);
    KVizozud* boss = Load({3, 2});
    EXPECT_EQ(boss->bonusPointForHittedStand(), GetParam().bonus);
    ASSERT_TRUE(Land(boss));
    ASSERT_TRUE(ShootAt(boss));
    EXPECT_EQ(main->scoreInCurrentLevel, GetParam().bonus);
}

INSTANTIATE_TEST_SUITE_P(Stars, KVizozudBonusTest, ::testing::Values(BonusCase{20000, 5000}, BonusCase{2500, 1000}));

TEST_F(KVizozudTest, ThreeHitsBringAStandOfThreeDownAndTheBossTeleports) {
    KVizozud* boss = Load({3, 2});
    EXPECT_EQ(boss->currentState(), State::FLYING);
    ASSERT_TRUE(Land(boss));
    EXPECT_NEAR(boss->character()->transform().position().x, -3, 1e-4) << "he lands on the first stand first";
    EXPECT_EQ(LevelProgressBarVizozudState::CurrentHitsLeft(), 5);
    // Fetched before the shots because it is needed after the stand has fallen. The stand leaves
    // the count at once, but its object remains to play StandDestroy.
    engine::GameObject* first = boss->stands()[0];
    auto* bar = first->GetComponent<KVizozudStand>();
    ASSERT_TRUE(ShootAt(boss));
    // The bar shows health left over starting health, here 2 of 3.
    EXPECT_NEAR(bar->healthFill(), 2.0f / 3, 1e-4);
    ASSERT_TRUE(ShootAt(boss));
    EXPECT_NEAR(bar->healthFill(), 1.0f / 3, 1e-4);
    EXPECT_EQ(boss->currentState(), State::STANDING) << "no jump after a hit unless the level asks";
    EXPECT_EQ(KVizozud::GetNumerOfStandsLeft(), 2);
    // The third hit takes the last health of this stand. He has to leave it even though the level
    // asks for no jumps, and 5 - 3 = 2 hits remain.
    ASSERT_TRUE(ShootAt(boss));
    EXPECT_EQ(KVizozud::GetNumerOfStandsLeft(), 1);
    EXPECT_EQ(main->stats->vizozudStandsDestroyed, 1);
    EXPECT_EQ(KVizozud::vizozudHitCounter, 3);
    EXPECT_EQ(LevelProgressBarVizozudState::CurrentHitsLeft(), 2);
    EXPECT_EQ(first->GetComponent<engine::Animator>()->GetCurrentAnimatorStateInfo().name, "StandDestroy");
    EXPECT_EQ(boss->currentState(), State::FLYING);
    ASSERT_TRUE(Land(boss));
    // The second stand is the only one left, so the target of this jump is certain.
    EXPECT_NEAR(boss->character()->transform().position().x, 3, 1e-4);
}

TEST_F(KVizozudTest, AMarbleWithinReachHitsAndOneFartherAwayDoesNot) {
    KVizozud* boss = Load({3});
    ASSERT_TRUE(Land(boss));
    // The limit lies between 0.8 and 0.9 units, tried on both axes. Only the two near shots cost
    // health, so one of the three points is left and he never moves between the shots.
    EXPECT_FALSE(ShootAt(boss, {0.9f, 0}));
    EXPECT_FALSE(ShootAt(boss, {0, -0.9f}));
    EXPECT_TRUE(ShootAt(boss, {0, 0.8f}));
    EXPECT_TRUE(ShootAt(boss, {-0.8f, 0}));
}

TEST_F(KVizozudTest, AMarbleGoesThroughTheBossWhileHeTeleports) {
    KVizozud* boss = Load({3, 3});
    // Makes sure the shot below really meets him in flight; the same shot after landing must hit.
    ASSERT_EQ(boss->currentState(), State::FLYING);
    EXPECT_FALSE(ShootAt(boss));
    ASSERT_TRUE(Land(boss));
    EXPECT_TRUE(ShootAt(boss));
}

TEST_F(KVizozudTest, WithoutJumpsTheBossStaysOnHisStand) {
    KVizozud* boss = Load({3, 3, 3});
    ASSERT_TRUE(Land(boss));
    // Adds 300 s in ten steps with frames after each, so a timed jump would have had many chances
    // to start. A jump time of 0 means there is none.
    for (int i = 0; i < 10; ++i) {
        Forward(30);
        Frames(30);
    }
    EXPECT_EQ(boss->currentState(), State::STANDING);
    // The state alone would not do, because a jump that had already ended would also leave him
    // STANDING.
    EXPECT_EQ(KVizozud::currentVizozudInstanceIndex, 0);
}

TEST_F(KVizozudTest, TimedJumpsGoToAnotherStandUntilOneIsLeft) {
    KVizozud* boss = Load({1, 3, 3}, 4);
    ASSERT_TRUE(Land(boss));
    // The next jump is due within half to one and a half times the mean.
    EXPECT_GE(boss->GetNextTimeFly(), 2);
    EXPECT_LT(boss->GetNextTimeFly(), 6);
    std::set<int32_t> visited;
    for (int jump = 0; jump < 6; ++jump) {
        const int32_t from = KVizozud::currentVizozudInstanceIndex;
        // The longest delay is 1.5 times 4 = 6 s, so 6.5 s makes the jump due whatever was drawn.
        Forward(6.5f);
        Frames(1);
        ASSERT_EQ(boss->currentState(), State::FLYING);
        EXPECT_NE(KVizozud::currentVizozudInstanceIndex, from) << "a jump never lands where it starts";
        visited.insert(KVizozud::currentVizozudInstanceIndex);
        ASSERT_TRUE(Land(boss));
    }
    EXPECT_GE(visited.size(), 2u);

    // Down to the last stand: no timed jump any more.
    while (KVizozud::GetNumerOfStandsLeft() > 1) {
        // The shot before may have brought a stand down and sent him flying, and a marble fired
        // then would pass through him.
        ASSERT_TRUE(Land(boss));
        ShootAt(boss);
    }
    ASSERT_TRUE(Land(boss));
    // Far more than the 6 s a jump could take to fall due, so staying means that jumps have ended.
    Forward(100);
    Frames(10);
    EXPECT_EQ(boss->currentState(), State::STANDING);
}

TEST_F(KVizozudTest, JumpingOnEveryHitNeverStaysAndStopsAtTheLastStand) {
    // Each stand has 5 health and only four hits follow, so no stand can fall. Every jump in the
    // loop therefore comes from the flag.
    KVizozud* boss = Load({5, 5, 5}, 0, true);
    ASSERT_TRUE(Land(boss));
    for (int hit = 0; hit < 4; ++hit) {
        const int32_t from = KVizozud::currentVizozudInstanceIndex;
        ASSERT_TRUE(ShootAt(boss));
        EXPECT_EQ(boss->currentState(), State::FLYING);
        EXPECT_NE(KVizozud::currentVizozudInstanceIndex, from);
        ASSERT_TRUE(Land(boss));
    }
    // With one stand left every hit counts, and he stays.
    KVizozud::vizozudData.instances.resize(1);
    // The list has just been cut to its first entry, and the index could still name one that is
    // gone.
    KVizozud::currentVizozudInstanceIndex = 0;
    for (int hit = 0; hit < 3; ++hit) {
        const int32_t before = KVizozud::GetHealthLeft();
        const Vector3 at = boss->stands()[0]->transform().position();
        // He may have landed on another stand before the list was cut, so he is put onto the
        // remaining one by hand, at the depth of a landed boss.
        boss->character()->transform().SetPosition({at.x, at.y, KVizozud::LandingDepth});
        ASSERT_TRUE(ShootAt(boss));
        EXPECT_EQ(KVizozud::GetHealthLeft(), before - 1);
        EXPECT_EQ(boss->currentState(), State::STANDING);
    }
}

TEST_F(KVizozudTest, TheBossTutorialHearsOfTheLastStandOnlyOnItsLevel) {
    for (int32_t level : {kTutorialLevel, kBossLevel}) {
        // Has to come before Load, since the current level decides whether the message is sent.
        Table(20000, level);
        int heard = 0;
        auto subscription = CustomEventSystem::Notifier::Instance().Subscribe<VizozudMovedMessage>(
            [&heard](const VizozudMovedMessage&) { ++heard; });
        KVizozud* boss = Load({1, 1});
        ASSERT_TRUE(Land(boss));
        Frames(30);
        EXPECT_EQ(heard, 0) << "two stands stand";
        ASSERT_TRUE(ShootAt(boss));
        ASSERT_TRUE(Land(boss));
        // The message follows the landing with a delay: not yet after 0.12 s, but sent by 0.32 s,
        // after the ten further frames.
        Frames(6, 0.02);  // 0.12 s
        EXPECT_EQ(heard, 0);
        Frames(10, 0.02);
        EXPECT_EQ(heard, level == kTutorialLevel ? 1 : 0) << "level " << level;
    }
}

TEST_F(KVizozudTest, TheBossBeatenWinsAndHisDefeatOpensTheResult) {
    KVizozud* boss = Load({1});
    ASSERT_TRUE(Land(boss));
    EXPECT_FALSE(KEndLevel::VizozudDefeated());
    main->scoreInCurrentLevel = 20000;
    ASSERT_TRUE(ShootAt(boss));
    EXPECT_TRUE(KEndLevel::VizozudDefeated());
    // The check settles the cause of the end and HandleEndGame then acts on it. A win starts the
    // losing animation first, and the popup opens some frames later.
    KEndLevel::CheckIfEndGame();
    ASSERT_EQ(KEndLevel::GetEndGameCause(), KEndLevel::EndGameCause::WIN);
    KEndLevel::HandleEndGame();
    EXPECT_EQ(CharacterState(boss), "VizozudBossLevel_vizozudLose");
    EXPECT_TRUE(Popups().empty()) << "the result waits for the defeat";
    ASSERT_TRUE(RunUntil([this] { return !Popups().empty(); }, 200));
    EXPECT_EQ(Popups().front().first, PopupType::PopupLevelComplete);
}

// ---- The target marker ----------------------------------------------------------------------

class VizozudTargetTest : public KVizozudTest {
protected:
    // Set before any Load, because the marker is made, or left out, together with the boss.
    VizozudTargetTest() { ABTestingController::RemoteVars()["UxUiAll"] = "true"; }

    // Returns null when the variant is off. The landing it waits for has already shortened the
    // marker's countdown.
    VizozudTarget* Marker(KVizozud* boss) {
        Land(boss);
        return boss->target();
    }
    // Frames of 0.1 s until the marker shows, at most `seconds`.
    float SecondsUntilShown(VizozudTarget* target, float seconds) {
        // If the marker never shows, the result is about `seconds` and no failure is raised, so
        // the caller has to check the value.
        float waited = 0;
        while (!target->isShowing && waited < seconds) {
            Frames(1, 0.1);
            waited += 0.1f;
        }
        return waited;
    }
};

TEST_F(VizozudTargetTest, OnlyTheVariantMakesAMarker) {
    ABTestingController::RemoteVars()["UxUiAll"] = "false";
    EXPECT_EQ(Marker(Load({3})), nullptr);
    // The variable is read again at each load, so the switch takes effect within the same test.
    ABTestingController::RemoteVars()["UxUiAll"] = "true";
    EXPECT_NE(Marker(Load({3})), nullptr);
}

TEST_F(VizozudTargetTest, TheFirstShowingComesAfterFiftySecondsLessTenPerLanding) {
    VizozudTarget* target = Marker(Load({3}));
    ASSERT_NE(target, nullptr);
    // The teleport onto the first stand took a quarter of a second of the countdown.
    const float teleport = 40 - target->cdTime;
    EXPECT_NEAR(teleport, 0.25f, 0.1f) << "the first landing took 10 s off";
    EXPECT_NEAR(SecondsUntilShown(target, 60) + teleport, 40, 0.2);
    // It shrinks onto the boss in half a second, then stays six.
    Frames(5, 0.1);
    EXPECT_NEAR(target->transform().localScale().x, 1, 0.11);
    Frames(62, 0.1);
    EXPECT_FALSE(target->isShowing);
    // 6.7 s have passed since it showed, 0.2 s more than its 0.5 + 6 s. The new countdown of 40
    // has already lost that much, which the tolerance covers.
    EXPECT_NEAR(target->cdTime, 40, 0.25);
}

TEST_F(VizozudTargetTest, ALandingLeavingTooShortACooldownDrawsOneOfOneAndAHalfToThreeAndAHalf) {
    VizozudTarget* target = Marker(Load({3}));
    // A landing takes 10 s off and would leave 1 s, which is too short, so a new value is drawn.
    // No frame runs before the checks, so the drawn value is seen untouched.
    target->cdTime = 11;
    target->VizozudMoved({0, 0, 0});
    EXPECT_GE(target->cdTime, 1.5f);
    EXPECT_LE(target->cdTime, 3.5f);
}

TEST_F(VizozudTargetTest, AHitWhileShowingFadesItAndAddsAMinute) {
    KVizozud* boss = Load({3});
    VizozudTarget* target = Marker(boss);
    target->cdTime = 0;
    Frames(2, 0.1);
    ASSERT_TRUE(target->isShowing);
    ASSERT_TRUE(ShootAt(boss));
    // It stops counting as shown in the frame of the hit, while the colour takes some of the next
    // frames to fade out.
    EXPECT_FALSE(target->isShowing);
    EXPECT_NEAR(target->cdTime, 60, 0.2);
    Frames(10, 0.1);
    EXPECT_EQ(target->colorAlpha, 0) << "faded";
}

TEST_F(VizozudTargetTest, AJumpDueSoonHoldsTheMarkerBack) {
    KVizozud* boss = Load({3, 3}, 10);
    VizozudTarget* target = Marker(boss);
    // The jump time is a point on the level timer's clock, so the wait is its difference from the
    // current time.
    const float due = boss->GetNextTimeFly() - KVizozud::ForwardTime();
    target->cdTime = 0;
    Forward(due - 5);
    Frames(1, 0.02);
    EXPECT_FALSE(target->isShowing);
    // With the jump 5 s away the marker does not show although its cooldown has run out; it gets a
    // new cooldown of 21 s instead.
    EXPECT_NEAR(target->cdTime, 21, 0.05);
}

TEST_F(VizozudTargetTest, WithOneStandLeftItShowsWheneverItsCooldownEnds) {
    KVizozud* boss = Load({1, 3}, 10);
    VizozudTarget* target = Marker(boss);
    ASSERT_TRUE(ShootAt(boss));
    ASSERT_TRUE(Land(boss));
    ASSERT_EQ(boss->stands().size(), 1u);
    ASSERT_NE(boss->GetNextTimeFly(), 0) << "a jump time is set, but no jump can come";
    // The set jump time is now 1 s away, which would hold the marker back if another stand were
    // left to jump to.
    Forward(boss->GetNextTimeFly() - KVizozud::ForwardTime() - 1);
    target->cdTime = 0;
    Frames(1, 0.02);
    EXPECT_TRUE(target->isShowing);
}

TEST_F(VizozudTargetTest, NeverAgainAfterTheLastStand) {
    KVizozud* boss = Load({1});
    VizozudTarget* target = Marker(boss);
    ASSERT_TRUE(ShootAt(boss));
    EXPECT_FALSE(target->canShow);
    // With no cooldown left, only canShow can keep it hidden during these 2 s.
    target->cdTime = 0;
    Frames(20, 0.1);
    EXPECT_FALSE(target->isShowing);
}

TEST_F(VizozudTargetTest, OnTheTutorialLevelTheFirstHitOnlyReleasesIt) {
    Table(20000, kTutorialLevel);
    KVizozud* boss = Load({3});
    VizozudTarget* target = Marker(boss);
    ASSERT_TRUE(target->blockCuzTutorial);
    const float cooldown = target->cdTime;
    // 60 s, longer than the 40 s after which an unblocked marker shows.
    Frames(600, 0.1);
    EXPECT_FALSE(target->isShowing);
    EXPECT_FLOAT_EQ(target->cdTime, cooldown) << "no countdown while blocked";
    ASSERT_TRUE(ShootAt(boss));
    EXPECT_FALSE(target->blockCuzTutorial);
    // Only the countdown of the hit's own frame.
    EXPECT_NEAR(target->cdTime, cooldown, 0.02);
    EXPECT_FALSE(target->isShowing);
}

}  // namespace
