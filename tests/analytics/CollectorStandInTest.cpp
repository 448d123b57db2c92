/*
 * Checks the test collector itself, first by calling its decoder directly and then over HTTP.
 * Event and Batch build a valid request body, and the first test breaks that body in one way per
 * row. The second test starts a real server and posts to it through the engine's HTTP client, so
 * an accepted batch, a malformed body and an injected fault can be told apart by status. What the
 * server stored is read only after the last post.
 */
#include <gtest/gtest.h>

#include "CollectorStandIn.h"
#include "analytics/TrackerPayload.h"
#include "engine/HttpClient.h"

namespace {

using collector::CollectorStandIn;
using collector::Json;

// Goes through text because the two Json types differ: the collector's value is dumped and parsed
// again as the engine's. The encoding is then the tracker's own, so the decoder is tested against
// what the game produces.
std::string Encode(const Json& json) { return FHAnalytics::TrackerPayload::EncodeJson(engine::Json::parse(json.dump())); }

Json Event() {
    return Json{{"e", "ue"},
                {"ue_px", Encode({{"schema", "iglu:com.snowplowanalytics.snowplow/unstruct_event/jsonschema/1-0-0"},
                                  {"data", {{"schema", "iglu:v.app/funnel/jsonschema/1-0-0"}, {"data", {{"a", 1}}}}}})},
                {"cx", Encode({{"schema", "iglu:com.snowplowanalytics.snowplow/contexts/jsonschema/1-0-1"},
                               {"data", Json::array({{{"schema", "iglu:v/event_context/jsonschema/1-0-1"},
                                                      {"data", {{"event_index", 0}}}}})}})},
                {"eid", "id"}, {"dtm", "1"}, {"stm", "2"}, {"p", "pc"}, {"tv", "t"}};
}

std::string Batch(const Json& events) {
    return Json{{"schema", "iglu:com.snowplowanalytics.snowplow/payload_data/jsonschema/1-0-3"}, {"data", events}}
        .dump();
}

TEST(CollectorStandInTest, OpensAGoodBatchAndRefusesWhatBreaksTheProtocol) {
    std::string problem;
    auto events = CollectorStandIn::Decode(Batch(Json::array({Event()})), problem);
    ASSERT_TRUE(events) << problem;
    EXPECT_EQ(events->at(0).name, "funnel");
    EXPECT_EQ(events->at(0).data, (Json{{"a", 1}}));
    EXPECT_EQ(events->at(0).Context("event_context")["event_index"], 0);

    // Starts from a fresh valid event each time, so a row differs from a good batch in one key
    // only. A null value removes the key instead of sending a JSON null.
    auto with = [](const char* key, Json value) {
        Json event = Event();
        if (value.is_null()) event.erase(key);
        else event[key] = value;
        return Batch(Json::array({event}));
    };
    const std::pair<const char*, std::string> bad[] = {
        {"not JSON", "{"},
        {"wrong schema", Json{{"schema", "iglu:x/y/jsonschema/1-0-0"}, {"data", Json::array({Event()})}}.dump()},
        {"no events", Batch(Json::array())},
        {"number value", with("dtm", 1)},
        {"no stm", with("stm", nullptr)},
        {"ue_px not base64", with("ue_px", "***")},
        {"ue_px not an envelope", with("ue_px", Encode({{"schema", "x"}}))},
        {"cx not contexts", with("cx", Encode({{"schema", "x"}, {"data", Json::array()}}))},
    };
    for (const auto& [name, body] : bad) {
        std::string why;
        EXPECT_FALSE(CollectorStandIn::Decode(body, why)) << name;
        EXPECT_FALSE(why.empty()) << name;
    }
}

TEST(CollectorStandInTest, KeepsOnlyWhatItAcceptedAndGivesFaultsOnRequest) {
    CollectorStandIn server;
    ASSERT_GT(server.Start(), 0);
    const std::string url = "http://" + server.Host() + CollectorStandIn::kPostPath;
    const std::vector<engine::HttpHeader> json = {{"Content-Type", "application/json"}};
    EXPECT_EQ(engine::HttpClient::Perform({engine::HttpMethod::Post, url, "{", json}).status, 400);
    // The fault covers one request: the next post gets 500 although its body is valid, and the
    // same body after it gets 200.
    server.InjectFault(collector::Fault::HttpError, 1);
    EXPECT_EQ(engine::HttpClient::Perform({engine::HttpMethod::Post, url, Batch(Json::array({Event()})), json}).status,
              500);
    EXPECT_EQ(engine::HttpClient::Perform({engine::HttpMethod::Post, url, Batch(Json::array({Event()})), json}).status,
              200);
    EXPECT_EQ(server.Events().size(), 1u);
    // All three posts are recorded as requests, whatever their status, but only the one answered
    // with 200 adds an event.
    EXPECT_EQ(server.Requests().size(), 3u);
}

}  // namespace
