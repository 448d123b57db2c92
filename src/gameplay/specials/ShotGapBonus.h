#pragma once

// The gap bonus of the running shot when a special marble reacts to it.
struct ShotGapBonus {
    // Rebuilds the gaps and tests the line from the flying marble to the shooter's current
    // marble; false, testing nothing, when either marble is missing.
    static bool Check();
};
