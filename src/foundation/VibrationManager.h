#pragma once

#include "engine/Routine.h"
#include "foundation/ISelfInstantiatingMonoSingleton.h"
#include "foundation/PersistentMonoSingleton.h"
#include "platform/Vibration.h"

// Short haptic effects for game events, honouring the player's vibration switch.
class VibrationManager : public PersistentMonoSingleton<VibrationManager>,
                         public ISelfInstantiatingMonoSingleton {
public:
    // The stored switch: true means vibration is off (the default false leaves it on).
    static bool IsVibrationDisabled();
    static void SetIsVibrationDisabled(bool disabled);

    // Gameplay effects: played only while vibration is on.
    void PopScoreVibration();
    void ThunderboltBoosterVibration();
    void SuperStormBoosterVibration();
    void VizozudHitVibration();
    void BallShotVibration();
    void GunChakraShot();
    // One tick per frame however many marbles burst in it; the caller starts the routine.
    engine::Routine DestroyBallVibration();

    // Developer-menu effects: played whatever the switch says.
    void DefaultVibration();
    void PopVibration();
    void PeakVibration();
    void NopeVibration();

    // Presets without an effect of their own.
    void LightVibration() {}
    void MediumVibration() {}
    void HeavyVibration() {}
    void RigidVibration() {}
    void SoftVibration() {}
    void ErrorVibration() {}
    void SuccessVibration() {}
    void WarningVibration() {}

    // A burst tick has been played in the current frame.
    static bool destroyStarted() { return _destroyStarted; }
    static void ResetForTests() { _destroyStarted = false; }

private:
    static void Play(platform::PredefinedEffect effect);
    static void PlayUnlessDisabled(platform::PredefinedEffect effect);

    static inline bool _destroyStarted = false;
};
