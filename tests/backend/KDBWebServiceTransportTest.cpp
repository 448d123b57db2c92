// The request transport against the backend stand-in: what goes out, what comes back, and what
// every kind of failure looks like to the endpoint that sent the request.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "backend/api/KDBWebService.h"
#include "engine/MainThread.h"
#include "player/KPlayer.h"
#include "support/BackendFixture.h"
#include "support/DebugSwitch.h"

using namespace std::chrono_literals;
using Body = KDBWebService::Body;
using standin::Fault;

namespace {

// What one request handed to its callback. calls is a count and not a flag, so that a callback
// that runs twice is noticed.
struct Outcome {
    int calls = 0;
    bool wwwError = false;
    std::string wwwData;
    bool onMainThread = false;
};

// SendAndWait turns the callback style into a returned Outcome, and the gold helpers add a small
// endpoint whose effect on KPlayer::gold shows whether a reply was accepted.
class KDBWebServiceTransportTest : public testsupport::BackendTest {
protected:
    // Sends and runs frames until the callback has run.
    Outcome SendAndWait(const std::string& method, Body body,
                        float limit = KDBWebService::kRequestTimeLimit) {
        // The callback holds its own share of the outcome. If the wait below runs out, this
        // function returns, and an answer that comes later still writes to live memory.
        auto outcome = std::make_shared<Outcome>();
        Send(
            method, std::move(body),
            [outcome](bool wwwError, const std::string& wwwData) {
                ++outcome->calls;
                outcome->wwwError = wwwError;
                outcome->wwwData = wwwData;
                outcome->onMainThread = engine::MainThread::IsMainThread();
            },
            limit);
        // An EXPECT and not an ASSERT, because the function has to return a value. After a wait
        // that ran out the caller gets an Outcome with calls at 0.
        EXPECT_TRUE(RunUntilReal([&] { return outcome->calls > 0; }, 20s)) << method << " never ended";
        // The extra frames would let a second call of the callback arrive, so that calls is final
        // when it is copied out.
        Frames(3);
        return *outcome;
    }

    // An endpoint of the usual kind: on success it installs the reply's "Gold".
    void AddGoldEndpoint() {
        backend.AddEndpoint("TestGold", [](const nlohmann::json&, standin::PlayerStore&) {
            return standin::Reply::Envelope({{"Request", true}, {"Gold", 99}});
        });
    }
    Outcome SendGoldRequest(float limit = KDBWebService::kRequestTimeLimit) {
        Outcome outcome = SendAndWait("TestGold", Body{{"allKeys", Body::array()}}, limit);
        Body reply;
        // The order matters: the body is parsed just when the transport reported no error, since
        // an HTTP error can carry a body that looks good. reply is filled by the success test and
        // read only after it has passed.
        if (!outcome.wwwError && KDBWebService::UtilIsRequestSuccsses(outcome.wwwData, reply))
            KPlayer::gold = reply["Gold"].get<int32_t>();
        return outcome;
    }
};

TEST_F(KDBWebServiceTransportTest, PostsOneCompactJsonObjectToTheBaseAddressAndTheEndpointName) {
    Body pairs = KDBWebService::DynamoDictionaryFormat(KDBWebService::StringDictionary{{"deviceId", "d"}});
    Body body;
    // The first key sorts last in the alphabet, so a body that sorted its keys would fail. The
    // literal is split before the final "e" because e is a hex digit and would otherwise be read
    // as part of the escape.
    body["zeta"] =
        "Gr\xC3\xBC\xC3\x9F"
        "e";  // keys keep the order they were added in
    body["alpha"] = true;
    body["count"] = 42;
    body["playerData"] = nullptr;
    body["allKeys"] = pairs;
    Outcome outcome = SendAndWait("SaveWebData", body);

    auto seen = backend.Requests();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].method, "POST");
    EXPECT_EQ(seen[0].path, "/SaveWebData");
    EXPECT_EQ(seen[0].body,
              "{\"zeta\":\"Gr\xC3\xBC\xC3\x9F"
              "e\",\"alpha\":true,\"count\":42,\"playerData\":null,"
              "\"allKeys\":[{\"Key\":\"deviceId\",\"Value\":\"d\"}]}");
    EXPECT_EQ(seen[0].Header("Content-Type"), "application/json");
    for (const char* absent : {"Authorization", "Cookie"}) EXPECT_EQ(seen[0].Header(absent), "") << absent;

    EXPECT_EQ(outcome.calls, 1);
    EXPECT_TRUE(outcome.onMainThread);
}

TEST_F(KDBWebServiceTransportTest, NoSeparatorIsAddedBetweenTheBaseAndTheName) {
    // The base ends in a slash of its own and the name is appended directly. A base without that
    // slash would run into the endpoint name.
    KDBWebService::webServiceUrl = backend.BaseUrl() + "Service.svc/";
    SendAndWait("GetRemoteConfig", Body::object());
    ASSERT_EQ(backend.RequestCount(), 1u);
    EXPECT_EQ(backend.Requests()[0].path, "/Service.svc/GetRemoteConfig");
}

