/*
 * Declares the sidebar's event icon, whose template fills the three component handles and whose
 * countdown runs from a stored end time.
 */
#pragma once

#include <cstdint>
#include <optional>

#include "engine/Component.h"
#include "engine/DateTime.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

class UIToggleSelectableAssigner;

// A live event's slide on the sidebar's handle: its picture and time left. Hidden below the
// event's minimum level and once the event has ended.
class QuestsSidebarIcon : public engine::Component {
public:
    static constexpr const char* TemplateName = "QuestsSidebarIcon";
    // Seconds between label updates, so hiding can trail the end time by about this long.
    static constexpr float RefreshSeconds = 0.5f;

    // RegisterTemplate fills these three handles; the methods check each for null before use.
    engine::Handle<engine::Image> icon;
    engine::Handle<UIToggleSelectableAssigner> assigner;
    engine::Handle<engine::Text> eventDurationText;

    const engine::Handle<engine::Image>& Icon() const { return icon; }
    const engine::Handle<UIToggleSelectableAssigner>& Assigner() const { return assigner; }
    std::optional<engine::DateTime> endTime() const { return endTime_; }

    void Initialize(int32_t minLevel, engine::DateTime end, engine::SpritePtr sprite, engine::Toggle* toggle);
    void SetTime(engine::DateTime end);

    void OnEnable() override;

    static void RegisterTemplate();

private:
    engine::Routine Countdown();
    void Restart();

    // Empty until SetTime runs; while it is empty, OnEnable starts nothing and Countdown returns
    // at once.
    std::optional<engine::DateTime> endTime_;
    // The current countdown, kept so that Restart can stop it.
    engine::RoutineHandle countdown_;
};
