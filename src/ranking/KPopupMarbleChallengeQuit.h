#pragma once

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "shell/popups/KPopup.h"

class HalloweenGhostsFade;

// Asks whether the player leaves a marble challenge's level: the loss throws away the run.
// Close and OK return to the level; quit loses the level through the level failed popup, which
// leads back to the arena.
class KPopupMarbleChallengeQuit : public KPopup {
public:
    static void RegisterTemplate();

    void Awake() override;
    // Parameters are ignored.
    void OnShow(const Parameters& params) override;
    // The end of the closing animation.
    void Hide() override;
    void Close();
    void Quit();

    engine::Handle<engine::Button> okButton, quitButton;
    engine::Handle<engine::GameObject> title, halloween;
    engine::Handle<HalloweenGhostsFade> ghostsFader;
    engine::Handle<engine::Animator> animator;

private:
    bool closing_ = false;
};
