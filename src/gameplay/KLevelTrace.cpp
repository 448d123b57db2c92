/*
 * Holds one listener and passes it event lines stamped with the frame number.
 */
#include "gameplay/KLevelTrace.h"

#include <cmath>
#include <cstdio>

#include "engine/Time.h"

namespace {
KLevelTrace::Listener& Current() {
    // Built on first use, so it is ready even for a caller that runs during static initialisation.
    static KLevelTrace::Listener listener;
    return listener;
}
}  // namespace

void KLevelTrace::SetListener(Listener listener) { Current() = std::move(listener); }

bool KLevelTrace::enabled() { return static_cast<bool>(Current()); }

void KLevelTrace::Emit(const std::string& event) {
    if (auto& listener = Current()) listener(std::to_string(engine::Time::frameCount()) + " " + event);
}

std::string KLevelTrace::Number(double value, int decimals) {
    char text[64];
    // -0.0 would print as "-0.0" on one path and "0.0" on another.
    double rounded = std::round(value * std::pow(10.0, decimals)) / std::pow(10.0, decimals);
    // -0.0 equals 0, so this drops its sign: -0.04 with one decimal prints as 0.0.
    if (rounded == 0) rounded = 0;
    std::snprintf(text, sizeof text, "%.*f", decimals, rounded);
    return text;
}
