#pragma once

// Clears what a level leaves in the process between two plays: the marble pools, the
// controller's statics, the end of level, the chains' and the rebuild's shared flags and the
// marble numbering. What outlives a level (the player, the level tables) is not touched.
void ResetLevelState();
