#pragma once

#include "engine/Handle.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "shell/popups/KPopup.h"

// What the new player's chest popups share: play queues the current level's start popup, close
// plays the way out, whose end hides the popup.
class ChestJourneyPopup : public KPopup {
public:
    engine::Handle<engine::Button> playButton;
    engine::Handle<engine::Animator> animator;

    void Awake() override;
    void OnShow(const Parameters& params) override;
    void Hide() override;
    void OpenPlayPopup();
    void ClosePopup();
};
