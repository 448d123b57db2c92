/*
 * Checks which chain on a path moves, at what speed and for what cause, once
 * main->SetSpeedByGameFlow has run. Each test places chains along one straight path, the first at
 * the lowest position, sets the static game flow and any movement mode, makes that one call and
 * reads the chains. The speeds are static on KMain, so Fresh writes them again for each new level.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gameplay/KBall.h"
#include "gameplay/KChainOfChains.h"
#include "gameplay/KEndLevel.h"
#include "support/MarbleLevelFixture.h"
#include "support/PathFixtures.h"

namespace {

using testsupport::StraightPathPoints;
using Cause = KChain::CauseOfMovement;
using Flow = KMain::GameFlow;
using T = KBallType;

class SpeedsByGameFlowTest : public testsupport::MarbleLevelTest {
protected:
    SpeedsByGameFlowTest() { Fresh(); }

    // A fresh level with the speed table of "speedOfBallInPath" 40, its first marbles entered.
    void Fresh() {
        ResetLevelState();
        KMain::ForwardSpeed = 40;
        KMain::BackwardSpeed = -66;
        KMain::SlowSpeed = 20;
        KMain::RewindSpeed = -160;
        KMain::EndGameSpeed = 480;
        KMain::SpeedUpSpeed = 880;
        KChain::ballsEntered = true;
        path = AddPath(StraightPathPoints(20000));
    }

    // Three chains apart from each other; `types` gives each chain's one marble.
    std::vector<std::shared_ptr<KChain>> ThreeChains(const std::vector<T>& types = {T::blue, T::green,
                                                                                    T::yellow}) {
        // The list of types needs at least three entries. Gaps of 2000 keep the chains apart;
        // index 0 is the chain farthest back, which is the one the forward flows drive.
        return {AddChain(path, 1000, {types[0]}), AddChain(path, 3000, {types[1]}),
                AddChain(path, 5000, {types[2]})};
    }

    static std::vector<int32_t> Speeds(const std::vector<std::shared_ptr<KChain>>& chains) {
        std::vector<int32_t> out;
        for (auto& chain : chains) out.push_back(chain->RawSpeed());
        return out;
    }

    KLevelPath* path = nullptr;
};

TEST_F(SpeedsByGameFlowTest, TheMovingChainAndItsSpeedByFlow) {
    struct Case {
        std::string name;
        Flow flow;
        bool speedUp;
        bool rollIn;
        bool rewind;
        std::vector<int32_t> speeds;
        Cause movingCause;
    };
    // The three speeds belong to the chains at 1000, 3000 and 5000. Forward and slow flows drive
    // the first chain, backward flows the last. Roll-in beats speed-up: with both set the speed is
    // 480, not 880. Rewind replaces -66 with -160.
    const std::vector<Case> cases = {
        {"standing", Flow::STANDING, false, false, false, {0, 0, 0}, Cause::NOMOVEMENT},
        {"forward", Flow::FORWARD, false, false, false, {40, 0, 0}, Cause::FORWARD},
        {"speed-up", Flow::FORWARD, true, false, false, {880, 0, 0}, Cause::FORWARD},
        {"roll-in", Flow::FORWARD, true, true, false, {480, 0, 0}, Cause::FORWARD},
        {"slow", Flow::SLOW, false, false, false, {20, 0, 0}, Cause::FORWARD},
        {"minor slow", Flow::MINORSLOW, false, false, false, {17, 0, 0}, Cause::FORWARD},
        {"backward", Flow::BACKWARD, false, false, false, {0, 0, -66}, Cause::BACKWARD},
        {"rewind", Flow::BACKWARD, false, false, true, {0, 0, -160}, Cause::BACKWARD},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        auto chains = ThreeChains();
        // Every chain starts at 99, so an expected 0 means that the call really stopped the chain
        // and did not just find it at rest.
        for (auto& chain : chains) chain->SetSetSpeedForward(99);
        KMain::gameFlow = c.flow;
        main->IsInSpeedUpMode(c.speedUp);
        main->SpeedUpModeSpeed = KMain::SpeedUpSpeed;
        KEndLevel::endGameBallsEntering(c.rollIn);
        KMain::rewindActive(c.rewind);
        main->SetSpeedByGameFlow();
        EXPECT_EQ(Speeds(chains), c.speeds);
        const auto& moving = c.flow == Flow::BACKWARD ? chains.back() : chains.front();
        EXPECT_EQ(moving->causeOfMovement, c.movingCause);
    }
}

TEST_F(SpeedsByGameFlowTest, AChainMatchingTheChainBehindIsPulledBackInEveryFlow) {
    for (Flow flow : {Flow::STANDING, Flow::FORWARD, Flow::BACKWARD, Flow::SLOW}) {
        Fresh();
        // A blue_slow marble counts as a match for blue, so the middle chain is pulled back
        // towards the first, whichever chain the flow would drive.
        auto chains = ThreeChains({T::blue, T::blue_slow, T::green});
        KMain::gameFlow = flow;
        main->SetSpeedByGameFlow();
        EXPECT_EQ(chains[1]->causeOfMovement, Cause::COMBOBACKWARD);
        EXPECT_EQ(chains[1]->chainToComboWith.lock(), chains[0]);
        EXPECT_EQ(chains[1]->decrease, KMain::ComboBackwardDecreaseSpeed);
    }
}

TEST_F(SpeedsByGameFlowTest, ChainsInAMovementModeAreLeftAlone) {
    auto chains = ThreeChains({T::blue, T::blue, T::green});
    // The first chain is already rolling back at -100. It must keep that cause and speed, although
    // the forward flow would otherwise give it 40.
    chains[0]->SetSetBackwardAfterNoCOMBO(-100, 40);
    chains[1]->insertingRight = true;
    chains[1]->SetSetSpeedForward(25);
    KMain::gameFlow = Flow::FORWARD;
    main->SetSpeedByGameFlow();
    EXPECT_EQ(chains[0]->causeOfMovement, Cause::BACKAFTERNOCOMBO);
    EXPECT_EQ(chains[0]->RawSpeed(), -100);
    // Making room for an insertion, the chain is not pulled back; it is not the first, so it stops.
    EXPECT_EQ(chains[1]->causeOfMovement, Cause::NOMOVEMENT);
}

TEST_F(SpeedsByGameFlowTest, BackwardWithAnInsertingLastChainMovesTheChainBeforeIt) {
    // Four chains stand at 1000, 3000, 5000 and 7000. The last is busy with an insertion and keeps
    // its speed of 12, so the backward flow falls to the chain before it, which goes from -100 to
    // the normal -66.
    auto chains = ThreeChains({T::blue, T::blue, T::green});
    chains.push_back(AddChain(path, 7000, {T::red}));
    // This chain starts out moving forward at 40, yet ends in a combo pull because it matches the
    // blue chain behind it.
    chains[1]->SetSetSpeedForward(40);
    chains[2]->SetSetBackwardAfterNoCOMBO(-100, 0);
    chains[3]->causeOfMovement = Cause::BALLINSERTING;
    chains[3]->SetChainSpeed(12);
    KMain::gameFlow = Flow::BACKWARD;
    main->SetSpeedByGameFlow();
    EXPECT_EQ(chains[2]->causeOfMovement, Cause::BACKWARD);
    EXPECT_EQ(chains[2]->RawSpeed(), -66);
    EXPECT_EQ(chains[1]->causeOfMovement, Cause::COMBOBACKWARD);
    EXPECT_EQ(chains[0]->causeOfMovement, Cause::NOMOVEMENT);
    EXPECT_EQ(chains[3]->causeOfMovement, Cause::BALLINSERTING);
    EXPECT_EQ(chains[3]->RawSpeed(), 12);
}

TEST_F(SpeedsByGameFlowTest, NothingMovesBeforeTheFirstMarblesEntered) {
    // Cleared here because Fresh, called by the constructor, has set it to true.
    KChain::ballsEntered = false;
    auto chains = ThreeChains();
    // Only the middle chain gets a speed. The call leaves all three as they were, so it keeps 25
    // and the first stays at 0 despite the forward flow.
    chains[1]->SetSetSpeedForward(25);
    KMain::gameFlow = Flow::FORWARD;
    main->SetSpeedByGameFlow();
    EXPECT_EQ(Speeds(chains), (std::vector<int32_t>{0, 25, 0}));
}

}  // namespace
