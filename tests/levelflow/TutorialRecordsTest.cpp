/*
 * Checks the data behind tutorial steps without showing an overlay: the records that describe a
 * step, the container that keeps them by type, the test for message steps and the wait for a
 * signal. The first two tests need nothing but the records, while the others use the engine
 * fixture. Signals and records travel as std::any into TutorialPopupData, which answers by exact
 * type, and TutorialSignals reads from it. The wait works apart from that container and hears the
 * notifier bus, where it has to subscribe before the signal is sent.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>

#include "engine/Log.h"
#include "foundation/Notifier.h"
#include "levelflow/tutorials/TutorialPopupData.h"
#include "levelflow/tutorials/TutorialRecords.h"
#include "levelflow/tutorials/TutorialSignals.h"
#include "levelflow/tutorials/TutorialStep.h"
#include "support/EngineFixture.h"

namespace {

using testsupport::EngineTest;

TEST(TutorialRecords, MarbleRangesAndTheMarbleTheHandPointsAt) {
    struct Case {
        // The end is exclusive, so a range is empty when the end is not above the start, as with 3
        // to 3 and 5 to 2.
        int32_t from, to;
        bool empty;
        int32_t hand;
    };
    // The hand's marble rounds toward zero, so (0, 0) still points at marble 0.
    const Case cases[] = {{0, 5, false, 2}, {7, 8, false, 7}, {3, 3, true, 2},
                          {-1, -1, true, -1}, {0, 0, true, 0}, {5, 2, true, 3}};
    // The expected marble follows (from + to - 1) / 2 in whole numbers: 0 to 5 gives 4 / 2 = 2, 7
    // to 8 gives 14 / 2 = 7, and 5 to 2 gives 6 / 2 = 3. An empty range still yields a number, so
    // Empty has to be asked first.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + ".." + std::to_string(c.to));
        BallsWithButtonsTutorialData range{c.from, c.to};
        EXPECT_EQ(range.Empty(), c.empty);
        EXPECT_EQ(range.HandMarble(), c.hand);
        EXPECT_EQ((BallsWithoutButtonsTutorialData{c.from, c.to}.Empty()), c.empty);
    }
    EXPECT_TRUE(BallsWithButtonsTutorialData{}.Empty()) << "no range by default";
    // No marble has the index -1, so a default record cannot be taken for one that points at
    // marble 0.
    EXPECT_EQ(BallsWithButtonsTutorialData{}.HandMarble(), -1);
}

// The shorthands take few numbers and fill in the rest, so these checks pin down the values a
// caller does not pass.
TEST(TutorialRecords, TheShorthandsForBubbleAndHand) {
    const InfoBubbleTutorialData bubble = TutorialRecords::Bubble("Shoot!", 10, -20);
    EXPECT_EQ(bubble.BubbleText, "Shoot!");
    EXPECT_EQ(bubble.BubblePosPortrait.y, -20);
    EXPECT_EQ(bubble.BubblePosPortrait.z, 0);
    EXPECT_EQ(InfoBubbleTutorialData{}.BubbleText, "Placeholder");

    // The third argument is the turn about z, and the fourth mirrors the hand by flipping the x
    // scale alone. The offset stays unset, which differs from an offset of zero.
    const HandTutorialData plain = TutorialRecords::Hand(5, 6, 45);
    const HandTutorialData mirrored = TutorialRecords::Hand(5, 6, -30, true);
    EXPECT_EQ(plain.positionPortrait.x, 5);
    EXPECT_EQ(plain.rotationPortrait.x, 1);
    EXPECT_EQ(plain.rotationPortrait.y, 1);
    EXPECT_EQ(plain.rotationPortrait.z, 45);
    EXPECT_EQ(plain.scalePortrait.x, 1);
    EXPECT_EQ(mirrored.scalePortrait.x, -1);
    EXPECT_EQ(mirrored.scalePortrait.y, 1);
    EXPECT_FALSE(plain.multiplyOffset.has_value());
}

// Needed for the log, where the test of duplicate parameters counts errors.
class TutorialPopupDataTest : public EngineTest {};

TEST_F(TutorialPopupDataTest, ParametersAreKeptByExactTypeTheLastOfATypeWinningWithOneError) {
    // Seven entries go in: two are empty and two are bubbles, which leaves four types. The later
    // bubble replaces the earlier one, and that one clash is logged as one error.
    const TutorialPopupData data({TutorialRecords::Bubble("first", 0, 0), std::any{}, ShooterOpenTutorialSignal{},
                                  BallsWithButtonsTutorialData{0, 5}, TutorialRecords::Bubble("second", 1, 1),
                                  BallsWithoutButtonsTutorialData{7, 8}, std::any{}});
    EXPECT_EQ(log.CountContaining("TutorialPopupData already contains", engine::LogLevel::Error), 1);
    EXPECT_EQ(data.parametersByType.size(), 4u) << "empty entries are skipped";
    InfoBubbleTutorialData bubble;
    ASSERT_TRUE(data.TryGet(bubble));
    EXPECT_EQ(bubble.BubbleText, "second");
    // Records of the same shape are still different parameters.
    BallsWithButtonsTutorialData withButtons;
    BallsWithoutButtonsTutorialData withoutButtons;
    ASSERT_TRUE(data.TryGet(withButtons));
    ASSERT_TRUE(data.TryGet(withoutButtons));
    EXPECT_EQ(withButtons.ToIndex, 5);
    EXPECT_EQ(withoutButtons.FromIndex, 7);
    // A signal carries no fields to compare, so being present under its type is all there is to
    // ask for.
    EXPECT_TRUE(data.Has<ShooterOpenTutorialSignal>());
    EXPECT_FALSE(data.Has<SecondShooterPlatformOpenTutorialSignal>());
    EXPECT_FALSE(data.Has<HandTutorialData>());
}

TEST_F(TutorialPopupDataTest, OnlyTheMessageSignalsMakeTheOverlayAMessage) {
    // Each signal is wrapped as the single parameter of a step, so the answer depends on that
    // signal alone.
    auto isMessage = [](std::any signal) { return TutorialSignals::IsMessage(TutorialPopupData({std::move(signal)})); };
    for (std::any message : {std::any(TwoHolesOpenTutorialSignal{}), std::any(HoleOpenTutorialSignal{}),
                             std::any(VizozudStandOpenTutoialSignal{}), std::any(ChakraOpenTutorialSignal{}),
                             std::any(ShooterAndChakraOpenTutorialSignal{}), std::any(ScoreOrTimerOpenTutorialSignal{}),
                             std::any(ChangeColorOpenTutorialSignal{}), std::any(ReadMessageTutorialSignal{})})
        EXPECT_TRUE(isMessage(message)) << message.type().name();
    // These point at something on the screen or change the shooter or a marble. The range of
    // marbles at the end shows that a plain record does not make a message either.
    for (std::any widget :
         {std::any(ShooterOpenTutorialSignal{}), std::any(SecondShooterPlatformOpenTutorialSignal{}),
          std::any(VizozudOpenTutorialSignal{}), std::any(ShockwaveOpenTutorialSignal{}),
          std::any(ThunderboltOpenTutorialSignal{}), std::any(SuperstormOpenTutorialSignal{}),
          std::any(RainbowOpenTutorialSignal{}), std::any(FrozenBallOpenTutorialSignal{}),
          std::any(GummyBallOpenTutorialSignal{}), std::any(FireflyOpenTutorialSignal{}),
          std::any(DisableShooterTutorialSignal{}), std::any(MineSignal{}), std::any(RainbowRushSignal{}),
          std::any(ChakraChargeSignal{}), std::any(PlayButtonSignal{}), std::any(BallsWithButtonsTutorialData{0, 5})})
        EXPECT_FALSE(isMessage(widget)) << widget.type().name();
}

TEST_F(TutorialPopupDataTest, AStepWaitSeesOnlyMessagesAfterItSubscribedAndLeavesTheBusWhenCleared) {
    // The bus is one shared instance that outlives this test, so a subscription left on it would
    // still be called later.
    auto& bus = CustomEventSystem::Notifier::Instance();
    TutorialWait<ReadMessageTutorialSignal> read;
    bus.Notify(ReadMessageTutorialSignal{});
    EXPECT_FALSE(read.Arrived()) << "not yet subscribed";
    read.Subscribe();
    bus.Notify(ShooterAndChakraOpenTutorialSignal{});
    EXPECT_FALSE(read.Arrived()) << "another type";
    bus.Notify(ReadMessageTutorialSignal{});
    EXPECT_TRUE(read.Arrived());
    // Subscribing again has to forget the earlier arrival. Otherwise a step that reuses the wait
    // would be over before its own signal came.
    read.Subscribe();
    EXPECT_FALSE(read.Arrived()) << "a new wait starts clear";
    read.Clear();
    bus.Notify(ReadMessageTutorialSignal{});
    EXPECT_FALSE(read.Arrived());
    EXPECT_FALSE(read.Subscribed());
    {
        // Leaves the scope while still subscribed, so its destructor has to do the unsubscribing.
        TutorialWait<ReadMessageTutorialSignal> gone;
        gone.Subscribe();
    }
    bus.Notify(ReadMessageTutorialSignal{});  // a destroyed wait is off the bus: no write to freed memory
}

}  // namespace
