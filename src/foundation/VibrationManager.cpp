/*
 * Turns game events into predefined platform haptics. Gameplay effects pass through
 * PlayUnlessDisabled, which reads the stored switch on each call, so a changed setting applies
 * from the next effect; the developer-menu effects call Play directly. Marble bursts use a routine
 * instead, with a static flag shared by all its runs.
 */
#include "foundation/VibrationManager.h"

#include "player/KPlayerPrefs.h"

using platform::PredefinedEffect;

bool VibrationManager::IsVibrationDisabled() {
    return KPlayerPrefs::GetVibrationStatus();
}

void VibrationManager::SetIsVibrationDisabled(bool disabled) {
    KPlayerPrefs::SetVibrationStatus(disabled);
}

void VibrationManager::Play(PredefinedEffect effect) {
    platform::Vibration().PlayPredefined(effect, false);
}

void VibrationManager::PlayUnlessDisabled(PredefinedEffect effect) {
    if (!IsVibrationDisabled()) Play(effect);
}

void VibrationManager::PopScoreVibration() {
    PlayUnlessDisabled(PredefinedEffect::Click);
}
void VibrationManager::ThunderboltBoosterVibration() {
    PlayUnlessDisabled(PredefinedEffect::Click);
}
void VibrationManager::SuperStormBoosterVibration() {
    PlayUnlessDisabled(PredefinedEffect::Click);
}
void VibrationManager::VizozudHitVibration() {
    PlayUnlessDisabled(PredefinedEffect::HeavyClick);
}
void VibrationManager::BallShotVibration() {
    PlayUnlessDisabled(PredefinedEffect::HeavyClick);
}
void VibrationManager::GunChakraShot() {
    PlayUnlessDisabled(PredefinedEffect::HeavyClick);
}

void VibrationManager::DefaultVibration() {
    Play(PredefinedEffect::Click);
}
void VibrationManager::PopVibration() {
    Play(PredefinedEffect::Tick);
}
void VibrationManager::PeakVibration() {
    Play(PredefinedEffect::HeavyClick);
}
void VibrationManager::NopeVibration() {
    Play(PredefinedEffect::DoubleClick);
}

engine::Routine VibrationManager::DestroyBallVibration() {
    // With five bursts in one frame, the first passes and the other four return here without
    // touching the flag.
    if (IsVibrationDisabled() || _destroyStarted) co_return;
    _destroyStarted = true;
    // Cleared however the routine ends: a routine stopped with its host before the end of the
    // frame must not leave the flag set and silence every later burst.
    struct ClearAtExit {
        ~ClearAtExit() { _destroyStarted = false; }
    } clear;
    Play(PredefinedEffect::Tick);
    // Keeps `clear` alive until the frame ends; without this wait the flag would drop at once and
    // every burst would tick.
    co_await engine::EndOfFrame();
}
