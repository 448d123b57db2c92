#pragma once

// Switches of retired features; only the developer tools turn them off.
class LegacyHandler {
public:
    // While set, potion rewards become infinite lives and the potion counter stays hidden.
    static inline constinit bool BlockPotions = true;
};
