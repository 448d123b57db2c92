#pragma once

// Puts every level tutorial and pre-level booster introduction of the game into the tutorial
// manager's registry; the game's start calls it before it makes the manager.
namespace FeatureTutorials {

void Register();

}  // namespace FeatureTutorials
