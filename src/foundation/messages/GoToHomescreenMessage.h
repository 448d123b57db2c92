#pragma once

namespace CustomEventSystem {

// The back key asks the home screen to go to its main page.
struct GoToHomescreenMessage {};

}  // namespace CustomEventSystem
