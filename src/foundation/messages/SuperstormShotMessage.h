#pragma once

namespace CustomEventSystem {

// A superstorm shot was fired.
struct SuperstormShotMessage {};

}  // namespace CustomEventSystem
