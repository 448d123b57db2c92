#pragma once

#include "engine/Handle.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "shell/popups/KPopup.h"

// Introduces the new player's charmed and star chests together; play goes on to the next level.
class KPopupStarCharmedChestSplashUserJourney : public KPopup {
public:
    engine::Handle<engine::Button> playButton;
    engine::Handle<engine::Animator> animator;

    void Awake() override;
    void OnShow(const Parameters& params) override;
    void Hide() override;
    void OpenPlayPopup();
    void ClosePopup();

    static void RegisterTemplate();
};
