#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "LiveOpsEndpoints.h"
#include "MarbleCommand.h"
#include "StandIn.h"
#include "support/EngineFixture.h"
#include "SourceDirs.h"

namespace {

// The README's run to the colour-sort event: the kept data folder (a copy), the kept input and
// the stand-in serving the kept event configuration. The game starts up, reaches the home screen,
// shows the event's intro and info, and the event's icon in the header opens its scene.
TEST(AlchemistRoad, TheScriptedRunReachesTheEventSceneFromItsIcon) {
    const std::filesystem::path kept = std::filesystem::path(MARBLE_ASSETS_DIR) / ".." / "script" / "alchemist";
    std::ifstream in(std::filesystem::path(MARBLE_ASSETS_DIR) / ".." / "tools" / "backend-standin" / "examples" /
                     "alchemist-remote-config.json");
    ASSERT_TRUE(in) << "the kept configuration";
    const nlohmann::json file = nlohmann::json::parse(in);
    std::map<std::string, std::string> configs;
    for (auto it = file.begin(); it != file.end(); ++it) configs[it.key()] = it->dump();
    standin::StandIn backend;
    ASSERT_GT(backend.Start(), 0);
    backend.AddEndpoint("GetRemoteConfig", standin::RemoteConfigs(configs));

    testsupport::TempDir data;
    std::filesystem::copy(kept / "data", data.path(), std::filesystem::copy_options::recursive);
    const std::string screenshot = (data.path() / "alchemist.png").string();
    const testsupport::MarbleOutcome run =
        testsupport::Marble("--headless --backend " + backend.BaseUrl() + " --data " + data.str() + " --input " +
                            (kept / "to-scene.txt").string() + " --frames 1200 --screenshot " + screenshot);
    backend.Stop();
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("scene SceneAlchemist, 1200 frames"), std::string::npos) << run.output;
    EXPECT_TRUE(std::filesystem::exists(screenshot));
}

}  // namespace
