#pragma once

#include <cstdint>

// The shop's continue offer: sold while the player's visible gold is below the price of the next
// continue; once bought, the open continue offer of the level takes a free continue.
class RewindOffer {
public:
    // Set by the purchase; the continue offer clears it when it takes the free continue.
    static inline bool IsFreeRewindReady = false;

    // The offer may be sold now: a level waits on its continue offer and the gold cannot pay it.
    static bool IsAvailable();
    // The store confirmed the purchase.
    static void OnPurchased();
};
