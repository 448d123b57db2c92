/*
 * Carries text messages over WebSocket connections, as client and as server, on top of
 * Boost.Beast. Each endpoint owns one I/O thread and a shared Impl; public calls that touch
 * connection state post a handler to that thread, so the state needs no lock, and only the port
 * and the refusing flag are atomics used from outside it. Pending handlers hold shared pointers to
 * the state they work on. A client goes from resolving through connecting and handshake to a read
 * loop that End finishes. A server accepts in a loop, checks each upgrade request, and keeps an
 * opened peer in its map until Forget.
 */
#include "engine/WebSocket.h"

#include <atomic>
#include <chrono>
#include <deque>
#include <future>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>

namespace engine {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = net::ip::tcp;

bool WebSocketAddress::Parse(const std::string& url, WebSocketAddress& out, std::string& error) {
    std::string rest;
    if (url.rfind("ws://", 0) == 0) {
        rest = url.substr(5);
    } else if (url.rfind("http://", 0) == 0) {
        rest = url.substr(7);
    } else if (url.rfind("wss://", 0) == 0 || url.rfind("https://", 0) == 0) {
        error = "secure WebSocket addresses are not supported: " + url;
        return false;
    } else {
        error = "not a WebSocket address: " + url;
        return false;
    }
    // Without a slash this is npos, and the substr below then takes the whole rest as the
    // authority.
    const size_t slash = rest.find('/');
    std::string authority = rest.substr(0, slash);
    out.target = slash == std::string::npos ? "/" : rest.substr(slash);
    if (authority.find('@') != std::string::npos) {
        error = "a WebSocket address with user information is refused";
        return false;
    }
    const size_t colon = authority.rfind(':');
    if (colon == std::string::npos) {
        out.host = authority;
        out.port = "80";
    } else {
        out.host = authority.substr(0, colon);
        out.port = authority.substr(colon + 1);
    }
    // The port stays text, since the resolver takes a service string; only one to five digits get
    // through.
    if (out.host.empty() || out.port.empty() ||
        out.port.find_first_not_of("0123456789") != std::string::npos || out.port.size() > 5) {
        error = "bad host or port in WebSocket address: " + url;
        return false;
    }
    // The target goes into the request line of the upgrade, where a space or a line break would
    // end it early. The cast keeps bytes from 0x80 up from counting as negative and being refused.
    for (char c : out.target)
        if (static_cast<unsigned char>(c) <= ' ') {
            error = "bad path in WebSocket address: " + url;
            return false;
        }
    return true;
}

// One I/O thread that runs until the owner goes.
class IoThread {
public:
    // The members are built in the order they are declared, so the context and the guard exist
    // before the thread calls run(). The guard keeps run() from returning while there is nothing
    // to do.
    IoThread() : work_(net::make_work_guard(io_)), thread_([this] { io_.run(); }) {}
    // stop() makes run() return without working off the queue, and the join ensures no handler is
    // running when the members go. Handlers still queued are destroyed with the context, uncalled.
    // This must happen on another thread, as a thread cannot join itself.
    ~IoThread() {
        work_.reset();
        io_.stop();
        if (thread_.joinable()) thread_.join();
    }
    net::io_context& io() { return io_; }

private:
    net::io_context io_;
    net::executor_work_guard<net::io_context::executor_type> work_;
    std::thread thread_;
};

namespace {

std::string ErrorText(const beast::error_code& ec) { return ec.message(); }

// Writes one message at a time; Beast allows no second write while one is running.
template <class Stream>
class WriteQueue {
public:
    template <class Done>
    void Push(Stream& ws, std::string text, Done onError) {
        // The front of the queue is the message being written. A size of 1 after the push means
        // nothing was running, so the write starts here; otherwise the completion handler in Next
        // reaches the new message in its turn.
        queue_.push_back(std::move(text));
        if (queue_.size() == 1) Next(ws, onError);
    }
    void Clear() { queue_.clear(); }

private:
    template <class Done>
    void Next(Stream& ws, Done onError) {
        if (queue_.empty()) return;
        ws.text(true);
        // The buffer points into the front string, and a deque's push_back leaves references to
        // its elements valid, so messages can queue up behind it. The handler has only raw access
        // to the queue and the stream: it is `onError`, holding the shared owner of both, that
        // keeps them alive.
        ws.async_write(net::buffer(queue_.front()), [this, &ws, onError](beast::error_code ec, size_t) {
            if (ec) {
                queue_.clear();
                onError(ec);
                return;
            }
            // Clear may have emptied the queue while this write was running.
            if (!queue_.empty()) queue_.pop_front();
            Next(ws, onError);
        });
    }
    std::deque<std::string> queue_;
};

using Stream = websocket::stream<beast::tcp_stream>;

}  // namespace

// ---------------------------------------------------------------------------------------------
// Client

struct WebSocketClient::Impl : std::enable_shared_from_this<Impl> {
    explicit Impl(net::io_context& context) : io(context), resolver(context) {}
    net::io_context& io;
    tcp::resolver resolver;
    // Empty until the first Open; each Open builds a fresh stream here.
    std::optional<Stream> ws;
    beast::flat_buffer buffer;
    WriteQueue<Stream> writes;
    Handlers handlers;
    // True from the finished opening handshake until Close or End; Send drops messages while it is
    // false.
    bool open = false;
    bool ended = false;

