#pragma once

#include "engine/Math.h"

class KBall;

namespace testsupport {

// Fires the shooter's current marble the way the shooter does (KShooter::ShotCurentBall, then a
// new current marble), from `at` facing `rotation` degrees (0 flies towards -y). Returns the
// marble in flight, or none when the shooter has no current marble or no level runs.
KBall* LaunchCurrentBall(engine::Vector3 at, float rotation = 0);

}  // namespace testsupport
