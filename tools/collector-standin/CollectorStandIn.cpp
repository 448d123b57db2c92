/*
 * Receives tracker batches over HTTP on the loopback address, decodes them and keeps them for a
 * test or tool to read. A POST enters Serve on a server thread, which checks the content type,
 * runs Decode, lets a queued fault override a good answer and hands the outcome to Record. Record
 * appends to the lists under one mutex and signals one condition variable, on which the WaitFor
 * calls sleep. Stop uses the same variable to cut short a held Timeout answer. Kept events,
 * requests and unused faults survive a Stop and a new Start.
 */
#include "CollectorStandIn.h"

#include <httplib.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cctype>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace collector {

namespace {

// Ends before the last version number, so 1-0-0 and 1-0-4 both pass Decode but 1-1-0 does not. The
// two addresses below must match in full.
constexpr const char* kPayloadDataPrefix = "iglu:com.snowplowanalytics.snowplow/payload_data/jsonschema/1-0-";
constexpr const char* kUnstructSchema = "iglu:com.snowplowanalytics.snowplow/unstruct_event/jsonschema/1-0-0";
constexpr const char* kContextsSchema = "iglu:com.snowplowanalytics.snowplow/contexts/jsonschema/1-0-1";

constexpr std::array<std::pair<Fault, const char*>, 2> kFaultNames = {{
    {Fault::HttpError, "http-error"},
    {Fault::Timeout, "timeout"},
}};

// Base64 of either alphabet, with or without padding, as collectors accept it.
std::optional<std::string> DecodeBase64(const std::string& text) {
    // Each character adds six bits and a byte leaves as soon as eight are waiting. For "TWE=", 19
    // and 22 make 1238 with 12 bits; shifting by 4 gives 77, 'M'. The 4 bits left plus the next 6
    // give 97, 'a', and the last 2 bits are dropped. Old bits running off the top of the buffer do
    // no harm, as the mask keeps only the newest byte.
    std::string out;
    uint32_t buffer = 0;
    int bits = 0;
    size_t padding = 0;
    for (char c : text) {
        int value;
        if (c >= 'A' && c <= 'Z') value = c - 'A';
        else if (c >= 'a' && c <= 'z') value = c - 'a' + 26;
        else if (c >= '0' && c <= '9') value = c - '0' + 52;
        else if (c == '+' || c == '-') value = 62;
        else if (c == '/' || c == '_') value = 63;
        else if (c == '=') {
            ++padding;
            continue;
        } else {
            return std::nullopt;
        }
        // Padding may only end the text, so a digit after '=' refuses the whole string.
        if (padding > 0) return std::nullopt;
        buffer = (buffer << 6) | static_cast<uint32_t>(value);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<char>((buffer >> bits) & 0xFF));
        }
    }
    if (padding > 2) return std::nullopt;
    return out;
}

std::optional<Json> DecodeJson(const Json& payload, const char* key, std::string& problem) {
    // An absent key leaves problem untouched, while bad base64 or bad JSON fills it in; Decode
    // tells the cases apart by that. The get below cannot throw for Decode's payloads, whose
    // values were all checked to be strings.
    if (!payload.contains(key)) return std::nullopt;
    auto bytes = DecodeBase64(payload[key].get<std::string>());
    if (!bytes) {
        problem = std::string("\"") + key + "\" is not base64";
        return std::nullopt;
    }
    Json json = Json::parse(*bytes, nullptr, false);
    if (json.is_discarded()) {
        problem = std::string("\"") + key + "\" does not hold JSON";
        return std::nullopt;
    }
    return json;
}

// "iglu:vendor.app/name/jsonschema/1-0-0" -> "name"
std::string NameOf(const std::string& schema) {
    const size_t first = schema.find('/');
    if (first == std::string::npos) return {};
    const size_t second = schema.find('/', first + 1);
    return schema.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
}