    // A failed step, the read loop, a failed write and Close can all lead here for the same
    // connection. `ended` lets only the first call through. Closing the socket makes operations
    // still pending complete with an error, and their calls then return at the first line.
    void End(const std::string& error) {
        if (ended) return;
        ended = true;
        open = false;
        writes.Clear();
        if (ws) {
            beast::error_code ignored;
            beast::get_lowest_layer(*ws).socket().close(ignored);
        }
        if (handlers.onClose) handlers.onClose(error);
    }

    void ReadNext() {
        auto self = shared_from_this();
        ws->async_read(buffer, [self](beast::error_code ec, size_t) {
            if (ec) {
                // Beast reports `closed` when the closing handshake took place, which is an
                // orderly end and so becomes the empty error.
                self->End(ec == websocket::error::closed ? std::string() : ErrorText(ec));
                return;
            }
            std::string text = beast::buffers_to_string(self->buffer.data());
            // async_read appends to the buffer, so without this the next message would begin with
            // the text of this one.
            self->buffer.consume(self->buffer.size());
            if (self->handlers.onMessage) self->handlers.onMessage(std::move(text));
            if (!self->ended) self->ReadNext();
        });
    }
};

// Impl keeps a reference to the thread's context, so thread_ has to be initialized first, which
// its place before impl_ in the class ensures.
WebSocketClient::WebSocketClient()
    : thread_(std::make_unique<IoThread>()), impl_(std::make_shared<Impl>(thread_->io())) {}

// The thread goes after the connection's state: the handlers still queued hold that state and
// are destroyed with the thread's context.
WebSocketClient::~WebSocketClient() = default;

// Returns at once. On the I/O thread each step's handler starts the next step, and a failure goes
// to End, which reports it through onClose.
void WebSocketClient::Open(const WebSocketAddress& address, Handlers handlers, double timeoutSeconds) {
    auto impl = impl_;
    net::post(impl->io, [impl, address, handlers = std::move(handlers), timeoutSeconds]() mutable {
        impl->handlers = std::move(handlers);
        impl->ended = false;
        impl->ws.emplace(impl->io);
        // Fractions of a second count: 2.5 becomes 2500 ms.
        const auto timeout = std::chrono::milliseconds(static_cast<int64_t>(timeoutSeconds * 1000));
        impl->resolver.async_resolve(
            address.host, address.port,
            [impl, address, timeout](beast::error_code ec, tcp::resolver::results_type results) {
                if (ec) return impl->End("cannot resolve " + address.host + ": " + ErrorText(ec));
                auto& layer = beast::get_lowest_layer(*impl->ws);
                // Sets one deadline for what follows on this layer, so the connect and the
                // handshake share it. It starts once the name is resolved.
                layer.expires_after(timeout);
                layer.async_connect(results, [impl, address](beast::error_code ec2, tcp::endpoint) {
                    if (ec2) return impl->End("cannot connect to " + address.host + ": " + ErrorText(ec2));
                    impl->ws->async_handshake(address.host + ":" + address.port, address.target,
                                              [impl](beast::error_code ec3) {
                                                  if (ec3) return impl->End("handshake failed: " + ErrorText(ec3));
                                                  // The deadline set for connecting would otherwise
                                                  // still stand and cut off the open connection.
                                                  beast::get_lowest_layer(*impl->ws).expires_never();
                                                  // Bounds the closing handshake; pings are the hub's own.
                                                  impl->ws->set_option(websocket::stream_base::timeout::suggested(
                                                      beast::role_type::client));
                                                  impl->open = true;
                                                  // Reading starts only after onOpen has returned, so
                                                  // no onMessage can come before it.
                                                  if (impl->handlers.onOpen) impl->handlers.onOpen();
                                                  if (!impl->ended) impl->ReadNext();
                                              });
                });
            });
    });
}

void WebSocketClient::Send(std::string text) {
    auto impl = impl_;
    net::post(impl->io, [impl, text = std::move(text)]() mutable {
        // Checked when the handler runs, not when Send was called: a message sent right after
        // Open, before the handshake is done, is dropped.
        if (!impl->open) return;
        impl->writes.Push(*impl->ws, std::move(text),
                          [impl](beast::error_code ec) { impl->End("send failed: " + ErrorText(ec)); });
    });
}

void WebSocketClient::Close() {
    auto impl = impl_;
    net::post(impl->io, [impl] {
        if (!impl->ws || impl->ended) return;
        // There can be no closing handshake before the opening one is done, so the socket is
        // closed directly.
        if (!impl->open) return impl->End("");
        // From here on Send drops its messages. A second Close before the handshake finishes takes
        // the branch above and closes the socket without waiting further.
        impl->open = false;
        impl->ws->async_close(websocket::close_code::normal, [impl](beast::error_code) { impl->End(""); });
    });
}

// ---------------------------------------------------------------------------------------------
// Server

namespace {

// One accepted connection. Only its pending handlers keep it alive until the upgrade succeeds;
// then the server's map holds it too.
struct Peer : std::enable_shared_from_this<Peer> {
    explicit Peer(tcp::socket socket) : ws(std::move(socket)) {}
    Stream ws;
    beast::flat_buffer buffer;
    http::request<http::string_body> request;
    WriteQueue<Stream> writes;
    // Stays 0 until the upgrade is accepted; the ids given out start at 1.
    WebSocketServer::PeerId id = 0;
    bool open = false;
};

}  // namespace

struct WebSocketServer::Impl : std::enable_shared_from_this<Impl> {
    explicit Impl(net::io_context& context) : io(context) {}
    net::io_context& io;
    std::optional<tcp::acceptor> acceptor;
    std::map<PeerId, std::shared_ptr<Peer>> peers;
    Handlers handlers;
    std::string path;
    // The bound port, or -1 while not listening. Atomic because Port reads it from the caller's
    // thread.
    std::atomic<int> port{-1};
    std::atomic<bool> refusing{false};
    // Used on the I/O thread only. Stop sets it and Listen clears it; upgrades still under way
    // check it before they open a peer.
    bool stopped = false;
    // Not reset by Listen, so a peer of an earlier run never shares its id with a later one.
    PeerId nextId = 1;

