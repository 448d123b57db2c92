/*
 * Runs a local HTTP server that plays the backend: each request other than a control command is
 * recorded, may meet an injected fault, is answered and then counted and logged. Serve is the
 * entry for the registered verbs and picks the route by path: control commands, economy paths,
 * monthly-pass paths, or an endpoint named by the last path segment. Requests run on the server
 * library's threads while a test calls the public methods, so shared state sits in Impl behind one
 * mutex. Start binds and launches the listening thread; Stop wakes held requests before joining
 * it.
 */
#include "StandIn.h"

#include "EconomyPaths.h"
#include "MonthlyPassPaths.h"

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

namespace standin {

namespace {

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

std::string LastSegment(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Parameters after the semicolon and letter case do not matter: "Application/JSON ; charset=utf-8"
// is cut to "application/json ", loses its trailing space and matches.
bool IsJsonContentType(const std::string& value) {
    std::string type = Lower(value.substr(0, value.find(';')));
    while (!type.empty() && type.back() == ' ') type.pop_back();
    return type == "application/json";
}

struct PendingFault {
    std::string endpoint;  // empty: any
    Fault fault;
    int times;  // < 0: until cleared
};

}  // namespace

// Finds the name in any letter case, because Serve stores the header keys in lower case. An absent
// header reads as empty.
std::string SeenRequest::Header(const std::string& name) const {
    auto it = headers.find(Lower(name));
    return it == headers.end() ? std::string() : it->second;
}

nlohmann::json SeenRequest::Json() const {
    return nlohmann::json::parse(body, nullptr, false);
}

struct StandIn::Impl {
    explicit Impl(const std::string& path) : players(path) {}

    PlayerStore players;

    // Guards the members from endpoints to log. It is not recursive, so nothing that locks it may
    // be called while it is held; handlers and the log sink therefore run outside it.
    mutable std::mutex mutex;
    mutable std::condition_variable changed;
    Endpoints endpoints;
    std::deque<PendingFault> faults;
    std::vector<SeenRequest> requests;
    size_t answered = 0;
    std::map<std::string, size_t> answeredByEndpoint;
    std::chrono::milliseconds hold{30000};
    bool stopping = false;
    std::function<void(const std::string&)> log;

    std::unique_ptr<httplib::Server> server;
    std::thread thread;
    std::atomic<int> port{-1};

