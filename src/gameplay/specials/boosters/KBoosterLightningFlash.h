#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Routine.h"

// The superstorm's flash: it keeps the buttons locked while it plays and the pad buzzing.
class KBoosterLightningFlash : public engine::Component {
public:
    static constexpr const char* LightingStormExplodeSfx = "Liora_SFX_Booster_LightningStorm";
    // The after-flash left at the shooter's marble.
    std::string svici = "LightningAfterFlash";
    // Shown at the storm's origin.
    engine::Handle<engine::GameObject> sparks, flash;

    void StartFlash();
    void DestroyFlash();
    void PlayLightingStormSoundExplode();

    void Awake() override;
    void OnEnable() override;

private:
    engine::Routine Vibrate();
    engine::RoutineHandle _vibrate;
};
