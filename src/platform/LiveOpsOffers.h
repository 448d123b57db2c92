#pragma once

#include <memory>
#include <string>

#include "engine/Task.h"
#include "platform/ScriptedReply.h"

namespace platform {

// The remote live-ops offer service. Start connects it for the player; it ends once the
// service has answered (faulted when it could not start).
class ILiveOpsOffers {
public:
    virtual ~ILiveOpsOffers() = default;
    virtual engine::Task<void> Start(const std::string& userId) = 0;
};

// The desktop has no offer service: the start fails at once.
class DesktopLiveOpsOffers : public ILiveOpsOffers {
public:
    engine::Task<void> Start(const std::string&) override {
        return engine::Task<void>::FromError("no live-ops offer service on the desktop");
    }
};

class FakeLiveOpsOffers : public ILiveOpsOffers {
public:
    ScriptedReply<> reply;
    std::string lastUserId;

    engine::Task<void> Start(const std::string& userId) override {
        lastUserId = userId;
        return reply.Start();
    }
};

ILiveOpsOffers& LiveOpsOffers();
void InstallLiveOpsOffers(std::unique_ptr<ILiveOpsOffers> service);

}  // namespace platform
