#pragma once

#include <optional>
#include <string_view>

#include "gameplay/KBallType.h"

// The marble. For now only its class-wide tests on kind codes, which the match rule, the feed,
// the shooter and the statistics all rest on.
class KBall {
public:
    // Anything but a plain colour (codes above 20).
    static bool IsSpecial(KBallType type) { return ToCode(type) > 20; }
    // A colour carrying a power-up or a variant (21 to 199).
    static bool IsPowerup(KBallType type) { return ToCode(type) >= 21 && ToCode(type) <= 199; }
    static bool IsFirefly(KBallType type) { return ToCode(type) >= 11 && ToCode(type) <= 16; }
    // Collectable and blocking balls (1001 and up) are never destroyed by matches or blasts.
    static bool IsDestroyable(KBallType type) { return ToCode(type) < 1001; }
    static bool IsMatch3Destroyable(KBallType type) { return ToCode(type) > 599; }

    // Firefly, reverse, slow, stop and plus5 kinds to their plain colour; others unchanged.
    static KBallType UnspecialType(KBallType type);
    // For codes 101 to 200, the kind named by the part of the name before the first "_".
    static KBallType UnPowerUpType(KBallType type);
    // For codes of 20 or less, the kind named "<name>_<powerUp>"; codes above 20 unchanged.
    // None when that name is no kind (a power-up of a firefly marble, an unknown word).
    static std::optional<KBallType> GetPowerUpedType(KBallType type, std::string_view powerUp);

    // Equal codes, or both 199 or less and ending in the same digit.
    static bool AreCompatibleTypes(KBallType a, KBallType b);
    static bool AreEqualTypes(KBallType a, KBallType b) { return a == b; }
};
