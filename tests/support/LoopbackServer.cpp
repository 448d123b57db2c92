/*
 * Runs an HTTP server on its own thread so that network code can be tested without leaving the
 * machine. Start binds a port, launches the thread and waits for the server to run; Url then gives
 * addresses on that port. Handlers may park in Hold until Release, which the destructor also calls
 * before it stops and joins.
 */
#include "support/LoopbackServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

namespace testsupport {

LoopbackServer::LoopbackServer() {
    // One request per connection: clients that keep connections open would otherwise hold the
    // server's workers (and its shutdown) for the keep-alive time.
    server_.set_keep_alive_max_count(1);
    // 64 shifted left by 20 is 67108864 bytes, or 64 MiB, the largest request body accepted.
    server_.set_payload_max_length(64u << 20);
}

LoopbackServer::~LoopbackServer() {
    // A handler still parked in Hold would otherwise delay the join for up to its maxSeconds.
    Release();
    // Without a successful Start there is no thread to stop or join.
    if (thread_.joinable()) {
        server_.stop();
        thread_.join();
    }
}

void LoopbackServer::Start() {
    port_ = server_.bind_to_any_port("127.0.0.1");
    if (port_ <= 0) throw std::runtime_error("LoopbackServer: cannot bind 127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!server_.is_running() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

std::string LoopbackServer::Url(std::string_view path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

void LoopbackServer::Hold(double maxSeconds) {
    std::unique_lock lock(mutex_);
    // The predicate handles spurious wakeups and a Release that came first. `release_` is not set
    // back, so after one Release later Holds return at once.
    released_.wait_for(lock, std::chrono::duration<double>(maxSeconds), [this] { return release_; });
}

void LoopbackServer::Release() {
    {
        std::lock_guard lock(mutex_);
        release_ = true;
    }
    released_.notify_all();
}

int LoopbackServer::ClosedPort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose a free one; getsockname then reads back which it was.
    addr.sin_port = 0;
    socklen_t length = sizeof addr;
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &length) != 0) {
        if (fd >= 0) ::close(fd);
        throw std::runtime_error("LoopbackServer: no free port");
    }
    ::close(fd);
    return ntohs(addr.sin_port);
}

}  // namespace testsupport
