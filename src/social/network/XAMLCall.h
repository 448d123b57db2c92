#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"

class XAMLCall;

// A notification carrying the bridge; subscribers keep their token to leave exactly.
class XAMLCallNotification {
public:
    uint64_t Add(std::function<void(XAMLCall*)> handler);
    void Remove(uint64_t token) { handlers_.erase(token); }
    bool empty() const { return handlers_.empty(); }
    void Raise(XAMLCall* bridge) const;

private:
    std::map<uint64_t, std::function<void(XAMLCall*)>> handlers_;
    uint64_t next_ = 1;
};

// The bridge through which a Windows host application signals the game by name. Nothing in the
// game listens; a host subscribes to the three notifications.
class XAMLCall : public engine::Component {
public:
    using Notification = XAMLCallNotification;

    static inline engine::Handle<XAMLCall> instance;
    static inline std::string tempUri;
    static inline std::string tempToken;
    static inline Notification onEventConnect;
    static inline Notification onEventRequest;
    static inline Notification onEventLogout;

    // The first bridge is kept across scene loads; a later one removes its own object.
    void Awake() override;
    void OnDestroy() override;

    void XAMLCallFBConnect();
    void XAMLCallFBRequest(const std::string& uri);
    void XAMLCallFBLogout(const std::string& token);
};
