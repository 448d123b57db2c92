#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include "ConfigEndpoints.h"
#include "MarbleCommand.h"
#include "StandIn.h"
#include "support/EngineFixture.h"
#include "SourceDirs.h"

namespace {

// The stored value of one key of a data folder's store.
std::string Stored(const std::filesystem::path& store, const std::string& key) {
    sqlite3* db = nullptr;
    std::string value;
    if (sqlite3_open_v2(store.string().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* query = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM kv WHERE key = ?", -1, &query, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(query, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(query) == SQLITE_ROW)
                if (const unsigned char* text = sqlite3_column_text(query, 0)) value = reinterpret_cast<const char*>(text);
        }
        sqlite3_finalize(query);
    }
    sqlite3_close(db);
    return value;
}

// The README's run to the ranking button: the kept player of 80 levels (a copy), the kept input
// and the stand-in serving the kept "rankingEventData6". The configured event starts on the way
// and the home screen carries its button in qualification.
TEST(RankingButtonRoad, TheConfiguredEventStartsAndTheHomeScreenShowsItsButton) {
    const std::filesystem::path root = std::filesystem::path(MARBLE_ASSETS_DIR) / "..";
    std::ifstream in(root / "tools" / "backend-standin" / "examples" / "ranking-remote-config.json");
    ASSERT_TRUE(in) << "the kept configuration";
    const nlohmann::json file = nlohmann::json::parse(in);
    std::map<std::string, std::string> configs;
    for (auto it = file.begin(); it != file.end(); ++it) configs[it.key()] = it->dump();
    standin::StandIn backend;
    ASSERT_GT(backend.Start(), 0);
    backend.AddEndpoint("GetRemoteConfig", standin::RemoteConfigs(configs));

    testsupport::TempDir data;
    std::filesystem::copy(root / "script" / "ranking" / "data", data.path(),
                          std::filesystem::copy_options::recursive);
    const std::string screenshot = (data.path() / "ranking.png").string();
    const testsupport::MarbleOutcome run = testsupport::Marble(
        "--headless --backend " + backend.BaseUrl() + " --data " + data.str() + " --input " +
        (root / "script" / "ranking" / "to-home.txt").string() + " --frames 1000 --screenshot " + screenshot);
    const size_t syncs = [&] {
        size_t count = 0;
        for (const auto& request : backend.Requests()) count += request.endpoint == "ReSyncStateWithDoubleReward";
        return count;
    }();
    backend.Stop();
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("scene HomescreenScene, 1000 frames"), std::string::npos) << run.output;
    // The start popup is built now: its close button took the last press, so the button shows.
    EXPECT_EQ(run.output.find("PopupReStart is shown as a placeholder"), std::string::npos) << run.output;
    EXPECT_TRUE(std::filesystem::exists(screenshot));
    const nlohmann::json event = nlohmann::json::parse(Stored(data.path() / "prefs.sqlite", "0RANKINGEVENT"), nullptr, false);
    ASSERT_TRUE(event.is_object());
    EXPECT_EQ(event.value("ServerId", 0), 5);
    EXPECT_EQ(event.value("State", 0), 1) << "qualifying";
    EXPECT_GE(syncs, 1u) << "the started event was sent to the backend";
}

}  // namespace
