#pragma once

namespace CustomEventSystem {

// The home screen is to show the tribes.
struct GoToTribesMessage {};

}  // namespace CustomEventSystem
