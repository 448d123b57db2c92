#pragma once

#include "engine/DateTime.h"
#include "shell/popups/MapIconHandler.h"

// A map icon that counts down to an end time and goes away when it is reached.
class MapTimedIconHandler : public MapIconHandler {
public:
    static constexpr float refreshSeconds = 0.5f;

    engine::Handle<engine::Text> timerText;  // may be absent

    void Initialize(engine::GameObject* root, engine::DateTime endTime, std::function<void()> clickCallback,
                    bool useLocalTime);
    void SetRemainingTime(engine::DateTime endTime);
    void SetRemainingTime(engine::DateTime endTime, std::function<void()> timeOutCallback);

    void Update() override;

private:
    void Refresh();

    bool _useLocalTime = false;
    float _timer = 0;
    engine::DateTime _endTime;
    std::function<void()> _timeOutCallback;
};
