#pragma once

// The play-button tutorial's button was pressed.
struct PlayButtonPressedMessage {};
