#pragma once

namespace CustomEventSystem {

// The rainbow tutorial's button was pressed.
struct RainbowClickedMessage {};

}  // namespace CustomEventSystem
