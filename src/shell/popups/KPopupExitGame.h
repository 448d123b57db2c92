#pragma once

#include "engine/Handle.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "shell/popups/KPopup.h"

// "Quit the game?": OK quits (the way a normal quit does, saving first), the close and the stay
// buttons keep playing. Both answers play the closing animation, whose end acts on them.
class KPopupExitGame : public KPopup {
public:
    static void RegisterTemplate();

    engine::Handle<engine::Button> okPopupButton;
    engine::Handle<engine::Button> noPopupButton;
    engine::Handle<engine::Animator> animator;
    bool close = false;
    bool quit = false;

    void OnShow(const Parameters& params) override;
    void Hide() override;
    void ClosePopup() { Hide(); }
    void OnEndAnimation() override;
    bool FaderClickOnRoot() const override { return true; }
    void Awake() override;

private:
    void Answer(bool quitting);
};
