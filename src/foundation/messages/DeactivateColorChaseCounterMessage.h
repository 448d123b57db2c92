#pragma once

namespace CustomEventSystem {

// The colour chase does not count in this level.
struct DeactivateColorChaseCounterMessage {};

}  // namespace CustomEventSystem
