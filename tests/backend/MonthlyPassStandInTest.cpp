// The pass store's paths on the backend stand-in, spoken to by hand: one record text per player
// id, kept in the stand-in's SQLite file, and the answers a careless client would get.
#include <gtest/gtest.h>
#include <httplib.h>
#include <sqlite3.h>

#include <fstream>
#include <string>

#include "MonthlyPassPaths.h"
#include "SourceDirs.h"
#include "StandIn.h"
#include "support/EngineFixture.h"

namespace {

// At namespace scope, so the captureless lambdas in the table of refusals can use it.
const char* kPath = "/monthlypass/MonthlyPassPlayerData";

// The id is joined on as it stands, without URL escaping, so it has to be made of plain
// characters, as ana-1 is.
std::string Query(const std::string& id) {
    return std::string(kPath) + "?playerId=" + id;
}

// Gives a null value when there was no response and a discarded one when the body is not JSON,
// since the false turns off parse exceptions. Neither equals an expected object, so a bad answer
// fails the comparison instead of throwing.
nlohmann::json Body(const httplib::Result& res) {
    return res ? nlohmann::json::parse(res->body, nullptr, false) : nlohmann::json();
}

// The first server lives in an inner block, so it is gone before the second one opens the same
// SQLite file. What the second one serves must therefore come from the file.
TEST(MonthlyPassStandIn, KeepsOneRecordTextPerPlayerIdAcrossRestarts) {
    testsupport::TempDir dir;
    const std::string file = dir.str() + "/players.sqlite";
    const std::string ana = "ana-1", bo = "bo";
    {
        standin::StandIn server(file);
        ASSERT_GT(server.Start(), 0);
        httplib::Client client("127.0.0.1", server.Port());
        auto none = client.Get(Query(ana).c_str());
        ASSERT_TRUE(none);
        // An unknown player is an ordinary answer, status 200 with HasData false and no Data
        // member, and not a 404.
        EXPECT_EQ(none->status, 200);
        EXPECT_EQ(Body(none), (nlohmann::json{{"HasData", false}}));

        // Data is a text that happens to hold JSON, not a nested object. The reply to a save
        // repeats the entry.
        const nlohmann::json entry{{"PlayerId", ana}, {"Data", "{\"CumulativeXp\":5}"}};
        auto saved = client.Post(kPath, entry.dump(), "application/json");
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->status, 200);
        EXPECT_EQ(Body(saved), entry);
        ASSERT_TRUE(client.Post(kPath, nlohmann::json{{"PlayerId", bo}, {"Data", ""}}.dump(), "application/json"));
    }
    standin::StandIn server(file);
    ASSERT_GT(server.Start(), 0);
    httplib::Client client("127.0.0.1", server.Port());
    EXPECT_EQ(Body(client.Get(Query(ana).c_str())),
              (nlohmann::json{{"Data", "{\"CumulativeXp\":5}"}, {"HasData", true}}));
    // An empty record text is still a record.
    EXPECT_EQ(Body(client.Get(Query(bo).c_str())), (nlohmann::json{{"Data", ""}, {"HasData", true}}));

    auto deleted = client.Delete(Query(ana).c_str());
    ASSERT_TRUE(deleted);
    EXPECT_EQ(deleted->status, 200);
    // Deleting ana's record brings back the answer for an unknown player, while bo's stays.
    EXPECT_EQ(Body(client.Get(Query(ana).c_str())), (nlohmann::json{{"HasData", false}}));
    EXPECT_TRUE(Body(client.Get(Query(bo).c_str()))["HasData"].get<bool>());
}

TEST(MonthlyPassStandIn, RefusesWhatTheStoreWouldRefuse) {
    standin::StandIn server;
    ASSERT_GT(server.Start(), 0);
    httplib::Client client("127.0.0.1", server.Port());
    struct Case {
        const char* what;
        // A plain function pointer is enough, as the lambdas capture nothing and get the client as
        // an argument.
        httplib::Result (*send)(httplib::Client&);
        int status;
    };
    const Case cases[] = {
        {"no player id", [](httplib::Client& c) { return c.Get(kPath); }, 400},
        {"a body that is not JSON",
         [](httplib::Client& c) { return c.Post(kPath, "PlayerId=x", "application/json"); }, 400},
        {"a record that is not text",
         [](httplib::Client& c) { return c.Post(kPath, R"({"PlayerId":"x","Data":{}})", "application/json"); }, 400},
        {"no content type",
         [](httplib::Client& c) { return c.Post(kPath, R"({"PlayerId":"x","Data":"{}"})", "text/plain"); }, 415},
        {"another path", [](httplib::Client& c) { return c.Get("/monthlypass/Other?playerId=x"); }, 404},
        {"another method",
         [](httplib::Client& c) { return c.Put(kPath, R"({"PlayerId":"x","Data":"{}"})", "application/json"); }, 405},
    };
    for (const Case& c : cases) {
        auto res = c.send(client);
        ASSERT_TRUE(res) << c.what;
        EXPECT_EQ(res->status, c.status) << c.what;
    }
    // The refused writes that name a player all name x, so a record here would mean that one was
    // stored in spite of its error status.
    EXPECT_EQ(Body(client.Get(Query("x").c_str())), (nlohmann::json{{"HasData", false}}));
}

