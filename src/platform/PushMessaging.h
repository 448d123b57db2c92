#pragma once

#include <memory>
#include <string>

#include "engine/Task.h"
#include "platform/ScriptedReply.h"

namespace platform {

// The push-messaging service. Register ends with the device's push token, or faulted.
class IPushMessaging {
public:
    virtual ~IPushMessaging() = default;
    virtual engine::Task<std::string> Register() = 0;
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
};

IPushMessaging& PushMessaging();
void InstallPushMessaging(std::unique_ptr<IPushMessaging> service);

}  // namespace platform
