/*
 * Builds the settings popup and keeps three things in step for each switch: the toggle, its pair
 * of icons and the stored setting. Showing the popup reads the stored settings, applies sound and
 * music to the audio controller, sets icons and toggles silently, and then attaches the listeners.
 * From then on a toggle's change runs its Change method, which reads the toggle, updates the icons
 * and stores the new value. The settings are stored as "off" or "disabled" flags, so each value is
 * inverted on its way in and out.
 */
#include "shell/popups/PopupSoundSettings.h"

#include "engine/Templates.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/RectTransform.h"
#include "foundation/KLocalization.h"
#include "foundation/KSingletoneAudioController.h"
#include "foundation/PlatformInfo.h"
#include "foundation/VibrationManager.h"
#include "shell/popups/PlainPopupPanel.h"
#include "shell/popups/PopupText.h"

namespace {

// One switch row: its toggle and the on and off icons beside it.
engine::Toggle* Row(engine::GameObject& panel, const std::string& name, const std::string& label, float y,
                    engine::Handle<engine::GameObject>& on, engine::Handle<engine::GameObject>& off) {
    // Toggle and icons hang from the middle of the panel's top edge, so a negative y counts
    // downwards. The callers place rows at -110, -165 and -220: 55 apart, which leaves 15 units
    // between toggles 40 high.
    engine::GameObject* toggle = engine::DefaultControls::CreateToggle(&panel, name, label);
    auto* rt = toggle->GetComponent<engine::RectTransform>();
    rt->SetAnchors({0.5f, 1}, {0.5f, 1});
    rt->SetSizeDelta({220, 40});
    rt->SetAnchoredPosition({-30, y});
    // Both icons are made at the same spot, named after the row ("SoundOn", "SoundOff"). They rely
    // on ShowPair to leave one of them visible.
    for (bool isOn : {true, false}) {
        engine::GameObject* icon = engine::DefaultControls::CreateImage(
            &panel, name + (isOn ? "On" : "Off"), {36, 36},
            isOn ? engine::Color::FromRGBA8(110, 220, 120) : engine::Color::FromRGBA8(220, 90, 90));
        auto* irt = icon->GetComponent<engine::RectTransform>();
        irt->SetAnchors({0.5f, 1}, {0.5f, 1});
        irt->SetAnchoredPosition({130, y});
        (isOn ? on : off) = icon->handle();
    }
    return toggle->GetComponent<engine::Toggle>();
}

}  // namespace

void PopupSoundSettings::RegisterTemplate() {
    engine::Templates::Register("PopupSoundSettings", [](engine::GameObject& root) {
        auto* popup = PlainPopupPanel::MakeRoot<PopupSoundSettings>(root);
        PlainPopupPanel look;
        look.size = {420, 380};
        look.colour = engine::Color::FromRGBA8(46, 52, 78);
        look.lines = {{"Title", 32, -45, 60}};
        look.buttons = {{"ButtonOk", "OK", 0, 170, nullptr}};
        const PlainPopupPanel::Parts parts = look.Build(root);
        parts.lines[0]->SetText(KLocalization::Get("settings"));
        popup->okButton = parts.buttons[0];
        popup->soundPopupButton =
            Row(*parts.panel, "Sound", KLocalization::Get("sound"), -110, popup->soundOn, popup->soundOff)->handle<engine::Toggle>();
        popup->musicPopupButton =
            Row(*parts.panel, "Music", KLocalization::Get("music"), -165, popup->musicOn, popup->musicOff)->handle<engine::Toggle>();
        popup->vibrationButton = Row(*parts.panel, "Vibration", KLocalization::Get("vibration"), -220,
                                     popup->vibrationOn, popup->vibrationOff)
                                     ->handle<engine::Toggle>();
        popup->closeButton = PopupText::CloseButton(*parts.panel)->GetComponent<engine::Button>()->handle<engine::Button>();
        popup->animator = PopupText::DefaultAnimator(root, "PopupDefault");
    });
}

void PopupSoundSettings::ShowPair(engine::Handle<engine::GameObject>& on, engine::Handle<engine::GameObject>& off,
                                  bool isOn) {
    // The two icons get opposite states; one that no longer exists is skipped without affecting
    // the other.
    if (auto* o = on.get()) o->SetActive(isOn);
    if (auto* o = off.get()) o->SetActive(!isOn);
}

