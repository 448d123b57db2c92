/*
 * Keeps a client connection to a hub alive and carries calls both ways over a WebSocket. Start
 * opens a socket whose reports are posted to the main thread; text is cut into records, the first
 * answers the handshake and later ones are dispatched to handlers or waiting invocations. A
 * per-frame routine runs Tick, which opens due reconnections, checks the time-outs and sends
 * pings. A failure goes through AttemptFailed or Lost and ends either in a scheduled attempt or in
 * Finish. The state and the socket generation decide what a late event may still do.
 */
#include "engine/HubConnection.h"

#include <chrono>
#include <exception>

#include "engine/MainThread.h"
#include "engine/Routine.h"
#include "engine/Time.h"
#include "engine/WebSocket.h"

namespace engine {

const char* HubConnectionStateName(HubConnectionState state) {
    switch (state) {
        case HubConnectionState::Initial: return "Initial";
        case HubConnectionState::Connecting: return "Connecting";
        case HubConnectionState::Connected: return "Connected";
        case HubConnectionState::Reconnecting: return "Reconnecting";
        case HubConnectionState::Closing: return "Closing";
        case HubConnectionState::Closed: return "Closed";
    }
    return "Unknown";
}

namespace HubProtocol {

// JSON escapes control characters inside strings, so the separator cannot occur within a record.
std::string Record(const Json& message) { return JsonRecord::Dump(message) + kRecordSeparator; }

// With S as the separator, "ASBSC" gives "A" and "B"; start ends at 4, so the erase leaves "C" for
// the next call to complete. Two separators in a row give an empty record.
std::vector<std::string> TakeRecords(std::string& buffer) {
    std::vector<std::string> records;
    size_t start = 0;
    for (size_t end = buffer.find(kRecordSeparator); end != std::string::npos;
         end = buffer.find(kRecordSeparator, start)) {
        records.push_back(buffer.substr(start, end - start));
        start = end + 1;
    }
    buffer.erase(0, start);
    return records;
}

}  // namespace HubProtocol

namespace {
// The engine's real time: the reconnection delays and the keep-alive, which a manual clock drives.
double Now() { return Time::realtimeSinceStartupAsDouble(); }
// The wall clock: how long the hub has been silent is a matter of the network, not of frames.
double WallNow() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
}  // namespace

// The connection's whole state, touched on the main thread. HubConnection holds the shared
// pointer, while posted closures and the watch routine hold weak ones, so they do not prolong its
// life.
struct HubConnection::Impl : std::enable_shared_from_this<Impl> {
    std::string url;
    Options options;
    HubConnectionState state = HubConnectionState::Initial;
    // Null before Start, between reconnection attempts and after the connection has ended.
    std::unique_ptr<WebSocketClient> socket;
    // Bumped for every socket, so what an older socket reported late is ignored.
    uint64_t generation = 0;
    std::string buffer;
    bool handshakeDone = false;
    // Set by the destructor. A method still running further up the stack can keep this object
    // alive after its owner is gone, so the weak pointers alone do not tell.
    bool dead = false;
    // attemptStarted and lastHeard are wall-clock times, lastSent is engine time. Compare each
    // with its own clock: the two have different zero points and can run at different speeds.
    double attemptStarted = 0, lastSent = 0, lastHeard = 0;
    // While reconnecting without a socket: when the next attempt starts.
    std::optional<double> nextAttemptAt;
    // The number of reconnections scheduled since the last open connection, and also the index of
    // the next delay.
    int attempts = 0;
    // Not reset on reconnecting, so an id is not used twice and an answer cannot reach the wrong
    // call.
    int64_t nextInvocationId = 1;
    // Calls awaiting their completion, by invocation id. An entry leaves through Completed or
    // FailPending, and either one ends its task.
    std::map<std::string, TaskCompletionSource<Json>> pending;
    std::map<std::string, std::function<void(const Json&)>> handlers;
    std::function<void()> onConnected;
    std::function<void(const std::string&)> onReconnecting, onClosed, onError;

