#pragma once

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/ui/Button.h"
#include "shell/popups/PopupBase.h"

// The game's settings screen: six views, each wiring its own buttons; inside a level it also
// pauses the game and offers to leave the level.
class SettingsPopup : public PopupBase {
public:
    // The template with its six views (built in SettingsPopupTemplate.cpp).
    static void RegisterTemplate();

    // The level-only buttons: resume (OK) and leave the level.
    engine::Handle<engine::GameObject> okQuitButtonsRoot;
    engine::Handle<engine::Button> okPopupButton, quitLevelButton;

    PopupType popupType() const override { return PopupType::SettingsPopup; }
    // No parameters are read.
    void OnShow(const Parameters& params) override;
    // Out through the manager; the level goes on and its looping sound plays again.
    void Hide() override;
    // At once, without a closing animation.
    void Close() override;
    void ActionQuit();

    // Where the level's pause and its looping sound end, whichever way the settings were left.
    static void ResumeLevel();
};
