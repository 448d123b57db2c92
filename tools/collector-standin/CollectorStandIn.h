#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace collector {

using Json = nlohmann::ordered_json;

// One event of a batch the stand-in took, with its envelope opened.
struct ReceivedEvent {
    Json payload;       // as posted, "ue_px" and "cx" still encoded
    std::string name;   // the event's name from its schema address
    std::string schema; // the self-describing event's schema address
    Json data;          // the self-describing event's data
    Json contexts;      // the contexts envelope's list
    size_t request = 0; // which accepted request brought it, from 0

    // The data of the context whose schema address contains `/<name>/`; null when absent.
    Json Context(std::string_view contextName) const;
};

// One POST as the stand-in answered it.
struct ReceivedRequest {
    std::string body;
    int status = 0;
    std::string problem;  // why it was refused; empty when taken
    size_t events = 0;
};

// A wrong answer given on request, to show what the tracker does with it.
enum class Fault {
    HttpError,  // 500, and the events are not kept
    Timeout,    // the answer comes only after the hold time; the events are not kept
};
const char* FaultName(Fault fault);
std::optional<Fault> FaultFromName(std::string_view name);

// A small HTTP server on 127.0.0.1 that takes the tracker protocol's POSTed batches
// ("/com.snowplowanalytics.snowplow/tp2"), checks their envelope, decodes every event's "ue_px"
// and "cx", and keeps what arrived. A batch that breaks the protocol gets 400 and nothing of it
// is kept. Tests start it on port 0 in-process; the collector-standin tool runs it by hand.
class CollectorStandIn {
public:
    static constexpr const char* kPostPath = "/com.snowplowanalytics.snowplow/tp2";

    CollectorStandIn();
    ~CollectorStandIn();
    CollectorStandIn(const CollectorStandIn&) = delete;
    CollectorStandIn& operator=(const CollectorStandIn&) = delete;

    // Listens on 127.0.0.1 (port 0: any free port) on a thread of its own. Returns the port, or
    // -1 when it cannot bind.
    int Start(int port = 0);
    void Stop();
    int Port() const;
    // "127.0.0.1:<port>", the form the tracker takes as its collector.
    std::string Host() const;

    // The next `times` batches get the fault (times < 0: until cleared).
    void InjectFault(Fault fault, int times = 1);
    void ClearFaults();
    void SetHoldTime(std::chrono::milliseconds hold);

    std::vector<ReceivedEvent> Events() const;
    std::vector<ReceivedRequest> Requests() const;
    // True once at least `count` events were taken.
    bool WaitForEvents(size_t count, std::chrono::milliseconds timeout) const;
    bool WaitForRequests(size_t count, std::chrono::milliseconds timeout) const;
    void Clear();

    // One line per batch answered, for the tool's console.
    void SetLog(std::function<void(const std::string&)> log);

    // Opens one batch body: the events, or why the batch breaks the protocol.
    static std::optional<std::vector<ReceivedEvent>> Decode(const std::string& body, std::string& problem);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace collector
