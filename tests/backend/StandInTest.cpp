// The backend stand-in itself: what it records, how it answers, the faults it gives on request
// and the identity-keyed store behind its endpoints.
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <string>

#include "Identity.h"
#include "PlayerStore.h"
#include "Seed.h"
#include "StandIn.h"
#include "support/EngineFixture.h"
#include "SourceDirs.h"

using namespace std::chrono_literals;
using standin::Fault;
using standin::Identity;
using standin::PlayerStore;
using standin::StandIn;

namespace {

// Builds the list of Key/Value objects that request bodies carry under allKeys. The JSON values
// copy the C strings, so callers may pass pointers that live only for the duration of the call.
nlohmann::json Pairs(std::initializer_list<std::pair<const char*, const char*>> pairs) {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& [key, value] : pairs) list.push_back({{"Key", key}, {"Value", value}});
    return list;
}

// Each test gets its own fixture and with it a new server, so recorded requests, pending faults
// and stored players begin empty. The helpers talk to it over real HTTP, while the tests read its
// records and its player store directly.
class StandInTest : public ::testing::Test {
protected:
    // Start returns the port it listens on. A fatal failure here keeps the test body from running
    // against a server that is not there.
    void SetUp() override { ASSERT_GT(server.Start(), 0); }

    // Opens a new client for each call and reads the port at that moment, so it also works after a
    // stop and restart. The result is empty when no answer came within five seconds, so check it
    // before using the arrow.
    httplib::Result Post(const std::string& endpoint, const std::string& body,
                         const std::string& type = "application/json") {
        httplib::Client client("127.0.0.1", server.Port());
        client.set_read_timeout(5, 0);
        return client.Post(("/" + endpoint).c_str(), body, type.c_str());
    }
    // The data travels as a JSON string inside the body, and dump does the escaping, so it may
    // contain quotes or be JSON itself.
    httplib::Result SaveWeb(const std::string& fbid, const std::string& data) {
        return Post("SaveWebData", nlohmann::json{{"fbid", fbid}, {"dataToSave", data}}.dump());
    }

    StandIn server;
};

TEST_F(StandInTest, RecordsTheRequestAndAnswersWithTheStringEnvelope) {
    auto res = Post("SaveWebData", R"({"fbid":"77","dataToSave":"{\"a\":1}"})");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    // The backend's form: a JSON string whose content is the reply object.
    nlohmann::json outer = nlohmann::json::parse(res->body);
    // The reply is encoded twice: the first parse yields a string, and only a second parse of that
    // string yields the object.
    ASSERT_TRUE(outer.is_string());
    EXPECT_EQ(nlohmann::json::parse(outer.get<std::string>()), nlohmann::json({{"Request", true}}));

    auto seen = server.Requests();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].method, "POST");
    EXPECT_EQ(seen[0].path, "/SaveWebData");
    EXPECT_EQ(seen[0].endpoint, "SaveWebData");
    EXPECT_EQ(seen[0].Header("content-type"), "application/json");
    // The saved text stays a string. The server's record does not unpack the JSON inside it.
    EXPECT_EQ(seen[0].Json()["dataToSave"], "{\"a\":1}");
}

TEST_F(StandInTest, TheEndpointIsTheLastSegmentWhateverTheBasePath) {
    auto res = Post("svc/v2/SaveWebData", R"({"fbid":"77","dataToSave":"x"})");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    // The two leading segments svc/v2 are dropped for the endpoint name, so a client may be
    // configured with a base path of its own.
    EXPECT_EQ(server.Requests().at(0).endpoint, "SaveWebData");
}

TEST_F(StandInTest, RefusesWhatTheBackendWouldRefuse) {
    struct Case {
        const char* name;
        std::string endpoint, body, type;
        int status;
    } cases[] = {
        {"wrong content type", "SaveWebData", R"({"fbid":"1","dataToSave":"x"})", "text/plain", 415},
        {"body not JSON", "SaveWebData", "fbid=1", "application/json", 400},
        {"body not an object", "SaveWebData", "[1,2]", "application/json", 400},
        {"unknown endpoint", "NoSuchEndpoint", "{}", "application/json", 404},
    };
    for (const Case& c : cases) {
        auto res = Post(c.endpoint, c.body, c.type);
        ASSERT_TRUE(res) << c.name;
        EXPECT_EQ(res->status, c.status) << c.name;
    }
    // The helper can only post, so the wrong method needs a client of its own.
    httplib::Client client("127.0.0.1", server.Port());
    auto get = client.Get("/SaveWebData");
    ASSERT_TRUE(get);
    EXPECT_EQ(get->status, 405);
    // Four posts from the table and this GET make five: refused requests are recorded as well.
    EXPECT_EQ(server.RequestCount(), 5u);
    EXPECT_EQ(server.players().PlayerCount(), 0);
}

