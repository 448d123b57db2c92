#pragma once

#include <cstdint>
#include <string>

#include "engine/Handle.h"
#include "engine/ui/Text.h"

// The overlay over a home-screen tab that is not unlocked yet.
class LockedScreen : public engine::Component {
public:
    engine::Handle<engine::Text> lockedScreenText;

    // Shows the overlay with the key's text, its {0} replaced by the unlock level.
    void Initialize(const std::string& key, int32_t unlockLevel);
    static std::string FormatText(const std::string& text, int32_t unlockLevel);
};
