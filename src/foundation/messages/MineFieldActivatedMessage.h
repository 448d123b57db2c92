#pragma once

// The level applied the mine-field pre-level booster.
struct MineFieldActivatedMessage {};
