#pragma once

#include "engine/Component.h"
#include "engine/DateTime.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

// The map's makeover button: opens the purchase popup and counts down to the event's end; it
// hides when the time is up or the makeover ends.
class PlayerSkinMapHandler : public engine::Component {
public:
    engine::Handle<engine::Button> makeoverButton;
    engine::Handle<engine::Text> eventDurationText;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    engine::Routine Countdown(engine::DateTime end);
    uint64_t endToken_ = 0;
};