    void Accept() {
        auto self = shared_from_this();
        acceptor->async_accept([self](beast::error_code ec, tcp::socket socket) {
            if (ec) return;  // the acceptor was closed
            auto peer = std::make_shared<Peer>(std::move(socket));
            // This only starts a read, so a client slow to send its request does not hold up the
            // next accept.
            self->ReadUpgrade(peer);
            self->Accept();
        });
    }

    void ReadUpgrade(const std::shared_ptr<Peer>& peer) {
        auto self = shared_from_this();
        // A client that connects and sends no complete request is given up after ten seconds.
        beast::get_lowest_layer(peer->ws).expires_after(std::chrono::seconds(10));
        // The request is read as plain HTTP first, so that its path can be checked and a refusal
        // answered with a status code.
        http::async_read(peer->ws.next_layer(), peer->buffer, peer->request,
                         [self, peer](beast::error_code ec, size_t) {
                             // Returning lets go of the last reference to the peer, which closes
                             // its socket.
                             if (ec) return;
                             std::string target(peer->request.target());
                             // The query does not count for the match: "/hub?id=1" is compared as
                             // "/hub".
                             target = target.substr(0, target.find('?'));
                             if (!websocket::is_upgrade(peer->request) || target != self->path || self->refusing) {
                                 if (self->refusing && self->handlers.onRefused) self->handlers.onRefused();
                                 // A wrong path is answered 404 even while refusing. On the right
                                 // path, a refused upgrade and a request that is no upgrade both
                                 // get 503.
                                 self->Reject(peer, target != self->path ? http::status::not_found
                                                                          : http::status::service_unavailable);
                                 return;
                             }
                             if (self->stopped) return;
                             // The WebSocket timeouts set next take over from the ten-second
                             // deadline, which would otherwise end the opened connection.
                             beast::get_lowest_layer(peer->ws).expires_never();
                             peer->ws.set_option(
                                 websocket::stream_base::timeout::suggested(beast::role_type::server));
                             // The request has already been taken off the socket, so it is passed
                             // along rather than read again.
                             peer->ws.async_accept(peer->request, [self, peer](beast::error_code ec2) {
                                 // A server stopped meanwhile opens nobody.
                                 if (ec2 || self->stopped) return;
                                 peer->id = self->nextId++;
                                 peer->open = true;
                                 self->peers[peer->id] = peer;
                                 if (self->handlers.onOpen) self->handlers.onOpen(peer->id);
                                 self->ReadNext(peer);
                             });
                         });
    }

