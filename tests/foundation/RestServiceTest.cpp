/*
 * Sends real HTTP requests from RestService to a server in the same process and checks both what
 * arrives there and how the reply is decoded. A call returns a task, which the fixture drives by
 * running frames. An error status, a refused connection or a timeout gives a finished task with an
 * unsuccessful response, while a reply that does not decode faults the task. The last two tests
 * cover TaskUtils, which hands the outcome of a task to a callback.
 */
#include "foundation/RestService.h"

#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <optional>
#include <thread>

#include "engine/MainThread.h"
#include "foundation/TaskUtils.h"
#include "support/EngineFixture.h"
#include "support/LoopbackServer.h"

using Fernhollow::Utils::RestService;
using Fernhollow::Utils::TaskUtils;
using Fernhollow::Utils::WebResponse;

namespace {

// JsonFields names the fields for both writing and reading. The default amount of 0 is also what a
// caller sees after a failure.
struct Balance {
    std::string currency;
    int32_t amount = 0;
    template <class F>
    void JsonFields(F& f) {
        f.field("currency", currency);
        f.field("amount", amount);
    }
};

struct Seen {
    std::string method;
    std::string path;
    std::string contentType;
    std::string body;
};

// The server runs the handler on threads of its own while the test reads from the main one, so
// seen is used only under the mutex.
class RestServiceTest : public testsupport::EngineTest {
protected:
    RestServiceTest() {
        // Every path answers; what arrived is recorded, and the path picks the answer.
        auto handler = [this](const httplib::Request& req, httplib::Response& res) {
            {
                // The inner block lets go of the lock before the reply is made, so a reply that is
                // held back does not block Last.
                std::lock_guard lock(mutex);
                seen.push_back({req.method, req.path, req.get_header_value("Content-Type"), req.body});
            }
            // The path is looked at before the method, so DELETE on missing/u1 gets 404 and not
            // the 204 of other deletes.
            if (req.path.find("missing") != std::string::npos) {
                res.status = 404;
                res.set_content("no such thing", "text/plain");
            } else if (req.path.find("garbled") != std::string::npos) {
                res.set_content("<html>not json</html>", "text/html");
            } else if (req.path.find("slow") != std::string::npos) {
                http.Hold(5);
                res.set_content(R"({"currency":"GEM","amount":1})", "application/json");
            } else if (req.method == "DELETE") {
                res.status = 204;
            } else if (req.method == "GET") {
                // "extra" is no field of Balance. Decoding has to skip it without failing.
                res.set_content(R"({"currency":"GEM","amount":42,"extra":true})", "application/json");
            } else {
                // POST and PUT get their own body back, so the decoded result shows what was sent.
                res.set_content(req.body, "application/json");
            }
        };
        http.server().Get(".*", handler);
        http.server().Post(".*", handler);
        http.server().Put(".*", handler);
        http.server().Delete(".*", handler);
        http.Start();
    }

    // Runs frames while it waits, since blocking would also hold up work meant for the main
    // thread. The limit of 20 seconds turns a hang into a failure. EXPECT is needed here because
    // ASSERT can't be used in a function that returns a value.
    template <class T>
    engine::Task<T> Await(engine::Task<T> task) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!task.IsDone() && std::chrono::steady_clock::now() < deadline) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        Frames(1);  // continuations attached by the caller
        EXPECT_TRUE(task.IsDone());
        return task;
    }

    // Returns a copy made under the lock, or an empty record if nothing has arrived, so a failed
    // request gives a plain mismatch and not a crash.
    Seen Last() {
        std::lock_guard lock(mutex);
        return seen.empty() ? Seen{} : seen.back();
    }
    size_t SeenCount() {
        std::lock_guard lock(mutex);
        return seen.size();
    }

    testsupport::LoopbackServer http;
    std::mutex mutex;
    std::vector<Seen> seen;
};

}  // namespace

