// A live op's player data on the backend: what a save sends and logs, and what a fetch hands
// its caller for each kind of reply.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "backend/api/KDBWebService.h"
#include "support/BackendFixture.h"

namespace {

using engine::LogLevel;

class LiveOpsPlayerDataTest : public testsupport::BackendTest {
protected:
    struct Fetched {
        std::optional<std::string> text;
        bool success = false;
    };
    // The outer optional tells "the callback has not run" from "the callback ran without a text",
    // since a null text is a valid result here.
    Fetched Fetch(const std::string& eventKey) {
        std::optional<Fetched> fetched;
        client().StartCoroutine(client().GetLiveOpsPlayerData(
            eventKey, [&](const std::optional<std::string>& text, bool success) { fetched = Fetched{text, success}; }));
        // EXPECT and not ASSERT, because a gtest ASSERT returns void and cannot be used in a
        // function that returns a value. If the callback never runs, the caller gets a default
        // Fetched: no text and no success.
        EXPECT_TRUE(RunUntilReal([&] { return fetched.has_value(); }));
        return fetched.value_or(Fetched{});
    }
    // The backend's string-wrapped form, or the envelope as it stands when `bare`.
    void Answer(std::string envelopeText, bool bare = false) {
        // The handler captures copies because it runs later, after Answer has returned. Dumping a
        // json made from a string adds quotes and escapes, so oops is sent as "oops" in the
        // wrapped form and as plain oops in the bare one.
        backend.AddEndpoint("GetEventsPlayerDataMultiKey",
                            [envelopeText, bare](const nlohmann::json&, standin::PlayerStore&) {
                                return standin::Reply::Status(200, bare ? envelopeText
                                                                        : nlohmann::json(envelopeText).dump());
                            });
    }
};

TEST_F(LiveOpsPlayerDataTest, TheSaveSendsTheIdentityTheKeyAndTheRecordAsText) {
    client().SaveLiveOpsPlayerData("ChakraChamp", R"({"SaveTime":7})");
    // Found by its endpoint: another part of the game may reach the stand-in first.
    std::string sent;
    // The body is picked up inside the wait, so the test goes on as soon as the save shows up in
    // the request log.
    ASSERT_TRUE(RunUntilReal([&] {
        for (const auto& request : backend.Requests())
            if (request.endpoint == "SaveEventsPlayerDataMultiKey") sent = request.body;
        return !sent.empty();
    }));
    // ordered_json keeps the members as they were sent. Plain json sorts its keys, and as the
    // expected names are in alphabetical order, the check below would then pass for any order.
    const auto body = nlohmann::ordered_json::parse(sent);
    std::vector<std::string> members;
    for (auto it = body.begin(); it != body.end(); ++it) members.push_back(it.key());
    EXPECT_EQ(members, (std::vector<std::string>{"allKeys", "eventKey", "playerData"}));
    EXPECT_EQ(body["allKeys"], KDBWebService::GetMultiKeySetupForSyncingInDynamoDbFormat(false));
    EXPECT_EQ(body["eventKey"], "ChakraChamp");
    EXPECT_EQ(body["playerData"], R"({"SaveTime":7})");

    // The record comes back as it was sent.
    const Fetched fetched = Fetch("ChakraChamp");
    EXPECT_TRUE(fetched.success);
    EXPECT_EQ(fetched.text, R"({"SaveTime":7})");
}

TEST_F(LiveOpsPlayerDataTest, AFailedSaveIsLoggedAsAnError) {
    backend.InjectFault("SaveEventsPlayerDataMultiKey", standin::Fault::HttpError);
    client().SaveLiveOpsPlayerData("Calendar", "{}");
    // Saving hands nothing back to its caller, so the log is where the failure can be seen, and
    // the test has to wait for it.
    ASSERT_TRUE(RunUntilReal([&] { return log.CountContaining("SaveEventsPlayerData error: ", LogLevel::Error) == 1; }));
}

// Three outcomes are kept apart: a text with success, nullopt with success when PlayerData is
// there but is no text, and an empty text with failure when the reply cannot be used.
TEST_F(LiveOpsPlayerDataTest, TheFetchHandsTheTextAndSuccessByReply) {
    struct Case {
        const char* name;
        std::string reply;
        std::optional<std::string> text;
        bool success;
    };
    const Case cases[] = {
        {"a record", R"({"Request":true,"PlayerData":"{\"SaveTime\":3}"})", R"({"SaveTime":3})", true},
        {"null record", R"({"Request":true,"PlayerData":null})", std::nullopt, true},
        {"no text", R"({"Request":true,"PlayerData":{"SaveTime":3}})", std::nullopt, true},
        {"no member", R"({"Request":true})", "", false},
        {"Request false", R"({"Request":false,"PlayerData":"{}"})", "", false},
        {"garbled", "oops", "", false},
    };
    for (const Case& c : cases) {
        // The client has to read both forms alike, so the six replies make twelve fetches, with
        // one expected result for both forms of a reply.
        for (bool bare : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (bare ? ", bare" : ", string-wrapped"));
            Answer(c.reply, bare);
            const Fetched fetched = Fetch("Calendar");
            // Compared as optionals, so nullopt and an empty text do not pass for each other.
            EXPECT_EQ(fetched.text, c.text);
            EXPECT_EQ(fetched.success, c.success);
        }
    }
}

TEST_F(LiveOpsPlayerDataTest, ATransportErrorGivesNoTextAndFailureAndIsLogged) {
    backend.InjectFault("GetEventsPlayerDataMultiKey", standin::Fault::HttpError);
    const Fetched fetched = Fetch("Calendar");
    EXPECT_FALSE(fetched.success);
    EXPECT_EQ(fetched.text, "");
    // Read without a wait: the error has to be in the log by the time the callback has run.
    EXPECT_EQ(log.CountContaining("GetEventsPlayerData error: ", LogLevel::Error), 1);
}

TEST_F(LiveOpsPlayerDataTest, ATimedOutFetchGivesNoTextAndFailure) {
    ShortenTimeLimits();
    backend.SetHoldTime(std::chrono::seconds(5));
    // The reply held back is a good record. If it got through in spite of the timeout, the fetch
    // would report success and the checks below would fail.
    Answer(R"({"Request":true,"PlayerData":"{\"SaveTime\":3}"})");
    backend.InjectFault("GetEventsPlayerDataMultiKey", standin::Fault::Timeout);
    const Fetched fetched = Fetch("Calendar");
    EXPECT_FALSE(fetched.success);
    EXPECT_EQ(fetched.text, "");
}

}  // namespace
