#pragma once

namespace CustomEventSystem {

// The last level of the game was completed for the first time.
struct LastLevelCompletedMessage {};

}  // namespace CustomEventSystem