bool IsJsonContentType(std::string value) {
    // Without a ';' find gives npos and the whole value stays. "Application/JSON ; charset=utf-8"
    // is cut, lowered and trimmed to "application/json".
    value = value.substr(0, value.find(';'));
    std::transform(value.begin(), value.end(), value.begin(), [](unsigned char c) { return std::tolower(c); });
    while (!value.empty() && value.back() == ' ') value.pop_back();
    return value == "application/json";
}

}  // namespace

const char* FaultName(Fault fault) {
    for (const auto& [value, name] : kFaultNames)
        if (value == fault) return name;
    return "unknown";
}

std::optional<Fault> FaultFromName(std::string_view name) {
    for (const auto& [value, text] : kFaultNames)
        if (name == text) return value;
    return std::nullopt;
}

Json ReceivedEvent::Context(std::string_view contextName) const {
    // The slashes on both sides force a whole path segment to match: "page" does not find
    // ".../web_page/...". The first matching context wins.
    const std::string needle = "/" + std::string(contextName) + "/";
    if (!contexts.is_array()) return nullptr;
    for (const auto& context : contexts)
        if (context.is_object() && context.value("schema", "").find(needle) != std::string::npos)
            return context.value("data", Json());
    return nullptr;
}

std::optional<std::vector<ReceivedEvent>> CollectorStandIn::Decode(const std::string& body, std::string& problem) {
    // With exceptions off, malformed text yields a discarded value, which is not an object either,
    // so the next check covers both cases.
    Json batch = Json::parse(body, nullptr, false);
    if (!batch.is_object()) {
        problem = "the body is not a JSON object";
        return std::nullopt;
    }
    if (!batch.value("schema", Json()).is_string() ||
        batch["schema"].get<std::string>().rfind(kPayloadDataPrefix, 0) != 0) {
        problem = "the body's schema is not payload_data";
        return std::nullopt;
    }
    if (!batch.value("data", Json()).is_array() || batch["data"].empty()) {
        problem = "the body's data is not a list of events";
        return std::nullopt;
    }
    // Events gather in a local list, so a bad third event also discards the two before it.
    std::vector<ReceivedEvent> events;
    for (const Json& payload : batch["data"]) {
        if (!payload.is_object()) {
            problem = "an event is not an object";
            return std::nullopt;
        }
        for (const auto& [key, value] : payload.items()) {
            if (!value.is_string()) {
                problem = "\"" + key + "\" is not text";
                return std::nullopt;
            }
        }
        for (const char* required : {"e", "eid", "stm", "dtm", "p", "tv"}) {
            if (!payload.contains(required)) {
                problem = std::string("an event has no \"") + required + "\"";
                return std::nullopt;
            }
        }
        ReceivedEvent event;
        event.payload = payload;
        if (payload["e"] == "ue") {
            auto envelope = DecodeJson(payload, "ue_px", problem);
            if (!envelope) {
                // Only a missing key leaves problem empty here, which is why the caller must pass
                // in an empty string; leftover text would be reported instead.
                if (problem.empty()) problem = "a self-describing event has no \"ue_px\"";
                return std::nullopt;
            }
            if (envelope->value("schema", Json()) != kUnstructSchema || !(*envelope)["data"].is_object() ||
                !(*envelope)["data"].value("schema", Json()).is_string() ||
                (*envelope)["data"]["schema"].get<std::string>().rfind("iglu:", 0) != 0 ||
                !(*envelope)["data"].contains("data")) {
                problem = "\"ue_px\" is not an unstruct_event around a self-describing event";
                return std::nullopt;
            }
            event.schema = (*envelope)["data"]["schema"].get<std::string>();
            event.name = NameOf(event.schema);
            event.data = (*envelope)["data"]["data"];
        }
        if (payload.contains("cx")) {
            auto contexts = DecodeJson(payload, "cx", problem);
            if (!contexts) return std::nullopt;
            if (contexts->value("schema", Json()) != kContextsSchema || !(*contexts)["data"].is_array()) {
                problem = "\"cx\" is not a contexts envelope";
                return std::nullopt;
            }
            event.contexts = (*contexts)["data"];
        } else {
            event.contexts = Json::array();
        }
        events.push_back(std::move(event));
    }
    return events;
}

