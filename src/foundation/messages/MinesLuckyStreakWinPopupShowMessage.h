#pragma once

namespace CustomEventSystem {

// Declared; nothing posts it.
struct MinesLuckyStreakWinPopupShowMessage {};

}  // namespace CustomEventSystem