    // Runs an application handler so that an exception from it cannot interrupt the state change
    // that raised it. The handler may call Stop or destroy the connection, so callers check the
    // state again where they go on.
    void Raise(const std::function<void(const std::string&)>& event, const std::string& text) {
        if (!event) return;
        try {
            event(text);
        } catch (const std::exception& e) {
            Log::Error(std::string("Hub: an event handler failed: ") + e.what());
        }
    }

    void ReportError(const std::string& error) {
        Log::Warning("Hub " + url + ": " + error);
        Raise(onError, error);
    }

    // Starts one attempt, first or repeated, and leaves the state to the caller. A bad address
    // takes the same path as a socket that closed, so it is reported and retried like other
    // failures.
    void OpenSocket() {
        nextAttemptAt.reset();
        WebSocketAddress address;
        std::string error;
        if (!WebSocketAddress::Parse(url, address, error)) {
            // Posted like a socket's own report, so the caller's state change comes first.
            const uint64_t gen = ++generation;
            MainThread::Post([weak = weak_from_this(), gen, error] {
                if (auto self = weak.lock(); self && self->generation == gen) self->SocketClosed(error);
            });
            return;
        }
        socket = std::make_unique<WebSocketClient>();
        // The closures below carry this number. Once DropSocket or another OpenSocket has raised
        // the counter, reports already queued for this socket no longer match and do nothing.
        const uint64_t gen = ++generation;
        buffer.clear();
        handshakeDone = false;
        attemptStarted = WallNow();
        std::weak_ptr<Impl> weak = weak_from_this();
        // Wraps each of the socket's reports: it moves the work to the main thread and runs it
        // there if the connection still exists and still uses this socket.
        auto onMain = [weak, gen](auto fn) {
            MainThread::Post([weak, gen, fn = std::move(fn)]() mutable {
                if (auto self = weak.lock(); self && !self->dead && self->generation == gen) fn(*self);
            });
        };
        WebSocketClient::Handlers handlers;
        handlers.onOpen = [onMain] { onMain([](Impl& self) { self.SocketOpened(); }); };
        handlers.onMessage = [onMain](std::string text) {
            onMain([text = std::move(text)](Impl& self) { self.SocketMessage(text); });
        };
        handlers.onClose = [onMain](std::string error) {
            onMain([error = std::move(error)](Impl& self) { self.SocketClosed(error); });
        };
        // The limit given here is the socket's own. Tick applies the same number of seconds from
        // attemptStarted, which also covers a hub that accepts the socket but does not answer the
        // handshake.
        socket->Open(address, std::move(handlers), options.handshakeTimeout);
    }

    // Without a socket the message is dropped. Whatever is sent postpones the next ping, since
    // Tick measures from lastSent.
    void Send(const Json& message) {
        if (!socket) return;
        socket->Send(HubProtocol::Record(message));
        lastSent = Now();
    }

    // The protocol wants this record before anything else; the hub's answer to it is what
    // completes the connection.
    void SocketOpened() { Send(Json{{"protocol", "json"}, {"version", 1}}); }

    // A message may hold several records or end inside one; the unfinished rest waits in the
    // buffer. Text of any kind counts as a sign of life, even before it is parsed.
    void SocketMessage(const std::string& text) {
        lastHeard = WallNow();
        buffer += text;
        // A handler may destroy the HubConnection; this reference keeps the object valid until the
        // loop has returned.
        auto self = shared_from_this();
        const uint64_t gen = generation;
        for (const std::string& record : HubProtocol::TakeRecords(buffer)) {
            // An earlier record may have ended this connection or started another. The remaining
            // records belong to the old one and are left out.
            if (dead || generation != gen) return;
            // Tested for each record, because the hub may send its first calls in the same message
            // as the handshake answer.
            if (!handshakeDone)
                Handshake(record);
            else
                Dispatch(record);
        }
    }

