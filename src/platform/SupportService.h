#pragma once

#include <memory>
#include <string>

#include "engine/Task.h"
#include "platform/ScriptedReply.h"

namespace platform {

// The customer-support service. Login identifies the player by the game's unique user id.
class ISupportService {
public:
    virtual ~ISupportService() = default;
    virtual engine::Task<void> Login(const std::string& userId) = 0;
    // Opens the service's FAQ screen over the game.
    virtual void ShowFAQs() {}
};

// The desktop has no support SDK: the login fails at once.
class DesktopSupportService : public ISupportService {
public:
    engine::Task<void> Login(const std::string&) override {
        return engine::Task<void>::FromError("no customer-support service on the desktop");
    }
};

class FakeSupportService : public ISupportService {
public:
    ScriptedReply<> reply;
    std::string lastUserId;
    int faqsShown = 0;
    void ShowFAQs() override { ++faqsShown; }

    engine::Task<void> Login(const std::string& userId) override {
        lastUserId = userId;
        return reply.Start();
    }
};

ISupportService& SupportService();
void InstallSupportService(std::unique_ptr<ISupportService> service);

}  // namespace platform
