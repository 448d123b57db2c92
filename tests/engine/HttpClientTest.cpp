/*
 * Runs the HTTP client against a loopback server and checks that each way a request can end gives
 * its own outcome, with the answer delivered on the main thread. The fixture registers the routes
 * and starts the server. Tests send a request and pass its task to Await, which runs frames until
 * the continuation has fired. A request to /slow stays open until http.Release() is called, so
 * tests that use it release it once they have seen what they need.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

#include "engine/HttpClient.h"
#include "support/EngineFixture.h"
#include "support/LoopbackServer.h"

using engine::HttpClient;
using engine::HttpMethod;
using engine::HttpOutcome;
using engine::HttpResponse;

namespace {

class HttpClientTest : public testsupport::EngineTest {
protected:
    HttpClientTest() {
        // Sends the method and token back as headers and the body as the body, so a test can read
        // from the answer what the server received.
        auto echo = [](const httplib::Request& req, httplib::Response& res) {
            res.set_header("X-Method", req.method);
            res.set_header("X-Token", req.get_header_value("X-Token"));
            res.set_content(req.body, "text/plain");
        };
        http.server().Get("/echo", echo);
        http.server().Post("/echo", echo);
        http.server().Put("/echo", echo);
        http.server().Delete("/echo", echo);
        // Hold keeps this handler waiting, which gives timeouts and pacing a server that has
        // accepted the request but stays silent.
        http.server().Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            http.Hold();
            res.set_content("late", "text/plain");
        });
        http.server().Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(10000, 'x'), "text/plain");
        });
        http.server().Get("/moved",
                          [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/echo"); });
        http.server().Get("/fail", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("server trouble", "text/plain");
        });
        // Comes last, so every route is in place before the first request can arrive.
        http.Start();
    }

    // Runs frames until the task's continuation has run on the main thread.
    HttpResponse Await(const engine::Task<HttpResponse>& task) {
        std::optional<HttpResponse> response;
        task.ContinueWith([&](const engine::Task<HttpResponse>& done) {
            continuationThread = std::this_thread::get_id();
            response = done.Result();
        });
        // A limit in real time, so a lost answer fails the test instead of hanging it. The frames
        // have to go on meanwhile, since they are what runs the continuation.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!response && std::chrono::steady_clock::now() < deadline) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_TRUE(response.has_value());
        EXPECT_FALSE(task.IsFaulted());
        // Without an answer the caller gets an empty response and the test goes on, with the
        // failure already recorded above.
        return response.value_or(HttpResponse{});
    }

    testsupport::LoopbackServer http;
    std::thread::id continuationThread;
};

}  // namespace

TEST_F(HttpClientTest, EachMethodCarriesHeadersAndItsBody) {
    for (HttpMethod method : {HttpMethod::Get, HttpMethod::Post, HttpMethod::Put, HttpMethod::Delete}) {
        std::string name = engine::HttpMethodName(method);
        SCOPED_TRACE(name);
        // GET keeps an empty body because the client refuses one that has a body. For POST the
        // text is {"verb":"POST"}.
        std::string body = method == HttpMethod::Get ? "" : R"({"verb":")" + name + R"("})";
        auto response =
            Await(HttpClient::Send({method,
                                    http.Url("/echo"),
                                    body,
                                    {{"X-Token", "t-" + name}, {"Content-Type", "application/json"}},
                                    5}));
        EXPECT_EQ(response.outcome, HttpOutcome::Success) << response.error;
        EXPECT_TRUE(response.ok());
        EXPECT_EQ(response.status, 200);
        EXPECT_EQ(response.body, body);
        // The server wrote X-Method and X-Token; the different case here shows that header lookup
        // ignores case.
        EXPECT_EQ(response.Header("x-method"), name);
        EXPECT_EQ(response.Header("X-TOKEN"), "t-" + name);
        EXPECT_TRUE(response.error.empty());
        EXPECT_EQ(continuationThread, std::this_thread::get_id());
    }
    // The short forms, without a body.
    EXPECT_EQ(Await(HttpClient::Get(http.Url("/echo"))).Header("X-Method"), "GET");
    EXPECT_EQ(Await(HttpClient::Post(http.Url("/echo"), "")).Header("X-Method"), "POST");
    EXPECT_EQ(Await(HttpClient::Put(http.Url("/echo"), "p")).body, "p");
    EXPECT_EQ(Await(HttpClient::Delete(http.Url("/echo"))).Header("X-Method"), "DELETE");
    // Redirects are followed and the final answer's headers are kept.
    auto moved = Await(HttpClient::Get(http.Url("/moved")));
    EXPECT_EQ(moved.status, 200);
    EXPECT_EQ(moved.Header("X-Method"), "GET");
    // Location belongs to the redirect itself and must not leak into the final answer.
    EXPECT_FALSE(moved.Header("Location"));
}

TEST_F(HttpClientTest, FailuresAreDistinctResults) {
    auto missing = Await(HttpClient::Get(http.Url("/nothing-here")));
    // The server did answer, so this is a protocol error that keeps its status. Where no answer
    // came at all, the status stays 0, as in the cases below.
    EXPECT_EQ(missing.outcome, HttpOutcome::ProtocolError);
    EXPECT_EQ(missing.status, 404);
    EXPECT_EQ(missing.error, "HTTP 404");

    auto failing = Await(HttpClient::Get(http.Url("/fail")));
    EXPECT_EQ(failing.outcome, HttpOutcome::ProtocolError);
    EXPECT_EQ(failing.status, 500);
    EXPECT_EQ(failing.body, "server trouble");

    auto slow = Await(HttpClient::Get(http.Url("/slow"), {}, 0.2));
    EXPECT_EQ(slow.outcome, HttpOutcome::Timeout) << slow.error;
    EXPECT_EQ(slow.status, 0);
    // Lets the waiting handler finish; the client gave up on it after 0.2 s.
    http.Release();

    int closed = testsupport::LoopbackServer::ClosedPort();
    auto refused = Await(HttpClient::Get("http://127.0.0.1:" + std::to_string(closed) + "/", {}, 5));
    EXPECT_EQ(refused.outcome, HttpOutcome::ConnectionError);
    EXPECT_EQ(refused.status, 0);
    EXPECT_FALSE(refused.error.empty());
    EXPECT_EQ(continuationThread, std::this_thread::get_id());

    // Reserved names fail as unresolvable without asking the resolver, however slow it is.
    for (const char* url : {"https://backend.invalid/x", "http://Content.INVALID./a", "http://invalid/"}) {
        SCOPED_TRACE(url);
        const auto start = std::chrono::steady_clock::now();
        auto unresolvable = Await(HttpClient::Get(url, {}, 30));
        EXPECT_EQ(unresolvable.outcome, HttpOutcome::ConnectionError);
        EXPECT_NE(unresolvable.error.find("resolve"), std::string::npos) << unresolvable.error;
        // Far below the 30 s the request was allowed, so a wait on the resolver would show. The
        // names also cover mixed case, a trailing dot and the bare word.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    }

    // Only http and https; a header that would split the request is refused before sending.
    EXPECT_EQ(Await(HttpClient::Get("file:///etc/passwd")).outcome, HttpOutcome::ConnectionError);
    auto injected = Await(HttpClient::Get(http.Url("/echo"), {{"X-Token", "a\r\nX-Evil: 1"}}));
    EXPECT_EQ(injected.outcome, HttpOutcome::DataProcessingError);
    // Refused as bad request data, unlike the unsupported scheme above, which counts as a
    // connection error.
    auto getWithBody = Await(HttpClient::Send({HttpMethod::Get, http.Url("/echo"), "body", {}, 5}));
    EXPECT_EQ(getWithBody.outcome, HttpOutcome::DataProcessingError);
}

TEST_F(HttpClientTest, OversizedReplyIsRefused) {
    engine::HttpRequest request{HttpMethod::Get, http.Url("/big"), {}, {}, 5};
    // The route sends 10000 bytes, ten times this cap.
    request.maxResponseBytes = 1000;
    auto response = Await(HttpClient::Send(request));
    EXPECT_EQ(response.outcome, HttpOutcome::DataProcessingError);
    EXPECT_NE(response.error.find("larger than 1000"), std::string::npos);
}

TEST_F(HttpClientTest, AQuitGivesUpOnASilentServerWithinItsBound) {
    auto slow = HttpClient::Get(http.Url("/slow"), {}, 30);
    const auto start = std::chrono::steady_clock::now();
    // Called after the request has left with 30 s to run, so it must shorten requests already
    // waiting and not just new ones.
    HttpClient::GiveUpAfter(0.2);
    const HttpResponse given = Await(slow);
    // The limit is shared by the whole client. Left in place, it would also reach the request at
    // the end of this test and those of later tests.
    HttpClient::ResetGiveUp();
    http.Release();
    EXPECT_EQ(given.outcome, HttpOutcome::Timeout) << given.error;
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_EQ(Await(HttpClient::Get(http.Url("/echo"))).outcome, HttpOutcome::Success)
        << "later requests run again";
}

TEST_F(HttpClientTest, ASimulatedRunKeepsTheWallClocksPaceOnlyWhileARequestIsOut) {
    using Clock = std::chrono::steady_clock;
    app->SetPaceWhileRequestsAreOut(true);
    auto slow = HttpClient::Get(http.Url("/slow"), {}, 30);
    // The request counts as out as soon as Get returns, before any frame has run.
    EXPECT_EQ(HttpClient::InFlight(), 1);
    auto start = Clock::now();
    // Six frames of 0.05 s make 0.3 s. The held route keeps the request out throughout, and the
    // check allows 10 ms of slack.
    app->Run(6, 0.05);
    EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(290)) << "six frames of 0.05 s, paced";
    http.Release();
    EXPECT_EQ(Await(slow).body, "late");
    EXPECT_EQ(HttpClient::InFlight(), 0);
    start = Clock::now();
    // Sixty frames simulate 3 s. Finishing in under half of that shows that the pacing stopped
    // with the last request.
    app->Run(60, 0.05);
    EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(1500)) << "three simulated seconds, not paced";
}

// Tests and the paced run wait for nothing in flight and then run frames: by then each answer
// must be in its task, or a continuation can miss those frames.
TEST_F(HttpClientTest, NothingIsInFlightBeforeItsAnswerIsInItsTask) {
    // The gap between the counter reaching zero and the task being done would be very short, so
    // one try could miss it.
    for (int i = 0; i < 40; ++i) {
        auto task = HttpClient::Get(http.Url("/echo"), {}, 10);
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // Spins without sleeping or running frames, so that the task is looked at right after the
        // counter drops. A pause here could hide a late answer.
        while (HttpClient::InFlight() != 0 && std::chrono::steady_clock::now() < deadline) {
        }
        ASSERT_TRUE(task.IsDone()) << "request " << i;
    }
}
