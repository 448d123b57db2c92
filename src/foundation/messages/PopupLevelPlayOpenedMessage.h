#pragma once

namespace CustomEventSystem {

// The level-play popup is shown.
struct PopupLevelPlayOpenedMessage {};

}  // namespace CustomEventSystem
