#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/ui/Text.h"
#include "events/legacy/LiveEventType.h"
#include "shell/ui/KSkinEvent.h"

// A live event's button on the map, themed by the event's skin: its icon takes the skin's image
// "MapIcon" and its title the skin's text "MapIconTitle".
class LiveEventMapButton : public engine::Component {
public:
    static constexpr const char* MapIconKey = "MapIcon";
    static constexpr const char* MapIconTitleKey = "MapIconTitle";

    engine::Handle<engine::GameObject> icon;
    engine::Handle<engine::Text> iconTitle;

    // The skin event of a live event's kind; -1 (no skin) for kinds without one.
    static KSkinEvent EventTypeToSkinEvent(LiveEventType eventType);
    // Themes the button for the event; the title handler is not needed for it.
    void Setup(LiveEventType eventType, engine::Component* titleHandler);
};
