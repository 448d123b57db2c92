#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "LiveOpsEndpoints.h"
#include "StandIn.h"
#include "support/EngineFixture.h"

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
    const std::string command = std::string(MARBLE_EXECUTABLE) + " --headless --backend " + backend.BaseUrl() +
                                " --data " + data.str() + " --input " + (kept / "to-scene.txt").string() +
                                " --frames 1200 --screenshot " + screenshot + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    std::array<char, 4096> buffer{};
    while (size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) output.append(buffer.data(), n);
    const int status = pclose(pipe);
    backend.Stop();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
    EXPECT_NE(output.find("scene SceneAlchemist, 1200 frames"), std::string::npos) << output;
    EXPECT_TRUE(std::filesystem::exists(screenshot));
}

}  // namespace
