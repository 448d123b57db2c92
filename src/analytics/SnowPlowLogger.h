#pragma once

#include <cstdint>
#include <string>

#include "engine/Component.h"

// Reports every error the game logs to the event pipeline as an EvError. The first scene puts
// it on a persistent object named "SnowPlowLogger".
class SnowPlowLogger : public engine::Component {
public:
    void Awake() override;
    void OnDestroy() override;

    int reported = 0;

private:
    void Report(std::string message);
    uint64_t sink_ = 0;
    bool reporting_ = false;
};