// Faults are asked for over HTTP under the name MonthlyPassPlayerData, without the /monthlypass/
// part of the path.
TEST(MonthlyPassStandIn, FaultsForTheFetchAreAskedForByTheEndpointName) {
    standin::StandIn server;
    ASSERT_GT(server.Start(), 0);
    httplib::Client client("127.0.0.1", server.Port());
    ASSERT_TRUE(client.Post(kPath, R"({"PlayerId":"x","Data":"{}"})", "application/json"));
    auto ask = [&](const char* fault) {
        return client.Post("/_standin/fault",
                           nlohmann::json{{"endpoint", "MonthlyPassPlayerData"}, {"fault", fault}}.dump(),
                           "application/json");
    };
    ASSERT_EQ(ask("null-data")->status, 200);
    // The stored text is "{}", but the reply carries the four-letter text "null" with HasData
    // still true. The no-data fault below differs: it answers as if there were no record.
    EXPECT_EQ(Body(client.Get(Query("x").c_str())), (nlohmann::json{{"Data", "null"}, {"HasData", true}}));
    ASSERT_EQ(ask("no-data")->status, 200);
    EXPECT_EQ(Body(client.Get(Query("x").c_str())), (nlohmann::json{{"HasData", false}}));
    ASSERT_EQ(ask("http-error")->status, 200);
    EXPECT_EQ(client.Get(Query("x").c_str())->status, 500);
    // Each fault answered once; the record is still there.
    EXPECT_EQ(Body(client.Get(Query("x").c_str())), (nlohmann::json{{"Data", "{}"}, {"HasData", true}}));
}

TEST(MonthlyPassStandIn, SeedsRecordsFromAFileAndServesThem) {
    testsupport::TempDir dir;
    const std::string file = dir.str() + "/pass.json";
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before SeedFromFile reads it.
    std::ofstream(file) << R"({"MonthlyPassPlayerData": [
        {"PlayerId": "7", "Data": {"SeasonSeen": true, "CumulativeXp": 40}},
        {"PlayerId": "ana", "Data": "{\"CumulativeXp\":5}"}]})";
    standin::StandIn server;
    // SeedFromFile returns an error text, so nullopt means that the seed was taken.
    ASSERT_EQ(standin::MonthlyPassPaths::SeedFromFile(server.players(), file), std::nullopt);
    ASSERT_GT(server.Start(), 0);
    httplib::Client client("127.0.0.1", server.Port());
    nlohmann::json seven = Body(client.Get(Query("7").c_str()));
    ASSERT_TRUE(seven["HasData"].get<bool>());
    // A record seeded as an object is served as text. It is parsed before comparing, so the order
    // of its members and the spacing do not matter.
    EXPECT_EQ(nlohmann::json::parse(seven["Data"].get<std::string>()),
              (nlohmann::json{{"SeasonSeen", true}, {"CumulativeXp", 40}}));
    // A text record is served exactly as written.
    EXPECT_EQ(Body(client.Get(Query("ana").c_str())),
              (nlohmann::json{{"Data", "{\"CumulativeXp\":5}"}, {"HasData", true}}));
}

