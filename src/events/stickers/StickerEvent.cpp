/*
 * Builds the event's pictures from drawn shapes and colours, once, on the first call of Shipped,
 * and hands out the same constant object from then on.
 */
#include "events/stickers/StickerEvent.h"

const StickerEvent& StickerEvent::Shipped() {
    static const StickerEvent shipped = [] {
        StickerEvent event;
        const engine::SpritePtr shapes[] = {engine::Sprite::Disc(), engine::Sprite::RoundedBox(12),
                                            engine::Sprite::Square(), engine::Sprite::RoundedBox(28)};
        for (size_t i = 0; i < 8; ++i) {
            // The four shapes repeat for the second group: stickers 1 and 5 are both rounded boxes
            // and differ by colour.
            event.Stickers[i] = shapes[i % 4];
            event.hiddenStickers[i] = engine::Sprite::Ring(0.12f);
        }
        // In sticker order, so index 4 starts the second group's colours.
        event.colours = {engine::Color::FromRGBA8(240, 90, 90),   engine::Color::FromRGBA8(250, 190, 60),
                         engine::Color::FromRGBA8(90, 200, 120),  engine::Color::FromRGBA8(90, 150, 240),
                         engine::Color::FromRGBA8(200, 110, 230), engine::Color::FromRGBA8(60, 210, 210),
                         engine::Color::FromRGBA8(250, 130, 180), engine::Color::FromRGBA8(250, 230, 120)};
        event.normalCardSmall = engine::Sprite::RoundedBox(8);
        event.normalCardBig = engine::Sprite::RoundedBox(16);
        event.specialCardSmall = engine::Sprite::RoundedBox(4);
        event.specialCardBig = engine::Sprite::RoundedBox(6);
        return event;
    }();
    return shipped;
}
