#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

// The level HUD's counter of the items a level brings to the arena or to an ornament event: the
// crown the items fly to and the count of those that landed.
class RankingEventsHUD : public engine::Component {
public:
    engine::Handle<engine::Image> currentCrownImage;
    // Rises as each item lands.
    engine::Handle<engine::Text> scoreText;

    // Whether the running level brings items: an arena level, or a level whose ornaments the
    // current ornament event still counts.
    static bool LevelHasItems();
    // The level start: shown from 0 on a level with items, hidden elsewhere.
    void ShowForLevel();
};