struct CollectorStandIn::Impl {
    // Guards all the plain members below up to log. The port and listening are atomics because
    // they are read without it.
    mutable std::mutex mutex;
    mutable std::condition_variable changed;
    std::vector<ReceivedEvent> events;
    std::vector<ReceivedRequest> requests;
    size_t acceptedRequests = 0;
    struct PendingFault {
        Fault fault;
        int times;
    };
    std::vector<PendingFault> faults;
    std::chrono::milliseconds hold{30000};
    bool stopping = false;
    std::function<void(const std::string&)> log;

    std::unique_ptr<httplib::Server> server;
    std::thread thread;
    std::atomic<int> port{-1};
    std::atomic<bool> listening{false};

    std::optional<Fault> TakeFault() {
        std::lock_guard lock(mutex);
        if (faults.empty()) return std::nullopt;
        Fault fault = faults.front().fault;
        // A count of 2 drops to 1 and stays, then to 0 and is erased. A negative count is never
        // lowered, so it stays in front and hides later faults until ClearFaults.
        if (faults.front().times > 0 && --faults.front().times == 0) faults.erase(faults.begin());
        return fault;
    }

    void Record(ReceivedRequest request, std::vector<ReceivedEvent> taken) {
        // The sink is copied under the lock but called after it is released: the tool's sink calls
        // Events(), which takes this same non-recursive mutex and would deadlock.
        std::function<void(const std::string&)> sink;
        std::string line;
        {
            std::lock_guard lock(mutex);
            if (request.status == 200) {
                for (auto& event : taken) {
                    // Stamped before the increment, so the first accepted batch is 0; refused and
                    // faulted requests do not use up a number.
                    event.request = acceptedRequests;
                    events.push_back(std::move(event));
                }
                ++acceptedRequests;
            }
            line = "POST " + std::to_string(request.status) + " " + std::to_string(request.events) + " events" +
                   (request.problem.empty() ? "" : " (" + request.problem + ")");
            requests.push_back(std::move(request));
            sink = log;
        }
        changed.notify_all();
        if (sink) sink(line);
    }

    void Serve(const httplib::Request& req, httplib::Response& res) {
        ReceivedRequest seen;
        seen.body = req.body;
        std::vector<ReceivedEvent> taken;
        if (!IsJsonContentType(req.get_header_value("Content-Type"))) {
            seen.problem = "Content-Type must be application/json";
        } else if (auto decoded = Decode(req.body, seen.problem)) {
            taken = std::move(*decoded);
            seen.events = taken.size();
        }
        // The protocol check comes before TakeFault, so a malformed batch gets its 400 without
        // using up a queued fault.
        if (!seen.problem.empty()) {
            seen.status = 400;
        } else if (auto fault = TakeFault()) {
            seen.problem = std::string("fault ") + FaultName(*fault);
            seen.status = 500;
            if (*fault == Fault::Timeout) {
                std::unique_lock lock(mutex);
                // Waiting releases the mutex, so other requests and readers carry on during the
                // hold. Record's notifications wake this too, but the predicate sends it back to
                // sleep until stopping is set or the time is up.
                changed.wait_for(lock, hold, [this] { return stopping; });
                seen.status = 504;
            }
        } else {
            seen.status = 200;
        }
        res.status = seen.status;
        res.set_content(seen.problem.empty() ? "ok" : seen.problem, "text/plain");
        // Runs before the handler returns, and the library sends the response after that, so a
        // client that has its answer will find its events already kept.
        Record(std::move(seen), std::move(taken));
    }
};

