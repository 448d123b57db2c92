#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "StandIn.h"
#include "backend/api/KDBWebService.h"
#include "support/PlayerPrefsFixture.h"

namespace testsupport {

// A test on a fresh key-value store with the backend stand-in on a free port of 127.0.0.1 and
// the backend client pointed at it over HTTP; the player state, the device id and the debug
// switches start fresh and are put back after.
class BackendTest : public PlayerPrefsTest {
protected:
    BackendTest();
    ~BackendTest() override;

    KDBWebService& client();

    // Sends one POST through the transport and starts it on the client.
    void Send(const std::string& method, KDBWebService::Body body, KDBWebService::RequestDone done,
              float limit = KDBWebService::kRequestTimeLimit);

    // Requests still go over HTTP to the stand-in, but give up after one second whatever their
    // limit, so a Timeout fault ends fast; `limits` (if given) gets each request's own limit.
    // `requestsEnded` counts the requests that ended this way.
    void ShortenTimeLimits(std::vector<float>* limits = nullptr);
    int requestsEnded = 0;

    // Every request the stand-in has seen is answered, no worker runs and nothing waits in the
    // main thread's queue: true for a few frames in a row, no answer is on its way to the game.
    bool RequestsQuiet() const;

    standin::StandIn backend;

private:
    std::string savedUrl_, savedDebugUrl_;
    bool savedDebug_, savedLocal_;
    // A request of this test may end after it, in a later test's frames: its answer must not reach
    // this fixture then.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace testsupport
