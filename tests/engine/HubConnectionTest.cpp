/*
 * Runs a HubConnection against a HubServer started by the fixture and checks its states,
 * invocations, callbacks, closing and reconnecting. The exchange with the server takes real time,
 * so tests wait for a condition through RunUntilReal, while reconnect delays count engine time,
 * which Frames moves on. Handlers note what they hear in locals of the test, and the checks read
 * these once the awaited state or task is there. The address test at the end needs neither server
 * nor engine.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "HubServer.h"
#include "engine/HubConnection.h"
#include "engine/WebSocket.h"
#include "support/EngineFixture.h"

using engine::HubConnection;
using engine::HubConnectionState;
using engine::Json;

namespace {

// The server is a member and the hubs are locals of the test bodies, so a hub is destroyed before
// the server it talks to.
class HubConnectionTest : public testsupport::EngineTest {
protected:
    HubConnectionTest() {
        server.AddMethod("Echo", [](standin::HubServer::PeerId, const Json& arguments) { return arguments; });
        // The return type has to be spelled out: a lambda that only throws would be deduced as
        // returning void.
        server.AddMethod("Refuse", [](standin::HubServer::PeerId, const Json&) -> Json {
            throw standin::HubError("not allowed");
        });
        // Answers by calling the client back with the same arguments, before its completion.
        server.AddMethod("CallMeBack", [this](standin::HubServer::PeerId peer, const Json& arguments) {
            // Tests rely on this order: once the CallMeBack task is done, the call to Called has
            // been handled too, so they check its effect with no further wait.
            server.Invoke(peer, "Called", arguments);
            return Json();
        });
        port = server.Start();
    }

    HubConnection::Options Options() {
        HubConnection::Options options;
        // Seconds of engine time before the first, second and third attempt to reconnect; the
        // list's length also limits the number of attempts.
        options.reconnectDelays = {0, 5, 10};
        options.serverTimeout = 0;
        return options;
    }

    // Handlers added to the returned hub miss the first connection, so their counts start with the
    // next one. EXPECT is used because ASSERT needs a function returning void; after a timeout the
    // hub comes back unconnected.
    std::unique_ptr<HubConnection> Connected() {
        auto hub = std::make_unique<HubConnection>(server.Url(), Options());
        hub->Start();
        EXPECT_TRUE(RunUntilReal([&] { return hub->State() == HubConnectionState::Connected; }));
        return hub;
    }

    // Gives nullopt if the task is not done in time. Copies of a task share their outcome, so a
    // test may pass its task by value and then look at its own copy.
    template <class T>
    std::optional<engine::Task<T>> Await(engine::Task<T> task) {
        if (!RunUntilReal([&] { return task.IsDone(); })) return std::nullopt;
        return task;
    }

    standin::HubServer server;
    int port = -1;
};

TEST_F(HubConnectionTest, HandshakesInvokesAndHearsCallsOnTheMainThread) {
    ASSERT_GT(port, 0);
    auto hub = std::make_unique<HubConnection>(server.Url(), Options());
    int connected = 0;
    hub->OnConnected([&] { ++connected; });
    std::vector<std::pair<std::string, int>> heard;
    std::thread::id handlerThread;
    hub->On<std::string, int>("Called", [&](std::string text, int number) {
        // Noted inside the handler and compared with the test's own thread below; a handler run on
        // another thread would fail there.
        handlerThread = std::this_thread::get_id();
        heard.emplace_back(text, number);
    });
    EXPECT_EQ(hub->State(), HubConnectionState::Initial);
    hub->Start();
    EXPECT_EQ(hub->State(), HubConnectionState::Connecting);
    ASSERT_TRUE(RunUntilReal([&] { return hub->State() == HubConnectionState::Connected; }));
    EXPECT_EQ(connected, 1);
    EXPECT_EQ(server.Handshakes(), 1u);

    auto echo = Await(hub->Invoke("Echo", Json::array({"a", 2, nullptr})));
    ASSERT_TRUE(echo);
    EXPECT_EQ(echo->Result(), Json::array({"a", 2, nullptr}));

    auto callback = Await(hub->Invoke("CallMeBack", Json::array({"hello", 7})));
    ASSERT_TRUE(callback);
    EXPECT_TRUE(callback->IsSuccessful());
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0], std::make_pair(std::string("hello"), 7));
    EXPECT_EQ(handlerThread, std::this_thread::get_id());

    // The arguments reach the hub in order, with their types.
    auto calls = server.Calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1].method, "CallMeBack");
    EXPECT_EQ(calls[1].arguments, Json::array({"hello", 7}));
}

TEST_F(HubConnectionTest, ErrorsComeBackAsFaultedTasks) {
    auto hub = Connected();
    auto refused = Await(hub->Invoke("Refuse", Json::array()));
    ASSERT_TRUE(refused);
    EXPECT_TRUE(refused->IsFaulted());
    EXPECT_NE(refused->ErrorMessage().find("not allowed"), std::string::npos);
    auto unknown = Await(hub->Invoke("NoSuchMethod", Json::array()));
    ASSERT_TRUE(unknown);
    EXPECT_TRUE(unknown->IsFaulted());

    // Not connected: faulted at once, nothing sent.
    HubConnection idle(server.Url(), Options());
    // This hub was never started, and no frame runs between the call and the check, so the fault
    // must be set inside Invoke itself.
    auto early = idle.Invoke("Echo", Json::array());
    EXPECT_TRUE(early.IsFaulted());
    EXPECT_EQ(server.CallCount("Echo"), 0u);
}

TEST_F(HubConnectionTest, ArgumentsThatDoNotReadAreSkipped) {
    auto hub = Connected();
    int calls = 0;
    hub->On<std::string, int>("Called", [&](std::string, int) { ++calls; });
    // In turn: both types wrong, one argument too few, a fitting pair. The tasks complete in all
    // three cases, because the server's completion does not depend on what the client does with
    // the call.
    ASSERT_TRUE(Await(hub->Invoke("CallMeBack", Json::array({1, "not a number"}))));
    ASSERT_TRUE(Await(hub->Invoke("CallMeBack", Json::array({"one argument"}))));
    ASSERT_TRUE(Await(hub->Invoke("CallMeBack", Json::array({"fine", 1}))));
    EXPECT_EQ(calls, 1);
    EXPECT_GT(log.CountContaining("skipped a call of Called"), 0);
}

TEST_F(HubConnectionTest, BrokenRecordIsLoggedAndTheNextOneStillArrives) {
    auto hub = Connected();
    std::vector<std::string> errors;
    hub->OnError([&](const std::string& error) { errors.push_back(error); });
    std::vector<std::string> heard;
    hub->On<std::string, int>("Called", [&](std::string text, int) { heard.push_back(text); });
    server.SendBrokenRecords(1);
    ASSERT_TRUE(Await(hub->Invoke("CallMeBack", Json::array({"after", 1}))));
    EXPECT_EQ(heard, std::vector<std::string>{"after"});
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("broken record"), std::string::npos);
    EXPECT_EQ(hub->State(), HubConnectionState::Connected);
}

TEST_F(HubConnectionTest, RecordsSplitOrJoinedInFramesAreReadWhole) {
    // The byte 0x1e ends a record. The first record is complete and is taken; the start of the
    // second stays in the buffer until its rest is appended.
    std::string buffer = std::string("{\"type\":6}") + '\x1e' + "{\"type\":1,";
    auto records = engine::HubProtocol::TakeRecords(buffer);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0], "{\"type\":6}");
    EXPECT_EQ(buffer, "{\"type\":1,");
    // Two terminators in a row enclose an empty record, which is returned and not dropped: hence
    // two records and an empty buffer.
    buffer += std::string("\"target\":\"x\"}") + '\x1e' + '\x1e';
    records = engine::HubProtocol::TakeRecords(buffer);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0], "{\"type\":1,\"target\":\"x\"}");
    EXPECT_EQ(records[1], "");
    EXPECT_TRUE(buffer.empty());
}

TEST_F(HubConnectionTest, StopClosesWithoutErrorAndFailsWhatWaits) {
    auto hub = Connected();
    // Optional, so that a close with an empty error can be told from no close at all.
    std::optional<std::string> closed;
    hub->OnClosed([&](const std::string& error) { closed = error; });
    // Far longer than the test should take, so Echo is still unanswered when Stop is called.
    server.SetAnswerDelay(std::chrono::seconds(30));
    auto waiting = hub->Invoke("Echo", Json::array({1}));
    hub->Stop();
    EXPECT_EQ(hub->State(), HubConnectionState::Closing);
    ASSERT_TRUE(RunUntilReal([&] { return closed.has_value(); }));
    EXPECT_EQ(*closed, "");
    EXPECT_EQ(hub->State(), HubConnectionState::Closed);
    ASSERT_TRUE(Await(waiting));
    EXPECT_TRUE(waiting.IsFaulted());
}

TEST_F(HubConnectionTest, ReconnectsAfterALossAndRaisesConnectedAgain) {
    auto hub = Connected();
    int connected = 0;
    std::vector<std::string> reconnecting;
    hub->OnConnected([&] { ++connected; });
    hub->OnReconnecting([&](const std::string& error) { reconnecting.push_back(error); });
    // The handlers were added after the first connection, so connected reaches 1 at the reconnect,
    // while Handshakes counts both connections.
    server.DropAll();
    ASSERT_TRUE(RunUntilReal([&] { return connected == 1; }));
    EXPECT_EQ(reconnecting.size(), 1u);
    EXPECT_EQ(hub->State(), HubConnectionState::Connected);
    EXPECT_EQ(server.Handshakes(), 2u);
    EXPECT_EQ(hub->ReconnectAttempts(), 0);
}

TEST_F(HubConnectionTest, ACallCutByALostConnectionIsNotHeardAndTheClientComesBack) {
    auto hub = Connected();
    int connected = 0, calls = 0;
    hub->OnConnected([&] { ++connected; });
    hub->On<std::string, int>("Called", [&](std::string, int) { ++calls; });
    // The connection breaks within the record: the part received must not be run as a call, and
    // the waiting task must fail instead of hanging across the reconnect.
    server.DropMidRecord(1);
    auto cut = hub->Invoke("CallMeBack", Json::array({"cut", 1}));
    ASSERT_TRUE(RunUntilReal([&] { return connected == 1; }));
    EXPECT_EQ(calls, 0);
    ASSERT_TRUE(Await(cut));
    EXPECT_TRUE(cut.IsFaulted());
}

// The delays run on the engine's clock: each attempt waits for its delay, and once the list has
// run out with the hub still refusing, the connection closes with the last error.
TEST_F(HubConnectionTest, ReconnectionFollowsTheDelaysThenStops) {
    auto hub = Connected();
    std::optional<std::string> closed;
    hub->OnClosed([&](const std::string& error) { closed = error; });
    // Refusing comes before the drop; otherwise the attempt with delay 0 could get through.
    server.SetRefusing(true);
    server.DropAll();
    // The first delay is 0: the first attempt is refused at once.
    ASSERT_TRUE(RunUntilReal([&] { return server.Refused() == 1; }));
    EXPECT_EQ(hub->State(), HubConnectionState::Reconnecting);
    // The second waits 5 s of engine time.
    Frames(60 * 4);
    // Gives an attempt made too early the real time to reach the server, so that the count below
    // would show it.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    Frames(1);
    EXPECT_EQ(server.Refused(), 1u);
    // 240 + 1 + 62 frames make 303, just past the 300 of 5 s at 60 frames a second.
    Frames(60 * 1 + 2);
    ASSERT_TRUE(RunUntilReal([&] { return server.Refused() == 2; }, std::chrono::seconds(10)));
    // The third after 10 s more, then no more.
    Frames(60 * 10 + 2);
    ASSERT_TRUE(RunUntilReal([&] { return closed.has_value(); }));
    EXPECT_EQ(server.Refused(), 3u);
    EXPECT_EQ(hub->State(), HubConnectionState::Closed);
    EXPECT_FALSE(closed->empty());
    // Another 60 s of engine time, longer than all the delays together, shows that no attempt is
    // left waiting.
    Frames(60 * 60);
    EXPECT_EQ(server.Refused(), 3u);
}

// The delay list serves a connection that was once up. The 60 s of frames exceed the 0 + 5 + 10 s
// that three retries would take, and the server has still refused just once.
TEST_F(HubConnectionTest, AFirstConnectionThatFailsClosesWithoutRetrying) {
    server.SetRefusing(true);
    HubConnection hub(server.Url(), Options());
    std::optional<std::string> closed;
    hub.OnClosed([&](const std::string& error) { closed = error; });
    hub.Start();
    ASSERT_TRUE(RunUntilReal([&] { return closed.has_value(); }));
    EXPECT_EQ(hub.State(), HubConnectionState::Closed);
    Frames(60 * 60);
    EXPECT_EQ(server.Refused(), 1u);
}

// A missing port becomes 80 and a missing path "/", and a query stays part of the target. For
// refused addresses the loop checks that an error was given and moves on before comparing the
// parts.
TEST(WebSocketAddressTest, ParsesPlainAddressesAndRefusesTheRest) {
    struct Case {
        const char* url;
        bool ok;
        const char* host;
        const char* port;
        const char* target;
    } cases[] = {
        {"ws://127.0.0.1:8081/chathub", true, "127.0.0.1", "8081", "/chathub"},
        {"http://localhost/chathub?x=1", true, "localhost", "80", "/chathub?x=1"},
        {"ws://host", true, "host", "80", "/"},
        {"wss://chat.invalid/chathub", false, "", "", ""},
        {"ftp://host/x", false, "", "", ""},
        {"ws://:80/x", false, "", "", ""},
        {"ws://host:8o/x", false, "", "", ""},
        {"ws://user@host/x", false, "", "", ""},
        {"ws://host/a b", false, "", "", ""},
    };
    for (const Case& c : cases) {
        engine::WebSocketAddress address;
        std::string error;
        EXPECT_EQ(engine::WebSocketAddress::Parse(c.url, address, error), c.ok) << c.url;
        if (!c.ok) {
            EXPECT_FALSE(error.empty()) << c.url;
            continue;
        }
        EXPECT_EQ(address.host, c.host);
        EXPECT_EQ(address.port, c.port);
        EXPECT_EQ(address.target, c.target);
    }
}

}  // namespace
