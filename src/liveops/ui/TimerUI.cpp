/*
 * Rewrites a text with the time left until an end, or shows a fixed text instead. Initialize
 * stores the settings and starts the Tick coroutine if the component is active; otherwise OnEnable
 * starts it later, and OnDisable stops it. The flag showsText_ decides between the two uses and
 * keeps OnEnable from starting a countdown over a fixed text.
 */
#include "liveops/ui/TimerUI.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "foundation/KLocalization.h"
#include "foundation/TimeConverter.h"
#include "foundation/TimeProvider.h"

engine::TimeSpan TimerUI::TimeLeft() const {
    const ITimeProvider& clock = TimeProvider::Current();
    // Ticks alone: a UTC end is compared with the UTC clock whatever the device's time zone.
    const engine::TimeSpan left = end_ - (useUtc_ ? clock.UtcNow() : clock.Now());
    return left.Ticks() < 0 ? engine::TimeSpan() : left;
}

void TimerUI::Initialize(engine::DateTime end, int32_t hurryMinutes, bool useUtcTime,
                         std::optional<std::string> displayTextFormat) {
    end_ = end;
    hurryMinutes_ = hurryMinutes;
    useUtc_ = useUtcTime;
    displayTextFormat_ = std::move(displayTextFormat);
    showsText_ = false;
    if (isActiveAndEnabled())
        StartTicking();
    else
        StopTicking();
}

void TimerUI::StartTicking() {
    if (engine::Animator* hurry = hurryAnimation.get()) {
        // The comparison is strict: with 5 minutes, 4:59 left hurries and exactly 5:00 does not.
        const bool hurrying = TimeLeft() < engine::TimeSpan::FromMinutes(hurryMinutes_);
        hurry->SetEnabled(hurrying);
        if (hurrying) hurry->Play(hurry->GetCurrentAnimatorStateInfo().name, 0, 0);
    }
    // Ends an earlier routine first, so that two never write the same text.
    StopTicking();
    tickRoutine_ = StartCoroutine(Tick());
}

void TimerUI::StopTicking() {
    StopCoroutine(tickRoutine_);
}

void TimerUI::InitializeAsText(const std::string& displayText) {
    showsText_ = true;
    StopTicking();
    if (engine::Text* label = text.get()) label->SetText(KLocalization::Get(displayText));
}

void TimerUI::OnEnable() {
    if (!showsText_) StartTicking();
}

void TimerUI::OnDisable() {
    StopTicking();
}

std::string TimerUI::Format(int32_t seconds, const std::optional<std::string>& format) {
    std::string countdown =
        TimeConverter::FormatTime10(seconds, TimeConverter::ShortDateFormats::ShowSecondsOnlyWhenMinutes);
    if (!format) return countdown;
    std::string out = *format;
    // The search resumes behind the inserted countdown, so its own characters are not scanned
    // again and every {0} in the format is replaced.
    for (auto at = out.find("{0}"); at != std::string::npos; at = out.find("{0}", at + countdown.size()))
        out.replace(at, 3, countdown);
    return out;
}

engine::Routine TimerUI::Tick() {
    for (;;) {
        const engine::TimeSpan left = TimeLeft();
        // Capped before the cast, since a double beyond the int32_t range has no defined
        // conversion. Fractions are cut: 0.4 s left counts as 0 seconds, but the loop runs on
        // until no ticks remain.
        const auto seconds = static_cast<int32_t>(std::min<double>(left.TotalSeconds(), INT32_MAX));
        if (engine::Text* label = text.get()) label->SetText(Format(seconds, displayTextFormat_));
        if (left.Ticks() == 0) co_return;
        co_await engine::WaitForSeconds(TickPeriodSeconds);
    }
}
