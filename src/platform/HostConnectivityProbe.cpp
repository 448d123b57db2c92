/*
 * Tells whether a backend host accepts TCP connections, without making the caller wait for the
 * network. ForUrl turns an address into a host and port and builds the probe. The constructor
 * starts the first check on a worker, and reachability() starts later ones when they are due, so
 * no checks run while nobody asks. Worker and callers exchange state only through Shared, under
 * its mutex.
 */
#include "platform/HostConnectivityProbe.h"

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

#include "engine/Log.h"
#include "engine/MainThread.h"
#include "platform/ServiceSlot.h"

namespace platform {

namespace {

std::unique_ptr<IConnectivityProbe> MakeOffline() {
    return std::make_unique<OfflineConnectivityProbe>();
}
using Slot = ServiceSlot<IConnectivityProbe, &MakeOffline>;

bool ConnectOne(const addrinfo& address, std::chrono::milliseconds timeout) {
    int fd = ::socket(address.ai_family, address.ai_socktype | SOCK_CLOEXEC, address.ai_protocol);
    if (fd < 0) return false;
    bool connected = false;
    int flags = ::fcntl(fd, F_GETFL, 0);
    // A blocking connect could wait far longer than `timeout`; in non-blocking mode poll sets the
    // limit.
    if (flags >= 0 && ::fcntl(fd, F_SETFL, flags | O_NONBLOCK) == 0) {
        if (::connect(fd, address.ai_addr, address.ai_addrlen) == 0) {
            connected = true;
        } else if (errno == EINPROGRESS) {
            pollfd waiting{fd, POLLOUT, 0};
            // The socket also becomes writable when the attempt fails, so SO_ERROR decides. A poll
            // that times out or is interrupted counts as not connected.
            if (::poll(&waiting, 1, static_cast<int>(timeout.count())) == 1) {
                int error = 0;
                socklen_t length = sizeof error;
                connected = ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
            }
        }
    }
    ::close(fd);
    return connected;
}

}  // namespace

IConnectivityProbe& ConnectivityProbe() {
    return Slot::Get();
}

void InstallConnectivityProbe(std::unique_ptr<IConnectivityProbe> probe) {
    Slot::Install(std::move(probe));
}

HostConnectivityProbe::HostConnectivityProbe(std::string host, std::string port,
                                             std::chrono::milliseconds interval,
                                             std::chrono::milliseconds timeout)
    : host_(std::move(host)),
      port_(std::move(port)),
      interval_(interval),
      timeout_(timeout),
      shared_(std::make_shared<Shared>()) {
    StartCheckIfDue();
}

HostConnectivityProbe::~HostConnectivityProbe() = default;

std::optional<HostConnectivityProbe::Endpoint> HostConnectivityProbe::ParseUrl(const std::string& url) {
    std::string rest = url;
    std::string port = "80";
    if (auto scheme = rest.find("://"); scheme != std::string::npos) {
        if (rest.compare(0, scheme, "https") == 0) port = "443";
        rest = rest.substr(scheme + 3);
    }
    rest = rest.substr(0, rest.find_first_of("/?#"));
    // The path is already cut off, so an '@' inside it cannot be taken for the end of the user
    // part.
    if (auto at = rest.rfind('@'); at != std::string::npos) rest = rest.substr(at + 1);
    std::string host = rest;
    // Brackets are handled first because the address itself contains colons, which the plain
    // branch would read as the start of a port.
    if (!rest.empty() && rest.front() == '[') {  // [::1]:8080
        auto close = rest.find(']');
        if (close == std::string::npos) return std::nullopt;
        host = rest.substr(1, close - 1);
        if (close + 1 < rest.size() && rest[close + 1] == ':') port = rest.substr(close + 2);
    } else if (auto colon = rest.find(':'); colon != std::string::npos) {
        host = rest.substr(0, colon);
        port = rest.substr(colon + 1);
    }
    // "host:" is refused too, since its explicit but empty port has replaced the default.
    if (host.empty() || port.empty()) return std::nullopt;
    return Endpoint{host, port};
}

std::unique_ptr<IConnectivityProbe> HostConnectivityProbe::ForUrl(const std::string& url) {
    auto endpoint = ParseUrl(url);
    if (!endpoint) {
        // An empty address goes offline without a warning.
        if (!url.empty()) engine::Log::Warning("No backend host in \"" + url + "\": the game runs offline");
        return std::make_unique<OfflineConnectivityProbe>();
    }
    return std::make_unique<HostConnectivityProbe>(endpoint->host, endpoint->port);
}

bool HostConnectivityProbe::CanConnect(const std::string& host, const std::string& port,
                                       std::chrono::milliseconds timeout) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (::getaddrinfo(host.c_str(), port.c_str(), &hints, &found) != 0) return false;
    bool connected = false;
    // Stops at the first address that connects. The timeout applies to each address separately and
    // does not cover the name lookup, so the whole check can last longer.
    for (addrinfo* a = found; a && !connected; a = a->ai_next) connected = ConnectOne(*a, timeout);
    ::freeaddrinfo(found);
    return connected;
}

Reachability HostConnectivityProbe::reachability() {
    // The answer returned is normally the previous check's, as the one started here runs on a
    // worker.
    StartCheckIfDue();
    std::lock_guard lock(shared_->mutex);
    return shared_->last;
}

void HostConnectivityProbe::StartCheckIfDue() {
    auto now = std::chrono::steady_clock::now();
    {
        std::lock_guard lock(shared_->mutex);
        // One check runs at a time, and the interval counts from the start of the last one: with
        // 10 seconds, a query at 4 starts nothing and one at 10 does. everStarted lets the first
        // check through.
        if (shared_->running || (shared_->everStarted && now - shared_->started < interval_)) return;
        shared_->running = true;
        shared_->everStarted = true;
        shared_->started = now;
    }
    // The worker gets copies and its own share of the state, not `this`, because the probe may be
    // destroyed while a check is running.
    engine::WorkerPool::Submit([shared = shared_, host = host_, port = port_, timeout = timeout_] {
        bool reachable = CanConnect(host, port, timeout);
        // Locked only after the connection attempt, so reachability() never waits for the network
        // on this mutex.
        std::lock_guard lock(shared->mutex);
        shared->last = reachable ? Reachability::ReachableViaLocalAreaNetwork : Reachability::NotReachable;
        shared->running = false;
    });
}

}  // namespace platform
