#pragma once

#include <array>
#include <string>

#include "engine/render/Sprite.h"

// The map's pin art, painted in code: the four pin templates, the current-level marker, the hard
// level decoration, the owl that stands on a pin, and the twenty pin pictures the map scene
// indexes (normal, pressed and disabled looks per pin kind, type icons, locked pictures).
class MapPinArt {
public:
    static constexpr const char* kPin = "pin_goToLevel";
    static constexpr const char* kPinChest = "pin_goToLevelChest";
    static constexpr const char* kPinBoss = "pin_goToLevelVizozud";
    static constexpr const char* kPinSpecial = "pin_specialLevel";
    static constexpr const char* kCurrentLevelMarker = "MapCurrentLevelMarker";
    static constexpr const char* kHardAddon = "MapHardLevelAddon";
    static constexpr const char* kOwlOnPin = "VaduOnPin";
    // The owl flying in over the map; it lands as the owl on a pin ("VaduFlyIn" ends in CreateNewVadu).
    static constexpr const char* kFlyingOwl = "VaduFlying";
    static constexpr size_t kIconCount = 20;

    static void RegisterTemplates();
    // The pin pictures, made once: 0/17/1 normal, 2/18/3 hard, 4/19/5 boss (normal, pressed,
    // disabled), 15 and 16 the question-mark disabled looks, 6 to 9 the type icons (clear all,
    // timed, boss, dragonfly), 10 locked, 11 hard locked, 12 question mark, 13 and 14 stars.
    static const std::array<engine::SpritePtr, kIconCount>& Icons();
};
