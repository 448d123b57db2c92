#pragma once

namespace CustomEventSystem {

// The shooter fired a colour-changer marble.
struct RainbowRushShotMessage {};

}  // namespace CustomEventSystem
