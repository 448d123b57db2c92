#pragma once

#include "engine/Component.h"
#include "engine/DateTime.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/ui/Text.h"

// The map's wild-wonders button: the beast-hatching event's time left and a mark while its
// advertisement is ready. Hidden while the event does not run.
class KRazoRaviverButton : public engine::Component {
public:
    static constexpr float RefreshSeconds = 0.5f;

    engine::Handle<engine::Text> timeText;
    engine::Handle<engine::GameObject> adIndicator;
    engine::DateTime endOfEvent = engine::DateTime::MinValue;

    // Also run again by the hatching popups once an egg went to the sidebar.
    void Initialize();
    void btnClick();
    void Start() override;
    bool refreshing() const { return refresh_.IsRunning(); }

private:
    engine::Routine Refresh();
    engine::RoutineHandle refresh_;
};
