/*
 * Drives the chakra meter through messages and frame steps, from the level's first fill to the
 * charged ball on the shooter's marble and back to empty. Bursts and fills raise the progress over
 * seven frames; a full meter charges, stops the board and flies its ball in; a shot drains it.
 * Charging again also needs the previous chakra's end. The fixture posts shots and ends by hand,
 * so the states can be stepped without firing a marble. The state is static and the chosen
 * shooter, arena flags and stored fills are global, so tests set them before StartLevel and the
 * destructor restores the settings.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "foundation/Notifier.h"
#include "foundation/messages/ActivateChakraChampCounterMessage.h"
#include "foundation/messages/ChakraBallStartGoingToShooterMessage.h"
#include "foundation/messages/ChakraEndMessage.h"
#include "foundation/messages/ChakraFillUpMessage.h"
#include "foundation/messages/ChakraFillUpToMessage.h"
#include "foundation/messages/ChakraGiveChargeEffectMessage.h"
#include "foundation/messages/ChakraShootHappenedMessage.h"
#include "foundation/messages/ChakraSpawnFlyInParticlesMessage.h"
#include "foundation/messages/FullChakraMessage.h"
#include "gameplay/InnerShooter.h"
#include "gameplay/KBall.h"
#include "gameplay/KLevelTimer.h"
#include "gameplay/KMain.h"
#include "gameplay/KShooter.h"
#include "engine/World.h"
#include "gameplay/specials/chakra/ChakraBallHandlerBase.h"
#include "gameplay/specials/chakra/ChakraBase.h"
#include "gameplay/specials/chakra/ChakraDefault.h"
#include "gameplay/specials/chakra/ChakraLooks.h"
#include "gameplay/specials/chakra/KChakraNew.h"
#include "gameplay/specials/chakra/KChakraScreenShadows.h"
#include "engine/ui/Text.h"
#include "gameplay/specials/shooters/ShooterManager.h"
#include "player/KPlayerPrefs.h"
#include "ranking/KArenaData.h"
#include "foundation/KGameSettingsTables.h"
#include "shell/popups/KSingletonePopupController.h"
#include "support/HUDFixture.h"
#include "support/MarbleLevelFixture.h"
#include "support/PathFixtures.h"
#include "support/TempStore.h"

namespace {

using State = KChakraNew::ChakraState;
using CustomEventSystem::Notifier;

// One frame at 60 per second; fill and drain advance once per frame, so the expected values below
// are counted in these steps.
constexpr float kFrame = 1.0f / 60.0f;

// A level with the shooter, the HUD and the meter of the selected shooter's power.
class ChakraMeterTest : public testsupport::MarbleLevelTest {
protected:
    ChakraMeterTest() {
        KPlayerPrefs::ResetForTests();
        ChakraLooks::Register();
        auto* shooterObject = engine::GameObject::Create("KShooter");
        shooter = shooterObject->AddComponent<KShooter>();
        inner = engine::GameObject::Create("InnerShooter", shooterObject)->AddComponent<InnerShooter>();
        shooter->innerShooter = inner->handle<InnerShooter>();
        AddHUD();
        // Level 6 is the index the stored-fill rows match against.
        main->currentLevel.levelIndex = 6;
        main->currentLevel.typeOfballs = {KBallType::red};
        // Each burst marble is worth five percent of the meter, so a burst of 3 adds 0.15.
        main->currentLevel.chakraSpeedIncrease = 5;
        main->currentLevel.timeForInsertingBalls = 600;
        main->currentLevel.percentageForEndingSpeedUp = 100;
        AddPath(testsupport::StraightPathPoints(60000, -6.0f, 0));
    }
    ~ChakraMeterTest() override {
        // These outlive the level objects; a premium shooter left selected would start the next
        // test with a full meter.
        ShooterManager::Instance().ShooterName = ShooterManager::NameDefaultShooter;
        KArenaData::arenaPlaying = false;
        KArenaData::arenaLevelIndex = 0;
        KPlayerPrefs::ResetForTests();
    }

    // The meter made, then the first frame (everyone's set-up) and the level's start.
    KChakraNew* StartLevel() {
        // The order matters: the meter must exist and have had its set-up frame before
        // InitStartGame posts the starting fills, or it would miss them. The power comes from the
        // selected shooter, so a test wanting another one sets ShooterName first.
        meter = KChakraNew::Create();
        Frames(1, kFrame);
        main->InitStartGame();
        return meter;
    }
    void Burst(int marbles) { Notifier::Instance().Notify(CustomEventSystem::ChakraFillUpMessage(marbles)); }
    // The amount is a share of the whole meter, 1 being full. It is added to the present level,
    // and an initial fill counts only on an empty meter.
    void Fill(float amount, bool initial) {
        Notifier::Instance().Notify(CustomEventSystem::ChakraFillUpToMessage(amount, initial));
    }
    void Shot() { Notifier::Instance().Notify(ChakraShootHappenedMessage{}); }
    // Marks the last chakra as finished, which a full meter needs before it can charge again;
    // reuse tells whether the shooter gets its old marble back.
    void End(bool reuse) { Notifier::Instance().Notify(CustomEventSystem::ChakraEndMessage(reuse)); }
    void Step(int frames = 1) { Frames(frames, kFrame); }
    float Progress() const { return meter->CurrentProgress(); }

    testsupport::TempStore store;
    KShooter* shooter = nullptr;
    InnerShooter* inner = nullptr;
    KChakraNew* meter = nullptr;
};

// ---- The level start's fills ------------------------------------------------------------------

TEST_F(ChakraMeterTest, TheLevelStartFillsAPremiumShooterOrUsesTheLevelsStoredFillOnce) {
    struct Case {
        const char* name;
        const char* shooter;
        bool arena;
        int32_t arenaIndex;
        std::vector<LevelDataChakra> stored;
        std::vector<float> posted;
        std::vector<LevelDataChakra> left;
    };
    // Each entry holds a level index, whether it belongs to the arena, and the fill. Index and
    // arena flag must both match: arena index 6 doesn't take {6, false, 0.5}, so the last row
    // posts nothing.
    const std::vector<LevelDataChakra> stored = {{5, false, 1}, {6, false, 0.5f}, {2, true, 1}};
    const Case cases[] = {
        {"premium shooter", ShooterManager::NameGunShooter, false, 0, stored, {1}, stored},
        {"stored for this level", ShooterManager::NameDefaultShooter, false, 0, stored, {0.5f},
         {{5, false, 1}, {2, true, 1}}},
        {"arena by its level index", ShooterManager::NameDefaultShooter, true, 2, stored, {1},
         {{5, false, 1}, {6, false, 0.5f}}},
        {"nothing for the level", ShooterManager::NameDefaultShooter, true, 6, stored, {}, stored},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetLevelState();
        auto* level = KMain::Instance();
        // The level must count as not started, since each row runs InitStartGame afresh.
        level->gameIsStarted = false;
        ShooterManager::Instance().ShooterName = c.shooter;
        KArenaData::arenaPlaying = c.arena;
        KArenaData::arenaLevelIndex = c.arenaIndex;
        KPlayerPrefs::SetChakraChargeStartFill(c.stored);
        std::vector<float> posted;
        // Subscribed before InitStartGame, which posts the fill during the call.
        auto listening = Notifier::Instance().Subscribe<CustomEventSystem::ChakraFillUpToMessage>(
            [&posted](const CustomEventSystem::ChakraFillUpToMessage& m) {
                EXPECT_TRUE(m.isInitialFill);
                posted.push_back(m.toAmount);
            });
        level->InitStartGame();
        EXPECT_EQ(posted, c.posted);
        EXPECT_EQ(KPlayerPrefs::GetChakraChargeStartFill(), c.left);
    }
}

// Malformed stored text is read as no fills at all rather than as an error, so a damaged
// preference can't stop a level from starting.
TEST_F(ChakraMeterTest, AStoredFillListThatDoesNotReadIsEmpty) {
    KPlayerPrefs::SetString(KPlayerPrefs::HASCHAKRACHARGEATSTARTUP, "{not a list", true);
    EXPECT_TRUE(KPlayerPrefs::GetChakraChargeStartFill().empty());
}

// ---- The meter's states -----------------------------------------------------------------------

TEST_F(ChakraMeterTest, TheMeterFollowsItsTransitionsFromEmptyToChargedAndBack) {
    StartLevel();
    ASSERT_EQ(KChakraNew::currentState, State::NOCHAKRA);
    ASSERT_FLOAT_EQ(meter->IncreaseByAction(), 5);
    enum class Do { Burst, Fill, InitialFill, Shot, End, Frames };
    // The value means marbles for Burst, a share of the meter for the fills and a number of frames
    // for Frames; Shot and End ignore it.
    struct Row {
        const char* what;
        Do action;
        float value;
        State state;
        float progress;
    };
    // A fill is split into seven equal steps whatever its size, so the 0.15 of a burst of 3 moves
    // about 0.0214 per frame.
    const float step = 0.15f / 7;
    // The rows form one continuous run, each starting where the last left off, so they can't be
    // reordered. The burst of 20 is worth 1.0, about 0.143 a step: from 0.393 four steps reach
    // 0.964 and the fifth is capped at 1. Draining takes 0.03 a frame, so 33 steps leave 0.01 and
    // the 34th ends at 0.
    const Row rows[] = {
        {"a burst of 3 starts a fill", Do::Burst, 3, State::INCREASING, 0},
        {"six steps", Do::Frames, 6, State::INCREASING, 6 * step},
        {"the seventh ends it", Do::Frames, 1, State::NOMOVING, 0.15f},
        {"an initial fill only counts when empty", Do::InitialFill, 0.5f, State::NOMOVING, 0.15f},
        {"a fill adds to the level", Do::Fill, 0.2f, State::INCREASING, 0.15f},
        {"in seven steps", Do::Frames, 7, State::NOMOVING, 0.35f},
        {"a burst", Do::Burst, 3, State::INCREASING, 0.35f},
        {"two of its steps", Do::Frames, 2, State::INCREASING, 0.35f + 2 * step},
        {"a larger burst replaces what was left", Do::Burst, 20, State::INCREASING, 0.35f + 2 * step},
        {"full after five of its steps: charged", Do::Frames, 5, State::WAITINGFORSHOT, 1},
        {"bursts do nothing while the ball waits", Do::Burst, 10, State::WAITINGFORSHOT, 1},
        {"the shot is seen on the next frame", Do::Shot, 0, State::WAITINGFORSHOT, 1},
        {"the meter drains", Do::Frames, 1, State::DECREASINGTOZERO, 1},
        {"one step of draining", Do::Frames, 1, State::DECREASINGTOZERO, 0.97f},
        {"the chakra's own bursts add nothing", Do::Burst, 10, State::DECREASINGTOZERO, 0.97f},
        {"empty after 34 frames in all", Do::Frames, 33, State::NOCHAKRA, 0},
        {"a fill after the end", Do::End, 0, State::NOCHAKRA, 0},
        {"starts again", Do::Fill, 0.3f, State::INCREASING, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        switch (row.action) {
            case Do::Burst: Burst(static_cast<int>(row.value)); break;
            case Do::Fill: Fill(row.value, false); break;
            case Do::InitialFill: Fill(row.value, true); break;
            case Do::Shot: Shot(); break;
            case Do::End: End(false); break;
            case Do::Frames: Step(static_cast<int>(row.value)); break;
        }
        // Messages are handled at once but progress moves in frames, so a row that only posts a
        // fill shows the new state with the old progress.
        EXPECT_EQ(KChakraNew::currentState, row.state);
        EXPECT_NEAR(Progress(), row.progress, 1e-4f);
    }
}

// The three holds keep the pending fill rather than dropping it: after 30 held frames, the usual
// seven steps still bring the full 0.15.
TEST_F(ChakraMeterTest, PauseHoldsEveryStateWhileRewindAndSpeedUpHoldOnlyTheFill) {
    StartLevel();
    Burst(3);
    KMain::isGamePaused.Set(KMain::PauseReason::Tutorial, true);
    Step(10);
    EXPECT_EQ(KChakraNew::currentState, State::INCREASING);
    EXPECT_FLOAT_EQ(Progress(), 0);
    KMain::isGamePaused.Set(KMain::PauseReason::Tutorial, false);
    KMain::isInRewindActive = true;
    Step(10);
    EXPECT_FLOAT_EQ(Progress(), 0);
    KMain::isInRewindActive = false;
    main->isInSpeedUpMode = true;
    Step(10);
    EXPECT_FLOAT_EQ(Progress(), 0);
    main->isInSpeedUpMode = false;
    Step(7);
    EXPECT_NEAR(Progress(), 0.15f, 1e-5f);

    // Draining goes on through a rewind, not through a pause.
    Fill(1, false);
    Step(7);
    ASSERT_EQ(KChakraNew::currentState, State::WAITINGFORSHOT);
    Shot();
    // The first frame notices the shot and the second drains 0.03, so the value kept here is 0.97.
    Step(2);
    const float draining = Progress();
    KMain::isInRewindActive = true;
    Step(1);
    EXPECT_NEAR(Progress(), draining - 0.03f, 1e-5f);
    KMain::isInRewindActive = false;
    KMain::isGamePaused.Set(KMain::PauseReason::Tutorial, true);
    Step(5);
    EXPECT_NEAR(Progress(), draining - 0.03f, 1e-5f);
}

TEST_F(ChakraMeterTest, APremiumShooterChargesInTheFirstSevenFramesAndTheHalfFillThatFollowsIsDropped) {
    ShooterManager::Instance().ShooterName = ShooterManager::NameRicochetShooter;
    StartLevel();
    // InitStartGame has already posted the premium shooter's full fill, so the meter is no longer
    // empty and this initial fill is refused. Otherwise it would replace the steps still to come.
    Fill(0.5f, true);  // the pre-level charge's half fill, once the level is under way
    Step(6);
    EXPECT_EQ(KChakraNew::currentState, State::INCREASING);
    Step(1);
    EXPECT_EQ(KChakraNew::currentState, State::WAITINGFORSHOT);
    EXPECT_FLOAT_EQ(Progress(), 1);
    EXPECT_EQ(meter->currentChakra->GetChakraBallType(), KBallType::bounce_chakra);
}

TEST_F(ChakraMeterTest, AFullMeterWaitsForTheLastChakrasEndBeforeItCharges) {
    StartLevel();
    Fill(1, false);
    Step(7);
    ASSERT_EQ(KChakraNew::currentState, State::WAITINGFORSHOT);
    Shot();  // the fire ball is away and still flying
    // Long enough for the frame that notices the shot and the 34 that drain the meter. No end has
    // been posted, so the last chakra still counts as running.
    Step(40);
    ASSERT_EQ(KChakraNew::currentState, State::NOCHAKRA);
    Fill(1, false);
    Step(7);
    // Full, yet not charged: the level is kept at 1 until the earlier chakra has ended.
    EXPECT_EQ(KChakraNew::currentState, State::NOMOVING);
    EXPECT_FLOAT_EQ(Progress(), 1);
    End(false);
    End(false);  // the pool's stripping reports the same end
    EXPECT_TRUE(meter->IsLastChakraEnded());
    EXPECT_EQ(KChakraNew::currentState, State::NOMOVING);
    // The end by itself doesn't charge the meter. Charging is decided in a fill step, so another
    // burst and a frame are needed, even though the meter has no room left.
    Burst(1);
    Step(1);
    EXPECT_EQ(KChakraNew::currentState, State::WAITINGFORSHOT);
}

TEST_F(ChakraMeterTest, TheChargePowerUpHalvesTheRateAndRefillsToHalfAfterEachUse) {
    StartLevel();
    Notifier::Instance().Notify(CustomEventSystem::ChakraGiveChargeEffectMessage(false));
    EXPECT_TRUE(main->hasChakraChargePowerUp);
    // The power-up adds 0.1 to the level's 5 and then halves the sum, giving 2.55.
    EXPECT_NEAR(meter->IncreaseByAction(), (5 + 0.1f) * 0.5f, 1e-5f);
    Fill(1, false);
    Step(7);
    ASSERT_EQ(KChakraNew::currentState, State::WAITINGFORSHOT);
    Shot();
    // This frame notices the shot, so the loop below counts draining frames alone.
    Step(1);
    int drain = 0;
    while (KChakraNew::currentState == State::DECREASINGTOZERO && drain < 100) {
        Step(1);
        ++drain;
    }
    EXPECT_EQ(drain, 34);
    // The refill waits about half a second after the meter empties. The test looks shortly before
    // that moment and again just after, then allows the seven fill steps up to 0.5.
    Step(static_cast<int>(0.5f / kFrame) - 2);
    EXPECT_EQ(KChakraNew::currentState, State::NOCHAKRA);
    Step(3);
    ASSERT_EQ(KChakraNew::currentState, State::INCREASING);
    Step(7);
    EXPECT_EQ(KChakraNew::currentState, State::NOMOVING);
    EXPECT_NEAR(Progress(), 0.5f, 1e-5f);
}

TEST_F(ChakraMeterTest, TheGaugeAndTheCrystalShowTheFill) {
    StartLevel();
    Fill(0.5f, false);
    Step(7);
    // The gauge image is attached after the fill has finished, so the next frame must draw the
    // current level without a new message.
    auto* fill = engine::GameObject::Create("Fill")->AddComponent<engine::Image>();
    meter->chakraFillImage = fill->handle<engine::Image>();
    Step(1);
    // The drawn range is narrower than the meter: it begins at 0.25 and spans 0.66, so half full
    // shows as 0.58.
    EXPECT_NEAR(fill->fillAmount(), 0.5f * 0.66f + 0.25f, 1e-5f);
    ASSERT_TRUE(meter->currentChakra->bubblesMask.get());
    EXPECT_NEAR(meter->currentChakra->bubblesMask->sizeDelta().y, 44, 1e-4f);
    EXPECT_NEAR(meter->currentChakra->progressLevel->anchoredPosition().y, 60, 1e-4f);
}

// A burst's spark is pulled across the board into the crystal, which bubbles when it arrives.
TEST_F(ChakraMeterTest, ABurstsSparkFliesIntoTheCrystalAndMakesItBubble) {
    StartLevel();
    engine::ParticleSystem* bubbles = meter->currentChakra->chargingBubbles.get();
    ASSERT_NE(bubbles, nullptr);
    const engine::Vector3 crystal = meter->GetChakraPosition();
    // Far enough from the crystal that the spark needs time to cross and an early bubble would be
    // noticed.
    const engine::Vector3 burst = crystal + engine::Vector3{5, 3, 0};
    EXPECT_FALSE(bubbles->isPlaying());
    Notifier::Instance().Notify(CustomEventSystem::ChakraSpawnFlyInParticlesMessage(burst));
    Step(2);
    EXPECT_FALSE(bubbles->isPlaying()) << "the spark has not crossed the board yet";
    // Starts at 2 for the frames already stepped; the limit of 90 frames is 1.5 s and keeps the
    // loop finite if no spark arrives.
    int frames = 2;
    while (!bubbles->isPlaying() && frames < 90) {
        Step(1);
        ++frames;
    }
    EXPECT_TRUE(bubbles->isPlaying()) << "no spark reached the crystal in 1.5 s";
    // The bubbles rise where the crystal is drawn, not at the burst.
    const engine::Vector3 at = bubbles->transform().position();
    EXPECT_NEAR(at.x, crystal.x, 0.01f);
    EXPECT_NEAR(at.y, crystal.y, 0.01f);
}

// ---- Charging and the fly-in ------------------------------------------------------------------

TEST_F(ChakraMeterTest, ChargingStopsTheBoardAndFliesTheChakraBallOntoTheShootersMarble) {
    StartLevel();
    KBall* current = inner->currentBallToShoot;
    ASSERT_NE(current, nullptr);
    // Kept because the chakra replaces the marble's kind, and the meter must remember this one to
    // give it back.
    const KBallType before = current->Type();
    std::vector<std::string> heard;
    auto a = Notifier::Instance().Subscribe<ChakraBallStartGoingToShooterMessage>(
        [&](const auto&) { heard.push_back("going"); });
    auto b = Notifier::Instance().Subscribe<FullChakraMessage>([&](const auto&) { heard.push_back("full"); });
    Fill(1, false);
    Step(7);
    ASSERT_EQ(KChakraNew::currentState, State::WAITINGFORSHOT);
    // The board stops as soon as the meter is charged, before the ball sets off; the shooter's
    // boosterBlocking lasts from the "going" message to "full".
    EXPECT_EQ(KMain::gameFlow, KMain::GameFlow::STANDING);
    EXPECT_TRUE(main->TimerInstance()->SpecialBlock);
    ASSERT_TRUE(RunUntil([&] { return !heard.empty(); }, 60, kFrame));
    EXPECT_TRUE(shooter->boosterBlocking);
    int frames = 0;
    bool glowBeforeHalf = false;
    while (heard.size() < 2 && frames < 120) {
        // Checked before each step, so a glow that appears in the first half of the flight is
        // caught even if it is gone by the end.
        if (meter->transition < 0.5f && meter->ChakraShooterGlow()) glowBeforeHalf = true;
        Step(1);
        ++frames;
    }
    ASSERT_EQ(heard, (std::vector<std::string>{"going", "full"}));
    // The flight is measured in whole frames, so the tolerance covers the frames at either end.
    EXPECT_NEAR(frames * kFrame, KChakraNew::TimeToPutChakraBallInShooter, 2.5f * kFrame);
    EXPECT_FALSE(glowBeforeHalf);
    EXPECT_NE(meter->ChakraShooterGlow(), nullptr);
    EXPECT_FALSE(shooter->boosterBlocking);
    EXPECT_EQ(current->Type(), KBallType::firechakra_ball);
    EXPECT_EQ(meter->LastBallType(), before);
    engine::GameObject* ball = current->gameObject().FindChild(ChakraDefault::ChakraBallName);
    ASSERT_NE(ball, nullptr);
    EXPECT_FLOAT_EQ(ball->transform().localPosition().z, -3);

    // The charged animation's event again: still one ball.
    meter->currentChakra->OnAnimChakraCharged();
    Step(40);
    EXPECT_EQ(engine::World::Current().FindObjectsOfType<ChakraBallHandlerBase>().size(), 1u);

    // Given back: the marble's kind returns and the glow goes.
    End(true);
    EXPECT_EQ(current->Type(), before);
    Step(1);
    EXPECT_EQ(meter->ChakraShooterGlow(), nullptr);
}

}  // namespace

namespace {

// ---- The powers -------------------------------------------------------------------------------

TEST_F(ChakraMeterTest, EachShootersPowerDrawsItsMaskAndMakesItsKindOfBall) {
    struct Case {
        const char* shooter;
        // Height of the bubble mask at half progress. The default power draws 44 where the other
        // four draw 75, so each power has its own scale.
        float mask;
        KBallType ball;
    };
    const Case cases[] = {
        {ShooterManager::NameDefaultShooter, 44, KBallType::firechakra_ball},
        {ShooterManager::NameRicochetShooter, 75, KBallType::bounce_chakra},
        {ShooterManager::NameDefrostShooter, 75, KBallType::frozen_debuff_chakra},
        {ShooterManager::NameDegummyShooter, 75, KBallType::gummy_debuff_chakra},
        {ShooterManager::NameGunShooter, 75, KBallType::gun_chakra},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shooter);
        // Must come before Create, which builds the power of the shooter selected at that moment.
        ShooterManager::Instance().ShooterName = c.shooter;
        KChakraNew* made = KChakraNew::Create();
        ChakraBase* power = made->currentChakra.get();
        ASSERT_NE(power, nullptr);
        EXPECT_FALSE(power->IsPassiveChakra());
        power->UpdateBar(0.5f);
        EXPECT_NEAR(power->bubblesMask->sizeDelta().y, c.mask, 1e-4f);
        EXPECT_EQ(power->GetChakraBallType(), c.ball);
        // currentState is static and would outlive this meter, so the test also checks that it
        // reads empty once the meter is gone.
        engine::GameObject::Destroy(&made->gameObject());
        Step(1);
        EXPECT_EQ(KChakraNew::currentState, State::NOCHAKRA);
    }
}

TEST_F(ChakraMeterTest, ChargingRemovesAColourBombFromTheShooter) {
    StartLevel();
    main->CreateColorBomb();
    KBall* current = inner->currentBallToShoot;
    ASSERT_EQ(current->Type(), KBallType::colorBomb_ball);
    Fill(1, false);
    Step(7);
    ASSERT_EQ(KChakraNew::currentState, State::WAITINGFORSHOT);
    // The bomb is gone a frame after charging, well before the chakra ball lands, so the two never
    // share the marble.
    Step(1);
    EXPECT_EQ(current->gameObject().FindChild("ColorBomb"), nullptr);
    main->CreateColorBomb();  // refused while the chakra ball waits
    EXPECT_EQ(current->gameObject().FindChild("ColorBomb"), nullptr);
    ASSERT_TRUE(RunUntil([&] { return current->Type() == KBallType::firechakra_ball; }, 90, kFrame));
}

// The counter follows the shot messages themselves, so it rises to 1 and then 2 although the meter
// was never charged here.
TEST_F(ChakraMeterTest, TheChampCounterCountsEachUseOfTheLevel) {
    StartLevel();
    Notifier::Instance().Notify(CustomEventSystem::ActivateChakraChampCounterMessage{});
    Shot();
    EXPECT_EQ(meter->currentChakra->ChakraCount(), 1);
    EXPECT_EQ(meter->currentChakra->chakraCount->text(), "1");
    Shot();
    EXPECT_EQ(meter->currentChakra->chakraCount->text(), "2");
}

TEST_F(ChakraMeterTest, TheOverlayReportsWhatIsMissingInsteadOfThrowing) {
    auto* shadow = engine::GameObject::Create("Shadow")->AddComponent<KChakraScreenShadows>();
    // The overlay has no Animator, so the call has nothing to play; it must log that once and
    // return.
    EXPECT_NO_THROW(shadow->PlayOutAnimationAndDestroy());
    EXPECT_EQ(log.CountContaining("Animator is null. Method is called from DeactivateRedAlert(). Is end level = False"), 1);
    engine::GameObject::Destroy(&shadow->gameObject());
    EXPECT_NO_THROW(shadow->PlayOutAnimationAndDestroy());
    EXPECT_EQ(log.CountContaining("GameObject is null."), 1);
}

}  // namespace

namespace {

// The meter's tutorial over the HUD and a popup manager that records what it opens.
class ChakraTutorialTest : public testsupport::HUDTest {};

// The pause runs in level time: nothing opens in 40 frames, and the popup is up by frame 44.
// firstChakra turns true along with it, not when the coroutine starts.
TEST_F(ChakraTutorialTest, TheTutorialOpensTheLevelsSecondTextAfterAPause) {
    ChakraLooks::Register();
    OpenLevel({.number = 6});
    auto& tutorials = KGameSettingsTables::tutorialLevels();
    // A copy, not a reference, because the next line writes to the shared table; the last line of
    // the test puts it back.
    const auto saved = tutorials;
    // Two different texts, so the check on the popup shows that the second one was chosen.
    tutorials[6] = {"tutorial_chakra1", "tutorial_chakra2"};
    KChakraNew* meter = KChakraNew::Create();
    ASSERT_TRUE(meter->gameObject().activeInHierarchy());
    meter->StartCoroutine(meter->ShowTutorial());
    Frames(40);  // two thirds of a second
    EXPECT_TRUE(PopupsShown().empty());
    EXPECT_FALSE(main->firstChakra);
    Frames(4);
    EXPECT_TRUE(main->firstChakra);
    ASSERT_FALSE(PopupsShown().empty());
    EXPECT_EQ(PopupsShown().back(),
              std::make_pair(KSingletonePopupController::PopupType::PopupLevelTutorial, std::string("tutorial_chakra2")));
    EXPECT_TRUE(main->firstChakra);
    tutorials = saved;
}

}  // namespace