// The parts are joined as they are: "/v1" and "Balances" give "/v1Balances", and two slashes stay
// two. The base address therefore has to bring its own closing slash.
TEST_F(RestServiceTest, AddressIsBaseFollowedByMethodNameUnchanged) {
    struct Case {
        std::string base;
        std::string method;
        std::string path;
    } cases[] = {
        {"/v1/", "Balances/GEM", "/v1/Balances/GEM"},
        {"/v1", "Balances", "/v1Balances"},
        {"/v1/", "/Balances", "/v1//Balances"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.base + " + " + c.method);
        RestService rest(http.Url(c.base), 5);
        EXPECT_EQ(rest.UrlOf(c.method), http.Url(c.path));
        auto task = Await(rest.Get<Balance>(c.method));
        EXPECT_TRUE(task.Result().IsSuccessful());
        EXPECT_EQ(Last().path, c.path);
    }
}

TEST_F(RestServiceTest, EachVerbSendsJsonAndDecodesTheReply) {
    RestService rest(http.Url("/api/"), 5);

    auto got = Await(rest.Get<Balance>("Balance/GEM"));
    ASSERT_TRUE(got.Result().IsSuccessful());
    EXPECT_EQ(got.Result().Result().currency, "GEM");
    EXPECT_EQ(got.Result().Result().amount, 42);
    EXPECT_EQ(Last().method, "GET");
    EXPECT_EQ(Last().contentType, "application/json");
    EXPECT_EQ(Last().body, "");

    RestService::Dictionary body = RestService::SerializeToValidDictionary(Balance{"GOLD", 7});
    // A character outside ASCII shows that the text travels unescaped as UTF-8 and comes back
    // unchanged.
    body["note"] = "ü";
    auto posted = Await(rest.Post<Balance>("Balances/GOLD", body));
    ASSERT_TRUE(posted.Result().IsSuccessful());
    EXPECT_EQ(posted.Result().Result().amount, 7);
    EXPECT_EQ(Last().method, "POST");
    EXPECT_EQ(Last().contentType, "application/json");
    // The keys stand in the order they were added. Sorted by name, amount would come before
    // currency.
    EXPECT_EQ(Last().body, R"({"currency":"GOLD","amount":7,"note":"ü"})");

    // Read as plain Json, because Balance has no field for the note.
    auto put = Await(rest.Put<engine::Json>("Inventory/u1", body));
    ASSERT_TRUE(put.Result().IsSuccessful());
    EXPECT_EQ(put.Result().Result()["note"], "ü");
    EXPECT_EQ(Last().method, "PUT");
    EXPECT_EQ(Last().contentType, "application/json");

    auto deleted = Await(rest.Delete("Balance/GEM/u1"));
    EXPECT_TRUE(deleted.Result().IsSuccessful());
    // The reply is a 204 without a body, so the result is true without any JSON to decode.
    EXPECT_TRUE(deleted.Result().Result());
    EXPECT_EQ(Last().method, "DELETE");
    EXPECT_EQ(Last().contentType, "application/json");
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(RestServiceTest, NotFoundIsAnUnsuccessfulAnswerWithOneLogLine) {
    RestService rest(http.Url("/"), 5);
    // With an optional as result type, a missing record can be told from a balance of 0.
    auto task = Await(rest.Get<std::optional<Balance>>("missing"));
    ASSERT_FALSE(task.IsFaulted());
    EXPECT_FALSE(task.Result().IsSuccessful());
    EXPECT_FALSE(task.Result().Result().has_value());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    // Pins the whole line, including the two spaces after the comma.
    EXPECT_EQ(log.CountContaining("Web request failed: " + http.Url("/missing") +
                                      ",  with status: ProtocolError, methodName: GET",
                                  engine::LogLevel::Error),
              1);

    auto gone = Await(rest.Delete("missing/u1"));
    EXPECT_FALSE(gone.Result().IsSuccessful());
    EXPECT_FALSE(gone.Result().Result());
    EXPECT_EQ(log.CountContaining("methodName: DELETE", engine::LogLevel::Error), 1);
}

TEST_F(RestServiceTest, TransportFailuresAreAnswersNotErrors) {
    // Nothing listens on this port, so the connection is refused at once.
    RestService closed("http://127.0.0.1:" + std::to_string(testsupport::LoopbackServer::ClosedPort()) + "/",
                       5);
    auto refused = Await(closed.Post<Balance>("Balances/GEM", {}));
    ASSERT_FALSE(refused.IsFaulted());
    EXPECT_FALSE(refused.Result().IsSuccessful());
    EXPECT_EQ(log.CountContaining("with status: ConnectionError, methodName: POST"), 1);

    RestService impatient(http.Url("/"), 1);
    auto late = Await(impatient.Get<Balance>("slow"));
    // Lets the server's handler go once the client has given up. It stands before the ASSERT,
    // which could otherwise leave the test with the reply still held.
    http.Release();
    ASSERT_FALSE(late.IsFaulted());
    EXPECT_FALSE(late.Result().IsSuccessful());
    EXPECT_EQ(log.CountContaining("with status: Timeout, methodName: GET"), 1);
}

// The server answers with a success status, so the request itself went well and only the decoding
// fails. The echoed object {"a":1} is valid JSON but no list of numbers, and faults the task just
// the same.
TEST_F(RestServiceTest, ReplyThatIsNotJsonFailsTheTask) {
    RestService rest(http.Url("/"), 5);
    auto task = Await(rest.Get<Balance>("garbled"));
    EXPECT_TRUE(task.IsFaulted());
    EXPECT_NE(task.ErrorMessage().find("does not decode"), std::string::npos);

    // A reply of the wrong shape fails the same way.
    auto shape = Await(rest.Post<std::vector<int32_t>>("echo", {{"a", 1}}));
    EXPECT_TRUE(shape.IsFaulted());
}

TEST_F(RestServiceTest, TaskUtilsContinuesWithTheFailureOnTheMainThread) {
    RestService rest(http.Url("/"), 5);
    std::optional<bool> success;
    std::optional<WebResponse<Balance>> result;
    bool onMainThread = false;
    auto task = rest.Get<Balance>("garbled");
    // After a fault the callback still gets a response, one that is unsuccessful and holds a
    // default Balance. The lambda writes to locals by reference, so the test has to wait for it
    // before it returns.
    TaskUtils::RunTaskAsync<WebResponse<Balance>>(task, [&](bool ok, WebResponse<Balance> response) {
        onMainThread = engine::MainThread::IsMainThread();
        success = ok;
        result = response;
    });
    ASSERT_TRUE(RunUntil([&] { return success.has_value(); }, 100000));
    EXPECT_FALSE(*success);
    EXPECT_TRUE(onMainThread);
    EXPECT_FALSE(result->IsSuccessful());
    EXPECT_EQ(result->Result().amount, 0);
    EXPECT_EQ(log.CountContaining("does not decode", engine::LogLevel::Error), 1);

    std::optional<bool> plain;
    // The form without a result type passes on only whether the task succeeded.
    TaskUtils::RunTaskAsync(rest.Get<Balance>("garbled"), [&](bool ok) { plain = ok; });
    ASSERT_TRUE(RunUntil([&] { return plain.has_value(); }, 100000));
    EXPECT_FALSE(*plain);
}

TEST(TaskUtilsTest, SuccessCarriesTheValueAndAMissingCallbackStillLogs) {
    testsupport::TempDir data;
    engine::LogCapture log;
    engine::App app;

    // Optional, so that a callback that ran with the value 0 can be told from one that never ran.
    std::optional<std::pair<bool, int32_t>> got;
    TaskUtils::RunTaskAsync<int32_t>(engine::Task<int32_t>::FromResult(0), [&](bool ok, int32_t value) {
        got = {ok, value};
    });
    std::optional<bool> voidOk;
    engine::TaskCompletionSource<void> work;
    TaskUtils::RunTaskAsync(work.task(), [&](bool ok) { voidOk = ok; });
    // Finished only after the callback was attached, unlike the other two tasks, which are
    // complete from the start.
    work.SetResult();

    // Calling an empty std::function throws, so it has to be skipped, while the failure must still
    // reach the log.
    std::function<void(bool)> none;
    TaskUtils::RunTaskAsync(engine::Task<int32_t>::FromError("lost the connection"), none);
    app.RunFrames(2, 1.0 / 60);

    ASSERT_TRUE(got.has_value());
    EXPECT_TRUE(got->first);
    EXPECT_EQ(got->second, 0);
    EXPECT_EQ(voidOk, std::optional<bool>(true));
    EXPECT_EQ(log.CountContaining("lost the connection", engine::LogLevel::Error), 1);
}
