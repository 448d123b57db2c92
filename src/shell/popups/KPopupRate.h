#pragma once

#include "engine/Handle.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "shell/popups/KPopup.h"

// Asks the player to rate the game in the store.
class KPopupRate : public KPopup {
public:
    static void RegisterTemplate();

    engine::Handle<engine::Animator> animator;
    engine::Handle<engine::Button> rateButton;
    engine::Handle<engine::Button> noThanksButton;

    void OnShow(const Parameters& params) override;
    void Hide() override;
    void ClosePopup() { Hide(); }
    // Opens the store page, remembers that the game was rated and closes.
    void rateButtonClicked();
    void Awake() override;

private:
    void Dismiss();
    void Rate();
};
