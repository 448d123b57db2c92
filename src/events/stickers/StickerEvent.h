#pragma once

#include <array>

#include "engine/Math.h"
#include "engine/render/Sprite.h"

// The sticker event's pictures: the hidden and the revealed face of each of the eight stickers
// (group one at 0 to 3, group two at 4 to 7) and the card pictures. Drawn from shapes, each
// sticker with its own colour.
class StickerEvent {
public:
    std::array<engine::SpritePtr, 8> hiddenStickers, Stickers;
    std::array<engine::Color, 8> colours;
    engine::SpritePtr normalCardSmall, specialCardSmall, normalCardBig, specialCardBig;

    static const StickerEvent& Shipped();
};
