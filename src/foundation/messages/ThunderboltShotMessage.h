#pragma once

namespace CustomEventSystem {

// A thunderbolt shot was fired.
struct ThunderboltShotMessage {};

}  // namespace CustomEventSystem
