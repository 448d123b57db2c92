#pragma once

namespace CustomEventSystem {

// A stop power-up marble took effect.
struct StopPowerUpActivatedMessage {};

}  // namespace CustomEventSystem
