#pragma once

#include <functional>

#include "engine/Component.h"
#include "engine/DateTime.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// A live event's icon in the home header's events row: its picture, a click action and a
// countdown to the event's end; the icon goes away when the time is up.
class HUDEventIcon : public engine::Component {
public:
    static constexpr const char* TemplateName = "HUDEventIcon";
    static constexpr float RefreshSeconds = 0.5f;

    engine::Handle<engine::Image> icon;
    engine::Handle<engine::Button> selectionButton;  // may be absent
    engine::Handle<engine::Text> timerText;          // may be absent

    void Initialize(engine::GameObject* parent, engine::SpritePtr sprite, engine::DateTime endTime,
                    std::function<void()> clickAction, bool useLocalTime);
    // The button runs only this action from now on; nothing without a button.
    void SetCallback(std::function<void()> clickAction);
    void SetRemainingTime(engine::DateTime endTime);

    void Update() override;

    engine::DateTime endTime() const { return _endTime; }
    bool useLocalTime() const { return _useLocalTime; }

    // The template: a picture with a button and a timer label below it.
    static void RegisterTemplate();

private:
    void Refresh();

    bool _useLocalTime = true;
    // Zero at creation, so the first frame refreshes.
    float _timer = 0;
    engine::DateTime _endTime;
};
