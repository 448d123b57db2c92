/*
 * Follows power-ups on marbles from placing to burst or fade, and then the timed effects they
 * start. The fixture builds one path with a chain of twelve red marbles and gives the spawner that
 * level's paths; a test either lets the spawner's clocks place power-ups or puts one on a marble
 * by hand with Carry. Time moves through Run in frames of 10 ms. Pause, rewind, the effect flags
 * and the activation counts are static state, so looping tests put them back before the next
 * round.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/Input.h"
#include "engine/render/SpriteRenderer.h"
#include "gameplay/KChain.h"
#include "gameplay/KLevelTimer.h"
#include "ranking/RuneRaceLevelFixture.h"
#include "support/DebugSwitch.h"

namespace {

using runeracetest::RuneRaceLevelTest;
using Crown = RuneRace::CrownType;
using PowerUp = RuneRace::PowerUp;
using Action = KPlayer::PlayerAction;
using Activation = RuneRace::PowerUpActivation;

constexpr double kFrame = 1.0 / 100.0;

class RuneRacePowerUpsTest : public RuneRaceLevelTest {
protected:
    RuneRacePowerUpsTest() {
        path = AddStraightPath(20000, -1);
        chain = AddChain(path, 1000, std::vector<KBallType>(12, KBallType::red));
        powerUps = main->gameObject().GetComponent<RuneRacePowerUpSpawner>();
        powerUps->Init(main->levelPaths);
        // Timed runes are pushed far beyond the seconds played here, so a reserved or living rune
        // can come from a power-up alone.
        Spawner()->_nextSpawnTime = 1000;
    }
    // The added 0.5 rounds to the nearest frame: 1.02 s divided by 0.01 may land just under 102
    // and would otherwise be cut to 101.
    void Run(double seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5), kFrame); }
    // Walks the chain as it stands now, so a power-up is counted while its marble is still in the
    // chain, once per marble.
    std::vector<PowerUpBall*> Carried() const {
        std::vector<PowerUpBall*> out;
        for (KBall* ball : chain->ToArray())
            if (auto* p = ball->gameObject().GetComponent<PowerUpBall>()) out.push_back(p);
        return out;
    }
    // A power-up of the kind on the chain's fifth marble.
    PowerUpBall* Carry(PowerUp kind) {
        // Attaches the component directly, without the spawner's clocks or its IsValidBall check.
        // Index 4 needs a chain of at least five marbles.
        KBall* ball = chain->ToArray()[4];
        auto* p = ball->gameObject().AddComponent<PowerUpBall>();
        p->Init(ball, kind);
        return p;
    }

    KLevelPath* path = nullptr;
    std::shared_ptr<KChain> chain;
    RuneRacePowerUpSpawner* powerUps = nullptr;
};

TEST_F(RuneRacePowerUpsTest, EachKindIsFirstPlacedAfterSevenToSeventeenSecondsOfPlay) {
    for (float t : powerUps->powerUps) {
        EXPECT_GE(t, 7.0f);
        EXPECT_LE(t, 17.0f);
    }
    // A copy of all the clocks, so the comparison after the pause shows that not one of them
    // moved.
    const auto before = powerUps->powerUps;
    KMain::isGamePaused = true;
    Run(20);
    KMain::isGamePaused = false;
    EXPECT_EQ(powerUps->powerUps, before) << "no clock while paused";
    EXPECT_TRUE(Carried().empty());
    main->TimerInstance()->SpecialBlock = true;
    Run(20);
    main->TimerInstance()->SpecialBlock = false;
    EXPECT_TRUE(Carried().empty());

    // 6.95 s stays just under the shortest first wait of 7 s. With the next 10.1 s the total is
    // 17.05 s, past the longest of 17 s, so each kind must have been placed at least once.
    Run(6.95);
    EXPECT_TRUE(Carried().empty());
    Run(10.1);
    for (const auto& [kind, total] : powerUps->totalSpawns) EXPECT_GE(total, 1) << static_cast<int>(kind);
    // Rearmed at each placement: the next of a kind 7 to 15 s after the last.
    for (float t : powerUps->powerUps) EXPECT_LE(t, 15.0f);
}

TEST_F(RuneRacePowerUpsTest, APathWithoutMarblesIsTriedAgainEverySecond) {
    for (KBall* ball : chain->ToArray()) ball->frozen = 1;  // no plain marble to carry one
    // Each clock holds less than one 10 ms frame, so a single frame expires all three. The retry
    // then sets exactly 1 s, with no leftover time taken off.
    powerUps->powerUps = {0.005f, 0.005f, 0.005f};
    Frames(1, kFrame);
    EXPECT_EQ(powerUps->powerUps, (std::array<float, 3>{1, 1, 1}));
    EXPECT_TRUE(Carried().empty());
    for (KBall* ball : chain->ToArray()) ball->frozen = 0;
    // 102 frames outlast the one-second retry. Since Carried counts marbles, a size of 3 also
    // means that no two kinds went to the same marble.
    Run(1.02);
    EXPECT_EQ(Carried().size(), 3u);
}

TEST_F(RuneRacePowerUpsTest, OnlyAPlainVisibleMarbleWithAFreePictureCarriesOne) {
    struct Case {
        const char* name;
        void (*spoil)(KBall&);
        bool valid;
    } cases[] = {
        {"plain", [](KBall&) {}, true},
        {"inactive", [](KBall& b) { b.gameObject().SetActive(false); }, false},
        {"frozen", [](KBall& b) { b.frozen = 2; }, false},
        {"gummy", [](KBall& b) { b.gummy = true; }, false},
        {"no picture object", [](KBall& b) { b.specialBallSprite = nullptr; }, false},
        {"picture shown", [](KBall& b) {
             b.specialBallSprite->GetOrAddComponent<engine::SpriteRenderer>()->SetSprite(engine::Sprite::Disc());
         }, false},
    };
    EXPECT_FALSE(RuneRacePowerUpSpawner::IsValidBall(nullptr));
    auto balls = chain->ToArray();
    size_t i = 0;
    // Each case changes the next marble along, so what one case spoils does not decide the result
    // of the following one.
    for (const Case& c : cases) {
        KBall* ball = balls[i++];
        c.spoil(*ball);
        EXPECT_EQ(RuneRacePowerUpSpawner::IsValidBall(ball), c.valid) << c.name;
    }
    Carry(PowerUp::Magnet);
    EXPECT_FALSE(RuneRacePowerUpSpawner::IsValidBall(balls[4])) << "already carrying one";
    EXPECT_TRUE(balls[4]->isPowerUpAttached);
}

TEST_F(RuneRacePowerUpsTest, ThePictureFadesInShowsForItsTimeAndFadesOutUpright) {
    PowerUpBall* p = Carry(PowerUp::Double);
    // The picture is read again after the power-up is gone, so it has to outlive the component
    // that shows it.
    auto* picture = p->ballRenderer.get();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->sprite(), RuneRace::GetPowerUpSprite(PowerUp::Double));
    EXPECT_NE(picture->sprite(), nullptr);
    EXPECT_GE(p->powerUpDuration, 7.0f);
    EXPECT_LE(p->powerUpDuration, 13.0f);
    // Half the opacity after 0.25 s means a fade-in of about half a second; at 0.55 s it must be
    // complete.
    Run(0.25);
    EXPECT_NEAR(picture->color().a, 0.5f, 0.05f);
    Run(0.3);
    EXPECT_FLOAT_EQ(picture->color().a, 1);
    EXPECT_FLOAT_EQ(picture->gameObject().transform().rotation(), 90);

    const float left = p->powerUpDuration;
    KMain::isGamePaused = true;
    // Thirty seconds is more than the longest showing time of 13 s, so a clock that ran during the
    // pause would have ended the power-up.
    Run(30);
    KMain::isGamePaused = false;
    EXPECT_FLOAT_EQ(p->powerUpDuration, left) << "unpaused play only";
    // The power-up removes itself later in this test, which would leave p dangling. The handle
    // reads null from then on and can be tested safely after the removal.
    auto handle = p->handle<PowerUpBall>();
    // Half a second after the time ran out the picture is half faded, so the fade-out takes about
    // 1 s, and the 0.6 s that follow finish it.
    Run(left + 0.5);
    ASSERT_NE(handle.get(), nullptr);
    EXPECT_TRUE(handle->isEnded);
    EXPECT_NEAR(picture->color().a, 0.5f, 0.06f);
    Run(0.6);
    EXPECT_EQ(handle.get(), nullptr);
    // The marble gets its picture slot back empty and opaque. A sprite left there would make
    // IsValidBall refuse this marble from now on.
    EXPECT_EQ(picture->sprite(), nullptr);
    EXPECT_FLOAT_EQ(picture->color().a, 1);
    EXPECT_FALSE(chain->ToArray()[4]->isPowerUpAttached);
    EXPECT_TRUE(RuneRace::activatedPowerUps.empty()) << "a faded power-up counts nothing";
    EXPECT_EQ(Spawner()->_reservedRunes, 0);
    EXPECT_TRUE(Runes().empty()) << "and brings no rune";
}

TEST_F(RuneRacePowerUpsTest, ABurstMarbleReleasesItsPowerUpWithThePlayersLastAction) {
    struct Case {
        const char* name;
        std::vector<Action> actions;
        bool rewind, started;
        int32_t position;
        PowerUp kind;
        int32_t key;      // the counted activation, 0 for none
        bool released;
    } cases[] = {
        {"after a chakra ball", {Action::NormalBall, Action::ChakraBall}, false, true, 500, PowerUp::Double, 5, true},
        {"after a booster", {Action::Booster}, false, true, 500, PowerUp::Double, 6, true},
        {"magnet by a plain shot", {Action::NormalBall}, false, true, 500, PowerUp::Magnet, 1, true},
        {"before any action", {}, false, true, 500, PowerUp::TimeAndSpawn, 0, true},
        {"during a rewind", {Action::NormalBall}, true, true, 500, PowerUp::Double, 0, false},
        {"before the level started", {Action::NormalBall}, false, false, 500, PowerUp::Double, 0, false},
        {"at position 0", {Action::NormalBall}, false, true, 0, PowerUp::Double, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the counts so that each case can compare the whole map. The fourth case expects
        // Action::None although earlier cases performed actions, so a remembered action must not
        // survive into the next case either.
        RuneRace::ClearPowerUpActivation();
        std::vector<RuneRace::PowerUpData> heard;
        // The listener writes to a vector that lives for one round, so it has to be removed before
        // the round ends.
        const uint64_t token = RuneRace::OnPowerUpUsed.AddListener([&](const auto& d) { heard.push_back(d); });
        PowerUpBall* p = Carry(c.kind);
        KBall* ball = chain->ToArray()[4];
        Run(0.1);
        for (Action a : c.actions) KPlayer::PerformAction(a);
        const engine::Vector3 at = ball->transform().position();
        KMain::isInRewindActive = c.rewind;
        main->gameIsStarted = c.started;
        ball->positionInPath = c.position;
        // Marks the marble as burst; the power-up acts on the mark in the next frame. That frame
        // is paused, so a release does not wait for running play.
        ball->IsForDestroying = true;
        auto handle = p->handle<PowerUpBall>();
        KMain::isGamePaused = true;  // the chain stands, so its place stays as set
        Frames(1, kFrame);
        KMain::isGamePaused = false;
        KMain::isInRewindActive = false;
        main->gameIsStarted = true;
        // The same marble serves the next case, and with the mark left on, its new power-up would
        // be released at once.
        ball->IsForDestroying = false;
        EXPECT_EQ(handle.get(), nullptr) << "removed either way";
        EXPECT_FALSE(ball->isPowerUpAttached);
        RuneRace::OnPowerUpUsed.RemoveListener(token);
        // This ASSERT leaves the test on failure, so the pause, the rewind, the start flag and the
        // listener are put back before it.
        ASSERT_EQ(heard.size(), c.released ? 1u : 0u);
        if (c.released) {
            EXPECT_EQ(heard[0].powerUp, c.kind);
            EXPECT_NEAR(heard[0].position.x, at.x, 0.05f);
            // The latest action decides: a plain shot followed by a chakra ball reports the chakra
            // ball and is counted under key 5. Without any action the release is still announced,
            // but nothing is counted.
            EXPECT_EQ(heard[0].playerAction, c.actions.empty() ? Action::None : c.actions.back());
        }
        if (c.key)
            EXPECT_EQ(RuneRace::activatedPowerUps, (std::map<Activation, int32_t>{{static_cast<Activation>(c.key), 1}}));
        else
            EXPECT_TRUE(RuneRace::activatedPowerUps.empty());
        // A release raises the effect flags, and they would otherwise still be up when the next
        // case starts.
        RuneRacePowerupEffector::ClearFlags();
    }
}

TEST_F(RuneRacePowerUpsTest, AMarbleGivenASpecialEffectDropsItsPowerUpSilently) {
    PowerUpBall* p = Carry(PowerUp::Magnet);
    auto handle = p->handle<PowerUpBall>();
    // The marble stays in the chain here, so this is a removal without a burst: one frame is
    // enough, and no activation is counted.
    chain->ToArray()[4]->IsSpecialEffectAttached = true;
    Frames(1, kFrame);
    EXPECT_EQ(handle.get(), nullptr);
    EXPECT_TRUE(RuneRace::activatedPowerUps.empty());
}

TEST_F(RuneRacePowerUpsTest, TheEffectorsRoutinesRunForTheirTimes) {
    auto* rune = Put(Crown::WoodMinor, 0);
    auto* effector = Effector();
    // Calls the effector directly instead of going through RuneRace::ActivatePowerUp, so just the
    // effect is tested. The rune was put down first, which shows that the magnet reaches runes
    // already lying there.
    effector->OnPowerUpUsed({PowerUp::Magnet, 1, {}, Action::None});
    EXPECT_TRUE(RuneRacePowerupEffector::IsMagentActive);
    EXPECT_TRUE(rune->underMagnetEffect);
    // 0.95 s and then 1.05 s lie on either side of the magnet's one second.
    Run(0.95);
    EXPECT_TRUE(RuneRacePowerupEffector::IsMagentActive);
    Run(0.1);
    EXPECT_FALSE(RuneRacePowerupEffector::IsMagentActive);

    auto* far = Put(Crown::WoodMinor, 7);
    effector->OnPowerUpUsed({PowerUp::Double, 10, {}, Action::None});
    EXPECT_TRUE(far->isUnderDoubleEffect);
    Run(6);
    effector->OnPowerUpUsed({PowerUp::Double, 10, {}, Action::None});  // starts the 10 s again
    // The second use came 6 s into the first. Had the first routine kept running, it would have
    // lowered the flag 4 s from there; 9.5 s later the flag is still up, and at 10.1 s it is down.
    Run(9.5);
    EXPECT_TRUE(RuneRacePowerupEffector::IsDoubleActive);
    Run(0.6);
    EXPECT_FALSE(RuneRacePowerupEffector::IsDoubleActive);

    // The time burst plays its effect where the marble burst, and brings no rune of its own.
    effector->OnPowerUpUsed({PowerUp::TimeAndSpawn, 5, {1, 1, 0}, Action::None});
    EXPECT_EQ(Spawner()->_reservedRunes, 0);
}

TEST_F(RuneRacePowerUpsTest, AMissingEffectTemplateIsLogged) {
    EXPECT_EQ(Effector()->SpawnEffect("NoSuchEffect", {}), nullptr);
    // Exactly one error carrying the template's name is expected, and the caller gets null instead
    // of an exception.
    EXPECT_EQ(log.CountContaining("NoSuchEffect", engine::LogLevel::Error), 1);
    EXPECT_NE(Effector()->SpawnEffect("PowerUpDouble", {}), nullptr);
}

TEST_F(RuneRacePowerUpsTest, TheFlagsGoDownWithTheEffectorAndAtTheNextRuneRaceLevel) {
    Effector()->OnPowerUpUsed({PowerUp::Double, 10, {}, Action::None});
    Effector()->OnPowerUpUsed({PowerUp::Magnet, 1, {}, Action::None});
    // Both flags must be up at this point, or finding them down after the destruction would prove
    // nothing.
    ASSERT_TRUE(RuneRacePowerupEffector::IsDoubleActive && RuneRacePowerupEffector::IsMagentActive);
    // The flags are static and would outlive the effector, whose routines can no longer lower
    // them. Its removal has to do so, and the check waits one frame for that.
    engine::GameObject::Destroy(SpawnerObject());  // the level is left mid-effect
    Frames(1);
    EXPECT_FALSE(RuneRacePowerupEffector::IsDoubleActive);
    EXPECT_FALSE(RuneRacePowerupEffector::IsMagentActive);

    // Set by hand, as a crash of the effector could leave them: the next level starts clean.
    RuneRacePowerupEffector::IsDoubleActive = true;
    RuneRace::activatedPowerUps[Activation::MagnetByBooster] = 2;
    main->StartRuneRace();
    EXPECT_FALSE(RuneRacePowerupEffector::IsDoubleActive);
    EXPECT_TRUE(RuneRace::activatedPowerUps.empty());
}

TEST_F(RuneRacePowerUpsTest, TheDeveloperKeysNeedTheDebugSwitch) {
    // Off comes first, then on, with the flags cleared each time, so the key alone decides the
    // result of a round.
    for (bool on : {false, true}) {
        SCOPED_TRACE(on);
        testsupport::DebugSwitch debug(on);
        RuneRacePowerupEffector::ClearFlags();
        engine::Input::mutableState().KeyDown("K");
        engine::Input::mutableState().KeyUp("K");
        // Update is called by hand so that the key press is read before another engine frame runs.
        Effector()->Update();
        EXPECT_EQ(RuneRacePowerupEffector::IsDoubleActive, on);
        EXPECT_TRUE(RuneRace::activatedPowerUps.empty()) << "nothing counted";
        Frames(1);
    }
}

}  // namespace