    // An answer without an "error" member is a yes, so "{}" is enough. Other answers end the
    // attempt through AttemptFailed.
    void Handshake(const std::string& record) {
        auto json = JsonRecord::ParseText(record);
        if (!json || !json->is_object()) return AttemptFailed("the handshake answer is not a JSON object");
        if (auto error = json->find("error"); error != json->end())
            return AttemptFailed("the hub refused the handshake: " + (error->is_string() ? error->get<std::string>() : error->dump()));
        handshakeDone = true;
        // Set before the handler runs, so that onConnected can already call Invoke. Clearing
        // attempts makes the next loss start again at the first delay.
        state = HubConnectionState::Connected;
        attempts = 0;
        lastHeard = WallNow();
        if (onConnected) {
            try {
                onConnected();
            } catch (const std::exception& e) {
                Log::Error(std::string("Hub: the connected handler failed: ") + e.what());
            }
        }
    }

    // Sends a record on by its numeric type. A broken one is reported with at most 200 characters
    // of its text and skipped; the connection stays open.
    void Dispatch(const std::string& record) {
        auto json = JsonRecord::ParseText(record);
        if (!json || !json->is_object() || !json->contains("type") || !(*json)["type"].is_number_integer())
            return ReportError("skipped a broken record: " + record.substr(0, 200));
        const Json& message = *json;
        switch (message["type"].get<int>()) {
            case HubProtocol::Invocation: return Invoked(message);
            case HubProtocol::Completion: return Completed(message);
            // Nothing to do: SocketMessage has already renewed lastHeard.
            case HubProtocol::Ping: return;
            case HubProtocol::Close: return CloseAsked(message);
            default: Log::Warning("Hub: ignored a record of type " + message["type"].dump());
        }
    }

    void Invoked(const Json& message) {
        auto target = message.find("target");
        auto arguments = message.find("arguments");
        if (target == message.end() || !target->is_string())
            return ReportError("skipped an invocation without a target");
        const std::string method = target->get<std::string>();
        auto handler = handlers.find(method);
        if (handler == handlers.end()) {
            Log::Warning("Hub: no handler for " + method);
            return;
        }
        // A copy: the handler may replace itself or end the connection.
        auto fn = handler->second;
        try {
            // A call without arguments reaches the handler as an empty array. An exception from
            // the handler is logged and the connection goes on.
            fn(arguments != message.end() ? *arguments : Json::array());
        } catch (const std::exception& e) {
            Log::Error("Hub: the handler of " + method + " failed: " + e.what());
        }
    }

    void Completed(const Json& message) {
        auto id = message.find("invocationId");
        if (id == message.end() || !id->is_string()) return ReportError("skipped a completion without an id");
        auto it = pending.find(id->get<std::string>());
        // The call may have been failed already.
        if (it == pending.end()) return;
        // Taken out of the map before it is answered, so the entry is gone by the time the
        // caller's code reacts. A null "error" counts as success, and a missing "result", as from
        // a method that returns nothing, gives a null Json.
        auto source = it->second;
        pending.erase(it);
        if (auto error = message.find("error"); error != message.end() && !error->is_null())
            source.SetError(error->is_string() ? error->get<std::string>() : error->dump());
        else
            source.SetResult(message.contains("result") ? message["result"] : Json());
    }

    // The hub decides whether to come back: with allowReconnect true this is handled like a lost
    // connection, otherwise, or when the member is missing, the connection ends for good.
    void CloseAsked(const Json& message) {
        std::string error;
        if (auto it = message.find("error"); it != message.end() && it->is_string()) error = it->get<std::string>();
        const bool reconnect = message.value("allowReconnect", false);
        if (reconnect) return Lost(error.empty() ? "the hub closed the connection" : error);
        DropSocket();
        Finish(error);
    }

    // The calls are moved out first, so a new Invoke made in reaction to a failure cannot change
    // the map being walked. The clear is needed because a moved-from map is not guaranteed to be
    // empty.
    void FailPending(const std::string& why) {
        auto waiting = std::move(pending);
        pending.clear();
        for (auto& [id, source] : waiting) source.SetError(why);
    }

