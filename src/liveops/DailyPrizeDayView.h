#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/Reward.h"
#include "shop/RewardItem.h"

// One day of the daily prize popup: its title, its background by state, today's glow, the check
// mark of a claimed day, and up to two reward cells.
class DailyPrizeDayView : public engine::Component {
public:
    struct ViewData {
        int32_t day = 0;  // 1-based
        bool isToday = false;
        bool isPastDay = false;
        std::vector<Reward> rewards;
    };

    engine::Handle<engine::Text> title;
    engine::Handle<engine::Image> background;
    engine::Handle<engine::GameObject> glow;
    engine::Handle<engine::GameObject> checkMark;
    std::array<engine::Handle<RewardItem>, 2> rewardCells;
    engine::SpritePtr todayBackground;
    engine::SpritePtr pastBackground;
    engine::SpritePtr normalBackground;

    void SetData(const ViewData& data);
    // A view the table has no day for.
    void SetEmpty();

    // Builds a day view under `parent`, `size` large.
    static DailyPrizeDayView* Create(engine::GameObject& parent, const std::string& name, engine::Vector2 size);
};
