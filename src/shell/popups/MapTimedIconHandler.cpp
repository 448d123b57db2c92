/*
 * Counts down to an end time: Update lets Refresh rewrite the timer text at intervals, and on
 * expiry Refresh runs the time-out callback and deactivates the object.
 */
#include "shell/popups/MapTimedIconHandler.h"

#include "engine/Time.h"
#include "foundation/TimeConverter.h"
#include "foundation/TimeProvider.h"

void MapTimedIconHandler::Initialize(engine::GameObject* root, engine::DateTime endTime,
                                     std::function<void()> clickCallback, bool useLocalTime) {
    MapButtonHandler::Initialize(root);
    SetCallback(std::move(clickCallback));
    _endTime = endTime;
    _useLocalTime = useLocalTime;
}

void MapTimedIconHandler::SetRemainingTime(engine::DateTime endTime) {
    // A time-out callback set earlier stays in place.
    _endTime = endTime;
}

void MapTimedIconHandler::SetRemainingTime(engine::DateTime endTime, std::function<void()> timeOutCallback) {
    _endTime = endTime;
    _timeOutCallback = std::move(timeOutCallback);
}

void MapTimedIconHandler::Update() {
    _timer -= engine::Time::deltaTime();
    if (_timer > 0) return;
    _timer = refreshSeconds;
    Refresh();
}

void MapTimedIconHandler::Refresh() {
    const ITimeProvider& clock = TimeProvider::Current();
    // _endTime must be on the clock chosen here, or the remainder is off by the UTC offset.
    const engine::DateTime now = _useLocalTime ? clock.Now() : clock.UtcNow();
    const engine::TimeSpan remaining = _endTime - now;
    if (remaining <= engine::TimeSpan()) {
        // Emptied before the call, so it cannot fire twice and a new one set from inside it
        // survives.
        auto callback = std::move(_timeOutCallback);
        _timeOutCallback = nullptr;
        if (callback) callback();
        gameObject().SetActive(false);
        return;
    }
    if (auto* t = timerText.get()) t->SetText(TimeConverter::ToTimerString(remaining));
}
