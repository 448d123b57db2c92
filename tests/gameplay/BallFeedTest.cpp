/*
 * Follows marbles from the choice of their colour to their place on the path, and on to what the
 * fed board does to the shooter and the mouth. The colour tests draw straight from
 * GetNextBallType, while the entry tests call ControlInsertingBalls and read the resulting chains.
 * Level has to run before drawing, since it fills the level's colours and run list, from which the
 * shared run table is built. The path remembers its current run and last colour between draws, so
 * tests that reuse a path reset those fields.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "gameplay/KBall.h"
#include "gameplay/KBallPool.h"
#include "gameplay/KChainOfChains.h"
#include "gameplay/KEndLevel.h"
#include "gameplay/KLevelPath.h"
#include "gameplay/KMetaData.h"
#include "gameplay/KShooter.h"
#include "support/MarbleLevelFixture.h"
#include "support/PathFixtures.h"

namespace {

using testsupport::StraightPathPoints;
using T = KBallType;

class BallFeedTest : public testsupport::MarbleLevelTest {
protected:
    BallFeedTest() { path = AddPath(StraightPathPoints(20000)); }

    void Level(std::vector<T> colours, std::vector<int32_t> runs, uint64_t seed = 7) {
        main->currentLevel.typeOfballs = std::move(colours);
        // The run list must be stored before SetRandomesFactorMatrix, which builds its table from
        // it. Reseeding the path then makes the draws repeatable.
        main->currentLevel.randomesFactorForBallsInPath = std::move(runs);
        KMetaData::SetRandomesFactorMatrix();
        path->rand = engine::Random(seed);
    }

    // Draws continue from the path's current run state, so two calls in a row give one continuous
    // sequence.
    std::vector<T> Draw(int count) {
        std::vector<T> out;
        for (int i = 0; i < count; ++i) out.push_back(path->GetNextBallType());
        return out;
    }

    // Lengths of the runs of one colour, the last (unfinished) run left out.
    static std::vector<int32_t> RunLengths(const std::vector<T>& draws) {
        // Red, red, blue, green, green gives {2, 1}: the closing pair of greens is dropped because
        // its run might have gone on.
        std::vector<int32_t> out;
        int32_t run = 1;
        for (size_t i = 1; i < draws.size(); ++i) {
            if (draws[i] == draws[i - 1]) {
                ++run;
            } else {
                out.push_back(run);
                run = 1;
            }
        }
        return out;
    }

    // Feeds once and lets the chains roll one marble length, so the next marble can enter.
    void FeedAndRoll() {
        path->ControlInsertingBalls(true);
        // Rolling the rear chain by exactly one marble size clears the start, without which the
        // next feed would add nothing.
        path->chainOfAllBalls->First()->Value()->SetSetSpeedForward(KMain::GetBallSizeInPath());
        path->MoveAllBalls();
    }

    KLevelPath* path = nullptr;
};

TEST_F(BallFeedTest, TheRunTableCountsEqualAndLongerRuns) {
    Level({T::red, T::blue}, {1, 1, 2, 3, 3, 3});
    EXPECT_EQ(main->matrixLength, 3);
    // Row n - 1 holds how many runs are exactly n long and how many are longer. In this list two
    // runs are of length 1 and four are longer, giving {2, 4}; length 3 has three equal and none
    // longer, giving {3, 0}. The longest run sets the number of rows.
    EXPECT_EQ(main->randMatrix, (std::vector<std::array<int32_t, 2>>{{2, 4}, {1, 3}, {3, 0}}));
}

TEST_F(BallFeedTest, RunLengthsFollowTheLevelsSampleOfRuns) {
    struct Case {
        std::vector<int32_t> runs;
        std::map<int32_t, double> share;
    };
    // The shares follow from stopping at each length with chance equal / (equal + longer). For {1,
    // 1, 2, 3, 3, 3} a run ends at 1 with 2/6, at 2 with 4/6 * 1/4 = 1/6, and at 3 with the
    // remaining 3/6, which is the share of each length in the list.
    const std::vector<Case> cases = {
        {{1, 1, 1}, {{1, 1.0}}},
        {{2, 2}, {{2, 1.0}}},
        {{1, 3}, {{1, 0.5}, {3, 0.5}}},
        {{1, 1, 2, 3, 3, 3}, {{1, 2.0 / 6}, {2, 1.0 / 6}, {3, 3.0 / 6}}},
        {{1, 2, 2, 2, 4}, {{1, 0.2}, {2, 0.6}, {4, 0.2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.runs));
        // A run left open by the previous case would otherwise carry its length into this one.
        path->currentStateBallInserting = 0;
        Level({T::red, T::blue, T::green, T::yellow}, c.runs);
        const auto lengths = RunLengths(Draw(40000));
        std::map<int32_t, int32_t> counts;
        for (int32_t length : lengths) ++counts[length];
        // Lengths missing from the list must not occur at all: with {1, 3} the row for 2 has no
        // equal runs, so a run that reaches 2 goes on to 3.
        for (const auto& [length, count] : counts)
            EXPECT_TRUE(c.share.count(length)) << "a run of " << length;
        for (const auto& [length, share] : c.share)
            EXPECT_NEAR(static_cast<double>(counts[length]) / static_cast<double>(lengths.size()), share,
                        0.02)
                << "runs of " << length;
    }
}

TEST_F(BallFeedTest, ANewRunTakesAnyOtherColourAlike) {
    const std::vector<T> colours{T::red, T::blue, T::green, T::yellow};
    // With a single run length of 1 every marble ends its run, so each neighbouring pair in the
    // draws is a colour change.
    Level(colours, {1});
    const auto draws = Draw(30000);
    std::map<std::pair<T, T>, int32_t> follows;
    for (size_t i = 1; i < draws.size(); ++i) {
        ASSERT_NE(draws[i], draws[i - 1]);
        ++follows[{draws[i - 1], draws[i]}];
    }
    for (T from : colours) {
        int32_t total = 0;
        for (T to : colours) total += follows[{from, to}];
        for (T to : colours) {
            if (to == from) continue;
            // Three colours remain once the current one is excluded, so each should follow in
            // about a third of the changes.
            EXPECT_NEAR(static_cast<double>(follows[{from, to}]) / total, 1.0 / 3, 0.03);
        }
    }
}

TEST_F(BallFeedTest, TwoColoursAlternateAndOneColourStays) {
    Level({T::red, T::blue}, {1, 2, 3});
    const auto two = Draw(300);
    const auto lengths = RunLengths(two);
    for (size_t i = 1; i < two.size(); ++i) {
        if (two[i] == two[i - 1]) continue;
        EXPECT_EQ(two[i], two[i - 1] == T::red ? T::blue : T::red);
    }
    // Makes sure the loop above met real colour changes: runs average 2 marbles, so 300 draws hold
    // about 150 of them.
    EXPECT_GT(lengths.size(), 50u);

    path->currentStateBallInserting = 0;
    // The list shrinks to one colour, and an index of 1 left from the two-colour list would point
    // past its end.
    path->lastInsertedBallTypeIndex = 0;
    Level({T::purple}, {1, 2});
    for (T type : Draw(50)) EXPECT_EQ(type, T::purple);
}

TEST_F(BallFeedTest, APathsFirstColourIsNeverTheListsFirst) {
    for (uint64_t seed = 1; seed <= 200; ++seed) {
        path->currentStateBallInserting = 0;
        // With the last index at 0 and no run open, the first draw starts a new run and must take
        // a different index, which rules out red for every seed.
        path->lastInsertedBallTypeIndex = 0;
        Level({T::red, T::blue, T::green}, {1, 2}, seed);
        EXPECT_NE(path->GetNextBallType(), T::red);
    }
}

TEST_F(BallFeedTest, WhereTheNextMarbleEnters) {
    struct Case {
        std::string name;
        int32_t rear;  // -1: no chain
        bool rewind;
        std::vector<std::vector<int32_t>> positions;
    };
    // A marble takes 640 positions. A rear marble at 639 still blocks the start; at 700 the new
    // one joins at 700 - 640 = 60; at 1280 there is room for a separate chain at 0, unless a
    // rewind is on, when it joins at 640.
    const std::vector<Case> cases = {
        {"not yet clear of the start", 639, false, {{639}}},
        {"joins the rear chain", 700, false, {{60, 700}}},
        {"a new rear chain", 1280, false, {{0}, {1280}}},
        {"joins during a rewind", 1280, true, {{640, 1280}}},
        {"an empty path", -1, false, {{0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The reset discards the old level state, so the path is made anew and the pointer
        // reassigned before anything uses it.
        ResetLevelState();
        path = AddPath(StraightPathPoints(20000));
        Level({T::red, T::blue}, {1});
        if (c.rear >= 0) AddChain(path, c.rear, {T::green});
        // Set in each case, false included, so the rewind case does not leak into the one after
        // it.
        KMain::rewindActive(c.rewind);
        path->ControlInsertingBalls(true);
        std::vector<std::vector<int32_t>> positions;
        // Both the chain list and the marbles inside a chain are read from the rear towards the
        // front.
        for (auto* chain = path->chainOfAllBalls->First(); chain; chain = chain->Next()) {
            positions.emplace_back();
            for (auto* n = chain->Value()->First(); n; n = n->Next()) {
                positions.back().push_back(n->Value()->positionInPath);
                EXPECT_EQ(n->Value()->ballState, KBall::BallState::INPATH);
            }
        }
        EXPECT_EQ(positions, c.positions);
    }
}

TEST_F(BallFeedTest, ReversedMarblesReEnterInTheirOldOrderEvenAfterFeedingStopped) {
    Level({T::red, T::blue}, {1});
    // At 640 the yellow marble has just cleared the start, so the first feed can place one behind
    // it.
    AddChain(path, 640, {T::yellow});
    // Pushed in the order they left the start: the rear-most first.
    path->reversedBalls = {T::green, T::red_slow, T::blue_firefly};
    // Ends normal feeding before the first feed, so whatever enters from here on comes from
    // reversedBalls.
    KEndLevel::endGameBallsEntering(true);
    for (int i = 0; i < 3; ++i) FeedAndRoll();
    // The list is emptied from its back: blue goes in first, behind yellow, then red, then green.
    // The slow and firefly marbles are expected as plain red and blue.
    EXPECT_EQ(ChainTypes(path), (std::vector<std::vector<T>>{{T::green, T::red, T::blue, T::yellow}}));
    // Returning marbles bypass the colour draw, so the run state has not moved, though they do
    // count in ballsCreated.
    EXPECT_EQ(path->currentStateBallInserting, 0);
    EXPECT_EQ(main->ballsCreated, 3);
    // Nothing more enters once they are back.
    FeedAndRoll();
    EXPECT_EQ(path->chainOfAllBalls->First()->Value()->Count(), 4);
}

TEST_F(BallFeedTest, PredefinedMarblesAndMinesComeFirst) {
    Level({T::red, T::blue}, {1});
    main->currentLevel.gemCount = 0;
    path->predefinedFirstEnteringBallsForThisLevel =
        std::vector<T>{T::blue, T::skull_ball, T::ball_gem, T::green};
    // The mine's number counts from the end of the predefined list: four listed marbles plus 2
    // makes it the sixth to enter.
    main->preDefinedMinesBall = {2};
    std::vector<bool> prefixed;
    for (int i = 0; i < 6; ++i) {
        FeedAndRoll();
        // FirstBall is the rear-most marble and so the one that has just entered.
        prefixed.push_back(path->chainOfAllBalls->First()->Value()->FirstBall()->IsTutorialPrefixed);
    }
    const auto types = ChainTypes(path).front();
    // Entered rear-first, so the chain reads from the last marble to enter.
    EXPECT_EQ(types[5], T::blue);
    EXPECT_EQ(types[4], T::skull_ball);
    // A gem in a level without gems and a colour the level lacks are dropped: generated colours.
    for (size_t i : {3u, 2u, 1u}) EXPECT_TRUE(types[i] == T::red || types[i] == T::blue) << i;
    EXPECT_EQ(types[0], T::mine_ball);  // the second marble after the list
    EXPECT_EQ(prefixed, (std::vector<bool>{true, true, false, false, false, false}));
    EXPECT_TRUE(main->preDefinedMinesBall.empty());
}

TEST_F(BallFeedTest, TheShootersColoursFollowTheBoardOnceFeedingStopped) {
    auto* shooterObject = engine::GameObject::Create("KShooter");
    auto* shooter = shooterObject->AddComponent<KShooter>();
    auto* inner = engine::GameObject::Create("InnerShooter", shooterObject)->AddComponent<InnerShooter>();
    // The inner shooter has to be linked before CreateBallForShooter, which fills its current and
    // next marble from the predefined pair.
    shooter->innerShooter = inner->handle<InnerShooter>();
    shooter->predefinedFirstShooterBalls = std::vector<T>{T::blue, T::green};
    shooter->CreateBallForShooter();
    ASSERT_EQ(inner->currentBallToShoot->Type(), T::blue);
    ASSERT_EQ(inner->nextBallToShoot->Type(), T::green);

    Level({T::red, T::blue, T::green}, {1});
    // The slow red counts as red and the skull adds no colour; the second path holds red only.
    // Blue is on no chain, although the level allows it.
    AddChain(path, 3000, {T::red_slow, T::skull_ball, T::green});
    AddPath(StraightPathPoints(20000));
    AddChain(main->levelPaths.back().get(), 3000, {T::red});
    KEndLevel::endGameBallsEntering(true);

    // Only the first path narrows the colours.
    path->ControlInsertingBalls(false);
    // The argument tells whether this path acts as the first one; with false the shooter keeps its
    // blue marble.
    EXPECT_EQ(inner->currentBallToShoot->Type(), T::blue);

    path->ControlInsertingBalls(true);
    // In the order first met, though making a new next marble shuffles it.
    auto left = shooter->typeOfballsLeft;
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<T>{T::red, T::green}));
    // The blue marble left; the green one moved up.
    EXPECT_EQ(inner->currentBallToShoot->Type(), T::green);
    ASSERT_NE(inner->nextBallToShoot, nullptr);
    // The new next marble is drawn from the colours left, so either of the two is right.
    EXPECT_TRUE(inner->nextBallToShoot->Type() == T::red || inner->nextBallToShoot->Type() == T::green);
}

TEST_F(BallFeedTest, TheMouthOpensOverTheLastTenthOfThePath) {
    struct Case {
        int32_t front;
        float blend;
    };
    // The last tenth starts at 18000 of 20000, so the blend is (front - 18000) / 2000: 19000 gives
    // 0.5 and 19800 gives 0.9. Anything before 18000 stays at 0.
    for (const Case& c : std::vector<Case>{{10000, 0.0f}, {18000, 0.0f}, {19000, 0.5f}, {19800, 0.9f}}) {
        auto chain = AddChain(path, c.front, {T::red});
        path->FixedUpdate();
        EXPECT_NEAR(path->blendValue, c.blend, 1e-4) << c.front;
        EXPECT_EQ(path->positionInPathOfLastBall, c.front);
        // Taken off again so that the next case measures its own marble alone.
        path->chainOfAllBalls->Remove(chain);
    }
}

}  // namespace
