#pragma once

#include "engine/Handle.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "shell/popups/KPopup.h"

// What tribes are: opened from the tribes page's info button and when tribes are introduced.
class PopupTribesInfo : public KPopup {
public:
    static constexpr const char* TemplateName = "PopupTribesInfo";
    static void RegisterTemplate();

    engine::Handle<engine::Text> title, info;
    engine::Handle<engine::Button> okButton;
    engine::Handle<engine::Animator> animator;

    void Awake() override;
    void OnShow(const Parameters& params) override;
    void Close();
    void Hide() override;
};
