#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/DateTime.h"
#include "engine/Handle.h"
#include "engine/TimeSpan.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Text.h"

// A countdown text of the live-op popups and icons: rewritten every half second until it
// reaches zero, on the local clock or the UTC one; a hurry animation plays when little is left.
class TimerUI : public engine::Component {
public:
    static constexpr float TickPeriodSeconds = 0.5f;

    engine::Handle<engine::Text> text;
    // May be absent; playing while enabled.
    engine::Handle<engine::Animator> hurryAnimation;

    // End minus now, never negative.
    engine::TimeSpan TimeLeft() const;
    // `displayTextFormat` holds {0} where the countdown goes.
    void Initialize(engine::DateTime end, int32_t hurryMinutes, bool useUtcTime,
                    std::optional<std::string> displayTextFormat = std::nullopt);
    void StartTicking();
    void StopTicking();
    // A fixed localised text in place of the countdown.
    void InitializeAsText(const std::string& displayText);

    bool IsTicking() const { return tickRoutine_.IsRunning(); }
    engine::DateTime end() const { return end_; }

    void OnEnable() override;
    void OnDisable() override;

    // The countdown text of a number of whole seconds, inside `format` at {0} when one is given.
    static std::string Format(int32_t seconds, const std::optional<std::string>& format);

private:
    engine::Routine Tick();

    engine::DateTime end_;
    int32_t hurryMinutes_ = 0;
    bool useUtc_ = false;
    std::optional<std::string> displayTextFormat_;
    bool showsText_ = false;
    engine::RoutineHandle tickRoutine_;
};