TEST_F(StandInTest, FaultsGiveTheirAnswerTheAskedNumberOfTimes) {
    struct Case {
        Fault fault;
        int status;
        std::string body;
    } cases[] = {
        {Fault::Garbled, 200, "{\"Request\":tru<<garbled"},
        {Fault::EmptyBody, 200, ""},
        {Fault::NoRequestMember, 200, R"("{\"Status\":\"ok\"}")"},
        {Fault::RequestFalse, 200, R"("{\"Request\":false}")"},
        {Fault::HttpError, 500, R"("{\"Request\":true}")"},
        {Fault::WrongShape, 200, R"([1,"two",null])"},
    };
    // Each fault is asked for twice, so two saves get the faulty answer and the third gets the
    // normal one. The bodies are compared raw, including the outer quotes of the envelope.
    // HttpError carries a body that reports success, so there only the status 500 tells the
    // failure.
    for (const Case& c : cases) {
        server.InjectFault("SaveWebData", c.fault, 2);
        for (int i = 0; i < 2; ++i) {
            auto res = SaveWeb("1", "x");
            ASSERT_TRUE(res);
            EXPECT_EQ(res->status, c.status) << standin::FaultName(c.fault);
            EXPECT_EQ(res->body, c.body) << standin::FaultName(c.fault);
        }
        auto normal = SaveWeb("1", "x");
        ASSERT_TRUE(normal);
        EXPECT_EQ(normal->body, R"("{\"Request\":true}")") << "after " << standin::FaultName(c.fault);
    }
    // A faulty answer does not reach the endpoint: only the good saves stored anything.
    EXPECT_EQ(server.players().PlayerCount(), 1);
}

TEST_F(StandInTest, NamedFaultsGoBeforeFaultsForAnyEndpoint) {
    // A count of -1 does not run out: it answers the second save and the post to Other, and ends
    // only with ClearFaults.
    server.InjectFault("*", Fault::HttpError, -1);
    server.InjectFault("SaveWebData", Fault::RequestFalse, 1);
    EXPECT_EQ(SaveWeb("1", "x")->body, R"("{\"Request\":false}")");
    // The named fault was good for one answer, so the one for any endpoint takes over.
    EXPECT_EQ(SaveWeb("1", "x")->status, 500);
    // An unknown endpoint would normally get 404. The 500 shows that faults are applied before the
    // endpoint is looked up.
    EXPECT_EQ(Post("Other", "{}")->status, 500);
    server.ClearFaults();
    EXPECT_EQ(SaveWeb("1", "x")->status, 200);
}

TEST_F(StandInTest, FaultsCanBeAskedForOverHttp) {
    auto asked = Post("_standin/fault", R"({"endpoint":"SaveWebData","fault":"garbled","times":1})");
    ASSERT_TRUE(asked);
    EXPECT_EQ(asked->status, 200);
    EXPECT_EQ(SaveWeb("1", "x")->body, "{\"Request\":tru<<garbled");
    // An unknown fault name is refused, so a misspelt request does not pass unnoticed.
    EXPECT_EQ(Post("_standin/fault", R"({"fault":"nonsense"})")->status, 400);
    // Control requests are not part of what the game sent.
    EXPECT_EQ(server.RequestCount(), 1u);
}

TEST_F(StandInTest, ATimeoutHoldsTheAnswerAndStoppingLetsItGo) {
    server.SetHoldTime(60s);
    server.InjectFault("SaveWebData", Fault::Timeout);
    httplib::Client client("127.0.0.1", server.Port());
    // The client waits one second against a hold of sixty, so it has to give up first.
    client.set_read_timeout(1, 0);
    auto start = std::chrono::steady_clock::now();
    auto res = client.Post("/SaveWebData", R"({"fbid":"1","dataToSave":"x"})", "application/json");
    EXPECT_FALSE(res);  // the client gave up
    // Slightly under the one-second time-out, to leave room for timer inaccuracy.
    EXPECT_GE(std::chrono::steady_clock::now() - start, 900ms);

    server.Stop();  // must not wait out the hold
    // Measured from the same start, so it includes the client's second of waiting. Ten seconds is
    // still far below the hold, so a Stop that waited it out would fail here.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 10s);
    EXPECT_FALSE(server.IsRunning());
}

TEST_F(StandInTest, AHeldAnswerStillComesAfterTheHold) {
    // Well below the five seconds the Post helper waits, so this time the answer arrives.
    server.SetHoldTime(200ms);
    server.InjectFault("SaveWebData", Fault::Timeout);
    auto res = SaveWeb("5", "late");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    auto player = server.players().Find(Identity{"", "5", ""});
    ASSERT_TRUE(player);
    // Unlike the faults that replace the answer, a timeout only delays it: the save still reaches
    // the endpoint and is stored.
    EXPECT_EQ(server.players().Get(*player, "WebSave"), "late");
}

TEST_F(StandInTest, SaveWebDataKeepsTheLatestTextPerSocialId) {
    SaveWeb("100", "first");
    SaveWeb("100", "second");
    SaveWeb("200", "other");
    auto a = server.players().Find(Identity{"", "100", ""});
    auto b = server.players().Find(Identity{"", "200", ""});
    ASSERT_TRUE(a && b);
    // Find returns optionals, so both are checked first. Comparing two empty ones would say
    // nothing about the players.
    EXPECT_NE(*a, *b);
    EXPECT_EQ(server.players().Get(*a, "WebSave"), "second");
    EXPECT_EQ(server.players().Get(*b, "WebSave"), "other");

    // Signed out ("0") names nobody; a missing text is refused too.
    for (const std::string& body :
         {std::string(R"({"fbid":"0","dataToSave":"x"})"), std::string(R"({"fbid":"100"})")}) {
        auto res = Post("SaveWebData", body);
        ASSERT_TRUE(res);
        // A refusal at this level is Request set to false inside the usual envelope, so the reply
        // has to be parsed twice to see it.
        EXPECT_EQ(nlohmann::json::parse(nlohmann::json::parse(res->body).get<std::string>())["Request"],
                  false)
            << body;
    }
    // The request without a text must not have erased the earlier save of the same player.
    EXPECT_EQ(server.players().Get(*a, "WebSave"), "second");
    EXPECT_EQ(server.players().PlayerCount(), 2);
}

// The reply object inside the string envelope.
nlohmann::json Inner(const httplib::Result& res) {
    // Needs a result that holds an answer. A body that is not the string envelope makes the parse
    // or the get throw, which fails the test.
    return nlohmann::json::parse(nlohmann::json::parse(res->body).get<std::string>());
}

// Body of a web client's read: both ids in allKeys, no player data and the web flag. A social id
// of "0" stands for signed out.
std::string WebRead(const std::string& socialId, const std::string& deviceId) {
    return nlohmann::json{{"allKeys", Pairs({{"deviceId", deviceId.c_str()}, {"facebookId", socialId.c_str()}})},
                          {"playerData", nullptr},
                          {"isWeb", true}}
        .dump();
}

TEST_F(StandInTest, ASeededPlayerIsStoredAndOneWithoutIdsWaitsForTheFirstUnknownSocialId) {
    const nlohmann::json description = nlohmann::json::parse(R"({"players": [
        {"socialId": "known", "data": {"Lives": "2"}},
        {"data": {"Levels": {"1": {"pointsCollected": 5000, "starsCollected": 3}}, "WebSave": "{}"}}]})");
    // An empty optional means success; otherwise it holds the reason for the refusal.
    ASSERT_EQ(standin::SeedPlayers(server.players(), description), std::nullopt);
    // The player without ids is already stored and counted while it waits for an owner.
    EXPECT_EQ(server.players().PlayerCount(), 2);

    auto known = Post("GetAllUserDataMultiKey", WebRead("known", "d1"));
    ASSERT_TRUE(known);
    EXPECT_EQ(Inner(known)["Lives"], "2");
    EXPECT_EQ(Inner(known)["WebSave"], "") << "the web read always carries the web text";

    // Signed out names no social id: the waiting player stays waiting.
    auto signedOut = Post("GetAllUserDataMultiKey", WebRead("0", "d2"));
    ASSERT_TRUE(signedOut);
    // The waiting player's levels must not go to a signed-out reader, or the next social id would
    // find nothing to take.
    EXPECT_FALSE(Inner(signedOut).contains("Levels"));
    auto local = Post("GetAllUserDataMultiKey", WebRead("desktop-abc", "d4"));
    ASSERT_TRUE(local);
    // The seed gave Levels as an object, but the reply carries it as compact JSON text, like other
    // stored values.
    EXPECT_EQ(Inner(local)["Levels"], R"({"1":{"pointsCollected":5000,"starsCollected":3}})");
    EXPECT_EQ(Inner(local)["WebSave"], "{}");
    // Taken once: the next new id gets a record of its own.
    auto next = Post("GetAllUserDataMultiKey", WebRead("desktop-xyz", "d5"));
    ASSERT_TRUE(next);
    EXPECT_EQ(Inner(next)["Request"], true);
    EXPECT_FALSE(Inner(next).contains("Levels"));
    EXPECT_EQ(Inner(next)["LastSaveTime"], "0001-01-01T00:00:00.0000000") << "never saved into";
    // Taking the player also bound the device: d4 and desktop-abc were sent in the same read, and
    // each alone now finds the same record.
    EXPECT_EQ(server.players().Find(Identity{"d4", "", ""}), server.players().Find(Identity{"", "desktop-abc", ""}));
}

// Players are numbered from 1 in the reasons. In the second case the first entry is acceptable and
// the second is the number 3, giving "player 2: not an object". The count of zero at the end shows
// that the acceptable entry was not stored either, so a description is taken whole or not at all.
TEST_F(StandInTest, ABadSeedIsRefusedWithItsReasonAndStoresNothing) {
    struct Case {
        const char* description;
        const char* reason;
    } cases[] = {
        {R"([])", "no \"players\" list"},
        {R"({"players": [{"data": {}}, 3]})", "player 2: not an object"},
        {R"({"players": [{"socialId": 7, "data": {}}]})", "player 1: socialId is not a text"},
        {R"({"players": [{"socialId": "0", "data": {}}]})", "player 1: social id \"0\" names nobody"},
        {R"({"players": [{"socialId": "a"}]})", "player 1: no \"data\" object"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(standin::SeedPlayers(server.players(), nlohmann::json::parse(c.description)), c.reason)
            << c.description;
    }
    EXPECT_EQ(server.players().PlayerCount(), 0);
    // An unreadable file is reported through the same return value as a bad description.
    EXPECT_NE(standin::SeedPlayersFromFile(server.players(), "/nonexistent/seed.json"), std::nullopt);
}

TEST_F(StandInTest, TheShippedWebPlayerSeedLoads) {
    // The macro has to be a string literal, because the file name is joined to it at compile time.
    ASSERT_EQ(standin::SeedPlayersFromFile(server.players(), MARBLE_STANDIN_PLAYERS "/web-level-1.json"), std::nullopt);
    EXPECT_EQ(server.players().PlayerCount(), 1);
}

TEST_F(StandInTest, StopFreesThePortAndStartCanRunAgain) {
    // Read before the stop, so the check afterwards goes to the port that was really in use.
    int port = server.Port();
    server.Stop();
    httplib::Client client("127.0.0.1", port);
    client.set_connection_timeout(1, 0);
    // No answer at all, as opposed to an error status: the result is empty because nothing listens
    // there.
    EXPECT_FALSE(client.Post("/SaveWebData", "{}", "application/json"));
    ASSERT_GT(server.Start(), 0);
    // The restart may give another port. The helper asks the server for it again, so the save
    // arrives either way.
    EXPECT_EQ(SaveWeb("1", "x")->status, 200);
}

// Pure parsing, no server needed. A social id of "0" becomes empty, and so does a member of the
// wrong type: the number 12 under fbid is not turned into text. Expected values are in the order
// device, social id, games service id.
TEST(StandInIdentity, ReadsAllKeysAndEveryPlainSpelling) {
    struct Case {
        const char* name;
        nlohmann::json body;
        Identity expected;
    } cases[] = {
        {"allKeys signed out",
         {{"allKeys", Pairs({{"deviceId", "d1"}, {"facebookId", "0"}})}},
         {"d1", "", ""}},
        {"allKeys with games id",
         {{"allKeys", Pairs({{"deviceId", "d1"}, {"facebookId", "f1"}, {"gpgsId", "g1"}})}},
         {"d1", "f1", "g1"}},
        {"fbid/deviceID", {{"fbid", "f2"}, {"deviceID", "d2"}}, {"d2", "f2", ""}},
        {"fbId/deviceId", {{"fbId", "f3"}, {"deviceId", "d3"}}, {"d3", "f3", ""}},
        {"FbId/DeviceId", {{"FbId", "f4"}, {"DeviceId", "d4"}}, {"d4", "f4", ""}},
        {"FBID/deviceid", {{"FBID", "f5"}, {"deviceid", "d5"}}, {"d5", "f5", ""}},
        {"no identity", {{"remoteKeys", {"a"}}}, {"", "", ""}},
        {"members of the wrong type", {{"fbid", 12}, {"allKeys", "nope"}}, {"", "", ""}},
        {"not an object", nlohmann::json::array(), {"", "", ""}},
    };
    for (const Case& c : cases) {
        Identity id = Identity::FromBody(c.body);
        EXPECT_EQ(id.deviceId, c.expected.deviceId) << c.name;
        EXPECT_EQ(id.socialId, c.expected.socialId) << c.name;
        EXPECT_EQ(id.gamesServiceId, c.expected.gamesServiceId) << c.name;
    }
}

// Follows one player through its keys. Dev-1 makes it, signing in adds fb-1, and from then on
// either key leads to the same player.
TEST(StandInPlayerStore, AKnownKeyFindsThePlayerAndNewKeysJoinIt) {
    PlayerStore store;
    auto device = store.FindOrCreate({"dev-1", "", ""});
    ASSERT_TRUE(device);
    store.Set(*device, "Gold", "7");

    // The same device signs in: same player, and the social id now finds it from elsewhere.
    EXPECT_EQ(store.FindOrCreate({"dev-1", "fb-1", ""}), device);
    // Dev-2 has never been seen, so the match comes from the social id alone.
    EXPECT_EQ(store.Find({"dev-2", "fb-1", ""}), device);
    EXPECT_EQ(store.Get(*device, "Gold"), "7");

    // The social id outweighs a device already bound to someone else.
    auto other = store.FindOrCreate({"dev-3", "", ""});
    EXPECT_NE(other, device);
    // Dev-3 belongs to the other player, yet the lookup returns the one bound to fb-1.
    EXPECT_EQ(store.Find({"dev-3", "fb-1", ""}), device);

    // Without a single id there is nothing to find the player by later, so none is created.
    EXPECT_FALSE(store.FindOrCreate({}));
    EXPECT_FALSE(store.Find({"unknown", "", ""}));
    // The players of dev-1 and dev-3. The failed lookup of the unknown device added none.
    EXPECT_EQ(store.PlayerCount(), 2);
}

TEST(StandInPlayerStore, KeepsDataInItsFileAndTreatsValuesAsData) {
    // Declared before the stores, so it is destroyed after them and the folder outlives the open
    // database.
    testsupport::TempDir dir;
    std::string file = dir.str() + "/players.sqlite";
    // Contains a quote that would end an SQL string if it were pasted into a statement. It serves
    // as device id and as data key, so both paths are covered.
    const std::string tricky = "x'); DROP TABLE player_data; --";
    {
        // The inner scope closes this store before the file is opened again, so what the second
        // store reads must come from disk.
        PlayerStore store(file);
        auto player = store.FindOrCreate({tricky, "", ""});
        ASSERT_TRUE(player);
        store.Set(*player, tricky, "v1");
        store.Set(*player, tricky, "v2");
    }
    PlayerStore reopened(file);
    auto player = reopened.Find({tricky, "", ""});
    ASSERT_TRUE(player);
    // Comparing the whole map shows that the second Set replaced v1 instead of adding a row, and
    // that the key came back unchanged.
    EXPECT_EQ(reopened.GetAll(*player), (std::map<std::string, std::string>{{tricky, "v2"}}));
}

}  // namespace