    void Serve(const httplib::Request& req, httplib::Response& res);
    void Control(const std::string& command, const httplib::Request& req, httplib::Response& res);
    Reply Answer(const SeenRequest& seen, std::optional<Fault>& fault);
    Reply AnswerEconomy(const SeenRequest& seen, const std::vector<std::string>& segments,
                        std::optional<Fault>& fault);
    Reply AnswerMonthlyPass(const SeenRequest& seen, const httplib::Request& req, std::optional<Fault>& fault);
    // Blocks the request's thread for the hold time, releasing the mutex meanwhile; Stop ends the
    // wait early through `stopping`.
    void HoldForTimeout() {
        std::unique_lock lock(mutex);
        changed.wait_for(lock, hold, [this] { return stopping; });
    }
    std::optional<Fault> TakeFault(const std::string& endpoint);
    void AddFault(std::string endpoint, Fault fault, int times);
    void Log(const std::string& line) {
        std::function<void(const std::string&)> sink;
        {
            // The sink is copied so that it runs unlocked and may itself call methods that take
            // the mutex.
            std::lock_guard lock(mutex);
            sink = log;
        }
        if (sink) sink(line);
    }
};

void StandIn::Impl::AddFault(std::string endpoint, Fault fault, int times) {
    if (endpoint == "*") endpoint.clear();
    // A stored 0 would never run out, since TakeFault removes an entry only when it counts down
    // from a positive number.
    if (times == 0) return;
    std::lock_guard lock(mutex);
    faults.push_back({std::move(endpoint), fault, times});
}

// A fault queued for this very endpoint goes before one queued for any, even if it was added
// later; within each kind the oldest goes first.
std::optional<Fault> StandIn::Impl::TakeFault(const std::string& endpoint) {
    std::lock_guard lock(mutex);
    auto take = [&](auto it) {
        Fault fault = it->fault;
        // With times 2 the first take leaves 1 and the second reaches 0 and removes the entry; a
        // negative count is never touched. The fault is copied first because erasing invalidates
        // `it`.
        if (it->times > 0 && --it->times == 0) faults.erase(it);
        return fault;
    };
    auto named = std::find_if(faults.begin(), faults.end(),
                              [&](const PendingFault& f) { return f.endpoint == endpoint; });
    if (named != faults.end()) return take(named);
    auto any =
        std::find_if(faults.begin(), faults.end(), [](const PendingFault& f) { return f.endpoint.empty(); });
    if (any != faults.end()) return take(any);
    return std::nullopt;
}

void StandIn::Impl::Control(const std::string& command, const httplib::Request& req, httplib::Response& res) {
    if (command == "clear") {
        std::lock_guard lock(mutex);
        faults.clear();
        res.set_content("{\"Request\":true}", "application/json");
        return;
    }
    nlohmann::json body = nlohmann::json::parse(req.body, nullptr, false);
    // Controls of single endpoints' state, registered by their files as "_standin/<command>".
    Endpoints::Handler own;
    {
        std::lock_guard lock(mutex);
        if (const Endpoints::Handler* found = endpoints.Find("_standin/" + command)) own = *found;
    }
    if (own) {
        Reply reply = body.is_object() ? own(body, players) : Reply::Status(400, "The body is not a JSON object");
        res.status = reply.status;
        res.set_content(reply.body, reply.status < 400 ? "application/json" : "text/plain");
        return;
    }
    std::optional<Fault> fault;
    if (command == "fault" && body.is_object() && body.value("fault", nlohmann::json()).is_string())
        fault = FaultFromName(body["fault"].get<std::string>());
    if (!fault) {
        res.status = 400;
        res.set_content(
            "expected {\"endpoint\": name or \"*\", \"fault\": garbled|empty|no-request|"
            "request-false|http-error|timeout|wrong-shape|no-data|null-data, \"times\": n}",
            "text/plain");
        return;
    }
    std::string endpoint =
        body.value("endpoint", nlohmann::json()).is_string() ? body["endpoint"].get<std::string>() : "";
    int times = body.value("times", nlohmann::json()).is_number_integer() ? body["times"].get<int>() : 1;
    AddFault(endpoint, *fault, times);
    res.set_content("{\"Request\":true}", "application/json");
}

Reply StandIn::Impl::Answer(const SeenRequest& seen, std::optional<Fault>& fault) {
    // These refusals come before TakeFault, so a request of the wrong form does not use up a
    // queued fault.
    if (seen.method != "POST") return Reply::Status(405, "The backend takes POST only");
    if (!IsJsonContentType(seen.Header("Content-Type")))
        return Reply::Status(415, "Content-Type must be application/json");

    fault = TakeFault(seen.endpoint);
    if (fault) {
        if (std::optional<Reply> canned = FaultReply(*fault)) return *canned;
        // A time-out: the answer still comes, after the client should have given up.
        HoldForTimeout();
    }

    // Also reached after a time-out hold, so a held request can still change the store, unlike on
    // the economy and monthly-pass routes.
    nlohmann::json body = nlohmann::json::parse(seen.body, nullptr, false);
    if (!body.is_object()) return Reply::Status(400, "The body is not a JSON object");

    Endpoints::Handler handler;
    {
        std::lock_guard lock(mutex);
        if (const Endpoints::Handler* found = endpoints.Find(seen.endpoint)) handler = *found;
    }
    if (!handler) return Reply::Status(404, "No endpoint " + seen.endpoint);
    try {
        return handler(body, players);
    } catch (const std::exception& e) {
        return Reply::Status(500, std::string("Stand-in failure: ") + e.what());
    }
}

// Faults are asked for by the path's first segment ("Balance", "Balances", "Inventory"). A
// held request is dropped unapplied, so a test knows what the service holds.
Reply StandIn::Impl::AnswerEconomy(const SeenRequest& seen, const std::vector<std::string>& segments,
                                   std::optional<Fault>& fault) {
    fault = TakeFault(seen.endpoint);
    if (fault) {
        if (std::optional<Reply> canned = FaultReply(*fault)) return *canned;
        HoldForTimeout();
        return Reply::Status(504, "held past the time-out, not applied");
    }
    return EconomyPaths::Answer(seen.method, segments, seen.body, players);
}

// Faults are asked for by the endpoint "MonthlyPassPlayerData"; a held request is dropped unapplied.
Reply StandIn::Impl::AnswerMonthlyPass(const SeenRequest& seen, const httplib::Request& req,
                                       std::optional<Fault>& fault) {
    fault = TakeFault(seen.endpoint);
    if (fault) {
        if (std::optional<Reply> canned = FaultReply(*fault)) return *canned;
        HoldForTimeout();
        return Reply::Status(504, "held past the time-out, not applied");
    }
    return MonthlyPassPaths::Answer(seen.method, seen.endpoint, req.params, seen.Header("Content-Type"), seen.body,
                                    players);
}

void StandIn::Impl::Serve(const httplib::Request& req, httplib::Response& res) {
    std::string endpoint = LastSegment(req.path);
    size_t control = req.path.find("/_standin/");
    // Control commands leave here, so they are not recorded, counted, logged or hit by faults.
    if (control != std::string::npos) return Control(endpoint, req, res);

    const bool economy = req.path.find(EconomyPaths::kPrefix) != std::string::npos;
    const std::vector<std::string> segments = economy ? EconomyPaths::Segments(req.path) : std::vector<std::string>{};
    // The first segment replaces the last as the name that faults and counts go by; with no
    // segments it is empty and only a fault for any endpoint fits.
    if (economy) endpoint = segments.empty() ? std::string() : segments.front();
    const bool monthlyPass = !economy && req.path.find(MonthlyPassPaths::kPrefix) != std::string::npos;
    SeenRequest seen{req.method, req.path, endpoint, {}, req.body, req.target};
    for (const auto& [name, value] : req.headers) seen.headers[Lower(name)] = value;
    {
        std::lock_guard lock(mutex);
        // Recorded before it is answered, so WaitForRequests can return while the request is still
        // being held.
        requests.push_back(seen);
    }
    changed.notify_all();

    std::optional<Fault> fault;
    Reply reply = economy       ? AnswerEconomy(seen, segments, fault)
                  : monthlyPass ? AnswerMonthlyPass(seen, req, fault)
                                : Answer(seen, fault);
    {
        std::lock_guard lock(mutex);
        // Counted before the library sends the reply, so a count can rise slightly before the
        // client has its answer.
        ++answered;
        ++answeredByEndpoint[seen.endpoint];
    }
    res.status = reply.status;
    res.set_content(reply.body, reply.status < 400 ? "application/json" : "text/plain");
    Log(seen.method + " " + seen.endpoint + " -> " + std::to_string(reply.status) +
        (fault ? std::string(" (") + FaultName(*fault) + ")" : std::string()));
}

StandIn::StandIn(const std::string& databasePath) : impl_(std::make_unique<Impl>(databasePath)) {}

StandIn::~StandIn() {
    Stop();
}

int StandIn::Start(int port) {
    // A second Start replaces the running server; the store, faults and recorded requests stay.
    Stop();
    {
        std::lock_guard lock(impl_->mutex);
        // Left true by an earlier Stop, it would make every hold return at once.
        impl_->stopping = false;
    }
    auto server = std::make_unique<httplib::Server>();
    // One request per connection: nothing lingers in keep-alive when the server stops.
    server->set_keep_alive_max_count(1);
    auto serve = [impl = impl_.get()](const httplib::Request& req, httplib::Response& res) {
        impl->Serve(req, res);
    };
    // All four verbs reach Serve, so a GET on a plain endpoint is recorded and gets the 405 from
    // Answer.
    server->Post(".*", serve);
    server->Get(".*", serve);
    server->Put(".*", serve);
    server->Delete(".*", serve);

    int bound = -1;
    // Port 0 asks the system for a free one, which is returned. Only the loopback address is
    // bound, so other machines cannot connect.
    if (port == 0)
        bound = server->bind_to_any_port("127.0.0.1");
    else if (server->bind_to_port("127.0.0.1", port))
        bound = port;
    if (bound <= 0) return -1;

    impl_->server = std::move(server);
    impl_->port = bound;
    impl_->thread = std::thread([s = impl_->server.get()] { s->listen_after_bind(); });
    // Waits up to 500 times 2 ms, one second, for the listener, so that IsRunning is normally true
    // once Start returns.
    for (int i = 0; i < 500 && !impl_->server->is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return bound;
}

void StandIn::Stop() {
    if (!impl_->server) return;
    {
        std::lock_guard lock(impl_->mutex);
        // Set and signalled before the server stops: otherwise the join would wait for held
        // requests to sit out their full hold time.
        impl_->stopping = true;
    }
    impl_->changed.notify_all();
    impl_->server->stop();
    if (impl_->thread.joinable()) impl_->thread.join();
    // Only after the join, because the thread uses this server through a raw pointer.
    impl_->server.reset();
    impl_->port = -1;
}

bool StandIn::IsRunning() const {
    return impl_->server && impl_->server->is_running();
}

int StandIn::Port() const {
    return impl_->port;
}

std::string StandIn::BaseUrl() const {
    return "http://127.0.0.1:" + std::to_string(impl_->port.load()) + "/";
}

void StandIn::AddEndpoint(const std::string& name, Endpoints::Handler handler) {
    std::lock_guard lock(impl_->mutex);
    impl_->endpoints.Add(name, std::move(handler));
}

PlayerStore& StandIn::players() {
    return impl_->players;
}

void StandIn::InjectFault(const std::string& endpoint, Fault fault, int times) {
    impl_->AddFault(endpoint, fault, times);
}

void StandIn::ClearFaults() {
    std::lock_guard lock(impl_->mutex);
    impl_->faults.clear();
}

void StandIn::SetHoldTime(std::chrono::milliseconds hold) {
    std::lock_guard lock(impl_->mutex);
    // Applies to holds that start later; one already waiting keeps its deadline.
    impl_->hold = hold;
}

std::vector<SeenRequest> StandIn::Requests() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->requests;
}

size_t StandIn::RequestCount() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->requests.size();
}

// Counts the requests recorded since the last ClearRequests, answered or not. Returns at once when
// enough are there, and false if the time runs out first.
bool StandIn::WaitForRequests(size_t count, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(impl_->mutex);
    return impl_->changed.wait_for(lock, timeout, [&] { return impl_->requests.size() >= count; });
}

// A request still being answered at this moment is counted afterwards, so AnsweredCount can then
// exceed RequestCount. Queued faults stay.
void StandIn::ClearRequests() {
    std::lock_guard lock(impl_->mutex);
    impl_->requests.clear();
    impl_->answered = 0;
    impl_->answeredByEndpoint.clear();
}

size_t StandIn::AnsweredCount() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->answered;
}

size_t StandIn::AnsweredCount(const std::string& endpoint) const {
    std::lock_guard lock(impl_->mutex);
    auto found = impl_->answeredByEndpoint.find(endpoint);
    return found == impl_->answeredByEndpoint.end() ? 0 : found->second;
}

void StandIn::SetLog(std::function<void(const std::string&)> log) {
    std::lock_guard lock(impl_->mutex);
    // An empty function turns logging off. A line being logged right now may still reach the old
    // sink, as Log works on a copy.
    impl_->log = std::move(log);
}

}  // namespace standin
