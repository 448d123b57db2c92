#pragma once

namespace CustomEventSystem {

// The pass popup's tutorial closed; the home screen's play-button tutorial is to start.
struct HomescreenActivatePlayButtonTutorialMessage {};

}  // namespace CustomEventSystem
