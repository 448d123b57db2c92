#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "MarbleCommand.h"
#include "Seed.h"
#include "SourceDirs.h"
#include "StandIn.h"
#include "support/EngineFixture.h"

namespace {

// The social page's run: on the web road's map the space key opens the tribes window, which
// lists the seeded tribes on its my-tribe tab, drawn by the real window rather than a placeholder.
TEST(TribesWindowRoad, TheSpaceKeyOnTheMapOpensTheWindowWithTheServersTribes) {
    standin::StandIn backend;
    ASSERT_GT(backend.Start(), 0);
    ASSERT_EQ(standin::SeedPlayersFromFile(backend.players(), MARBLE_STANDIN_PLAYERS "/tribes.json"), std::nullopt);
    ASSERT_EQ(standin::SeedPlayersFromFile(backend.players(), MARBLE_STANDIN_PLAYERS "/web-level-25.json"), std::nullopt);
    testsupport::TempDir data;
    const std::filesystem::path root = std::filesystem::path(MARBLE_ASSETS_DIR) / "..";
    const std::string screenshot = (data.path() / "tribes-window.png").string();
    const testsupport::MarbleOutcome run = testsupport::Marble(
        "--platform web --headless --backend " + backend.BaseUrl() + " --data " + data.str() + " --input " +
        (root / "script" / "tribes" / "map-tribes-window.txt").string() + " --frames 460 --screenshot " + screenshot);
    size_t listings = 0;
    for (const auto& request : backend.Requests()) listings += request.endpoint == "GetTeamsToJoinMultiKey";
    backend.Stop();
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("scene SceneMap, 460 frames"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("PopupTribes is shown as a placeholder"), std::string::npos) << run.output;
    EXPECT_GE(listings, 1u) << "the my-tribe tab asked for the tribes to join";
    EXPECT_TRUE(std::filesystem::exists(screenshot));
}

}  // namespace
