#pragma once

namespace CustomEventSystem {

// The home screen's play-button tutorial was clicked.
struct HomescreenPlayButtonClickedInTutorialMessage {};

}  // namespace CustomEventSystem