// In the last three cases a good record stands before the broken one. A loader that stored records
// while reading would leave "good" behind, which the lookup in the loop would find.
TEST(MonthlyPassStandIn, ABrokenSeedIsRefusedWholeAndStoresNothing) {
    testsupport::TempDir dir;
    const std::string good = R"({"PlayerId": "good", "Data": {"CumulativeXp": 1}})";
    struct Case {
        const char* what;
        std::string text;
        const char* reason;
    };
    // Records are counted from one in the messages: the good one is record 1, so the broken one is
    // reported as record 2.
    const Case cases[] = {
        {"not JSON", "{\"MonthlyPassPlayerData\": [", "is not JSON"},
        {"no list", R"({"players": []})", "no \"MonthlyPassPlayerData\" list"},
        {"an entry without an id", R"({"MonthlyPassPlayerData": [)" + good + R"(, {"Data": {}}]})",
         "record 2: PlayerId is not a text"},
        {"a record that is a number", R"({"MonthlyPassPlayerData": [)" + good + R"(, {"PlayerId": "x", "Data": 3}]})",
         "record 2: Data is neither"},
        {"a record text that does not read",
         R"({"MonthlyPassPlayerData": [)" + good + R"(, {"PlayerId": "x", "Data": "{oops"}]})",
         "record 2: Data text is not a JSON object"},
    };
    for (const Case& c : cases) {
        // Opening the stream again empties the file, so the name can be reused. The server is new
        // for each case, so nothing carries over.
        const std::string file = dir.str() + "/broken.json";
        std::ofstream(file) << c.text;
        standin::StandIn server;
        auto error = standin::MonthlyPassPaths::SeedFromFile(server.players(), file);
        // Has to stop the test here, because the next line dereferences error.
        ASSERT_TRUE(error.has_value()) << c.what;
        EXPECT_NE(error->find(c.reason), std::string::npos) << c.what << ": " << *error;
        EXPECT_EQ(standin::MonthlyPassPaths::Data(server.players(), "good"), std::nullopt) << c.what;
    }
    standin::StandIn server;
    // A file that is not there gives an error as well, and does not count as an empty seed.
    EXPECT_NE(standin::MonthlyPassPaths::SeedFromFile(server.players(), dir.str() + "/missing.json"), std::nullopt);
}

// The kept player of script/monthlypass/seen-season-data must find its record in each kept seed:
// the game asks the store under the economy id its prefs hold.
TEST(MonthlyPassStandIn, TheKeptSeedsHoldRecordsOfTheKeptPlayerWhoHasSeenTheSeason) {
    const std::string prefs = std::string(MARBLE_ASSETS_DIR) + "/../script/monthlypass/seen-season-data/prefs.sqlite";
    sqlite3* db = nullptr;
    // Opened read-only, so the kept prefs stay unchanged and a missing file is an error; SQLite's
    // read-only mode does not create one.
    ASSERT_EQ(sqlite3_open_v2(prefs.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* read = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT value FROM kv WHERE key = '0ANALYTICS_ID'", -1, &read, nullptr), SQLITE_OK);
    std::string id;
    // The text belongs to the statement and is gone after sqlite3_finalize, so it is copied into
    // id first.
    if (sqlite3_step(read) == SQLITE_ROW) id = reinterpret_cast<const char*>(sqlite3_column_text(read, 0));
    sqlite3_finalize(read);
    sqlite3_close(db);
    // Without a matching row id stays empty, and the lookups below would be made for no player at
    // all.
    ASSERT_FALSE(id.empty());

    struct Case {
        const char* file;
        int minXp;
    };
    // to-creature.txt claims milestone 2's creature, so that seed must have reached it unclaimed.
    const Case cases[] = {{"seen-season.json", 0}, {"milestone-2.json", 225}};
    for (const Case& c : cases) {
        standin::StandIn server;
        const std::string seed = std::string(MARBLE_STANDIN_PLAYERS) + "/../monthlypass/" + c.file;
        ASSERT_EQ(standin::MonthlyPassPaths::SeedFromFile(server.players(), seed), std::nullopt) << c.file;
        std::optional<std::string> data = standin::MonthlyPassPaths::Data(server.players(), id);
        ASSERT_TRUE(data.has_value()) << c.file;
        nlohmann::json record = nlohmann::json::parse(*data);
        // Season 1 is the one tools/backend-standin/examples/monthly-pass-remote-config.json runs now.
        EXPECT_EQ(record["LastSeasonSeen"], 1) << c.file;
        EXPECT_GE(record["CumulativeXp"].get<int>(), c.minXp) << c.file;
        const nlohmann::json& milestones = record["MilestoneTrackPlayerData"]["Milestones"];
        // Both seeds need the regular reward claimed at index 0 and still open at index 2. A seed
        // saved again after that second claim would fail here.
        EXPECT_TRUE(milestones[0]["RegularRewardClaimed"].get<bool>()) << c.file;
        EXPECT_FALSE(milestones[2]["RegularRewardClaimed"].get<bool>()) << c.file;
    }
}

}  // namespace
