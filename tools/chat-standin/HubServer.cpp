/*
 * Speaks the server side of a JSON hub protocol over a WebSocket server. Incoming text is cut into
 * records: a connection's first one is its handshake, later ones are dispatched to the registered
 * methods. Answers and calls to clients are put in one outbox, which a sender thread empties in
 * order and between which it sends pings. One mutex guards the state shared by that thread, the
 * socket's callbacks and the public methods, and it is released before a registered method or the
 * close handler runs.
 */
#include "HubServer.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <thread>

#include "engine/HubConnection.h"
#include "engine/WebSocket.h"

namespace standin {

namespace {
using Clock = std::chrono::steady_clock;
}  // namespace

struct HubServer::Impl {
    std::string path = "/chathub";

    mutable std::mutex mutex;
    std::map<std::string, Method> methods;
    std::function<void(PeerId)> onPeerClosed;
    // The entry lasts as long as the connection, also after the handshake: text that does not yet
    // make a whole record waits here for the rest.
    std::map<PeerId, std::string> buffers;  // peers still in the handshake hold their text here
    std::set<PeerId> ready;                 // peers past the handshake
    std::vector<SeenCall> calls;
    size_t handshakes = 0;
    size_t refused = 0;
    std::chrono::milliseconds delay{0};
    std::chrono::milliseconds pingInterval{10000};
    // How many of the next Invoke calls are still to be spoiled. Completions, handshake answers
    // and pings do not count against these.
    int brokenRecords = 0;
    int dropMidRecord = 0;

    // Everything sent goes through one queue, so a delay keeps the order of the answers.
    struct Outgoing {
        // Fixed when the item is queued, so a later change of the delay does not move it. The loop
        // looks at the front only: an item due at 100 ms behind one due at 500 ms goes out after
        // it.
        Clock::time_point due;
        PeerId peer;
        std::string text;
        bool dropAfter = false;
    };
    std::deque<Outgoing> outbox;
    std::condition_variable wake;
    bool stopping = false;
    std::thread sender;
    // Last, so it goes first: its thread calls into the members above until it has stopped.
    engine::WebSocketServer socket;

    // Locks the mutex itself, so a caller must not hold it.
    void Queue(PeerId peer, std::string text, bool dropAfter = false) {
        {
            std::lock_guard lock(mutex);
            outbox.push_back({Clock::now() + delay, peer, std::move(text), dropAfter});
        }
        wake.notify_all();
    }

    // Sleeps until the next ping or the due time of the front item, whichever is earlier, or until
    // notified. The lock is given up only during the wait.
    void SendLoop() {
        std::unique_lock lock(mutex);
        auto nextPing = Clock::now() + pingInterval;
        while (!stopping) {
            auto until = nextPing;
            if (!outbox.empty()) until = std::min(until, outbox.front().due);
            // With pings off, nextPing is no longer moved on and would soon lie in the past, where
            // the wait ends at once. An idle loop waits a second at a time instead.
            if (pingInterval.count() <= 0 && outbox.empty()) until = Clock::now() + std::chrono::seconds(1);
            wake.wait_until(lock, until);
            if (stopping) break;
            const auto now = Clock::now();
            while (!outbox.empty() && outbox.front().due <= now) {
                Outgoing item = std::move(outbox.front());
                outbox.pop_front();
                // The text goes before the drop, so that a refused handshake has its error, and a
                // cut record its first half, handed to the socket first.
                socket.Send(item.peer, std::move(item.text));
                if (item.dropAfter) socket.Drop(item.peer);
            }
            if (pingInterval.count() > 0 && now >= nextPing) {
                const std::string ping = engine::HubProtocol::Record(Json{{"type", engine::HubProtocol::Ping}});
                for (PeerId peer : ready) socket.Send(peer, ping);
                // Counts from now, not from the planned time, so a loop that woke late sends one
                // ping and does not catch up on others.
                nextPing = now + pingInterval;
            }
        }
    }

    void Opened(PeerId peer) {
        std::lock_guard lock(mutex);
        buffers[peer];
    }

    void Closed(PeerId peer) {
        std::function<void(PeerId)> handler;
        {
            std::lock_guard lock(mutex);
            buffers.erase(peer);
            ready.erase(peer);
            // Copied under the lock and called without it. The chat's handler takes the chat's own
            // mutex, and the chat calls Invoke with that mutex held; keeping this one here would
            // lock the two in opposite orders and could deadlock.
            handler = onPeerClosed;
        }
        if (handler) handler(peer);
    }

