/*
 * Follows runes through a level: timed spawning, flights from a burst marble, ageing, the magnet's
 * pull, collecting, and clearing at the win. Tests steer the spawner by writing its clock and
 * score, place runes with Put, and read the outcome from Runes for those alive, from Reports for
 * those collected or withered, and from the collector's tally. A clock of 100 keeps timed runes
 * out of a test that counts them. Places are held by countdowns of their own, so emptying the
 * board means destroying the runes, running a frame and zeroing the countdowns.
 */
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "engine/Time.h"
#include "foundation/Notifier.h"
#include "foundation/messages/LevelPassedMessage.h"
#include "gameplay/KEndLevel.h"
#include "gameplay/KHUD.h"
#include "gameplay/KLevelTimer.h"
#include "levelflow/popups/KPopupLevelRewind.h"
#include "ranking/KArenaData.h"
#include "ranking/RuneRaceIngameController.h"
#include "ranking/RuneRaceLevelFixture.h"

namespace {

using runeracetest::RuneRaceLevelTest;
using Crown = RuneRace::CrownType;
using PowerUp = RuneRace::PowerUp;
using State = KReCore::KReState;

constexpr double kFrame = 1.0 / 100.0;

class RuneRaceRunesTest : public RuneRaceLevelTest {
protected:
    // Runs frames of 10 ms for `seconds`.
    void Run(double seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5), kFrame); }
};

TEST_F(RuneRaceRunesTest, TheLevelStartMakesTheRuneRaceObjects) {
    ASSERT_NE(SpawnerObject(), nullptr);
    EXPECT_NE(Spawner(), nullptr);
    EXPECT_NE(SpawnerObject()->GetComponent<RuneRaceIngameController>(), nullptr);
    EXPECT_NE(SpawnerObject()->GetComponent<RuneRaceCollector>(), nullptr);
    EXPECT_NE(Effector(), nullptr);
    EXPECT_NE(main->gameObject().GetComponent<RuneRacePowerUpSpawner>(), nullptr);
    // The collector announced the level's main rune: the first try pays gold.
    ASSERT_EQ(RuneRaceCollector::collectedInAtmLevel.size(), 1u);
    EXPECT_EQ(RuneRaceCollector::collectedInAtmLevel[0].crownType, Crown::Gold);
}

// Runs the same level start in the qualification state, to show that the rune race objects depend
// on the state and not just on a level being played.
class RuneRaceNotCountingTest : public RuneRaceLevelTest {
protected:
    RuneRaceNotCountingTest() : RuneRaceLevelTest(State::Qualification) {}
};

TEST_F(RuneRaceNotCountingTest, ALevelThatDoesNotCountHasNoRunes) {
    EXPECT_EQ(SpawnerObject(), nullptr);
    EXPECT_EQ(main->gameObject().GetComponent<RuneRacePowerUpSpawner>(), nullptr);
    // Not even the level's main rune is announced, so a level that does not count leaves the tally
    // empty.
    EXPECT_TRUE(RuneRaceCollector::collectedInAtmLevel.empty());
}

TEST_F(RuneRaceRunesTest, TheFirstRuneComesAfterSixSecondsThenEveryFourToTwelve) {
    Reports reports;  // a rune may wither before the next comes
    // Living and reported runes together give the number made so far, which does not drop when a
    // rune withers.
    auto made = [&] { return Runes().size() + reports.seen.size(); };
    Run(5.95);
    EXPECT_EQ(made(), 0u);
    Run(0.1);
    ASSERT_EQ(made(), 1u);
    // The new interval was drawn up to 0.05 s before this reading and has been running since,
    // hence the 0.06 s of slack below 4.
    EXPECT_GE(Spawner()->_nextSpawnTime, 4.0f - 0.06f);
    EXPECT_LE(Spawner()->_nextSpawnTime, 12.0f);
    // The interval is random, so the test reads the drawn value and checks 0.05 s before and 0.05
    // s after it.
    const float next = Spawner()->_nextSpawnTime;
    Run(next - 0.05);
    EXPECT_EQ(made(), 1u);
    Run(0.1);
    EXPECT_EQ(made(), 2u);
}

