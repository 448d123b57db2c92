#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Routine.h"

// Reports every error and exception of the engine's log to the event pipeline as an EvError;
// warnings and plain lines are not reported. A message whose trace begins like one reported in
// the last few seconds is dropped, so an error thrown every frame is sent once for as long as it
// keeps coming. The first scene puts it on a persistent object named "SnowPlowLogger".
class SnowPlowLogger : public engine::Component {
public:
    // A trace's first characters name its key.
    static constexpr size_t kKeyLength = 150;
    // Seconds a key stays after its last occurrence, lowered by one each tick.
    float cdTimer = 2;
    static constexpr float tickValue = 1.0f;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    // The records sent so far.
    int reported = 0;
    const std::map<std::string, float>& antiSpamTimer() const { return antiSpamTimer_; }

private:
    void OnMessage(bool exception, std::string message, std::string trace);
    engine::Routine Tick();

    std::map<std::string, float> antiSpamTimer_;
    std::vector<std::string> keys_;
    uint64_t listener_ = 0;
    bool reporting_ = false;
};