    // Forgets the socket at once; what it still reports is ignored.
    void DropSocket() {
        ++generation;
        socket.reset();
    }

    // The same event means different things by state: the expected end after Stop, which is
    // reported without an error, a lost connection when open, or a failed attempt before that.
    void SocketClosed(const std::string& error) {
        switch (state) {
            case HubConnectionState::Closing: DropSocket(); return Finish("");
            case HubConnectionState::Connected:
                return Lost(error.empty() ? "the hub closed the connection" : error);
            case HubConnectionState::Connecting:
            case HubConnectionState::Reconnecting:
                return AttemptFailed(error.empty() ? "the connection closed during the handshake" : error);
            default: return;
        }
    }

    // A connection that was never open: the first fails for good, a reconnection tries the next delay.
    void AttemptFailed(const std::string& error) {
        DropSocket();
        ReportError(error);
        if (state == HubConnectionState::Reconnecting) return ScheduleAttempt(error);
        Finish(error);
    }

    // Waiting calls fail at once and are not repeated after a reconnection, as it is unknown
    // whether the hub carried them out. With no delays configured the connection ends here.
    void Lost(const std::string& error) {
        DropSocket();
        FailPending("the connection was lost: " + error);
        if (options.reconnectDelays.empty()) return Finish(error);
        state = HubConnectionState::Reconnecting;
        attempts = 0;
        Log::Warning("Hub " + url + ": connection lost (" + error + "), reconnecting");
        Raise(onReconnecting, error);
        // The handler just raised may have stopped or destroyed the connection; scheduling then
        // would bring it back.
        if (!dead && state == HubConnectionState::Reconnecting) ScheduleAttempt(error);
    }

    // Notes when the next attempt is due; Tick opens the socket. With delays of 0, 2, 10 and 30
    // the first four calls use them in turn, and the fifth finds attempts at 4 and gives up.
    void ScheduleAttempt(const std::string& lastError) {
        if (attempts >= static_cast<int>(options.reconnectDelays.size())) {
            Log::Warning("Hub " + url + ": gave up reconnecting after " + std::to_string(attempts) + " attempts");
            return Finish(lastError.empty() ? "reconnection gave up" : lastError);
        }
        nextAttemptAt = Now() + options.reconnectDelays[static_cast<size_t>(attempts)];
        ++attempts;
    }

    // The one way into Closed; the socket must be gone already. The state changes before anyone is
    // told, so an onClosed handler may call Start again. An empty error stands for an orderly end.
    void Finish(const std::string& error) {
        nextAttemptAt.reset();
        state = HubConnectionState::Closed;
        FailPending(error.empty() ? "the connection was closed" : "the connection was closed: " + error);
        Raise(onClosed, error);
    }

    void Tick() {
        const double now = Now(), wall = WallNow();
        // OpenSocket clears nextAttemptAt, so a due attempt starts once and not on every frame.
        if (state == HubConnectionState::Reconnecting && nextAttemptAt && now >= *nextAttemptAt) OpenSocket();
        if ((state == HubConnectionState::Connecting || state == HubConnectionState::Reconnecting) && socket &&
            !handshakeDone && wall - attemptStarted > options.handshakeTimeout)
            return AttemptFailed("the handshake timed out");
        // Past this point an open connection is certain: silence and pings do not matter during a
        // handshake or after the end.
        if (state != HubConnectionState::Connected) return;
        if (options.serverTimeout > 0 && wall - lastHeard > options.serverTimeout)
            return Lost("nothing heard from the hub for " + std::to_string(static_cast<int>(options.serverTimeout)) + " s");
        // A ping goes through Send and renews lastSent itself, so an idle connection sends one per
        // interval. With the default of 15, a call sent at 10 s moves the next ping to 25 s.
        if (now - lastSent >= options.keepAliveInterval) Send(Json{{"type", HubProtocol::Ping}});
    }

