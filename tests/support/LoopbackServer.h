#pragma once

#include <httplib.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace testsupport {

// An HTTP server on 127.0.0.1 at a free port, for tests of network code. Add routes through
// server() before Start(); the destructor releases held handlers, stops and joins.
//
//     LoopbackServer http;
//     http.server().Get("/ping", [](const httplib::Request&, httplib::Response& res) {
//         res.set_content("pong", "text/plain");
//     });
//     http.Start();
//     auto task = engine::HttpClient::Get(http.Url("/ping"));
class LoopbackServer {
public:
    LoopbackServer();
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    httplib::Server& server() { return server_; }
    void Start();
    int port() const { return port_; }
    std::string Url(std::string_view path = "") const;

    // For handlers that must not answer (timeouts): waits until Release(), the destructor, or
    // `maxSeconds`.
    void Hold(double maxSeconds = 10);
    void Release();

    // A port on 127.0.0.1 where nothing listens (bound and closed again).
    static int ClosedPort();

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = -1;
    std::mutex mutex_;
    std::condition_variable released_;
    bool release_ = false;
};

}  // namespace testsupport
