#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Routine.h"

// The superstorm on the shooter's marble: armed, it stands the chains and locks the buttons;
// zapped, it strikes every second marble of the board and ends 1.5 s later.
class KBooster1Ball : public engine::Component {
public:
    static constexpr const char* LightningStormIdleSfx = "Liora_SFX_Booster_LightningStorm_idle";
    // The flash copied at the zap.
    std::string lightningFlash = "LightningFlash";
    bool alreadyFired = false;

    void ZapBalls();
    void PlayLightningStormSoundIdle();
    void StopLightningStormSoundIdle();

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine EndRoutine();
};
