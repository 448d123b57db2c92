#pragma once

// Switches of retired features; only the developer tools turn them off.
class LegacyHandler {
public:
    // While set, the garden can be looked at but not worked on: no currency bars, friend
    // selection or upgrade controls, and the garden dialogue does not open the potion mini-game.
    static inline constinit bool BlockGarden = true;
    // While set, potion rewards become infinite lives and the potion counter stays hidden.
    static inline constinit bool BlockPotions = true;
};
