/*
 * Installs itself as KDBWebService's transport, and the destructor removes it because the callback
 * captures this object.
 */
#include "support/RecordingBackendTransport.h"

namespace testsupport {

RecordingBackendTransport::RecordingBackendTransport() {
    KDBWebService::SetTransport([this](const KDBWebService::Request& request,
                                       KDBWebService::RequestDone done) { Handle(request, done); });
}

RecordingBackendTransport::~RecordingBackendTransport() {
    KDBWebService::SetTransport(nullptr);
}

// Affects later requests only; those already held still wait for CompleteOldest.
void RecordingBackendTransport::AnswerAtOnce(bool wwwError, std::string wwwData) {
    hold_ = false;
    error_ = wwwError;
    reply_ = std::move(wwwData);
}

bool RecordingBackendTransport::CompleteOldest(bool wwwError, const std::string& wwwData) {
    if (held_.empty()) return false;
    // Taken off the queue before it runs, so a callback that sends another request finds the queue
    // consistent.
    KDBWebService::RequestDone done = std::move(held_.front());
    held_.pop_front();
    done(wwwError, wwwData);
    return true;
}

void RecordingBackendTransport::Handle(const KDBWebService::Request& request,
                                       KDBWebService::RequestDone done) {
    // Recorded before the answer, so the callback already sees its own request.
    requests.push_back(request);
    if (hold_) {
        held_.push_back(std::move(done));
    } else {
        done(error_, reply_);
    }
}

}  // namespace testsupport
