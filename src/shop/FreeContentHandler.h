#pragma once

// The shop's free content: what a player may collect in the shop without paying.
class FreeContentHandler {
public:
    // The shop has a free reward to collect. The shop offers no free content yet.
    static bool IsFreeRewardAvailable() { return false; }
};
