#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// The ranking event's button on the map and the home screen: the event's picture, a line of
// progress, countdown or status, the qualification's bar and the double booster's tag. A press
// is the event's IconClicked. While the screen stays open its timer keeps the event moving.
class KReButton : public engine::Component {
public:
    static constexpr const char* TemplateName = "ReButton";

    engine::SpritePtr runeRaceImage;
    engine::SpritePtr jewelCarnivalImage;
    engine::Handle<engine::Image> eventImage;
    engine::Handle<engine::Text> TextInfo;
    engine::Handle<engine::GameObject> progressBar;
    // The bar's fill: the share of the qualification threshold reached.
    engine::Handle<engine::Image> progressFill;
    std::vector<engine::Handle<engine::GameObject>> _jewelPins;
    engine::Handle<engine::GameObject> dboosterTag;

    // Drawn above its siblings, with the event's picture and text.
    void OnEnable() override;
    // Shown while the event is on; by state the bar, the pins, the text and the timer. An
    // expired qualification ends the event here.
    void UpdateState();
    void OnClick();
    bool IsEventEnded() const;
    bool IsTimerRunning() const { return timer_.IsRunning(); }

    // The button with its pictures from the event's skin; its press is bound.
    static void RegisterTemplate();

private:
    engine::Routine Timer();
    engine::RoutineHandle timer_;
};
