#pragma once

#include <cstdint>

namespace CustomEventSystem {

// A callable's place on the Notifier. Leaving is exact: the subscription ends when this object is
// reset or destroyed, so a handler cannot outlive what it captured when the owner keeps the
// Subscription as a member (or as a local of the routine that waits for the message).
class [[nodiscard]] Subscription {
public:
    Subscription() = default;
    Subscription(Subscription&& other) noexcept : token_(other.token_) { other.token_ = 0; }
    Subscription& operator=(Subscription&& other) noexcept;
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }

    // Unsubscribes; the handler is not called again, not even by a delivery under way.
    void Reset();
    bool active() const { return token_ != 0; }

private:
    friend class Notifier;
    explicit Subscription(uint64_t token) : token_(token) {}
    uint64_t token_ = 0;
};

}  // namespace CustomEventSystem
