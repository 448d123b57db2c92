#pragma once

namespace CustomEventSystem {

// A reverse power-up marble took effect.
struct ReversePowerUpActivatedMessage {};

}  // namespace CustomEventSystem