TEST_F(KDBWebServiceTransportTest, TheCallbackRunsInALaterFrameOnTheMainThread) {
    bool called = false;
    Send("SaveWebData", Body{{"fbid", "1"}, {"dataToSave", "x"}},
         [&](bool, const std::string&) { called = true; });
    // This wait runs no frames. Together with the sleep it gives the reply time to arrive while
    // the main loop stands still.
    ASSERT_TRUE(backend.WaitForRequests(1, 5s));
    std::this_thread::sleep_for(100ms);
    EXPECT_FALSE(called);  // the answer is in, but only a frame delivers it
    EXPECT_TRUE(RunUntilReal([&] { return called; }));
}

TEST_F(KDBWebServiceTransportTest, ASuccessReplyPassesTheTestAndAFailureReplyDoesNot) {
    AddGoldEndpoint();
    Outcome good = SendGoldRequest();
    EXPECT_FALSE(good.wwwError);
    EXPECT_EQ(KPlayer::gold, 99);

    // Gold is moved off 99, otherwise a refused reply that was wrongly installed would look the
    // same as one that was ignored.
    KPlayer::gold = 5;
    backend.InjectFault("TestGold", Fault::RequestFalse);
    Outcome refused = SendGoldRequest();
    EXPECT_FALSE(refused.wwwError);  // the request itself went through
    Body reply;
    EXPECT_FALSE(KDBWebService::UtilIsRequestSuccsses(refused.wwwData, reply));
    // The success test hands out the parsed reply even when it returns false, so a caller must
    // look at the result before it uses the body.
    EXPECT_EQ(reply, Body({{"Request", false}}));
    EXPECT_EQ(KPlayer::gold, 5);
}

// Every way a request can fail ends in the endpoint's failure path: the callback runs once,
// the local state stays, nothing is sent again.
TEST_F(KDBWebServiceTransportTest, EveryFailureEndsInTheFailurePathAndChangesNothing) {
    AddGoldEndpoint();
    // The backend holds a timed-out answer for 10 seconds while the request gives up after 1. The
    // bound of 8 seconds below then shows that the client ended the request and did not wait for
    // the held answer.
    backend.SetHoldTime(10s);
    struct Case {
        const char* name;
        std::optional<Fault> fault;
        // False in the first three rows: the transport did its work and the body is what fails.
        // Just the HTTP error and the time-out are failures of the request itself.
        bool wwwError;
        bool warns;  // the success test logs why it failed
    } cases[] = {
        {"not JSON", Fault::Garbled, false, true},
        {"no Request member", Fault::NoRequestMember, false, false},
        {"empty body", Fault::EmptyBody, false, false},
        {"HTTP error with a good body", Fault::HttpError, true, false},
        {"time-out", Fault::Timeout, true, false},
    };
    // The warnings are written only in debug mode.
    testsupport::DebugSwitch debug(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KPlayer::gold = 5;
        backend.ClearRequests();
        log.Clear();
        if (c.fault) backend.InjectFault("TestGold", *c.fault);
        auto start = std::chrono::steady_clock::now();
        Outcome outcome = SendGoldRequest(1.0f);
        EXPECT_EQ(outcome.calls, 1);
        EXPECT_EQ(outcome.wwwError, c.wwwError);
        EXPECT_EQ(KPlayer::gold, 5);
        // Only the body that is not JSON makes the success test throw and log. A missing Request
        // member and an empty body fail without a line.
        EXPECT_EQ(log.CountContaining("WWW Request exception: ", engine::LogLevel::Warning), c.warns ? 1 : 0);
        EXPECT_LT(std::chrono::steady_clock::now() - start, 8s);
        EXPECT_EQ(backend.RequestCount(), 1u);
    }
}

