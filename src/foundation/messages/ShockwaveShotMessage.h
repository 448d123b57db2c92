#pragma once

namespace CustomEventSystem {

// The shooter fired a fire ball (shockwave).
struct ShockwaveShotMessage {};

}  // namespace CustomEventSystem
