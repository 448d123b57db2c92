#pragma once

namespace CustomEventSystem {

// The player confirmed a name.
struct PlayerSetNameMessage {};

}  // namespace CustomEventSystem
