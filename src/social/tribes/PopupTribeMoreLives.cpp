/*
 * Shows an offer to join a tribe, with its texts fixed when the template is built. OnShow only
 * wires the join button, whose click closes this popup and asks the popup controller to show the
 * tribes window next.
 */
#include "social/tribes/PopupTribeMoreLives.h"

#include <any>

#include "engine/Templates.h"
#include "foundation/Extensions.h"
#include "foundation/KLocalization.h"
#include "shell/popups/PlainPopupPanel.h"
#include "shell/popups/PopupText.h"
#include "social/tribes/TribePopupLayout.h"

void PopupTribeMoreLives::RegisterTemplate() {
    engine::Templates::Register(TemplateName, [](engine::GameObject& root) {
        auto* popup = PlainPopupPanel::MakeRoot<PopupTribeMoreLives>(root);
        PlainPopupPanel look;
        look.size = {460, 380};
        look.colour = engine::Color::FromRGBA8(46, 52, 78);
        look.lines = {{"Title", 32, -55, 56}, {"Text", 24, -150, 120}};
        const PlainPopupPanel::Parts parts = look.Build(root);
        parts.lines[0]->SetText(KLocalization::Get("tribe_more_lives_title"));
        parts.lines[1]->SetText(KLocalization::Get("tribe_more_lives_text"));
        popup->jointBtn = TribePopupLayout::Button(parts.panel, "JoinButton", KLocalization::Get("tribe_join"), {200, 64}, {0, -300});
        popup->closeButton = PopupText::CloseButton(*parts.panel)->GetComponent<engine::Button>()->handle<engine::Button>();
        PopupText::DefaultAnimator(root, "PopupDefault");
    });
}

void PopupTribeMoreLives::OnShow(const Parameters& params) {
    PopupBase::OnShow(params);
    if (auto* join = jointBtn.get())
        Extensions::SetListener(join->onClick, std::function<void()>([self = handle<PopupTribeMoreLives>()] {
                                    // Closing comes first, but the request for the next window
                                    // does not depend on it: if this popup is already gone, the
                                    // tribes window is still asked for.
                                    if (auto* popup = self.get()) popup->Close();
                                    // With no controller the click does no more than close the
                                    // popup.
                                    if (auto* popups = KSingletonePopupController::Instance())
                                        popups->ShowPopupNext(PopupType::PopupTribes, {std::any()}, false);
                                }));
}