    // Static and given a weak pointer, because a coroutine holding a strong one would keep the
    // object alive for ever. The lock is taken anew after each wait and released before the next;
    // the routine ends on the first frame after the connection is gone.
    static Routine Watch(std::weak_ptr<Impl> weak) {
        while (true) {
            co_await NextFrame();
            auto self = weak.lock();
            if (!self || self->dead) co_return;
            self->Tick();
        }
    }
};

HubConnection::HubConnection(std::string url) : HubConnection(std::move(url), Options{}) {}

HubConnection::HubConnection(std::string url, Options options) : impl_(std::make_shared<Impl>()) {
    impl_->url = std::move(url);
    impl_->options = std::move(options);
    // Runs from construction on, even before Start; Tick finds nothing to do in the Initial state.
    // One routine serves all later connections of this object.
    Routines::Start(Impl::Watch(impl_));
}

HubConnection::~HubConnection() {
    // Set first, so reports already posted by the socket are ignored even if a running method
    // still holds the object. Finish is not used, as it would raise onClosed.
    impl_->dead = true;
    impl_->socket.reset();
    // Callers awaiting an answer hear the end rather than wait for ever.
    impl_->FailPending("the connection was destroyed");
}

HubConnectionState HubConnection::State() const { return impl_->state; }
const std::string& HubConnection::Url() const { return impl_->url; }
// Counted when an attempt is scheduled, so the one still waiting for its delay is included.
int HubConnection::ReconnectAttempts() const { return impl_->attempts; }

// A closed connection can be started again and keeps its handlers. The state must be set before
// OpenSocket, since a later failure is judged by it.
void HubConnection::Start() {
    if (impl_->state != HubConnectionState::Initial && impl_->state != HubConnectionState::Closed) return;
    impl_->state = HubConnectionState::Connecting;
    impl_->attempts = 0;
    impl_->OpenSocket();
}

void HubConnection::Stop() {
    switch (impl_->state) {
        case HubConnectionState::Initial:
        case HubConnectionState::Closed:
        case HubConnectionState::Closing: return;
        default: break;
    }
    impl_->state = HubConnectionState::Closing;
    if (impl_->socket) {
        // The end comes later: the socket reports its close, SocketClosed sees Closing and calls
        // Finish. Until then State returns Closing and a second Stop does nothing.
        impl_->socket->Close();
    } else {
        // Waiting between reconnection attempts: nothing to close.
        impl_->Finish("");
    }
}

Task<Json> HubConnection::Invoke(const std::string& method, Json arguments) {
    if (impl_->state != HubConnectionState::Connected)
        return Task<Json>::FromError("cannot invoke " + method + ": the hub connection is " +
                                     HubConnectionStateName(impl_->state));
    // A single value is wrapped, so 5 becomes [5]. An array is taken as the argument list itself,
    // so a method with one list parameter needs [[1, 2]].
    if (!arguments.is_array()) arguments = Json::array({arguments});
    const std::string id = std::to_string(impl_->nextInvocationId++);
    TaskCompletionSource<Json> source;
    // Registered before sending, so the completion finds its entry. The map and the returned task
    // share one source.
    impl_->pending.emplace(id, source);
    impl_->Send(Json{{"type", HubProtocol::Invocation}, {"invocationId", id}, {"target", method},
                     {"arguments", std::move(arguments)}});
    return source.task();
}

void HubConnection::On(const std::string& method, std::function<void(const Json& arguments)> handler) {
    // May be called at any time, also from inside a handler: Invoked runs a copy, so replacing the
    // entry does not destroy the function being run.
    impl_->handlers[method] = std::move(handler);
}

// There is one slot for each event; setting a handler replaces the earlier one.
void HubConnection::OnConnected(std::function<void()> handler) { impl_->onConnected = std::move(handler); }
void HubConnection::OnReconnecting(std::function<void(const std::string&)> handler) {
    impl_->onReconnecting = std::move(handler);
}
void HubConnection::OnClosed(std::function<void(const std::string&)> handler) { impl_->onClosed = std::move(handler); }
void HubConnection::OnError(std::function<void(const std::string&)> handler) { impl_->onError = std::move(handler); }

}  // namespace engine
