#pragma once

// The rainbow-rush tutorial's button was pressed.
struct RainbowRushActivatedInTutorialMessage {};
