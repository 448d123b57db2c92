#pragma once

namespace CustomEventSystem {

// The social-network sign-in finished.
struct FacebookSignInMessage {};

}  // namespace CustomEventSystem
