#pragma once

#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/render/Rect.h"

// Where the level HUD stands on a screen of a given size, in one place for the HUD's view, the
// level camera and the level checker. The canvas keeps its short side at 720 units whatever the
// screen, so one layout per orientation reads the same on every phone and monitor:
//
//   portrait:  a top bar, the goal bar down the left edge, the booster row along the bottom;
//   landscape: a lower top bar, the goal bar on the left, the boosters in a column on the right.
//
// The board is fitted into what the bands leave free.
struct HUDLayout {
    static constexpr float kShortSide = 720;  // canvas units across the screen's short side
    static constexpr float kMargin = 16;      // between an element and the screen's edge
    static constexpr float kGoalColumn = 96;  // the goal bar with its icon and percentage
    static constexpr float kButton = 120;     // a booster button
    static constexpr float kGap = 16;         // between booster buttons

    bool landscape = false;
    float scale = 1;          // screen pixels per canvas unit
    engine::Vector2 canvas;   // the canvas's size in its units
    engine::Vector2 screen;   // pixels
    // The bands the HUD keeps for itself, in canvas units from each edge.
    float top = 0, bottom = 0, left = 0, right = 0;

    static HUDLayout For(int width, int height);
    // The canvas's reference resolution and width-or-height match for this orientation.
    engine::Vector2 ReferenceResolution() const;
    float Match() const { return landscape ? 1.f : 0.f; }
    float TopBarHeight() const { return top; }

    // The part of the screen left to the board, in pixels (origin bottom-left, y up).
    engine::Rect BoardArea() const;
    // The HUD's bands as screen rectangles in pixels, each named.
    struct Band {
        std::string name;
        engine::Rect rect;
    };
    std::vector<Band> Bands() const;
};
