#pragma once

namespace CustomEventSystem {

// A rewind took effect.
struct LevelRewindUsedMessage {};

}  // namespace CustomEventSystem
