#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/JsonRecord.h"
#include "engine/Log.h"
#include "engine/Task.h"

namespace engine {

class WebSocketClient;

enum class HubConnectionState { Initial, Connecting, Connected, Reconnecting, Closing, Closed };
const char* HubConnectionStateName(HubConnectionState state);

// The hub protocol's records, in its JSON encoding: each is one JSON object ended by 0x1E.
namespace HubProtocol {
constexpr char kRecordSeparator = '\x1e';
enum MessageType { Invocation = 1, StreamItem = 2, Completion = 3, StreamInvocation = 4, CancelInvocation = 5,
                   Ping = 6, Close = 7 };
std::string Record(const Json& message);
// Splits `buffer` at each separator, leaving an unfinished record in it.
std::vector<std::string> TakeRecords(std::string& buffer);
}  // namespace HubProtocol

// A client of a remote hub: it calls the hub's methods by name with positional arguments and
// the hub calls the handlers registered for its method names. It speaks the JSON hub protocol
// over a WebSocket (handshake, invocations, completions, pings, close messages).
//
// Everything it reports (state changes, handlers, completions) happens on the main thread,
// between frames. After a connection that was open is lost, it tries again after each of the
// reconnection delays in turn and gives up once they have run out. The wait for the next try
// and the keep-alive run on the engine's real time, so a manual clock drives them; the handshake
// and server time-outs on the wall clock.
class HubConnection {
public:
    struct Options {
        // Seconds before each reconnection attempt; empty: no reconnection.
        std::vector<double> reconnectDelays = {0, 2, 10, 30};
        // The connect and the protocol handshake together.
        double handshakeTimeout = 15;
        // A ping is sent after this long without sending anything.
        double keepAliveInterval = 15;
        // The connection counts as lost after this long without hearing anything; 0: never.
        double serverTimeout = 30;
    };

    explicit HubConnection(std::string url);
    HubConnection(std::string url, Options options);
    // Drops the connection without waiting; nothing is reported after this.
    ~HubConnection();
    HubConnection(const HubConnection&) = delete;
    HubConnection& operator=(const HubConnection&) = delete;

    HubConnectionState State() const;
    const std::string& Url() const;

    // Starts connecting without waiting; ignored unless the connection is idle or closed.
    void Start();
    // Starts closing without waiting; a reconnection in progress stops.
    void Stop();

    // Calls `method` with `arguments` (a JSON array). The task ends when the hub has answered
    // with its completion: with the result, or faulted with the hub's error, a loss of the
    // connection or, at once, when not connected.
    Task<Json> Invoke(const std::string& method, Json arguments);

    // A handler for the hub's calls of `method`, replacing an earlier one. The typed form reads
    // each argument with the records' mapping; a call whose arguments do not read is logged and
    // skipped.
    void On(const std::string& method, std::function<void(const Json& arguments)> handler);
    template <class... Args>
    void On(const std::string& method, std::type_identity_t<std::function<void(Args...)>> handler);

    // Raised on every opened connection, also after a reconnection.
    void OnConnected(std::function<void()> handler);
    // Raised when the connection is lost and a reconnection begins.
    void OnReconnecting(std::function<void(const std::string& error)> handler);
    // Raised when the connection ends for good: empty after Stop or a close by the hub without
    // error, otherwise why.
    void OnClosed(std::function<void(const std::string& error)> handler);
    // Raised for each failure along the way (a failed attempt, a broken record, an error from the hub).
    void OnError(std::function<void(const std::string& error)> handler);

    // Attempts since the last opened connection (tests, logs).
    int ReconnectAttempts() const;

private:
    struct Impl;
    std::shared_ptr<Impl> impl_;

    template <class... Args, size_t... I>
    static bool ReadArguments(const Json& arguments, std::tuple<std::decay_t<Args>...>& out,
                              std::index_sequence<I...>, std::string& error);
};

template <class... Args, size_t... I>
bool HubConnection::ReadArguments(const Json& arguments, std::tuple<std::decay_t<Args>...>& out,
                                  std::index_sequence<I...>, std::string& error) {
    if (!arguments.is_array() || arguments.size() != sizeof...(Args)) {
        error = "expected " + std::to_string(sizeof...(Args)) + " arguments";
        return false;
    }
    bool ok = true;
    auto readOne = [&](auto& target, size_t index) {
        if (!ok) return;
        auto value = JsonRecord::FromJson<std::decay_t<decltype(target)>>(arguments[index]);
        if (!value) {
            ok = false;
            error = "argument " + std::to_string(index) + ": " + value.error();
            return;
        }
        target = std::move(*value);
    };
    (readOne(std::get<I>(out), I), ...);
    return ok;
}

template <class... Args>
void HubConnection::On(const std::string& method, std::type_identity_t<std::function<void(Args...)>> handler) {
    On(method, [method, handler = std::move(handler)](const Json& arguments) {
        std::tuple<std::decay_t<Args>...> values;
        std::string error;
        if (!ReadArguments<Args...>(arguments, values, std::index_sequence_for<Args...>{}, error)) {
            Log::Warning("Hub: skipped a call of " + method + ": " + error);
            return;
        }
        std::apply(handler, std::move(values));
    });
}

}  // namespace engine
