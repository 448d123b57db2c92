// The collectable places of shipped levels, built as a level starts in the game: every place
// keeps clear of what stands on the board.
#include <gtest/gtest.h>

#include <cmath>

#include "LevelSimulation.h"
#include "engine/Log.h"
#include "engine/render/LineRenderer.h"
#include "gameplay/KLevelPath.h"
#include "gameplay/KMain.h"
#include "gameplay/KShooter.h"
#include "gameplay/specials/KVizozud.h"
#include "gameplay/specials/collectables/InGameCollectableSpawnSystem.h"

namespace {

// The text becomes the test's name, so it must be unique and hold only letters, digits and
// underscores.
struct Level {
    int32_t number;
    const char* what;
};

class CollectablePlacesTest : public ::testing::TestWithParam<Level> {};

TEST_P(CollectablePlacesTest, PlacesKeepClearOfPathsHolesAndStands) {
    engine::LogCapture quiet;
    LevelSimulation sim({.level = GetParam().number, .seed = 5, .frameDt = 1.0 / 60.0});
    ASSERT_TRUE(sim.Start());
    KMain* main = KMain::Instance();
    // Waits at most 600 frames, ten seconds at 60 a second, and stops as soon as the game has
    // started.
    for (int i = 0; i < 600 && !(main && main->gameIsStarted); ++i) sim.Step();
    ASSERT_TRUE(main && main->inGameCollectableSpawnSystem) << "the level has started";
    const auto& places = main->inGameCollectableSpawnSystem->places;
    // At least three places are required, so the checks below cannot pass on an empty list.
    ASSERT_GT(places.size(), 2u);

    std::vector<engine::Vector3> line, holes;
    for (const auto& handle : main->levelPaths) {
        const engine::LineRenderer* drawn = handle->pathBackground.get();
        ASSERT_NE(drawn, nullptr);
        ASSERT_GT(drawn->positionCount(), 1);
        for (int i = 0; i < drawn->positionCount(); ++i) line.push_back(drawn->GetPosition(i));
        // The last drawn point of each path is taken as its hole, so a level with two paths gives
        // two holes.
        holes.push_back(drawn->GetPosition(drawn->positionCount() - 1));
    }
    const engine::Vector3 stand = KShooter::Instance()->postolje->transform().position();
    for (const auto& [id, place] : places) {
        const engine::Vector3 p = place.position();
        SCOPED_TRACE("place " + std::to_string(id));
        // Distances are taken in x and y to the drawn points, not to the segments between them.
        // The small allowance accepts a place that rounding puts just under 0.5.
        for (const auto& q : line) ASSERT_GE(std::hypot(p.x - q.x, p.y - q.y), 0.5f - 1e-4f);
        for (const auto& h : holes) ASSERT_GE(std::hypot(p.x - h.x, p.y - h.y), 1.0f);
        // The stand is checked only with fewer than two replace areas. A place fails when it is
        // inside the box on both axes: 3 across and 2 up fails, 3 across and 2.5 up passes.
        if (KShooter::Instance()->replaceAreaList.size() < 2) {
            ASSERT_FALSE(std::fabs(p.x - stand.x) < 3.5f && std::fabs(p.y - stand.y) < 2.5f);
        }
        // A level without bosses has no instances, and this check then does nothing.
        for (const auto& boss : KVizozud::GetVizozudData().instances)
            ASSERT_GE(std::hypot(p.x - boss.position.x, p.y - boss.position.y), 0.8f);
        // Both limits are measured from the world origin, so the allowed area is symmetric about
        // it.
        ASSERT_LT(std::fabs(p.x), 5.21f);
        ASSERT_LT(std::fabs(p.y), 3.21f);
    }
}

// Each level runs as its own test, so a failure in one does not stop the others.
INSTANTIATE_TEST_SUITE_P(Shipped, CollectablePlacesTest,
                         ::testing::Values(Level{1, "clear_all"}, Level{60, "boss"}, Level{64, "two_paths"}),
                         [](const ::testing::TestParamInfo<Level>& info) { return std::string(info.param.what); });

}  // namespace
