/*
 * Stands in for a vibrator by writing the effect's name to the debug log, and keeps the vibrator
 * in use in a ServiceSlot whose factory builds the desktop one.
 */
#include "platform/Vibration.h"

#include <string>

#include "engine/Log.h"
#include "platform/ServiceSlot.h"

namespace platform {

std::string_view PredefinedEffectName(PredefinedEffect effect) {
    switch (effect) {
        case PredefinedEffect::Click:
            return "click";
        case PredefinedEffect::DoubleClick:
            return "double click";
        case PredefinedEffect::Tick:
            return "tick";
        case PredefinedEffect::HeavyClick:
            return "heavy click";
    }
    // Reached by a number cast to the enum that matches no enumerator, such as 3 or 4.
    return "unknown";
}

void DesktopVibration::PlayPredefined(PredefinedEffect effect, bool /*cancelRunning*/) {
    // The explicit std::string is needed because operator+ does not join a string with a
    // string_view.
    engine::Log::Debug("Vibration: " + std::string(PredefinedEffectName(effect)));
}

void DesktopVibration::Vibrate() {
    engine::Log::Debug("Vibration: default");
}

namespace {
std::unique_ptr<IVibration> MakeDesktop() {
    return std::make_unique<DesktopVibration>();
}
using Slot = ServiceSlot<IVibration, &MakeDesktop>;
}  // namespace

IVibration& Vibration() {
    return Slot::Get();
}

void InstallVibration(std::unique_ptr<IVibration> vibration) {
    Slot::Install(std::move(vibration));
}

}  // namespace platform
