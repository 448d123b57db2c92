#pragma once

#include "engine/Math.h"

class KBall;

namespace testsupport {

// Fires the shooter's current marble through the shooter's own launch, then moves the next one
// up as the input does after a shot, but without the firing checks, so a scenario can shoot at
// any moment. The marble starts at `at` (x and y; the depth is the shot's own) facing `rotation`
// degrees (0 flies towards -y): the shooter is turned so that its marble faces there. Returns
// the marble in flight, or none when the shooter has no current marble or no level runs.
KBall* LaunchCurrentBall(engine::Vector3 at, float rotation = 0);

}  // namespace testsupport
