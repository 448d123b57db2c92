#pragma once

// Declared for tutorials; nothing posts it.
struct BallsDestroyedTutorialMessage {};
