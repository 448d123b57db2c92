/*
 * Holds handles to the toggles, icons and buttons that the registered template creates; OnShow
 * gives them their state and connects each toggle to its Change method.
 */
#pragma once

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "shell/popups/PopupBase.h"

// Three switches: sound, music and vibration, each with its on and off icon.
class PopupSoundSettings : public PopupBase {
public:
    static void RegisterTemplate();

    engine::Handle<engine::Toggle> musicPopupButton, soundPopupButton, vibrationButton;
    // Each pair shares one place in its row, so one icon of a pair is meant to be active at a
    // time.
    engine::Handle<engine::GameObject> musicOn, musicOff, vibrationOn, vibrationOff, soundOn, soundOff;
    engine::Handle<engine::Button> okButton;
    engine::Handle<engine::Animator> animator;

    void OnShow(const Parameters& params) override;
    PopupType popupType() const override { return PopupType::PopupSoundSettings; }
    void ChangeSoundSettings();
    void ChangeMusicSettings();
    void ChangeVibrationSettings();

private:
    static void ShowPair(engine::Handle<engine::GameObject>& on, engine::Handle<engine::GameObject>& off, bool isOn);
};
