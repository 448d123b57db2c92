#pragma once

#include <string>

#include "engine/Handle.h"
#include "engine/anim/Animator.h"
#include "shell/popups/KPopup.h"

// Before the gold chest of an arena: Rarev's cage opens, and the story's second dialogue leads
// to the chests still waiting.
class KpopupArenaOutro : public KPopup {
public:
    static void RegisterTemplate();

    void Awake() override;
    void OnShow(const Parameters& params) override;
    void Hide() override;
    void PlaySoundFile(const std::string& name);

    engine::Handle<engine::Animator> animator;
};
