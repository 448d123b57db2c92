#pragma once

#include "engine/GameObject.h"

class KQuestsSidebar;

// The map's events sidebar as drawn here: the dark fader, the sliding panel with its rows and the
// quest-card slots, and the handle with its slides.
namespace SidebarArt {

constexpr float kPanelWidth = 420;
constexpr float kPanelHeight = 800;
// The panel's x when open and when closed (its right edge on the screen's left edge).
constexpr float kOpenX = -60;
constexpr float kClosedX = -480;

// The row, slide and quest-slot templates; safe to call more than once.
void RegisterTemplates();
// Builds the sidebar under `canvas` (a 540 x 960 canvas) and returns its component.
KQuestsSidebar* Build(engine::GameObject* canvas);
// The map's wild-wonders button under `hud`, hidden until the beast-hatching event runs.
engine::GameObject* BuildWildWondersButton(engine::GameObject* hud);

}  // namespace SidebarArt
