#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gameplay/KBall.h"
#include "gameplay/KChainOfChains.h"
#include "gameplay/KRechainer.h"
#include "support/MarbleLevelFixture.h"
#include "support/PathFixtures.h"

namespace {

using testsupport::StraightPathPoints;
using Cause = KChain::CauseOfMovement;
using T = KBallType;

class MatchRuleTest : public testsupport::MarbleLevelTest {
protected:
    MatchRuleTest() {
        path = AddPath(StraightPathPoints(20000));
        KMain::GF(KMain::GameFlow::FORWARD);
    }

    // Two touching chains: `left` from 3000, `right` right behind its last marble.
    void TwoChains(const std::vector<T>& leftTypes, const std::vector<T>& rightTypes) {
        left = AddChain(path, 3000, leftTypes);
        right = AddChain(path, 3000 + static_cast<int32_t>(leftTypes.size()) * KMain::GetBallSizeInPath(),
                         rightTypes);
    }

    KChainOfChains::ChainNode* LeftNode() const { return path->chainOfAllBalls->First(); }

    static std::vector<bool> Marked(const KChain& chain) {
        std::vector<bool> out;
        for (auto* n = chain.First(); n; n = n->Next()) out.push_back(n->Value()->IsForDestroying);
        return out;
    }

    KLevelPath* path = nullptr;
    std::shared_ptr<KChain> left;
    std::shared_ptr<KChain> right;
};

TEST_F(MatchRuleTest, ThreeCompatibleMarblesAtTheJointBurstAndAreReported) {
    TwoChains({T::blue, T::red, T::red_slow}, {T::red, T::green});
    main->insertedBall = T::red;
    main->comboCounter = 4;
    path->chainOfAllBalls->DoCombo(LeftNode(), false, false);
    EXPECT_EQ(Marked(*left), (std::vector<bool>{false, true, true}));
    EXPECT_EQ(Marked(*right), (std::vector<bool>{true, false}));
    EXPECT_EQ(KRechainer::sums[KRechainer::MATCH3], 3);
    EXPECT_TRUE(KRechainer::isSomethingDestroyed);
    EXPECT_EQ(main->comboCounter, 0);
    // Forward flow: the chain ahead of the burst stands.
    EXPECT_EQ(right->causeOfMovement, Cause::NOMOVEMENT);
}

TEST_F(MatchRuleTest, FrozenGummyAndSkullMarbles) {
    struct Case {
        std::string name;
        std::vector<T> leftTypes;
        std::vector<T> rightTypes;
        int frozenLeftIndex;  // -1: none
        int gummyLeftIndex;   // -1: none
        bool afterCOMBO;
        std::vector<bool> leftMarked;
        std::vector<bool> rightMarked;
    };
    const std::vector<Case> cases = {
        // red, frozen red, red, inserted red | blue: the frozen marble ends the count at 2.
        {"frozen ends the run",
         {T::red, T::red, T::red, T::red},
         {T::blue},
         1,
         -1,
         false,
         {false, false, false, false, false},
         {}},
        // A gummy marble in a run of four counts, loses its gummy and stays.
        {"gummy stays",
         {T::blue, T::red, T::red, T::red},
         {T::red},
         -1,
         2,
         false,
         {false, true, false, true},
         {true}},
        // Skulls never make a closing-joint combo, but a shot into three of them does burst them.
        {"skulls at a closing joint",
         {T::skull_ball, T::skull_ball},
         {T::skull_ball},
         -1,
         -1,
         true,
         {false, false, false},
         {}},
        {"skulls by a shot",
         {T::skull_ball, T::skull_ball},
         {T::skull_ball},
         -1,
         -1,
         false,
         {true, true},
         {true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetLevelState();
        path = AddPath(StraightPathPoints(20000));
        KMain::GF(KMain::GameFlow::FORWARD);
        TwoChains(c.leftTypes, c.rightTypes);
        auto balls = left->ToArray();
        if (c.frozenLeftIndex >= 0) balls[static_cast<size_t>(c.frozenLeftIndex)]->frozen = 1;
        if (c.gummyLeftIndex >= 0) balls[static_cast<size_t>(c.gummyLeftIndex)]->gummy = true;
        main->insertedBall = c.leftTypes.back();
        path->chainOfAllBalls->DoCombo(LeftNode(), c.afterCOMBO, false);
        // Without a match the chains join: the left chain takes every marble.
        EXPECT_EQ(Marked(*left), c.leftMarked);
        EXPECT_EQ(Marked(*right), c.rightMarked);
        if (c.gummyLeftIndex >= 0) {
            EXPECT_FALSE(balls[static_cast<size_t>(c.gummyLeftIndex)]->gummy);
        }
        if (c.frozenLeftIndex >= 0) {
            EXPECT_EQ(balls[static_cast<size_t>(c.frozenLeftIndex)]->frozen, 1);
        }
    }
}

// What the meeting rules do with two touching chains, by the causes of their movement. The
// joint is red, red | red; the last inserted marble was blue unless a row says otherwise, so a
// match test against the inserted colour joins and one against the joint's own colour bursts.
enum class Outcome { LeftTakesAll, RightTakesAll, Apart, Burst };

struct CauseRow {
    Cause leftCause;
    Cause rightCause;
    Outcome outcome;
    T inserted = T::blue;
};

TEST_F(MatchRuleTest, CauseTableRowForRow) {
    using C = Cause;
    using O = Outcome;
    const std::vector<CauseRow> rows = {
        // 0, 3, 5, 6, 257, 260: join into the left chain.
        {C::NOMOVEMENT, C::NOMOVEMENT, O::LeftTakesAll},
        {C::FORWARD, C::SLOW, O::LeftTakesAll},
        {C::BACKWARD, C::FORWARD, O::LeftTakesAll},
        {C::SLOW, C::BACKWARD, O::LeftTakesAll},
        {C::MINORSLOW, C::FORWARD, O::LeftTakesAll},
        {C::BACKWARD, C::MINORSLOW, O::LeftTakesAll},
        // 1, 2, 256, 12, 16, 17, 18, 20, 24, 272: into the chain of the larger cause.
        {C::NOMOVEMENT, C::FORWARD, O::RightTakesAll},
        {C::FORWARD, C::FORWARD, O::LeftTakesAll},
        {C::SLOW, C::NOMOVEMENT, O::LeftTakesAll},
        {C::NOMOVEMENT, C::MINORSLOW, O::RightTakesAll},
        {C::BALLINSERTING, C::BACKWARD, O::LeftTakesAll},
        {C::BACKAFTERNOCOMBO, C::BACKAFTERNOCOMBO, O::LeftTakesAll},
        {C::FORWARD, C::BACKAFTERNOCOMBO, O::RightTakesAll},
        {C::BACKAFTERNOCOMBO, C::SLOW, O::LeftTakesAll},
        {C::BACKWARD, C::BACKAFTERNOCOMBO, O::RightTakesAll},
        {C::BACKAFTERNOCOMBO, C::BALLINSERTING, O::LeftTakesAll},
        {C::MINORSLOW, C::BACKAFTERNOCOMBO, O::LeftTakesAll},
        // 4: a match test of the joint's own colour.
        {C::BACKWARD, C::NOMOVEMENT, O::Burst},
        {C::BACKWARD, C::BACKWARD, O::Burst},
        // 8: joins only behind an inserting chain.
        {C::BALLINSERTING, C::NOMOVEMENT, O::LeftTakesAll},
        {C::NOMOVEMENT, C::BALLINSERTING, O::Apart},
        {C::BALLINSERTING, C::BALLINSERTING, O::LeftTakesAll},
        // 9, 10, 264: nothing.
        {C::BALLINSERTING, C::FORWARD, O::Apart},
        {C::SLOW, C::BALLINSERTING, O::Apart},
        {C::BALLINSERTING, C::MINORSLOW, O::Apart},
        // 32 to 288: a closing-joint combo when the right chain is pulled back, else a test of the
        // inserted colour.
        {C::NOMOVEMENT, C::COMBOBACKWARD, O::Burst},
        {C::COMBOBACKWARD, C::COMBOBACKWARD, O::Burst},
        {C::COMBOBACKWARD, C::FORWARD, O::LeftTakesAll},
        {C::SLOW, C::COMBOBACKWARD, O::Burst},
        {C::COMBOBACKWARD, C::BACKWARD, O::LeftTakesAll},
        {C::BALLINSERTING, C::COMBOBACKWARD, O::Burst},
        {C::COMBOBACKWARD, C::BACKAFTERNOCOMBO, O::LeftTakesAll},
        {C::MINORSLOW, C::COMBOBACKWARD, O::Burst},
        {C::COMBOBACKWARD, C::FORWARD, O::Burst, T::red},
        // 65 to 320: the same with an inserted chain.
        {C::BALLINSERTED, C::FORWARD, O::LeftTakesAll},
        {C::SLOW, C::BALLINSERTED, O::LeftTakesAll},
        {C::BALLINSERTED, C::BACKWARD, O::LeftTakesAll},
        {C::BALLINSERTING, C::BALLINSERTED, O::LeftTakesAll},
        {C::BALLINSERTED, C::BACKAFTERNOCOMBO, O::LeftTakesAll},
        {C::BALLINSERTED, C::COMBOBACKWARD, O::Burst},
        {C::MINORSLOW, C::BALLINSERTED, O::LeftTakesAll},
        {C::BALLINSERTED, C::FORWARD, O::Burst, T::red},
        // 64: joins behind an inserted chain, else a test of the inserted colour.
        {C::BALLINSERTED, C::NOMOVEMENT, O::LeftTakesAll, T::red},
        {C::BALLINSERTED, C::BALLINSERTED, O::LeftTakesAll, T::red},
        {C::NOMOVEMENT, C::BALLINSERTED, O::Burst, T::red},
        {C::NOMOVEMENT, C::BALLINSERTED, O::LeftTakesAll},
        // Anything else is logged and the chains stay apart.
        {C::FORDESTROYING, C::NOMOVEMENT, O::Apart},
    };
    for (const CauseRow& row : rows) {
        SCOPED_TRACE(KChain::CauseOfMovementToString(row.leftCause) + " |" +
                     KChain::CauseOfMovementToString(row.rightCause));
        ResetLevelState();
        path = AddPath(StraightPathPoints(20000));
        KMain::GF(KMain::GameFlow::FORWARD);
        TwoChains({T::blue, T::red, T::red}, {T::red, T::green});
        left->causeOfMovement = row.leftCause;
        right->causeOfMovement = row.rightCause;
        main->insertedBall = row.inserted;
        Meet(path);
        EXPECT_TRUE(KMain::collisionHandled[0]);
        const bool burst = KRechainer::sums[KRechainer::MATCH3] == 3;
        switch (row.outcome) {
            case Outcome::Burst:
                EXPECT_TRUE(burst);
                EXPECT_EQ(Marked(*left), (std::vector<bool>{false, true, true}));
                break;
            case Outcome::LeftTakesAll:
                EXPECT_FALSE(burst);
                EXPECT_EQ(Types(*left), (std::vector<T>{T::blue, T::red, T::red, T::red, T::green}));
                EXPECT_EQ(right->Count(), 0);
                break;
            case Outcome::RightTakesAll:
                EXPECT_FALSE(burst);
                EXPECT_EQ(Types(*right), (std::vector<T>{T::blue, T::red, T::red, T::red, T::green}));
                EXPECT_EQ(left->Count(), 0);
                break;
            case Outcome::Apart:
                EXPECT_FALSE(KRechainer::isSomethingDestroyed);
                EXPECT_EQ(left->Count(), 3);
                EXPECT_EQ(right->Count(), 2);
                break;
        }
    }
}

TEST_F(MatchRuleTest, BackwardMeetingTestsTheJointsOwnColour) {
    struct Case {
        std::vector<T> leftTypes;
        std::vector<T> rightTypes;
        T inserted;
        bool burst;
    };
    const std::vector<Case> cases = {
        // A run of the joint's colour bursts whatever was shot last.
        {{T::blue, T::green, T::green}, {T::green, T::red}, T::red, true},
        // A run of the last shot's colour that only touches a chain of another colour stays.
        {{T::blue, T::red, T::red, T::red}, {T::green}, T::red, false},
    };
    for (const Case& c : cases) {
        ResetLevelState();
        path = AddPath(StraightPathPoints(20000));
        KMain::GF(KMain::GameFlow::BACKWARD);
        TwoChains(c.leftTypes, c.rightTypes);
        right->SetSetSpeedBackward(KMain::BackwardSpeed);
        main->insertedBall = c.inserted;
        Meet(path);
        EXPECT_EQ(KRechainer::sums[KRechainer::MATCH3] == 3, c.burst);
        // Backward flow: the chain behind a burst stands; a join goes into the moving chain ahead.
        if (c.burst) {
            EXPECT_EQ(left->causeOfMovement, Cause::NOMOVEMENT);
        } else {
            EXPECT_EQ(left->Count(), 0);
        }
    }
}

TEST_F(MatchRuleTest, SpecialMarblesAtABackwardJointJoinIntoTheChainAhead) {
    TwoChains({T::blue, T::red, T::red}, {T::red_reverse, T::green});
    right->SetSetSpeedBackward(KMain::BackwardSpeed);
    main->insertedBall = T::red;
    Meet(path);
    EXPECT_FALSE(KRechainer::sums[KRechainer::MATCH3]);
    EXPECT_EQ(left->Count(), 0);
    EXPECT_EQ(right->Count(), 5);
}

TEST_F(MatchRuleTest, TheInsertedMarbleAtAJointIsTestedAgainstItsOwnColour) {
    TwoChains({T::blue, T::red, T::red}, {T::red, T::green});
    main->shooterFlyingBall = left->LastBall();
    main->insertedBall = T::red;
    main->comboCounter = 2;
    Meet(path);
    EXPECT_EQ(KRechainer::sums[KRechainer::MATCH3], 3);
    EXPECT_EQ(main->comboCounter, 0);
}

TEST_F(MatchRuleTest, AnInsertedMarbleWithoutAMatchJoinsAndTheFirstChainRestartsFromRest) {
    TwoChains({T::blue, T::red, T::green}, {T::yellow, T::purple});
    left->SetSetSpeedForward(30);
    main->shooterFlyingBall = left->LastBall();
    main->insertedBall = T::green;
    Meet(path);
    EXPECT_EQ(left->Count(), 5);
    EXPECT_EQ(left->causeOfMovement, Cause::BACKAFTERNOCOMBO);
    EXPECT_EQ(left->RawSpeed(), 0);
    EXPECT_EQ(left->goalSpeed, 30);
    left->MyFixedUpdateBefore();
    EXPECT_EQ(left->RawSpeed(), KMain::NoComboIncrease);
}

TEST_F(MatchRuleTest, AtTheLevelsEndTouchingChainsOnlyJoin) {
    TwoChains({T::blue, T::red, T::red}, {T::red, T::green});
    main->insertedBall = T::red;
    Meet(path, true);
    EXPECT_FALSE(KRechainer::sums[KRechainer::MATCH3]);
    EXPECT_EQ(left->Count(), 5);
}

TEST_F(MatchRuleTest, APullThatTouchesWithAShortRunJoinsAndRecoils) {
    struct Case {
        bool leftIsFirstChain;
        int32_t goal;
    };
    for (const Case& c : std::vector<Case>{{true, 30}, {false, 0}}) {
        ResetLevelState();
        path = AddPath(StraightPathPoints(20000));
        KMain::GF(KMain::GameFlow::FORWARD);
        if (!c.leftIsFirstChain) AddChain(path, 100, {T::yellow});
        TwoChains({T::blue, T::red}, {T::red, T::green});
        right->SetComboBackward(KMain::ComboBackwardDecreaseSpeed, left);
        right->MaxSpeed = -100;
        Meet(path);
        EXPECT_FALSE(KRechainer::sums[KRechainer::MATCH3]);
        EXPECT_EQ(Types(*left), (std::vector<T>{T::blue, T::red, T::red, T::green}));
        EXPECT_EQ(left->causeOfMovement, Cause::BACKAFTERNOCOMBO);
        EXPECT_EQ(left->RawSpeed(), -100);
        EXPECT_EQ(left->goalSpeed, c.goal);
    }
}

TEST_F(MatchRuleTest, AClosingJointCombosAndTheChainBehindRecoils) {
    TwoChains({T::blue, T::red, T::red}, {T::red, T::green});
    right->SetComboBackward(KMain::ComboBackwardDecreaseSpeed, left);
    right->MaxSpeed = -200;
    main->comboCounter = 1;
    Meet(path);
    EXPECT_EQ(KRechainer::sums[KRechainer::MATCH3], 3);
    EXPECT_EQ(main->comboCounter, 2);
    EXPECT_EQ(left->causeOfMovement, Cause::BACKAFTERNOCOMBO);
    // The recoil starts no faster than -140 and heads for the forward speed.
    EXPECT_EQ(left->RawSpeed(), -140);
    EXPECT_EQ(left->goalSpeed, KMain::ForwardSpeed);
}

}  // namespace
