#pragma once

namespace CustomEventSystem {

// Declared; nothing posts it.
struct PickYourPackCompletedMessage {};

}  // namespace CustomEventSystem
