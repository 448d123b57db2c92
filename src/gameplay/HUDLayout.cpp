/*
 * Works out the HUD's bands for a screen size in canvas units, then turns them into pixel
 * rectangles. For fills the fields and the other methods only read them, so the board area and the
 * bands come from the same numbers.
 */
#include "gameplay/HUDLayout.h"

#include <algorithm>

HUDLayout HUDLayout::For(int width, int height) {
    HUDLayout l;
    // At least 1 pixel a side, so the scale divided by below is not zero.
    l.screen = {static_cast<float>(std::max(width, 1)), static_cast<float>(std::max(height, 1))};
    // A square screen counts as portrait.
    l.landscape = width > height;
    // 1080 by 1920 gives a scale of 1.5 and a canvas of 720 by 1280.
    l.scale = std::min(l.screen.x, l.screen.y) / kShortSide;
    l.canvas = {l.screen.x / l.scale, l.screen.y / l.scale};
    const float boosterBand = kButton + kMargin + kGap;
    if (l.landscape) {
        l.top = 112;
        l.bottom = kMargin;
        l.left = kGoalColumn;
        l.right = boosterBand;
    } else {
        l.top = 172;
        l.bottom = boosterBand;
        l.left = kGoalColumn;
        l.right = kMargin;
    }
    return l;
}

engine::Vector2 HUDLayout::ReferenceResolution() const {
    return landscape ? engine::Vector2{1280, kShortSide} : engine::Vector2{kShortSide, 1280};
}

engine::Rect HUDLayout::BoardArea() const {
    // At 1080 by 1920 this is x 144 to 1056 and y 228 to 1662.
    return engine::Rect::MinMax(left * scale, bottom * scale, screen.x - right * scale, screen.y - top * scale);
}

std::vector<HUDLayout::Band> HUDLayout::Bands() const {
    const float w = screen.x, h = screen.y, s = scale;
    std::vector<Band> bands;
    bands.push_back({"top bar", engine::Rect::MinMax(0, h - top * s, w, h)});
    bands.push_back({"goal bar", engine::Rect::MinMax(0, bottom * s, left * s, h - top * s)});
    if (landscape)
        bands.push_back({"boosters", engine::Rect::MinMax(w - right * s, 0, w, h - top * s)});
    else
        bands.push_back({"boosters", engine::Rect::MinMax(0, 0, w, bottom * s)});
    return bands;
}
