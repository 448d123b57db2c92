/*
 * Checks how pearls take the colour of a bursting neighbour. Marbles are marked for destroying but
 * still stand in their chains when KPearl::FixTypes runs, so a pearl can read the colour beside it
 * and pass it along a run of pearls. The first test calls FixTypes directly on a table of layouts.
 * The second goes through the whole rebuild, which also removes the marked marbles and hands the
 * pearl's overlay back to the effects pool.
 */
#include "gameplay/specials/KPearl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "gameplay/KBall.h"
#include "gameplay/KRechainer.h"
#include "gameplay/LevelStatsForQuest.h"
#include "gameplay/specials/SpecialEffectsPool.h"
#include "support/SpecialMarbleFixture.h"

namespace {

using T = KBallType;
using Kinds = std::vector<std::vector<T>>;
using Scenes::SceneGame::BallPool::SpecialEffectsPool;

class KPearlTest : public testsupport::SpecialMarbleTest {
protected:
    KPearlTest() { main->currentLevel.pearlAverageShow = 3; }

    // Chains laid out from 3000 with `gap` path points of empty path between neighbours; pearls
    // get their look from the pool.
    void Lay(const Kinds& kinds, int32_t gap) {
        path->chainOfAllBalls = std::make_shared<KChainOfChains>(path);
        int32_t rear = 3000;
        for (const auto& chain : kinds) {
            // Overlays are attached by hand here, so that the rebuild has one to give back to the
            // pool.
            for (KBall* ball : AddChain(path, rear, chain)->ToArray())
                if (ball->Type() == T::pearl_ball) KPearl::SetPearlComponents(*ball);
            // The next chain starts one chain length further on. With a gap of 0 the chains touch,
            // and with 700 the colour does not cross.
            rear += static_cast<int32_t>(chain.size()) * KMain::GetBallSizeInPath() + gap;
        }
    }

    std::vector<KBall*> All() const {
        std::vector<KBall*> out;
        for (const auto& chain : path->chainOfAllBalls->ToArray())
            for (KBall* ball : chain->ToArray()) out.push_back(ball);
        return out;
    }
};

struct PearlCase {
    std::string name;
    Kinds chains;
    int32_t gap;
    std::vector<size_t> bursting;  // indices over all marbles, rear first
    std::vector<T> after;
};

TEST_F(KPearlTest, PearlsTakeTheColourOfABurstNeighbourAndPassItOn) {
    // In the third case both ends burst. Red from the rear reaches both pearls first, so blue
    // finds none left to colour. In the second case a slow green gives plain green.
    const std::vector<PearlCase> cases = {
        {"the run of pearls takes red and the blue stops it",
         {{T::red, T::pearl_ball, T::pearl_ball, T::blue, T::pearl_ball}},
         0,
         {0},
         {T::red, T::red, T::red, T::blue, T::pearl_ball}},
        {"towards the start as well",
         {{T::pearl_ball, T::pearl_ball, T::green_slow}},
         0,
         {2},
         {T::green, T::green, T::green_slow}},
        {"the forward pass comes first",
         {{T::red, T::pearl_ball, T::pearl_ball, T::blue}},
         0,
         {0, 3},
         {T::red, T::red, T::red, T::blue}},
        {"across touching chains", {{T::yellow}, {T::pearl_ball}}, 0, {0}, {T::yellow, T::yellow}},
        {"not across a gap of more than a marble",
         {{T::yellow}, {T::pearl_ball}},
         700,
         {0},
         {T::yellow, T::pearl_ball}},
        {"a burst skull colours nothing",
         {{T::skull_ball, T::pearl_ball}},
         0,
         {0},
         {T::skull_ball, T::pearl_ball}},
    };
    for (const PearlCase& c : cases) {
        SCOPED_TRACE(c.name);
        Lay(c.chains, c.gap);
        auto balls = All();
        // Marked only, not removed: the marbles and their order stay the same, so the types can be
        // read back by the same pointers.
        for (size_t i : c.bursting) balls[i]->IsForDestroying = true;
        KPearl::FixTypes(*path->chainOfAllBalls);
        std::vector<T> types;
        for (KBall* ball : balls) types.push_back(ball->Type());
        EXPECT_EQ(types, c.after);
    }
}

TEST_F(KPearlTest, TheRebuildColoursThePearlsAndTheirOverlaysGoBack) {
    main->stats = std::make_shared<LevelStatsForQuest>();
    Lay({{T::blue, T::red, T::red, T::red, T::pearl_ball, T::green}}, 0);
    KBall* pearl = All()[4];
    ASSERT_TRUE(pearl->pearlPart.has_value());
    auto* pool = SpecialEffectsPool::Instance();
    const size_t idle = pool->IdleCount(SpecialBallEffectsTypes::Pearl);

    for (size_t i : {1u, 2u, 3u}) All()[i]->IsForDestroying = true;
    // The count of 3 matches the three red marbles marked above. It is reported before the rebuild
    // is run.
    KRechainer::SomethingDestroyed(3, 0, 0, {});
    KRechainer::RechainWithoutDestroyedBalls_All();
    // Removing indices 1 to 3 splits the chain in two. The former pearl, now red, leads the second
    // part.
    EXPECT_EQ(ChainTypes(path), (Kinds{{T::blue}, {T::red, T::green}}));
    EXPECT_FALSE(pearl->pearlPart.has_value());
    EXPECT_EQ(pool->IdleCount(SpecialBallEffectsTypes::Pearl), idle + 1);
    const auto& destroyed = main->stats->allDestroyedBalls;
    // The pearl is recorded once as a pearl, although it stays on the path as a red marble.
    EXPECT_EQ(std::count(destroyed.begin(), destroyed.end(), T::pearl_ball), 1);
}

}  // namespace
