#pragma once

// The booster tutorial's button was pressed.
struct BoosterActivatedTutorialMessage {};
