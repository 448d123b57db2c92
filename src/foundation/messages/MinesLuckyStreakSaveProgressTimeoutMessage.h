#pragma once

namespace CustomEventSystem {

// The time of the streak's save offer ran out.
struct MinesLuckyStreakSaveProgressTimeoutMessage {};

}  // namespace CustomEventSystem