TEST_F(KDBWebServiceTransportTest, AnHttpErrorHandsOnTheBodyWithTheError) {
    backend.InjectFault("SaveWebData", Fault::HttpError);
    Outcome outcome = SendAndWait("SaveWebData", Body::object());
    EXPECT_TRUE(outcome.wwwError);
    // The body is JSON twice over: a JSON text whose content is itself a JSON object. The
    // transport hands it on undecoded, error or not.
    EXPECT_EQ(outcome.wwwData, R"("{\"Request\":true}")");
}

TEST_F(KDBWebServiceTransportTest, UnreachableAddressesFailFastWithAnError) {
    // The port is read while the backend still runs, then the backend is stopped so that nothing
    // listens there.
    int port = backend.Port();
    backend.Stop();
    // Two kinds of unreachable address: a local port that refuses the connection, and a name under
    // .invalid, a domain reserved so that it does not resolve.
    for (const std::string& base :
         {"http://127.0.0.1:" + std::to_string(port) + "/", std::string("https://backend.invalid/")}) {
        SCOPED_TRACE(base);
        KDBWebService::webServiceUrl = base;
        auto start = std::chrono::steady_clock::now();
        Outcome outcome = SendAndWait("SaveWebData", Body::object());
        EXPECT_EQ(outcome.calls, 1);
        EXPECT_TRUE(outcome.wwwError);
        EXPECT_LT(std::chrono::steady_clock::now() - start, 4s);
    }
}

TEST_F(KDBWebServiceTransportTest, TheDebugSwitchesChooseTheAddress) {
    const std::string production = KDBWebService::webServiceUrl;
    KDBWebService::debugWebServiceUrl = "https://test.example.invalid/";
    EXPECT_EQ(KDBWebService::BaseAddress(), production);
    KDebug::isKumbaDebugActive = true;
    EXPECT_EQ(KDBWebService::BaseAddress(), "https://test.example.invalid/");
    // The local switch outranks the debug switch: with both on the local address is chosen, and it
    // stays chosen below when the debug switch goes off again.
    KDebug::isLocalServerTestingActive = true;
    EXPECT_EQ(KDBWebService::BaseAddress(), "http://127.0.0.1:8080/");
    KDebug::isKumbaDebugActive = false;
    EXPECT_EQ(KDBWebService::BaseAddress(), "http://127.0.0.1:8080/");

    // Chosen again for every request.
    KDebug::isLocalServerTestingActive = false;
    KDebug::isKumbaDebugActive = true;
    // The debug address leads to the same backend under the extra path "test/", so the path of the
    // request tells which address was used.
    KDBWebService::debugWebServiceUrl = backend.BaseUrl() + "test/";
    SendAndWait("SaveWebData", Body::object());
    ASSERT_EQ(backend.RequestCount(), 1u);
    EXPECT_EQ(backend.Requests()[0].path, "/test/SaveWebData");
}

TEST_F(KDBWebServiceTransportTest, AGetGoesToTheNameWithASlashAndNoBodyOrHeader) {
    bool error = false;
    bool done = false;
    // The request routine is started directly here, because it takes the HTTP method as an
    // argument; the other tests go through Send, which posts.
    client().StartCoroutine(KDBWebService::UtilDoWWWRequest(
        KDBWebService::HttpRequestType::GET, "Status", Body::object(),
        [&](bool wwwError, const std::string&) {
            error = wwwError;
            done = true;
        },
        5));
    ASSERT_TRUE(RunUntilReal([&] { return done; }));
    auto seen = backend.Requests();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].method, "GET");
    // A GET puts a slash after the name, which a POST does not. The empty body object passed in is
    // not sent.
    EXPECT_EQ(seen[0].path, "/Status/");
    EXPECT_EQ(seen[0].body, "");
    EXPECT_EQ(seen[0].Header("Content-Type"), "");
    EXPECT_TRUE(error);  // the backend takes POST only
}

TEST_F(KDBWebServiceTransportTest, ACallbackThatThrowsEndsOnlyItsOwnRequest) {
    testsupport::DebugSwitch debug(true);
    bool threw = false;
    Send("SaveWebData", Body{{"fbid", "1"}, {"dataToSave", "y"}}, [&](bool, const std::string&) {
        // The flag has to be set before the throw, since nothing after the throw runs and the wait
        // below depends on it.
        threw = true;
        throw std::runtime_error("endpoint bug");
    });
    ASSERT_TRUE(RunUntilReal([&] { return threw; }));
    Frames(2);
    EXPECT_EQ(log.CountContaining("endpoint bug", engine::LogLevel::Error), 1);
    // A second request shows that the client still serves requests after the exception, which
    // ended up in the log as one error.
    Outcome after = SendAndWait("SaveWebData", Body{{"fbid", "1"}, {"dataToSave", "z"}});
    EXPECT_FALSE(after.wwwError);
}

TEST_F(KDBWebServiceTransportTest, RequestsInFlightTogetherEndInTheOrderTheyAreAnswered) {
    backend.AddEndpoint("Slow", [](const nlohmann::json&, standin::PlayerStore&) {
        return standin::Reply::Envelope({{"Request", true}});
    });
    // The hold of 400 ms is shorter than the default limit, so the request is answered late and
    // does not time out.
    backend.SetHoldTime(400ms);
    backend.InjectFault("Slow", Fault::Timeout);  // answers, but late
    std::vector<std::string> order;
    for (const char* name : {"Slow", "SaveWebData"})
        Send(name, Body{{"fbid", "1"}, {"dataToSave", "x"}},
             [&order, name](bool wwwError, const std::string&) {
                 // A failed request would be noted with a "!" after its name. The expected list
                 // has none, so it checks success along with the order.
                 order.push_back(std::string(name) + (wwwError ? "!" : ""));
             });
    ASSERT_TRUE(RunUntilReal([&] { return order.size() == 2; }));
    Frames(3);
    EXPECT_EQ(order, (std::vector<std::string>{"SaveWebData", "Slow"}));
}

}  // namespace
