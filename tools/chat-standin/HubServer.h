#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/JsonRecord.h"

namespace standin {

// A method's refusal: the caller's completion carries the text as its error.
class HubError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The server side of the JSON hub protocol on 127.0.0.1: the handshake, the methods that
// clients invoke (each answered with a completion), calls of the clients' methods and pings.
// Methods run on the server's own thread, one call at a time.
//
// Faults on request: dropping every connection, refusing new ones, sending late, putting a
// broken record before the next calls, and cutting the next call in half and dropping its peer.
class HubServer {
public:
    using PeerId = uint64_t;
    using Json = engine::Json;
    // The completion's result; a HubError becomes the completion's error.
    using Method = std::function<Json(PeerId peer, const Json& arguments)>;

    struct SeenCall {
        PeerId peer = 0;
        std::string method;
        Json arguments;
    };

    HubServer();
    ~HubServer();
    HubServer(const HubServer&) = delete;
    HubServer& operator=(const HubServer&) = delete;

    // Port 0 picks a free one. Returns the port, or -1 when it cannot listen.
    int Start(int port = 0, const std::string& path = "/chathub");
    void Stop();
    int Port() const;
    // "ws://127.0.0.1:<port><path>"
    std::string Url() const;

    void AddMethod(const std::string& name, Method method);
    // A peer whose connection ended, however it ended.
    void OnPeerClosed(std::function<void(PeerId peer)> handler);
    // Calls a method of the client.
    void Invoke(PeerId peer, const std::string& method, Json arguments);

    void DropAll();
    void SetRefusing(bool refusing);
    void SetAnswerDelay(std::chrono::milliseconds delay);
    void SendBrokenRecords(int times);
    void DropMidRecord(int times);
    // Every 10 s by default; 0 sends none.
    void SetPingInterval(std::chrono::milliseconds interval);

    // What clients invoked, in order of arrival.
    std::vector<SeenCall> Calls() const;
    size_t CallCount(const std::string& method) const;
    // Connections that finished the handshake, ever.
    size_t Handshakes() const;
    size_t PeerCount() const;
    // Upgrades refused while refusing (tests see that a client tried).
    size_t Refused() const;

private:
    struct Impl;
    std::shared_ptr<Impl> impl_;
};

}  // namespace standin
