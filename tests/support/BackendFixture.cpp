#include "support/BackendFixture.h"

#include "engine/MainThread.h"
#include "foundation/DeviceInfo.h"
#include "shell/KDebug.h"

namespace testsupport {

// The initializers copy the global settings before the body overwrites them; the destructor
// restores these copies.
BackendTest::BackendTest()
    : savedUrl_(KDBWebService::webServiceUrl),
      savedDebugUrl_(KDBWebService::debugWebServiceUrl),
      savedDebug_(KDebug::isKumbaDebugActive),
      savedLocal_(KDebug::isLocalServerTestingActive) {
    KDebug::isKumbaDebugActive = false;
    KDebug::isLocalServerTestingActive = false;
    KDBWebService::SetTransport(nullptr);
    // Both remote addresses lead to the stand-in, so tests in debug mode reach it too.
    if (backend.Start() > 0)
        KDBWebService::webServiceUrl = KDBWebService::debugWebServiceUrl = backend.BaseUrl();
    else
        ADD_FAILURE() << "the backend stand-in could not listen on 127.0.0.1";
}

BackendTest::~BackendTest() {
    KDBWebService::SetTransport(nullptr);
    backend.Stop();
    KDBWebService::webServiceUrl = savedUrl_;
    KDBWebService::debugWebServiceUrl = savedDebugUrl_;
    KDebug::isKumbaDebugActive = savedDebug_;
    KDebug::isLocalServerTestingActive = savedLocal_;
    DeviceInfo::SetDeviceIDForTests(std::nullopt);
}

KDBWebService& BackendTest::client() {
    return *KDBWebService::Instance();
}

void BackendTest::Send(const std::string& method, KDBWebService::Body body, KDBWebService::RequestDone done,
                       float limit) {
    client().StartCoroutine(KDBWebService::UtilDoWWWRequest(KDBWebService::HttpRequestType::POST, method,
                                                            std::move(body), std::move(done), limit));
}

void BackendTest::ShortenTimeLimits(std::vector<float>* limits) {
    KDBWebService::SetTransport([this, limits](const KDBWebService::Request& request,
                                               KDBWebService::RequestDone done) {
        // Records the limit the caller asked for, before the cut: a request with limit 30 adds 30
        // to the list but is sent with 1. The list must outlive the transport.
        if (limits) limits->push_back(request.limitTime);
        KDBWebService::Request shortened = request;
        shortened.limitTime = 1;
        KDBWebService::SendOverHttp(shortened, [this, alive = std::weak_ptr<bool>(alive_), done](
                                                   bool wwwError, const std::string& wwwData) {
            // An answer may come after the fixture is gone; the weak pointer then keeps the
            // counter untouched, while done still runs.
            if (alive.lock()) ++requestsEnded;
            done(wwwError, wwwData);
        });
    });
}

bool BackendTest::RequestsQuiet() const {
    // An answered request may still be with a worker or queued for the main thread, so all three
    // are checked. The zero timeout makes this a poll that doesn't block.
    return backend.AnsweredCount() >= backend.RequestCount() && engine::WorkerPool::WaitUntilIdle(std::chrono::milliseconds(0)) &&
           engine::MainThread::PendingCount() == 0;
}

}  // namespace testsupport
