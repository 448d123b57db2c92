#pragma once

#include "engine/Handle.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "shell/popups/KPopup.h"

// The older update prompt, for versions below the remote minimum; closable only when the
// remote settings allow it.
class KPopupUpdateGame : public KPopup {
public:
    static void RegisterTemplate();

    engine::Handle<engine::Button> okPopupButton;
    engine::Handle<engine::Text> title, info;
    engine::Handle<engine::Animator> animator;

    void OnShow(const Parameters& params) override;
    // Opens the game's store page; the prompt stays.
    void OkClicked();
    void Hide() override;
    void Awake() override;

private:
    void CloseClicked();
};