void PopupSoundSettings::OnShow(const Parameters& params) {
    PopupBase::OnShow(params);
    // The listeners hold this handle rather than a plain pointer, so a call that arrives after the
    // popup is gone finds nothing and returns.
    auto self = handle<PopupSoundSettings>();
    if (auto* ok = okButton.get()) {
        // Cleared first, so that showing the popup again does not make one click play the sounds
        // and the timeline twice.
        ok->onClick.RemoveAllListeners();
        ok->onClick.AddListener([self] {
            PopupSoundSettings* popup = self.get();
            if (!popup) return;
            PlaySound("PopupClose");
            PlaySound("Click1");
            // Starts the closing timeline from its beginning; this listener does not hide the
            // popup itself.
            if (engine::Animator* a = popup->animator.get()) a->Play("PopupDefault_out", -1, 0);
        });
    }
    if (auto* v = vibrationButton.get(); v && PlatformInfo::IsWebGLPlatform()) v->gameObject().SetActive(false);

    // The stored switches first, so that showing them changes nothing.
    auto* audio = KSingletoneAudioController::Instance();
    // All three are read before anything is applied. A stored "sound off" of true becomes
    // soundOnNow = false, which mutes the sound, shows the red icon and clears the toggle.
    const bool soundOnNow = !KSingletoneAudioController::IsSoundOff();
    const bool musicOnNow = !KSingletoneAudioController::IsMusicOff();
    const bool vibrationOnNow = !VibrationManager::IsVibrationDisabled();
    if (audio) {
        soundOnNow ? audio->UnMuteSound() : audio->MuteSound();
        musicOnNow ? audio->UnMuteMusic() : audio->MuteMusic();
    }
    ShowPair(soundOn, soundOff, soundOnNow);
    ShowPair(musicOn, musicOff, musicOnNow);
    ShowPair(vibrationOn, vibrationOff, vibrationOnNow);
    // Set without notifying, because an ordinary change would run the listeners, which write the
    // setting back.
    if (auto* t = soundPopupButton.get()) t->SetIsOnWithoutNotify(soundOnNow);
    if (auto* t = musicPopupButton.get()) t->SetIsOnWithoutNotify(musicOnNow);
    if (auto* t = vibrationButton.get()) t->SetIsOnWithoutNotify(vibrationOnNow);

    // Makes a listener from a pointer to one of the Change methods. The bool it receives is
    // ignored, since those methods ask the toggle for its state themselves.
    auto on = [self](void (PopupSoundSettings::*change)()) {
        return [self, change](bool) {
            if (PopupSoundSettings* popup = self.get()) (popup->*change)();
        };
    };
    if (auto* t = soundPopupButton.get()) t->onValueChanged.AddListener(on(&PopupSoundSettings::ChangeSoundSettings));
    if (auto* t = musicPopupButton.get()) t->onValueChanged.AddListener(on(&PopupSoundSettings::ChangeMusicSettings));
    if (auto* t = vibrationButton.get())
        t->onValueChanged.AddListener(on(&PopupSoundSettings::ChangeVibrationSettings));
}

// A missing toggle counts as off. The setting is stored even without an audio controller, and the
// next OnShow that finds one applies it. Turning the toggle on unmutes, shows the green icon and
// stores "off" as false.
void PopupSoundSettings::ChangeSoundSettings() {
    const bool isOn = soundPopupButton && soundPopupButton->isOn();
    if (auto* audio = KSingletoneAudioController::Instance()) isOn ? audio->UnMuteSound() : audio->MuteSound();
    ShowPair(soundOn, soundOff, isOn);
    KSingletoneAudioController::SetIsSoundOff(!isOn);
}

// Works as ChangeSoundSettings does, on the music's own mute state and flag, so either can be off
// while the other plays.
void PopupSoundSettings::ChangeMusicSettings() {
    const bool isOn = musicPopupButton && musicPopupButton->isOn();
    if (auto* audio = KSingletoneAudioController::Instance()) isOn ? audio->UnMuteMusic() : audio->MuteMusic();
    ShowPair(musicOn, musicOff, isOn);
    KSingletoneAudioController::SetIsMusicOff(!isOn);
}

// Has no audio controller to inform: the icons and the stored flag are all that changes.
void PopupSoundSettings::ChangeVibrationSettings() {
    const bool isOn = vibrationButton && vibrationButton->isOn();
    ShowPair(vibrationOn, vibrationOff, isOn);
    VibrationManager::SetIsVibrationDisabled(!isOn);
}
