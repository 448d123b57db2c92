#pragma once

namespace CustomEventSystem {

// The home screen finished its start-up routine.
struct HomescreenLoadedMessage {};

}  // namespace CustomEventSystem
