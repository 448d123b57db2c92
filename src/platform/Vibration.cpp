#include "platform/Vibration.h"

#include <string>

#include "engine/Log.h"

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
    return "unknown";
}

void DesktopVibration::PlayPredefined(PredefinedEffect effect, bool /*cancelRunning*/) {
    engine::Log::Debug("Vibration: " + std::string(PredefinedEffectName(effect)));
}

namespace {
std::unique_ptr<IVibration>& Slot() {
    static std::unique_ptr<IVibration> vibration;
    return vibration;
}
}  // namespace

IVibration& Vibration() {
    if (!Slot()) Slot() = std::make_unique<DesktopVibration>();
    return *Slot();
}

void InstallVibration(std::unique_ptr<IVibration> vibration) {
    Slot() = std::move(vibration);
}

}  // namespace platform