    void Reject(const std::shared_ptr<Peer>& peer, http::status status) {
        // async_write only refers to the response, so the handler shares ownership of it until the
        // write is done.
        auto response = std::make_shared<http::response<http::string_body>>(status, peer->request.version());
        response->set(http::field::content_type, "text/plain");
        response->body() = "refused";
        response->prepare_payload();
        http::async_write(peer->ws.next_layer(), *response, [peer, response](beast::error_code, size_t) {
            beast::error_code ignored;
            beast::get_lowest_layer(peer->ws).socket().shutdown(tcp::socket::shutdown_both, ignored);
        });
    }

    void ReadNext(const std::shared_ptr<Peer>& peer) {
        auto self = shared_from_this();
        peer->ws.async_read(peer->buffer, [self, peer](beast::error_code ec, size_t) {
            // Every way a connection ends, an orderly close by the peer included, comes through
            // here.
            if (ec) return self->Forget(peer);
            std::string text = beast::buffers_to_string(peer->buffer.data());
            peer->buffer.consume(peer->buffer.size());
            if (self->handlers.onMessage) self->handlers.onMessage(peer->id, std::move(text));
            if (peer->open) self->ReadNext(peer);
        });
    }

    // By value: the caller may hand in the map's own pointer, which the erase below destroys.
    void Forget(std::shared_ptr<Peer> peer) {
        // Closing the socket below fails the pending read, whose handler calls Forget again; this
        // check makes that call do nothing, so onClose comes once per peer.
        if (!peer->open) return;
        peer->open = false;
        peer->writes.Clear();
        peers.erase(peer->id);
        beast::error_code ignored;
        beast::get_lowest_layer(peer->ws).socket().close(ignored);
        if (handlers.onClose) handlers.onClose(peer->id);
    }
};

WebSocketServer::WebSocketServer()
    : thread_(std::make_unique<IoThread>()), impl_(std::make_shared<Impl>(thread_->io())) {}

// Stop runs while the I/O thread still works, so open peers get their onClose before the members
// are destroyed.
WebSocketServer::~WebSocketServer() { Stop(); }

// Blocks until the I/O thread has bound the address, which is why the handler may refer to the
// local promise. It must not be called from a callback: the I/O thread would wait for a handler
// that only it can run.
int WebSocketServer::Listen(const std::string& address, int port, const std::string& path, Handlers handlers) {
    auto impl = impl_;
    std::promise<int> bound;
    auto result = bound.get_future();
    net::post(impl->io, [impl, address, port, path, handlers = std::move(handlers), &bound]() mutable {
        impl->stopped = false;
        impl->handlers = std::move(handlers);
        impl->path = path;
        beast::error_code ec;
        const auto ip = net::ip::make_address(address, ec);
        if (ec) return bound.set_value(-1);
        tcp::acceptor acceptor(impl->io);
        tcp::endpoint endpoint(ip, static_cast<unsigned short>(port));
        // Each step runs only if the one before succeeded, so `ec` keeps the first error.
        acceptor.open(endpoint.protocol(), ec);
        if (!ec) acceptor.set_option(net::socket_base::reuse_address(true), ec);
        if (!ec) acceptor.bind(endpoint, ec);
        if (!ec) acceptor.listen(net::socket_base::max_listen_connections, ec);
        if (ec) return bound.set_value(-1);
        // Read back from the socket, since port 0 leaves the choice to the system.
        impl->port = acceptor.local_endpoint().port();
        impl->acceptor.emplace(std::move(acceptor));
        impl->Accept();
        bound.set_value(impl->port);
    });
    return result.get();
}

// Waits for the I/O thread to finish the work, so like Listen it must not be called from a
// callback.
void WebSocketServer::Stop() {
    auto impl = impl_;
    std::promise<void> stopped;
    auto done = stopped.get_future();
    net::post(impl->io, [impl, &stopped] {
        impl->stopped = true;
        if (impl->acceptor) {
            beast::error_code ignored;
            impl->acceptor->close(ignored);
            impl->acceptor.reset();
        }
        // A copy, because Forget erases from the map and would invalidate the iterator of a loop
        // over it.
        auto peers = impl->peers;
        for (auto& [id, peer] : peers) impl->Forget(peer);
        impl->port = -1;
        stopped.set_value();
    });
    done.wait();
}

int WebSocketServer::Port() const { return impl_->port; }

void WebSocketServer::Send(PeerId peer, std::string text) {
    auto impl = impl_;
    net::post(impl->io, [impl, peer, text = std::move(text)]() mutable {
        // Looked up on the I/O thread, as the peer may have gone since the call; the text is then
        // dropped.
        auto it = impl->peers.find(peer);
        if (it == impl->peers.end()) return;
        auto target = it->second;
        // The callback's `target` keeps the stream alive while the write runs, even after the peer
        // has left the map.
        target->writes.Push(target->ws, std::move(text), [impl, target](beast::error_code) { impl->Forget(target); });
    });
}

void WebSocketServer::Drop(PeerId peer) {
    auto impl = impl_;
    net::post(impl->io, [impl, peer] {
        auto it = impl->peers.find(peer);
        if (it != impl->peers.end()) impl->Forget(it->second);
    });
}

void WebSocketServer::DropAll() {
    auto impl = impl_;
    net::post(impl->io, [impl] {
        // Copied for the same reason as in Stop; the server keeps listening.
        auto peers = impl->peers;
        for (auto& [id, peer] : peers) impl->Forget(peer);
    });
}

// Affects only upgrades checked from now on; open peers stay connected.
void WebSocketServer::SetRefusing(bool refusing) { impl_->refusing = refusing; }

}  // namespace engine
