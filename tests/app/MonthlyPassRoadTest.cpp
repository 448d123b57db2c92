#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "ConfigEndpoints.h"
#include "MarbleCommand.h"
#include "StandIn.h"
#include "support/EngineFixture.h"
#include "SourceDirs.h"

namespace {

// The README's run to the monthly pass: the kept player of 80 levels (a copy), the stand-in
// serving the kept pass configuration and the pass store. The season is unseen, so the home
// screen's start runs the onboarding: the door popup, then the heroine's first dialogue, which
// the run leaves on screen. Writes build/debug/tests/monthlypass-render/first-dialogue.png.
TEST(MonthlyPassRoad, TheFirstHomeScreenVisitOfASeasonShowsTheDoorThenTheHeroine) {
    const std::filesystem::path root = std::filesystem::path(MARBLE_ASSETS_DIR) / "..";
    std::ifstream in(root / "tools" / "backend-standin" / "examples" / "monthly-pass-remote-config.json");
    ASSERT_TRUE(in) << "the kept configuration";
    const nlohmann::json file = nlohmann::json::parse(in);
    standin::RemoteConfigList configs;
    for (auto it = file.begin(); it != file.end(); ++it) configs.emplace_back(it.key(), it->dump());
    standin::StandIn backend;
    ASSERT_GT(backend.Start(), 0);
    backend.AddEndpoint("GetRemoteConfig", standin::RemoteConfigsInOrder(configs, standin::MachineWallClock));

    testsupport::TempDir data;
    std::filesystem::copy(root / "script" / "ranking" / "data", data.path(), std::filesystem::copy_options::recursive);
    std::filesystem::create_directories("monthlypass-render");
    const std::string screenshot = "monthlypass-render/first-dialogue.png";
    std::filesystem::remove(screenshot);
    const testsupport::MarbleOutcome run = testsupport::Marble(
        "--headless --backend " + backend.BaseUrl() + " --data " + data.str() + " --input " +
        (root / "script" / "monthlypass" / "to-home.txt").string() + " --frames 1000 --screenshot " + screenshot);
    size_t passRequests = 0;
    for (const auto& request : backend.Requests()) passRequests += request.target.find("/monthlypass/") == 0;
    backend.Stop();
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("Monthly pass: the new season's door opens"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("Initialize returned false!"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("Unhandled exception when running RestartAsync!"), std::string::npos) << run.output;
    EXPECT_GE(passRequests, 2u) << "the record was fetched and the new season's record saved";
    EXPECT_TRUE(std::filesystem::exists(screenshot));
}

}  // namespace
