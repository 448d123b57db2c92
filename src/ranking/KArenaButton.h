#pragma once

#include <optional>

#include "engine/Component.h"
#include "engine/DateTime.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ranking/KArenaData.h"

// The arena's entry on the world map: shown from the arena's minimum level while an arena is
// on, counting down to its end and gone once the end has passed.
class KArenaButton : public engine::Component {
public:
    static constexpr float kRefreshSeconds = 0.5f;

    void Start() override;
    // The announcement moved the arena's end.
    void SetEnd(engine::DateTime end);
    // The open map's countdown and its entry follow a new end.
    static void SetMapEnd(engine::DateTime end);

    engine::Handle<engine::Text> timeText;
    engine::Handle<engine::Image> background;
    std::optional<KArenaData> arenaData;

private:
    engine::Routine Countdown();
    engine::RoutineHandle countdown_;
};
