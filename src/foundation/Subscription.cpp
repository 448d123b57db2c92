/*
 * Ends a Notifier subscription by its token, where zero means none is held.
 */
#include "foundation/Subscription.h"

#include "foundation/Notifier.h"

namespace CustomEventSystem {

Subscription& Subscription::operator=(Subscription&& other) noexcept {
    if (this != &other) {
        Reset();
        token_ = other.token_;
        // Zeroed so that only one object removes the token.
        other.token_ = 0;
    }
    return *this;
}

void Subscription::Reset() {
    if (token_ == 0) return;
    Notifier::Instance().RemoveToken(token_);
    token_ = 0;
}

}  // namespace CustomEventSystem
