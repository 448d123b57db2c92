#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/MobileAnalytics.h"
#include "platform/ScriptedReply.h"

namespace platform {

// Keeps every call in order; `failAtEvent` makes the event of that index (0-based, counting
// every event logged) throw, as a broken SDK would.
class FakeMobileAnalytics : public IMobileAnalytics {
public:
    struct Call {
        std::string kind;  // "event", "property", "userId", "collection"
        std::string name;  // the event's or the property's name, the user id
        MobileAnalyticsParameters parameters;
        std::string value;  // the property's text; "True"/"False" for collection
    };
    std::vector<Call> calls;
    int failAtEvent = -1;
    ScriptedReply<std::string> instanceId;

    void LogEvent(const std::string& name, const MobileAnalyticsParameters& parameters) override {
        if (eventsLogged_++ == failAtEvent) throw std::runtime_error("the analytics SDK refused " + name);
        calls.push_back({"event", name, parameters, ""});
    }
    void SetUserProperty(const std::string& name, const std::string& value) override {
        calls.push_back({"property", name, {}, value});
    }
    void SetUserId(const std::string& userId) override { calls.push_back({"userId", userId, {}, ""}); }
    void SetAnalyticsCollectionEnabled(bool enabled) override {
        calls.push_back({"collection", "", {}, enabled ? "True" : "False"});
    }
    engine::Task<std::string> GetAnalyticsInstanceId() override { return instanceId.Start(); }

    std::vector<Call> CallsOf(const std::string& kind) const {
        std::vector<Call> found;
        for (const Call& call : calls)
            if (call.kind == kind) found.push_back(call);
        return found;
    }

private:
    int eventsLogged_ = 0;
};

}  // namespace platform
