#pragma once

#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/DateTime.h"
#include "engine/Handle.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "liveops/ui/TimerUI.h"

// A live op's banner on the home screen: its picture, its title, a countdown to its end and a
// tap that opens the event. The DEFAULT skin's banner template holds one.
class EventBanner : public engine::Component {
public:
    static constexpr const char* TemplateName = "LiveOps/EventBanner";

    engine::Handle<engine::Image> image;
    engine::Handle<engine::Text> title;
    engine::Handle<TimerUI> timer;
    engine::Handle<engine::Button> button;

    // A missing sprite keeps the template's picture.
    void Initialize(const std::string& titleText, engine::SpritePtr sprite, engine::DateTime end,
                    std::function<void()> clickCallback);
};
