#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include <nlohmann/json.hpp>
#include <string>

#include <sqlite3.h>

#include "ConfigEndpoints.h"
#include "MarbleCommand.h"
#include "StandIn.h"
#include "support/EngineFixture.h"
#include "SourceDirs.h"

namespace {

const std::filesystem::path kRoot = std::filesystem::path(MARBLE_ASSETS_DIR) / "..";

// The stored value of one key of a data folder's store; empty when it has none.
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

// The README's run: the kept player (a copy) reaches the home screen, where the daily prize is
// the first popup; claiming it brings up the reward popup with day 1's rewards.
TEST(DailyPrizeRoad, TheKeptPlayerMeetsTheDailyPrizeAndItsClaimShowsTheRewards) {
    for (bool claim : {false, true}) {
        SCOPED_TRACE(claim ? "claimed" : "shown");
        testsupport::TempDir data;
        std::filesystem::copy(kRoot / "script" / "dailyprize" / "data", data.path(),
                              std::filesystem::copy_options::recursive);
        std::string input = (kRoot / "script" / "dailyprize" / "to-prize.txt").string();
        if (claim) {
            std::filesystem::copy_file(input, data.path() / "claim.txt");
            std::ofstream(data.path() / "claim.txt", std::ios::app) << "760 down 270 820\n762 up 270 820\n";
            input = (data.path() / "claim.txt").string();
        }
        const std::string screenshot = (data.path() / "prize.png").string();
        const testsupport::MarbleOutcome run = testsupport::Marble("--headless --data " + data.str() + " --input " +
                                                                   input + " --frames 800 --screenshot " + screenshot);
        EXPECT_EQ(run.status, 0) << run.output;
        // The popup reports its day as it shows.
        EXPECT_NE(run.output.find("custom event EvDailyPrize"), std::string::npos) << run.output;
        EXPECT_NE(run.output.find("\"DailyCount\": 1"), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("as a placeholder"), std::string::npos) << run.output;
        EXPECT_EQ(Stored(data.path() / "prefs.sqlite", "0DP_DAY_INDEX_KEY"), claim ? "1" : "");
        EXPECT_TRUE(std::filesystem::exists(screenshot));
    }
}

// The kept player also holds the three gifts (their windows long past), so that the popup
// command shows each with its rewards.
TEST(DailyPrizeRoad, EachGiftPopupShowsTheKeptGift) {
    for (const char* type : {"PopupBirthdayGift", "PopupWomensDayGift", "PopupSecretSantaGift"}) {
        SCOPED_TRACE(type);
        testsupport::TempDir data;
        std::filesystem::copy(kRoot / "script" / "dailyprize" / "data", data.path(),
                              std::filesystem::copy_options::recursive);
        const std::string screenshot = (data.path() / "gift.png").string();
        const testsupport::MarbleOutcome run =
            testsupport::Marble("popup --headless --data " + data.str() + " --popup " + type +
                                " --frames 60 --screenshot " + screenshot);
        EXPECT_EQ(run.status, 0) << run.output;
        EXPECT_EQ(run.output.find("as a placeholder"), std::string::npos) << run.output;
        EXPECT_TRUE(std::filesystem::exists(screenshot));
    }
}

// With the stand-in serving the kept calendar configuration, the same player's run goes on past
// the prize to the calendar's info popup.
TEST(DailyPrizeRoad, AfterThePrizeTheCalendarShowsItsInfo) {
    std::ifstream in(kRoot / "tools" / "backend-standin" / "examples" / "calendar-remote-config.json");
    ASSERT_TRUE(in) << "the kept configuration";
    const nlohmann::json file = nlohmann::json::parse(in);
    std::map<std::string, std::string> configs;
    for (auto it = file.begin(); it != file.end(); ++it) configs[it.key()] = it->dump();
    standin::StandIn backend;
    ASSERT_GT(backend.Start(), 0);
    backend.AddEndpoint("GetRemoteConfig", standin::RemoteConfigs(configs));
    testsupport::TempDir data;
    std::filesystem::copy(kRoot / "script" / "dailyprize" / "data", data.path(),
                          std::filesystem::copy_options::recursive);
    const std::string screenshot = (data.path() / "calendar.png").string();
    const testsupport::MarbleOutcome run = testsupport::Marble(
        "--headless --backend " + backend.BaseUrl() + " --data " + data.str() + " --input " +
        (kRoot / "script" / "dailyprize" / "to-calendar.txt").string() + " --frames 960 --screenshot " + screenshot);
    backend.Stop();
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(Stored(data.path() / "prefs.sqlite", "0DP_DAY_INDEX_KEY"), "1");
    const nlohmann::json calendar =
        nlohmann::json::parse(Stored(data.path() / "prefs.sqlite", "CalendarConfig"), nullptr, false);
    ASSERT_TRUE(calendar.is_object());
    EXPECT_EQ(calendar.value("HasStarted", false), true) << "started on the home screen's arrival";
    EXPECT_TRUE(std::filesystem::exists(screenshot));
}

}  // namespace
