#pragma once

// The mine tutorial's button was pressed.
struct MineFieldActivatedInTutorialMessage {};