TEST_F(RuneRaceRunesTest, CollectedPointsSlowTheSpawning) {
    // Above 50 points each further point adds half a second, up to 50 s. So 51 gives 0.5, 100
    // gives (100 - 50) / 2 = 25, 150 reaches the cap and 400 stays there.
    const std::pair<int32_t, float> cases[] = {{0, 0}, {50, 0}, {51, 0.5f}, {100, 25}, {150, 50}, {400, 50}};
    for (const auto& [points, delay] : cases) {
        Spawner()->_scoreWhiteoutMainCrown = points;
        EXPECT_FLOAT_EQ(Spawner()->CalcSpawnDelayCuzScore(), delay) << points;
    }
    // The spawner counts every collected report, a doubled rune twice.
    Spawner()->_scoreWhiteoutMainCrown = 0;
    RuneRacePowerupEffector::IsDoubleActive = true;
    auto* rune = Put(Crown::GoldMinor);
    rune->Collect(false);
    // A gold minor rune is worth 10 here, and its two reports make 20.
    EXPECT_EQ(Spawner()->_scoreWhiteoutMainCrown, 20);
    // At 150 points the interval is 4 to 12 s plus 50 s.
    Spawner()->_scoreWhiteoutMainCrown = 150;
    // This clock expires in the first of the two frames. The second frame already runs on the new
    // interval, so the lower limit sits a little under 4 + 50 = 54.
    Spawner()->_nextSpawnTime = 0.001f;
    Run(0.02);
    EXPECT_GE(Spawner()->_nextSpawnTime, 53.9f);
    EXPECT_LE(Spawner()->_nextSpawnTime, 62.0f);
}

TEST_F(RuneRaceRunesTest, NothingSpawnsWhileTheLevelIsHeld) {
    struct Hold {
        const char* name;
        void (*set)(KMain&, bool);
    } holds[] = {
        {"paused", [](KMain&, bool on) { KMain::isGamePaused = on; }},
        {"continue popup", [](KMain&, bool on) { KPopupLevelRewind::Opened = on; }},
        {"level ended", [](KMain&, bool on) { KEndLevel::endGame = on; }},
        {"booster holds the clock", [](KMain& m, bool on) { m.TimerInstance()->SpecialBlock = on; }},
    };
    // Each hold lasts 1 s against a clock of 0.5 s, so a hold that failed would both move the
    // clock and spawn a rune.
    for (const Hold& hold : holds) {
        SCOPED_TRACE(hold.name);
        Spawner()->_nextSpawnTime = 0.5f;
        hold.set(*main, true);
        Run(1.0);
        EXPECT_FLOAT_EQ(Spawner()->_nextSpawnTime, 0.5f);
        EXPECT_TRUE(Runes().empty());
        // Most of these holds are static and would reach the next case or test. The checks above
        // are EXPECT, so this line runs even when one of them fails.
        hold.set(*main, false);
    }
    // The clock still has its 0.5 s from the last round. One rune now shows that the holds, and
    // nothing else, kept the others away.
    Run(0.6);
    EXPECT_EQ(Runes().size(), 1u);
}

TEST_F(RuneRaceRunesTest, AtMostFiveRunesAreAliveOrFlyingAndAGroupFlightAlwaysLands) {
    // Eight tries show the limit: the last three are refused because five runes are alive.
    for (int i = 0; i < 8; ++i) Spawner()->SpawnCollectable(std::nullopt);
    EXPECT_EQ(Runes().size(), 5u);
    // Each taken place is held for 4 s.
    int held = 0;
    // No frame has run since the spawning, so the countdowns still hold their exact starting value
    // and can be compared with ==.
    for (const auto& [id, place] : main->inGameCollectableSpawnSystem->places) held += place.countdown == 4.0f;
    EXPECT_EQ(held, 5);

    for (auto* rune : Runes()) engine::GameObject::Destroy(&rune->gameObject());
    Frames(1);
    // Destroying a rune does not free its place at once. With the countdowns left at 4 s, the next
    // four spawns could be refused for lack of places.
    for (auto& [id, place] : main->inGameCollectableSpawnSystem->places) place.countdown = 0;
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(Spawner()->SpawnCollectable(std::nullopt));
    const float before = Spawner()->_nextSpawnTime;
    // Four runes are alive, so the limit of five leaves room for one flight, however many the
    // group asks for. Calling for a group also puts the timed spawn off by 1 s.
    Spawner()->SpawnGroup(3, 6, {0, 0, 0});
    EXPECT_FLOAT_EQ(Spawner()->_nextSpawnTime, before + 1.0f);
    EXPECT_EQ(Spawner()->_reservedRunes, 1) << "only the first member finds room";
    // While in the air, the flight counts towards the limit: 4 alive + 1 reserved = 5. On landing
    // it must give up its reservation before it spawns, or it would find the board full because of
    // itself.
    Run(2.0);
    EXPECT_EQ(Spawner()->_reservedRunes, 0);
    EXPECT_EQ(Runes().size(), 5u) << "the landing flight released its own reservation first";
}

