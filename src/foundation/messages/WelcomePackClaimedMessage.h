#pragma once

namespace CustomEventSystem {

// The welcome pack was bought.
struct WelcomePackClaimedMessage {};

}  // namespace CustomEventSystem
