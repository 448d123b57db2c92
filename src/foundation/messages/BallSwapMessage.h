#pragma once

// The player swapped the shooter's two marbles.
struct BallSwapMessage {};
