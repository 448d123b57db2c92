#pragma once

#include <functional>
#include <string>

// The shop's lives pack: bought through the store (or claimed when given), it fills the lives.
// The lives popup that sent the player to the shop then goes without being seen.
class LivesOffer {
public:
    static constexpr const char* ProductId = "lives_refill";
    static constexpr const char* ContentName = "LivesOffer";

    // Set once a pack was bought or claimed; the lives popup clears it.
    static inline bool IsLivesRefilReady = false;

    // Buys the pack; `onBought` runs after the lives were given. Nothing changes when the store
    // does not complete the purchase.
    static void Buy(std::function<void()> onBought = {});
    // Fills the lives, naming `source` in the records.
    static void Claim(const std::string& source);
};
