#pragma once

namespace CustomEventSystem {

// A slow power-up marble took effect.
struct SlowPowerUpActivatedMessage {};

}  // namespace CustomEventSystem
