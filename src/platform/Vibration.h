#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

namespace platform {

// The operating system's predefined haptic effects, by their system identifiers.
enum class PredefinedEffect : int32_t {
    Click = 0,
    DoubleClick = 1,
    Tick = 2,
    HeavyClick = 5,
};

std::string_view PredefinedEffectName(PredefinedEffect effect);

// The device's vibrator.
class IVibration {
public:
    virtual ~IVibration() = default;
    // Plays one predefined effect; `cancelRunning` stops a vibration that is still going first.
    virtual void PlayPredefined(PredefinedEffect effect, bool cancelRunning) = 0;
    // The device's own default vibration.
    virtual void Vibrate() = 0;
};

// A desktop has no vibrator: effects are only written to the debug log.
class DesktopVibration : public IVibration {
public:
    void PlayPredefined(PredefinedEffect effect, bool cancelRunning) override;
    void Vibrate() override;
};

// The vibrator the game uses; DesktopVibration until another is installed.
IVibration& Vibration();
// Replaces it (nullptr puts the desktop one back).
void InstallVibration(std::unique_ptr<IVibration> vibration);

}  // namespace platform
