#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/Task.h"
#include "platform/ScriptedReply.h"

namespace platform {

// A push message: who sent it and its data entries.
struct PushMessage {
    std::string from;
    std::map<std::string, std::string> data;
};

// The push-messaging service. Register ends with the device's push token, or faulted.
class IPushMessaging {
public:
    virtual ~IPushMessaging() = default;
    virtual engine::Task<std::string> Register() = 0;

    // Every new registration token the service hands out, to each listener in the order they
    // joined; a token nobody listens for is not kept. Returns the token to leave with.
    virtual uint64_t SubscribeTokenReceived(std::function<void(const std::string&)> listener) {
        tokenListeners_.emplace_back(++lastListener_, std::move(listener));
        return lastListener_;
    }
    void UnsubscribeTokenReceived(uint64_t id) {
        std::erase_if(tokenListeners_, [id](const auto& entry) { return entry.first == id; });
    }

    // Every push message that arrives, likewise.
    virtual uint64_t SubscribeMessageReceived(std::function<void(const PushMessage&)> listener) {
        messageListeners_.emplace_back(++lastListener_, std::move(listener));
        return lastListener_;
    }
    void UnsubscribeMessageReceived(uint64_t id) {
        std::erase_if(messageListeners_, [id](const auto& entry) { return entry.first == id; });
    }

protected:
    void RaiseTokenReceived(const std::string& token) const {
        const auto listeners = tokenListeners_;
        for (const auto& entry : listeners)
            if (entry.second) entry.second(token);
    }
    void RaiseMessageReceived(const PushMessage& message) const {
        const auto listeners = messageListeners_;
        for (const auto& entry : listeners)
            if (entry.second) entry.second(message);
    }

private:
    std::vector<std::pair<uint64_t, std::function<void(const std::string&)>>> tokenListeners_;
    std::vector<std::pair<uint64_t, std::function<void(const PushMessage&)>>> messageListeners_;
    uint64_t lastListener_ = 0;
};

// The desktop receives no push messages: registration fails at once.
class DesktopPushMessaging : public IPushMessaging {
public:
    engine::Task<std::string> Register() override {
        return engine::Task<std::string>::FromError("no push messaging on the desktop");
    }
};

class FakePushMessaging : public IPushMessaging {
public:
    ScriptedReply<std::string> reply;

    engine::Task<std::string> Register() override { return reply.Start(); }

    // The service handing out a new token.
    void ReceiveToken(const std::string& token) const { RaiseTokenReceived(token); }
    // A push message arriving.
    void ReceiveMessage(const PushMessage& message) const { RaiseMessageReceived(message); }
    // Subscribing to the token event throws, as a service that cannot take listeners.
    bool failSubscribe = false;
    uint64_t SubscribeTokenReceived(std::function<void(const std::string&)> listener) override {
        if (failSubscribe) throw std::runtime_error("the push service refused the listener (scripted)");
        return IPushMessaging::SubscribeTokenReceived(std::move(listener));
    }
};

IPushMessaging& PushMessaging();
void InstallPushMessaging(std::unique_ptr<IPushMessaging> service);

}  // namespace platform
