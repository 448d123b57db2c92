#pragma once

#include "engine/Component.h"
#include "engine/Routine.h"

// The thunder ball beside the shooter's marble. Its "ThunderAnimGo" animation, played when the
// thunderbolt is fired, calls the steps below at moments of its own.
class KThunderBallBooster : public engine::Component {
public:
    static constexpr const char* ThunderboltExplodeSfx = "Liora_SFX_Booster_Thunderbolt";
    static constexpr const char* ThunderboltIdleSfx = "Liora_SFX_Booster_Thunderbolt_idle";
    // The name the armed copy carries; the shooter and the marble bursts find it by it.
    static constexpr const char* RootName = "ThunderBallRoot";
    // The wedge's angle argument, in radians: 32.96 degrees either side of the aim.
    static constexpr float WedgeAngle = 10.0f;

    void DestroyAngle();
    void SetOldExplosion();
    void PlayThunderSound();
    void ExplosionEnded();
    void DestroyME();
    void PlayThunderSoundIdle();
    void StopThunderSoundIdle();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine Vibrate();
    engine::RoutineHandle _vibrate;
};