CollectorStandIn::CollectorStandIn() : impl_(std::make_unique<Impl>()) {}

CollectorStandIn::~CollectorStandIn() { Stop(); }

int CollectorStandIn::Start(int port) {
    Stop();
    {
        std::lock_guard lock(impl_->mutex);
        // Stop has just set this flag; left true, it would end each Timeout hold at once.
        impl_->stopping = false;
    }
    impl_->server = std::make_unique<httplib::Server>();
    impl_->server->Post(kPostPath, [this](const httplib::Request& req, httplib::Response& res) { impl_->Serve(req, res); });
    int bound = port == 0 ? impl_->server->bind_to_any_port("127.0.0.1")
                          : (impl_->server->bind_to_port("127.0.0.1", port) ? port : -1);
    if (bound < 0) {
        impl_->server.reset();
        return -1;
    }
    impl_->port = bound;
    // Set before the thread exists: otherwise the wait loop below could see false and return
    // before the server runs.
    impl_->listening = true;
    impl_->thread = std::thread([impl = impl_.get()] {
        impl->server->listen_after_bind();
        impl->listening = false;
    });
    // A stop() before the server's loop runs is lost and the loop then never ends, so Start
    // returns only once the loop runs (or has given up).
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (impl_->listening && !impl_->server->is_running() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return bound;
}

void CollectorStandIn::Stop() {
    {
        std::lock_guard lock(impl_->mutex);
        // Must precede the join, since the server's thread waits for running handlers and a held
        // Timeout would delay it by the rest of its hold. Setting it under the lock means a
        // handler about to sleep cannot miss the notification.
        impl_->stopping = true;
    }
    impl_->changed.notify_all();
    if (impl_->server) impl_->server->stop();
    if (impl_->thread.joinable()) impl_->thread.join();
    impl_->server.reset();
    impl_->port = -1;
}

int CollectorStandIn::Port() const { return impl_->port; }

std::string CollectorStandIn::Host() const { return "127.0.0.1:" + std::to_string(impl_->port.load()); }

void CollectorStandIn::InjectFault(Fault fault, int times) {
    // A stored 0 would never count down in TakeFault and so would act like an endless fault.
    if (times == 0) return;
    std::lock_guard lock(impl_->mutex);
    impl_->faults.push_back({fault, times});
}

void CollectorStandIn::ClearFaults() {
    std::lock_guard lock(impl_->mutex);
    impl_->faults.clear();
}

void CollectorStandIn::SetHoldTime(std::chrono::milliseconds hold) {
    std::lock_guard lock(impl_->mutex);
    impl_->hold = hold;
}

std::vector<ReceivedEvent> CollectorStandIn::Events() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->events;
}

std::vector<ReceivedRequest> CollectorStandIn::Requests() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->requests;
}

bool CollectorStandIn::WaitForEvents(size_t count, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(impl_->mutex);
    // Counts everything kept since the last Clear, not just new arrivals: with 2 events kept,
    // waiting for 3 needs one more, and waiting for 2 returns at once.
    return impl_->changed.wait_for(lock, timeout, [&] { return impl_->events.size() >= count; });
}

bool CollectorStandIn::WaitForRequests(size_t count, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(impl_->mutex);
    return impl_->changed.wait_for(lock, timeout, [&] { return impl_->requests.size() >= count; });
}

void CollectorStandIn::Clear() {
    std::lock_guard lock(impl_->mutex);
    impl_->events.clear();
    impl_->requests.clear();
    // Numbering restarts with the emptied list. Faults, hold time and log are left as they are.
    impl_->acceptedRequests = 0;
}

void CollectorStandIn::SetLog(std::function<void(const std::string&)> log) {
    std::lock_guard lock(impl_->mutex);
    // The sink is called on a server thread, so it must not call Stop, which would wait for that
    // very call to finish.
    impl_->log = std::move(log);
}

}  // namespace collector
