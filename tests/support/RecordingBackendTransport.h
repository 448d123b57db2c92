#pragma once

#include <deque>
#include <string>
#include <vector>

#include "backend/api/KDBWebService.h"

namespace testsupport {

// Stands in for the network under KDBWebService while alive: records every request and either
// answers at once with a fixed reply or holds requests until the test completes them.
class RecordingBackendTransport {
public:
    RecordingBackendTransport();
    ~RecordingBackendTransport();
    RecordingBackendTransport(const RecordingBackendTransport&) = delete;
    RecordingBackendTransport& operator=(const RecordingBackendTransport&) = delete;

    // Every later request ends at once with this outcome (the default: success, "Request" true).
    void AnswerAtOnce(bool wwwError, std::string wwwData);
    // Later requests wait for CompleteOldest.
    void Hold() { hold_ = true; }
    // Ends the oldest held request; false when none is held.
    bool CompleteOldest(bool wwwError, const std::string& wwwData);
    size_t HeldCount() const { return held_.size(); }

    std::vector<KDBWebService::Request> requests;

private:
    void Handle(const KDBWebService::Request& request, KDBWebService::RequestDone done);

    bool hold_ = false;
    bool error_ = false;
    std::string reply_ = "{\"Request\":true}";
    std::deque<KDBWebService::RequestDone> held_;
};

}  // namespace testsupport
