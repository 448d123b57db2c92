/*
 * Declares the popup whose template builds the question and whose OnShow fills in the tribe's name
 * and wires both buttons.
 */
#pragma once

#include "engine/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "shell/popups/PopupBase.h"

namespace Features::Tribe::Scripts {

// The confirmation before the player leaves the own tribe.
class PopupLeaveTribe : public PopupBase {
public:
    static constexpr const char* TemplateName = "PopupLeaveTribe";
    static void RegisterTemplate();

    // Set while the template is built; OnShow tests each one before use.
    engine::Handle<engine::Button> confirmBtn, cancelBtn;
    engine::Handle<engine::Text> description;

    PopupType popupType() const override { return PopupType::PopupLeaveTribe; }
    void OnShow(const Parameters& params) override;
};

}  // namespace Features::Tribe::Scripts
