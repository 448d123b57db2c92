#pragma once

// A feature that opens at a level of the user journey. Run once at start-up, after the player
// record has loaded, to fix the level and mark it on the map.
class IFeatureUnlocker {
public:
    virtual ~IFeatureUnlocker() = default;
    virtual void SetUpUnlockLevel() = 0;
};
