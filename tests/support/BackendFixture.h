#pragma once

#include <chrono>
#include <string>
#include <thread>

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

    // Runs frames, in real time, until `done()` or `timeout`; the network answers on its own
    // threads, so the frames have to wait for it.
    template <class F>
    bool RunUntilReal(F done, std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
        auto end = std::chrono::steady_clock::now() + timeout;
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            app->Step(1.0 / 60.0);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    standin::StandIn backend;

private:
    std::string savedUrl_, savedDebugUrl_;
    bool savedDebug_, savedLocal_;
};

}  // namespace testsupport
