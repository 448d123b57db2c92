/*
 * Plays a scripted run of the game as a separate process against a local backend that serves the
 * race's configuration, then opens the key-value store the run left behind to see that the race
 * has started and its intro was noted as seen.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "LiveOpsEndpoints.h"
#include "MarbleCommand.h"
#include "StandIn.h"
#include "engine/KeyValueStore.h"
#include "support/EngineFixture.h"
#include "SourceDirs.h"

namespace {

// The README's run to the chakra race's intro: the kept data folder (a copy), the kept input and
// the stand-in serving the kept race configuration. The game reaches the home screen, where the
// race starts and greets the player.
TEST(ChakraChampRoad, TheScriptedRunStartsTheRaceOnTheHomeScreen) {
    const std::filesystem::path kept = std::filesystem::path(MARBLE_ASSETS_DIR) / ".." / "script" / "chakrachamp";
    std::ifstream in(std::filesystem::path(MARBLE_ASSETS_DIR) / ".." / "tools" / "backend-standin" / "examples" /
                     "chakrachamp-remote-config.json");
    ASSERT_TRUE(in) << "the kept configuration";
    const nlohmann::json file = nlohmann::json::parse(in);
    std::map<std::string, std::string> configs;
    // The endpoint takes a text for each key, so every top-level value is turned back into JSON
    // text.
    for (auto it = file.begin(); it != file.end(); ++it) configs[it.key()] = it->dump();
    standin::StandIn backend;
    ASSERT_GT(backend.Start(), 0);
    backend.AddEndpoint("GetRemoteConfig", standin::RemoteConfigs(configs));

    testsupport::TempDir data;
    // The run writes into its data folder; working on a copy keeps the kept one the same for the
    // next run.
    std::filesystem::copy(kept / "data", data.path(), std::filesystem::copy_options::recursive);
    const std::string screenshot = (data.path() / "race.png").string();
    const testsupport::MarbleOutcome run =
        testsupport::Marble("--headless --backend " + backend.BaseUrl() + " --data " + data.str() + " --input " +
                            (kept / "to-intro.txt").string() + " --frames 800 --screenshot " + screenshot);
    backend.Stop();
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("scene HomescreenScene, 800 frames"), std::string::npos) << run.output;
    EXPECT_TRUE(std::filesystem::exists(screenshot));
    // Opened after the process has ended, so it holds what the run saved. A key that was never
    // written reads as "{}", and value() then gives false, so the check fails with a plain
    // mismatch instead of a parse error.
    engine::KeyValueStore store(data.str());
    const auto config = nlohmann::json::parse(store.GetString("ChakraChampConfig", "{}"));
    EXPECT_EQ(config.value("HasStarted", false), true);
    const auto player = nlohmann::json::parse(store.GetString("ChakraChampPlayerData", "{}"));
    EXPECT_EQ(player.value("SawEvent", false), true) << "the intro was queued";
}

}  // namespace
