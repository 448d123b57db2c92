#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Endpoints.h"
#include "Fault.h"
#include "PlayerStore.h"

namespace standin {

// One request as the stand-in received it.
struct SeenRequest {
    std::string method;
    std::string path;
    std::string endpoint;                        // the last segment of the path
    std::map<std::string, std::string> headers;  // names in lower case
    std::string body;
    std::string target;  // the path with its query, as sent

    std::string Header(const std::string& name) const;
    // The body parsed; a discarded value when it is not JSON.
    nlohmann::json Json() const;
};

// A small HTTP server on 127.0.0.1 that speaks the backend's protocol: a JSON object POSTed to
// the base address followed by the endpoint's name, answered with an envelope. Player data is
// kept in SQLite under the identity the body names. Tests start it on port 0 in-process; the
// backend-standin tool runs it by hand.
//
// Besides the endpoints, it answers "POST <base>_standin/fault" with {"endpoint", "fault",
// "times"} and "POST <base>_standin/clear", so faults can be asked for while the game runs.
class StandIn {
public:
    explicit StandIn(const std::string& databasePath = ":memory:");
    ~StandIn();
    StandIn(const StandIn&) = delete;
    StandIn& operator=(const StandIn&) = delete;

    // Listens on 127.0.0.1 (port 0: any free port) on a thread of its own. Returns the port, or
    // -1 when it cannot bind.
    int Start(int port = 0);
    // Stops listening; a reply held by a Timeout fault is let go at once.
    void Stop();
    bool IsRunning() const;
    int Port() const;
    // "http://127.0.0.1:<port>/"
    std::string BaseUrl() const;

    // Endpoints added while running are seen by the next request.
    void AddEndpoint(const std::string& name, Endpoints::Handler handler);
    PlayerStore& players();

    // The next `times` requests to `endpoint` ("" or "*": to any endpoint) get the fault;
    // times < 0 keeps it until cleared. Faults for a named endpoint go before those for any.
    void InjectFault(const std::string& endpoint, Fault fault, int times = 1);
    void ClearFaults();
    // How long a Timeout fault holds its answer (default 30 s).
    void SetHoldTime(std::chrono::milliseconds hold);

    std::vector<SeenRequest> Requests() const;
    size_t RequestCount() const;
    // True once at least `count` requests have arrived.
    bool WaitForRequests(size_t count, std::chrono::milliseconds timeout) const;
    void ClearRequests();
    // Requests whose answer is made, so what they stored is there for the next one.
    size_t AnsweredCount() const;
    // The same for one endpoint: other requests (an id look-up, a log) may be answered meanwhile.
    size_t AnsweredCount(const std::string& endpoint) const;

    // One line per request answered (method, endpoint, status, fault), for the tool's console.
    void SetLog(std::function<void(const std::string&)> log);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace standin
