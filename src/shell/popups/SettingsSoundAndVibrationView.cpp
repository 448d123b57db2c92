/*
 * Sets up three switches, each with an action for on, an action for off and a starting state. The
 * settings are stored as "off" or "disabled" flags, so the starting state is their negation: a
 * flag of false shows the switch as on.
 */
#include "shell/popups/SettingsSoundAndVibrationView.h"

#include "foundation/KSingletoneAudioController.h"
#include "foundation/VibrationManager.h"

void SettingsSoundAndVibrationView::Start() {
    using Audio = KSingletoneAudioController;
    if (CustomToggleButton* toggle = soundToggle.get())
        toggle->Init(
            [] {
                // The setting is stored even when no audio controller exists; the muting beside it
                // needs the controller.
                Audio::SetIsSoundOff(false);
                if (Audio* audio = Audio::Instance()) audio->UnMuteSound();
            },
            [] {
                Audio::SetIsSoundOff(true);
                if (Audio* audio = Audio::Instance()) audio->MuteSound();
            },
            !Audio::IsSoundOff());
    if (CustomToggleButton* toggle = musicToggle.get())
        toggle->Init(
            [] {
                Audio::SetIsMusicOff(false);
                if (Audio* audio = Audio::Instance()) audio->UnMuteMusic();
            },
            [] {
                Audio::SetIsMusicOff(true);
                if (Audio* audio = Audio::Instance()) audio->MuteMusic();
            },
            !Audio::IsMusicOff());
    // Vibration has no running output to mute, so changing the flag is all that happens here.
    if (CustomToggleButton* toggle = vibrationToggle.get())
        toggle->Init([] { VibrationManager::SetIsVibrationDisabled(false); },
                     [] { VibrationManager::SetIsVibrationDisabled(true); }, !VibrationManager::IsVibrationDisabled());
}
