#pragma once

namespace CustomEventSystem {

// The level scene runs for the first time.
struct SceneGameLoadedMessage {};

}  // namespace CustomEventSystem
