/*
 * Passes the host's calls on to subscribers, with one kept bridge as the sender. Each call does
 * nothing without subscribers; otherwise it stores its argument in a static field and then raises,
 * since handlers receive just the bridge.
 */
#include "social/network/XAMLCall.h"

#include "engine/GameObject.h"

// Tokens start at 1 and are not reused, so an old token cannot remove a later subscriber.
uint64_t XAMLCallNotification::Add(std::function<void(XAMLCall*)> handler) {
    const uint64_t token = next_++;
    handlers_[token] = std::move(handler);
    return token;
}

void XAMLCallNotification::Raise(XAMLCall* bridge) const {
    // A handler may leave while it runs.
    const auto handlers = handlers_;
    // Walks the copy: a handler removed during the round is still called in it, and one added
    // waits for the next.
    for (const auto& [token, handler] : handlers) handler(bridge);
}

void XAMLCall::Awake() {
    XAMLCall* kept = instance.get();
    if (kept && kept != this) {
        // On the same object just this component goes, as destroying the object would take the
        // kept bridge with it.
        if (&kept->gameObject() == &gameObject()) {
            engine::GameObject::Destroy(this);
        } else {
            engine::GameObject::Destroy(&gameObject());
        }
        return;
    }
    instance = handle<XAMLCall>();
    engine::GameObject::DontDestroyOnLoad(&gameObject());
}

void XAMLCall::OnDestroy() {
    // A surplus bridge being destroyed must not clear the handle to the kept one.
    if (instance.get() == this) instance = {};
}

void XAMLCall::XAMLCallFBConnect() {
    if (!onEventConnect.empty()) onEventConnect.Raise(this);
}

void XAMLCall::XAMLCallFBRequest(const std::string& uri) {
    if (onEventRequest.empty()) return;
    tempUri = uri;
    onEventRequest.Raise(this);
}

void XAMLCall::XAMLCallFBLogout(const std::string& token) {
    if (onEventLogout.empty()) return;
    tempToken = token;
    onEventLogout.Raise(this);
}