    // One text may hold several records, or only part of one. The records are taken out under the
    // lock but handled after it, since Handshake, Dispatch and Queue lock again.
    void Received(PeerId peer, const std::string& text) {
        std::vector<std::string> records;
        bool handshaking = false;
        {
            std::lock_guard lock(mutex);
            auto& buffer = buffers[peer];
            buffer += text;
            records = engine::HubProtocol::TakeRecords(buffer);
            handshaking = !ready.count(peer);
        }
        for (const std::string& record : records) {
            if (handshaking) {
                // Only the first record is the handshake, so calls that arrive in the same text
                // behind it are dispatched at once. After a refused handshake they are discarded.
                handshaking = false;
                if (!Handshake(peer, record)) return;
                continue;
            }
            Dispatch(peer, record);
        }
    }

    // An empty object accepts the client. Anything but an object with "protocol" set to "json"
    // gets an error, and the connection is dropped once that has been sent.
    bool Handshake(PeerId peer, const std::string& record) {
        auto json = engine::JsonRecord::ParseText(record);
        if (!json || !json->is_object() || json->value("protocol", "") != "json") {
            Queue(peer, engine::HubProtocol::Record(Json{{"error", "only the json protocol is spoken"}}), true);
            return false;
        }
        {
            std::lock_guard lock(mutex);
            ready.insert(peer);
            ++handshakes;
        }
        Queue(peer, engine::HubProtocol::Record(Json::object()));
        return true;
    }

