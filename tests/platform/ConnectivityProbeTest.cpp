/*
 * Checks how the game learns whether it is online, using real sockets on the loopback address
 * instead of an outside network. Listener supplies a port that accepts connections until it is
 * closed, and Eventually waits for a probe that checks in the background to notice such a change.
 * The remaining tests need no listener: they cover the splitting of a backend address into host
 * and port, the answer when there is no backend, and the fake that other tests install.
 */
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "platform/FakeConnectivityProbe.h"
#include "platform/HostConnectivityProbe.h"

namespace {

using platform::HostConnectivityProbe;
using platform::Reachability;
using namespace std::chrono_literals;

// A listening TCP socket on 127.0.0.1 with a port of the system's choosing.
class Listener {
public:
    Listener() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        // The braces zero the structure, so the port is 0 when it reaches bind, and the system
        // then picks a free one.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(fd_, 8);
        // getsockname reads the length as the size of the buffer and writes back the size used, so
        // it must be set before the call. The port comes back in network byte order.
        socklen_t length = sizeof address;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = std::to_string(ntohs(address.sin_port));
    }
    ~Listener() { Close(); }
    void Close() {
        // Setting fd_ to -1 makes a second Close do nothing. The destructor calls Close again
        // after a test has done so, and by then the number may belong to another descriptor.
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }
    const std::string& port() const { return port_; }

private:
    int fd_ = -1;
    std::string port_;
};

template <class F>
bool Eventually(F done) {
    // Up to 300 waits of 10 ms give the condition about three seconds, with one last look after
    // the final wait. A condition that holds early returns at once.
    for (int i = 0; i < 300; ++i) {
        if (done()) return true;
        std::this_thread::sleep_for(10ms);
    }
    return done();
}

TEST(HostConnectivityProbeTest, ConnectsToAListeningHostOnly) {
    Listener open;
    EXPECT_TRUE(HostConnectivityProbe::CanConnect("127.0.0.1", open.port(), 1000ms));
    Listener closed;
    // A port that was bound a moment ago and then closed is one where a refusal can be expected,
    // which a fixed number could not promise.
    std::string closedPort = closed.port();
    closed.Close();
    EXPECT_FALSE(HostConnectivityProbe::CanConnect("127.0.0.1", closedPort, 1000ms));
    // Names under "invalid" are reserved and do not resolve, so this case fails at the lookup,
    // before any connection.
    EXPECT_FALSE(HostConnectivityProbe::CanConnect("host.invalid", "80", 1000ms));
}

TEST(HostConnectivityProbeTest, AnswersTheLastCheckWithoutBlocking) {
    auto listener = std::make_unique<Listener>();
    // The same probe object has to follow the listener both ways, up and then down, without being
    // told of either change.
    HostConnectivityProbe probe("127.0.0.1", listener->port(), 20ms, 500ms);
    EXPECT_TRUE(
        Eventually([&] { return probe.reachability() == Reachability::ReachableViaLocalAreaNetwork; }));
    listener->Close();
    EXPECT_TRUE(Eventually([&] { return probe.reachability() == Reachability::NotReachable; }));
}

TEST(HostConnectivityProbeTest, ParsesTheBackendAddress) {
    // With no port in the address the scheme decides: https gives 443, and a missing scheme counts
    // as http and gives 80. The brackets of an IPv6 host, a user name before the @ and the query
    // are not part of the host.
    struct Case {
        const char* url;
        const char* host;
        const char* port;
    } cases[] = {
        {"https://api.example.org/v1/", "api.example.org", "443"},
        {"http://127.0.0.1:8080/base", "127.0.0.1", "8080"},
        {"http://[::1]:9000/", "::1", "9000"},
        {"example.org", "example.org", "80"},
        {"https://user@example.org?x=1", "example.org", "443"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        auto endpoint = HostConnectivityProbe::ParseUrl(c.url);
        ASSERT_TRUE(endpoint);
        EXPECT_EQ(endpoint->host, c.host);
        EXPECT_EQ(endpoint->port, c.port);
    }
    // Each of these lacks a usable host: nothing at all, a scheme alone, a port without a host,
    // and a bracket that is not closed.
    for (const char* bad : {"", "http://", "http://:80/", "http://[::1"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(HostConnectivityProbe::ParseUrl(bad));
    }
}

TEST(HostConnectivityProbeTest, NoBackendMeansOffline) {
    EXPECT_EQ(HostConnectivityProbe::ForUrl("")->reachability(), Reachability::NotReachable);
    platform::InstallConnectivityProbe(nullptr);
    EXPECT_EQ(platform::ConnectivityProbe().reachability(), Reachability::NotReachable);
}

TEST(FakeConnectivityProbeTest, ReportsWhatTheTestSets) {
    platform::FakeConnectivityProbe fake;
    fake.SetOnline(false);
    EXPECT_EQ(fake.reachability(), Reachability::NotReachable);
    fake.state = Reachability::ReachableViaCarrierDataNetwork;
    EXPECT_EQ(fake.reachability(), Reachability::ReachableViaCarrierDataNetwork);
    // Only calls of reachability() count as queries. SetOnline and the direct write to state do
    // not.
    EXPECT_EQ(fake.queries, 2);
}

}  // namespace