TEST_F(RuneRaceRunesTest, TheKindRollFollowsItsThresholds) {
    engine::Random seeded(11);
    // The spawner now points at a local generator, so the pointer has to be reset before that
    // generator goes out of scope. The fixed seed makes every run roll the same sequence.
    Spawner()->random = &seeded;
    std::map<Crown, int> counts;
    constexpr int kRolls = 20000;
    for (int i = 0; i < kRolls; ++i) ++counts[Spawner()->RandomRoll()];
    ASSERT_EQ(counts.size(), 4u);
    const std::pair<Crown, double> shares[] = {
        {Crown::WoodMinor, 0.55}, {Crown::BronzeMinor, 0.30}, {Crown::SilverMinor, 0.10}, {Crown::GoldMinor, 0.05}};
    // With 20000 rolls the standard error of the 0.55 share is about 0.0035, so a tolerance of
    // 0.015 is more than four times the expected scatter.
    for (const auto& [kind, share] : shares)
        EXPECT_NEAR(counts[kind] / static_cast<double>(kRolls), share, 0.015) << static_cast<int>(kind);
    Spawner()->random = nullptr;
}

TEST_F(RuneRaceRunesTest, ReleasedPowerUpsBringRunes) {
    struct Case {
        PowerUp kind;
        size_t runes;
        double earliest, latest;  // when the last of them came
    } cases[] = {
        {PowerUp::Double, 2, 0.2, 0.4},
        {PowerUp::Magnet, 1, 0.3, 0.4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        for (auto* rune : Runes()) engine::GameObject::Destroy(&rune->gameObject());
        Frames(1);
        for (auto& [id, place] : main->inGameCollectableSpawnSystem->places) place.countdown = 0;
        // The loop below takes any new rune for one brought by the power-up, so the timed spawn
        // has to stay out of its 0.6 s.
        Spawner()->_nextSpawnTime = 100;
        std::vector<double> arrivals;
        RuneRace::ActivatePowerUp(c.kind, {0, 0, 0}, KPlayer::PlayerAction::NormalBall);
        for (int frame = 1; frame <= 60; ++frame) {
            const size_t before = Runes().size();
            Frames(1, kFrame);
            // Records one arrival per frame in which the number grew, so two runes landing in the
            // same frame would fail the count of two.
            if (Runes().size() > before) arrivals.push_back(frame * kFrame);
        }
        ASSERT_EQ(arrivals.size(), c.runes);
        EXPECT_GE(arrivals.back(), c.earliest - kFrame);
        EXPECT_LE(arrivals.back(), c.latest + 2 * kFrame);
        if (c.runes == 2) {
            // The second rune waits for the first and then for the same delay again: with a delay
            // of 0.15 s they come at 0.15 s and 0.30 s.
            EXPECT_NEAR(arrivals[1], 2 * arrivals[0], 2 * kFrame) << "the same delay twice";
        }
        RuneRacePowerupEffector::ClearFlags();
    }
    // The time power-up sends 3 to 5 runes flying from the burst marble.
    for (auto* rune : Runes()) engine::GameObject::Destroy(&rune->gameObject());
    Frames(1);
    for (auto& [id, place] : main->inGameCollectableSpawnSystem->places) place.countdown = 0;
    RuneRace::ActivatePowerUp(PowerUp::TimeAndSpawn, {0, -1, 0}, KPlayer::PlayerAction::NormalBall);
    // The places are reserved inside the call itself, before any frame runs, while the runes
    // appear when their flights land.
    const int32_t flying = Spawner()->_reservedRunes;
    EXPECT_GE(flying, 3);
    EXPECT_LE(flying, 5);
    EXPECT_TRUE(Runes().empty());
    Run(3.0);
    // The board was emptied first, so even five flights fit the limit and each one must become a
    // rune.
    EXPECT_EQ(static_cast<int32_t>(Runes().size()), flying);
}

TEST_F(RuneRaceRunesTest, ARuneLivesNineSecondsUnlessAMagnetHoldsIt) {
    Spawner()->_nextSpawnTime = 100;
    Reports reports;
    auto* plain = Put(Crown::WoodMinor, 0);
    auto* pulled = Put(Crown::BronzeMinor, 7);
    pulled->ApplyMagnetPowerup(true);
    pulled->ApplyMagnetPowerup(false);
    EXPECT_TRUE(pulled->underMagnetEffect) << "once pulled, always pulled";
    // The pulled rune is read again after nearly ten seconds, and by then it might have been
    // removed; the handle would show that as null.
    auto pulledHandle = pulled->handle<RuneRaceCollectable>();
    // Far from the shooter and not moving: a magnet of no speed.
    pulled->magnetSpeed = 0;
    pulled->currentSpeed = 0;
    // 8.9 s is just short of the nine-second life; the 0.8 s that follow cover the last 0.1 s and
    // the withering.
    Run(8.9);
    EXPECT_TRUE(reports.seen.empty());
    Run(0.8);  // the wither clip and its 0.1 s
    ASSERT_EQ(reports.seen.size(), 1u);
    EXPECT_FALSE(reports.seen[0].collected);
    EXPECT_EQ(reports.seen[0].crownType, Crown::WoodMinor);
    EXPECT_EQ(reports.seen[0].spawnId, 0);
    ASSERT_NE(pulledHandle.get(), nullptr);
    EXPECT_FLOAT_EQ(pulledHandle->timeOfLife, 9) << "a pulled rune does not age";
    (void)plain;
}

TEST_F(RuneRaceRunesTest, TheMagnetPullsTheRuneInAndCollectsItNearTheShooter) {
    Spawner()->_nextSpawnTime = 100;
    Reports reports;
    auto* rune = Put(Crown::SilverMinor, 3);  // (-0.5, 2): 6 from the shooter
    rune->ApplyMagnetPowerup(true);
    Frames(30, kFrame);
    EXPECT_LT(rune->transform().position().y, 2.0f);
    // The shooter stands at y = -4, so after 0.3 s the rune must have left 2 but still be above
    // -2.9.
    EXPECT_GT(rune->transform().position().y, -4.0f + 1.1f) << "not yet in reach";
    EXPECT_TRUE(reports.seen.empty());
    // The loop ends at the first report; the 2000 frames are just an upper bound, so the test does
    // not rely on the rune's exact speed.
    ASSERT_TRUE(RunUntil([&] { return !reports.seen.empty(); }, 2000));
    EXPECT_TRUE(reports.seen[0].collected);
    EXPECT_EQ(reports.seen[0].crownType, Crown::SilverMinor);
}

TEST_F(RuneRaceRunesTest, TheShotMarbleAndABoosterSweepCollect) {
    Spawner()->_nextSpawnTime = 100;
    Reports reports;
    const int32_t score = main->scoreInCurrentLevel;
    Put(Crown::BronzeMinor, 2);  // at (-2, 2)
    // The shot marble is placed 0.3 above the rune, close enough to touch it without a direct hit
    // on its centre.
    Shoot(KBallType::red, {-2, 2.3f, 0});
    Frames(2, kFrame);
    ASSERT_EQ(reports.seen.size(), 1u);
    EXPECT_TRUE(reports.seen[0].collected);
    EXPECT_TRUE(reports.seen[0].ShowInHUD);
    EXPECT_EQ(main->scoreInCurrentLevel, score + 30);
    // Takes the shot marble away, so the second rune can be credited to the booster sweep alone.
    main->shooterFlyingBall = nullptr;

    Put(Crown::GoldMinor, 5);  // at (2.5, 2)
    Frames(1);
    main->inGameCollectableSpawnSystem->CollectCollectableRadiusBooster({2.5f, 2, 0}, 1.0);
    // The sweep collects inside the call, so the report is there without another frame. The gold
    // minor rune adds 50 level points to the bronze one's 30.
    ASSERT_EQ(reports.seen.size(), 2u);
    EXPECT_EQ(reports.seen[1].crownType, Crown::GoldMinor);
    EXPECT_EQ(main->scoreInCurrentLevel, score + 80);
    const auto tally = RuneRace::GetRuneRaceCollectorCollectedData();
    EXPECT_EQ(tally.amounts, (std::array<int32_t, 5>{1, 0, 1, 0, 1}));
    // 100 is the main gold rune announced at the level start, 10 the gold minor and 2 the bronze
    // minor.
    EXPECT_EQ(tally.totalScore, 100 + 10 + 2);
}

TEST_F(RuneRaceRunesTest, ADoubledRuneCountsTwice) {
    Spawner()->_nextSpawnTime = 100;
    Reports reports;
    const int32_t score = main->scoreInCurrentLevel;
    auto* rune = Put(Crown::SilverMinor, 1);
    RuneRace::ActivatePowerUp(PowerUp::Double, {0, 0, 0}, KPlayer::PlayerAction::ChakraBall);
    // The Double also brings runes of its own, but the first needs at least 0.1 s. One 10 ms frame
    // sets the flags and leaves the board as it was.
    Frames(1, kFrame);
    EXPECT_TRUE(RuneRacePowerupEffector::IsDoubleActive);
    EXPECT_TRUE(rune->isUnderDoubleEffect);
    rune->Collect(false);
    // Doubling sends the report twice instead of raising its value, so listeners that add up
    // reports need no special case; the second is kept off the HUD.
    ASSERT_EQ(reports.seen.size(), 2u);
    EXPECT_TRUE(reports.seen[0].ShowInHUD);
    EXPECT_FALSE(reports.seen[1].ShowInHUD);
    EXPECT_EQ(main->scoreInCurrentLevel, score + 80) << "double level points";
    const auto tally = RuneRace::GetRuneRaceCollectorCollectedData();
    EXPECT_EQ(tally.amounts[1], 2);
    // A silver minor rune is worth 5 in the tally, so two reports give 10, and the spawner, which
    // hears the same reports, also counts 10.
    EXPECT_EQ(tally.scores[1], 10);
    EXPECT_EQ(Spawner()->_scoreWhiteoutMainCrown, 10);
}

TEST_F(RuneRaceRunesTest, RunesLeftWhenTheLevelIsWonBurstUncounted) {
    Spawner()->_nextSpawnTime = 100;
    Reports reports;
    for (int place = 0; place < 4; ++place) Put(Crown::WoodMinor, place);
    CustomEventSystem::Notifier::Instance().Notify(
        CustomEventSystem::LevelPassedMessage(nullptr, 20, LevelType::DESTROY_ALL, false, true, false));
    // For the first 0.09 s after the win all four runes are still there; within the next second
    // they must all be gone.
    Run(0.09);
    EXPECT_EQ(Runes().size(), 4u);
    Run(1.0);
    EXPECT_TRUE(Runes().empty());
    EXPECT_TRUE(reports.seen.empty());
    // The one entry left is the main rune from the level start, so the burst runes were neither
    // reported nor tallied.
    EXPECT_EQ(RuneRaceCollector::collectedInAtmLevel.size(), 1u);
}

TEST_F(RuneRaceRunesTest, AMissingBurstIsLoggedAndTheRuneStillGoes) {
    EXPECT_EQ(RuneRaceCollectable::GetCollideEffectTemplate(Crown::Gold), "");
    EXPECT_EQ(RuneRaceCollectable::GetCollideEffectTemplate(Crown::GoldMinor), "RuneRace/Crown4MinorDestroyEffect");
    Spawner()->_nextSpawnTime = 100;
    Reports reports;
    auto* rune = Put(Crown::WoodMinor, 0);
    // Replaces the effect name on this one rune, so the collection has to get by without a burst.
    // The report must still be sent, and it arrives within the Collect call.
    rune->collideEffect = "NoSuchEffect";
    rune->Collect(true);
    EXPECT_EQ(reports.seen.size(), 1u);
}

}  // namespace
