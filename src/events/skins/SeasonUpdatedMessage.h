#pragma once

namespace CustomEventSystem {

// A new seasonal skin service is in place: the seasonal slots put on its look.
struct SeasonUpdatedMessage {};

}  // namespace CustomEventSystem
