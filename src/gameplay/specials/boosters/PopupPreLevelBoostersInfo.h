#pragma once

#include <vector>

#include "engine/Handle.h"
#include "engine/anim/Animator.h"
#include "gameplay/specials/boosters/PreLevelBoosterButton.h"
#include "shell/popups/KPopup.h"

// What the pre-level boosters do, opened over the level start popup; it may be handed that
// popup's toggles.
class PopupPreLevelBoostersInfo : public KPopup {
public:
    static constexpr const char* TemplateName = "PopupPreLevelBoostersInfo";
    static void RegisterTemplate();

    engine::Handle<engine::Animator> animator;
    std::vector<engine::Handle<PreLevelBoosterButton>> buttons;
    bool isInfo = false;

    void Awake() override;
    void OnShow(const Parameters& params) override;
    void Hide() override;
    void Closing();
};
