#pragma once

namespace CustomEventSystem {

// The streak's save was bought.
struct MinesLuckyStreakSaveProgressBoughtMessage {};

}  // namespace CustomEventSystem
