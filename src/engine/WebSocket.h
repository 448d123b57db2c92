#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace engine {

class IoThread;

// Where a ws:// address points. Secure addresses are refused: nothing here speaks TLS.
struct WebSocketAddress {
    std::string host;
    std::string port;
    std::string target;  // path and query, at least "/"

    // http:// is read as ws://, the way hub addresses are written. False with `error` set for
    // anything else.
    static bool Parse(const std::string& url, WebSocketAddress& out, std::string& error);
};

// One client connection exchanging text messages. Its callbacks run on the connection's own I/O
// thread, never on the caller's; each connection ends with exactly one `onClose`, whose error is
// empty after a close that either side asked for.
class WebSocketClient {
public:
    struct Handlers {
        std::function<void()> onOpen;
        std::function<void(std::string text)> onMessage;
        std::function<void(std::string error)> onClose;
    };

    WebSocketClient();
    // Waits for the I/O thread; no callback runs after it.
    ~WebSocketClient();
    WebSocketClient(const WebSocketClient&) = delete;
    WebSocketClient& operator=(const WebSocketClient&) = delete;

    // Starts connecting; the connect and the opening handshake together get `timeoutSeconds`.
    void Open(const WebSocketAddress& address, Handlers handlers, double timeoutSeconds);
    // Queued in order; dropped when the connection is not open.
    void Send(std::string text);
    // Starts the closing handshake.
    void Close();

private:
    struct Impl;
    std::unique_ptr<IoThread> thread_;
    std::shared_ptr<Impl> impl_;
};

// A server for local tools and tests: it listens on one address, accepts WebSocket upgrades on
// one path and exchanges text messages with each peer. Callbacks run on its I/O thread.
class WebSocketServer {
public:
    using PeerId = uint64_t;
    struct Handlers {
        std::function<void(PeerId peer)> onOpen;
        std::function<void(PeerId peer, std::string text)> onMessage;
        std::function<void(PeerId peer)> onClose;
        // An upgrade answered 503 while refusing.
        std::function<void()> onRefused;
    };

    WebSocketServer();
    ~WebSocketServer();
    WebSocketServer(const WebSocketServer&) = delete;
    WebSocketServer& operator=(const WebSocketServer&) = delete;

    // Returns the port (port 0 picks a free one), or -1 when it cannot listen.
    int Listen(const std::string& address, int port, const std::string& path, Handlers handlers);
    void Stop();
    int Port() const;

    void Send(PeerId peer, std::string text);
    // Ends the peer's connection at once, without a closing handshake (a lost network).
    void Drop(PeerId peer);
    void DropAll();
    // While set, upgrades are answered 503 and no peer opens.
    void SetRefusing(bool refusing);

private:
    struct Impl;
    std::unique_ptr<IoThread> thread_;
    std::shared_ptr<Impl> impl_;
};

}  // namespace engine
