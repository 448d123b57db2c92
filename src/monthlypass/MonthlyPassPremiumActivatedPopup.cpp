/*
 * Builds a one-button popup panel in code under a template name and gives that button the job of
 * closing it. The template callback lays out the panel and stores the button handle. OnShow runs
 * the base class first and then SetButton, which depends on that handle and does nothing when it
 * is empty.
 */
#include "monthlypass/MonthlyPassPremiumActivatedPopup.h"

#include "engine/Templates.h"
#include "foundation/KLocalization.h"
#include "shell/popups/PlainPopupPanel.h"
#include "shell/popups/PopupText.h"

namespace MonthlyPass::View {

void MonthlyPassPremiumActivatedPopup::RegisterTemplate() {
    engine::Templates::Register("MonthlyPassPremiumActivatedPopup", [](engine::GameObject& root) {
        auto* popup = PlainPopupPanel::MakeRoot<MonthlyPassPremiumActivatedPopup>(root);
        PlainPopupPanel look;
        look.size = {460, 380};
        look.colour = engine::Color::FromRGBA8(150, 104, 30);
        look.lines = {{"Title", 34, -55, 60}, {"Description", 24, -150, 120}};
        look.buttons = {{"btn_continue", KLocalization::Get("monthly_pass_premium_continue"), 0, 200, nullptr}};
        const PlainPopupPanel::Parts parts = look.Build(root);
        parts.lines[0]->SetText(KLocalization::Get("monthly_pass_premium_activated_title"));
        parts.lines[1]->SetText(KLocalization::Get("monthly_pass_premium_activated_text"));
        popup->btn_continue = parts.buttons[0];
        popup->popupBaseAnimator = PopupText::DefaultAnimator(root, "PopupDefault");
    });
}

void MonthlyPassPremiumActivatedPopup::OnShow(const Parameters& params) {
    PopupBase::OnShow(params);
    // What the template's own wiring does when the popup shows.
    SetButton();
}

void MonthlyPassPremiumActivatedPopup::SetButton() {
    engine::Button* button = btn_continue.get();
    if (!button) return;
    // OnShow runs this each time, so earlier listeners go first; otherwise they would pile up and
    // one click would call Close several times.
    button->onClick.RemoveAllListeners();
    // The listener captures a handle and resolves it at the click, so it does not rely on the
    // popup still being there.
    button->onClick.AddListener([self = handle<MonthlyPassPremiumActivatedPopup>()] {
        if (auto* popup = self.get()) popup->Close();
    });
}

}  // namespace MonthlyPass::View