    // Runs invocations and drops the peer on a close record. Other types, a client's pings among
    // them, and records that are not objects are ignored without an answer.
    void Dispatch(PeerId peer, const std::string& record) {
        auto json = engine::JsonRecord::ParseText(record);
        if (!json || !json->is_object()) return;
        const int type = json->value("type", 0);
        if (type == engine::HubProtocol::Close) return socket.Drop(peer);
        if (type != engine::HubProtocol::Invocation) return;
        const std::string target = json->value("target", "");
        const Json arguments = json->contains("arguments") ? (*json)["arguments"] : Json::array();
        const bool wantsAnswer = json->contains("invocationId") && (*json)["invocationId"].is_string();
        Method method;
        {
            std::lock_guard lock(mutex);
            // Noted before the lookup, so Calls and CallCount include unknown methods and calls
            // that end in an error.
            calls.push_back({peer, target, arguments});
            if (auto it = methods.find(target); it != methods.end()) method = it->second;
        }
        Json completion{{"type", engine::HubProtocol::Completion}};
        if (wantsAnswer) completion["invocationId"] = (*json)["invocationId"];
        try {
            // Thrown inside the try, so an unknown method is answered like a refusal. The catch
            // takes every standard exception, not only HubError, which keeps a failing method from
            // ending the socket's callback.
            if (!method) throw HubError("unknown hub method '" + target + "'");
            Json result = method(peer, arguments);
            if (!result.is_null()) completion["result"] = std::move(result);
        } catch (const std::exception& e) {
            completion["error"] = e.what();
        }
        // A call without a text invocationId still runs, but neither its result nor its error is
        // sent.
        if (wantsAnswer) Queue(peer, engine::HubProtocol::Record(completion));
    }
};

HubServer::HubServer() : impl_(std::make_shared<Impl>()) {}

// Stop joins the sender first; destroying a thread that is still joinable would end the program.
HubServer::~HubServer() { Stop(); }

int HubServer::Start(int port, const std::string& path) {
    impl_->path = path;
    Impl* impl = impl_.get();
    engine::WebSocketServer::Handlers handlers;
    handlers.onOpen = [impl](PeerId peer) { impl->Opened(peer); };
    handlers.onMessage = [impl](PeerId peer, std::string text) { impl->Received(peer, text); };
    handlers.onClose = [impl](PeerId peer) { impl->Closed(peer); };
    handlers.onRefused = [impl] {
        std::lock_guard lock(impl->mutex);
        ++impl->refused;
    };
    // Listens before the sender thread exists, so a failed start leaves no thread behind. Anything
    // a quick client causes in between waits in the outbox.
    const int bound = impl_->socket.Listen("127.0.0.1", port, path, std::move(handlers));
    if (bound < 0) return -1;
    {
        std::lock_guard lock(impl_->mutex);
        // Cleared before the thread starts, as after an earlier Stop the loop would otherwise end
        // at once.
        impl_->stopping = false;
    }
    impl_->sender = std::thread([impl] { impl->SendLoop(); });
    return bound;
}

// Discards what is still queued. The lock is released before the join, because the loop needs it
// to wake and see the flag, and the socket stops last, as the loop sends through it. On a second
// call, as when an owner stops the hub before destroying it, the join is skipped.
void HubServer::Stop() {
    {
        std::lock_guard lock(impl_->mutex);
        impl_->stopping = true;
        impl_->outbox.clear();
    }
    impl_->wake.notify_all();
    if (impl_->sender.joinable()) impl_->sender.join();
    impl_->socket.Stop();
}

int HubServer::Port() const { return impl_->socket.Port(); }

std::string HubServer::Url() const { return "ws://127.0.0.1:" + std::to_string(Port()) + impl_->path; }

void HubServer::AddMethod(const std::string& name, Method method) {
    std::lock_guard lock(impl_->mutex);
    // A name registered twice keeps the later method.
    impl_->methods[name] = std::move(method);
}

void HubServer::OnPeerClosed(std::function<void(PeerId)> handler) {
    std::lock_guard lock(impl_->mutex);
    impl_->onPeerClosed = std::move(handler);
}

void HubServer::Invoke(PeerId peer, const std::string& method, Json arguments) {
    const std::string record = engine::HubProtocol::Record(
        Json{{"type", engine::HubProtocol::Invocation}, {"target", method}, {"arguments", std::move(arguments)}});
    bool broken = false, cut = false;
    {
        std::lock_guard lock(impl_->mutex);
        // Each call uses up one: after SendBrokenRecords(2) the next two calls are spoiled.
        if (impl_->brokenRecords > 0) broken = impl_->brokenRecords-- > 0;
        if (impl_->dropMidRecord > 0) cut = impl_->dropMidRecord-- > 0;
    }
    // An extra record of unfinished JSON, closed by the separator so that the client takes it as
    // complete. The real record still follows.
    if (broken) impl_->Queue(peer, std::string("{\"type\":1,\"target\":") + engine::HubProtocol::kRecordSeparator);
    // Half of a 90-character record is its first 45, after which the peer is dropped. When both
    // faults are set, the broken record goes out ahead of this half.
    if (cut) return impl_->Queue(peer, record.substr(0, record.size() / 2), true);
    impl_->Queue(peer, record);
}

void HubServer::DropAll() { impl_->socket.DropAll(); }
void HubServer::SetRefusing(bool refusing) { impl_->socket.SetRefusing(refusing); }

// Holds for all that is queued from now on, handshake answers and calls to clients included. Pings
// bypass the outbox and are not delayed.
void HubServer::SetAnswerDelay(std::chrono::milliseconds delay) {
    std::lock_guard lock(impl_->mutex);
    impl_->delay = delay;
}

void HubServer::SendBrokenRecords(int times) {
    std::lock_guard lock(impl_->mutex);
    // Replaces what was left of an earlier request instead of adding to it; 0 cancels it.
    impl_->brokenRecords = times;
}

void HubServer::DropMidRecord(int times) {
    std::lock_guard lock(impl_->mutex);
    impl_->dropMidRecord = times;
}

void HubServer::SetPingInterval(std::chrono::milliseconds interval) {
    {
        std::lock_guard lock(impl_->mutex);
        impl_->pingInterval = interval;
    }
    // Wakes the loop so that it works out its wait anew with this interval.
    impl_->wake.notify_all();
}

std::vector<HubServer::SeenCall> HubServer::Calls() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->calls;
}

size_t HubServer::CallCount(const std::string& method) const {
    std::lock_guard lock(impl_->mutex);
    size_t count = 0;
    for (const SeenCall& call : impl_->calls)
        if (call.method == method) ++count;
    return count;
}

size_t HubServer::Handshakes() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->handshakes;
}

size_t HubServer::PeerCount() const {
    std::lock_guard lock(impl_->mutex);
    // Connections that are open but have not finished the handshake are not counted.
    return impl_->ready.size();
}

size_t HubServer::Refused() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->refused;
}

}  // namespace standin
