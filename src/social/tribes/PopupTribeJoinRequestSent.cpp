/*
 * Builds and runs the notice shown after a player asks to join a tribe. The builder handed to
 * Templates::Register lays out the panel and stores the handles that OnShow uses later. OnShow
 * puts the tribe's name in the title when it is given a Team, and wires the OK button.
 */
#include "social/tribes/PopupTribeJoinRequestSent.h"

#include "engine/Templates.h"
#include "foundation/Extensions.h"
#include "foundation/KLocalization.h"
#include "shell/popups/PlainPopupPanel.h"
#include "shell/popups/PopupText.h"
#include "social/tribes/Team.h"
#include "social/tribes/TribePopupLayout.h"

void PopupTribeJoinRequestSent::RegisterTemplate() {
    engine::Templates::Register(TemplateName, [](engine::GameObject& root) {
        auto* popup = PlainPopupPanel::MakeRoot<PopupTribeJoinRequestSent>(root);
        PlainPopupPanel look;
        look.size = {460, 360};
        look.colour = engine::Color::FromRGBA8(46, 52, 78);
        look.lines = {{"Text", 24, -140, 100}};
        const PlainPopupPanel::Parts parts = look.Build(root);
        parts.lines[0]->SetText(KLocalization::Get("tribe_request_sent_text"));
        // The title is made apart from look.lines because the popup keeps its handle: OnShow may
        // replace this text, while the body line stays as built.
        popup->titleText = TribePopupLayout::Label(parts.panel, "Title", 32, {420, 56}, {0, -55}, true);
        popup->titleText->SetText(KLocalization::Get("tribe_request_sent_title"));
        popup->okButton = TribePopupLayout::Button(parts.panel, "OkButton", KLocalization::Get("ok"), {180, 64}, {0, -280});
        popup->closeButton = PopupText::CloseButton(*parts.panel)->GetComponent<engine::Button>()->handle<engine::Button>();
        PopupText::DefaultAnimator(root, "PopupDefault");
    });
}

void PopupTribeJoinRequestSent::OnShow(const Parameters& params) {
    PopupBase::OnShow(params);
    // Without a Team as the first parameter the title stays as it is; a Team with no name blanks
    // it.
    Team asked;
    if (Extensions::TryGetElementAtIndex(params, 0, asked))
        if (auto* t = titleText.get()) t->SetText(asked.name.value_or(""));
    if (auto* ok = okButton.get())
        Extensions::SetListener(ok->onClick, std::function<void()>([self = handle<PopupTribeJoinRequestSent>()] {
                                    if (auto* popup = self.get())
                                        if (auto* a = popup->gameObject().GetComponent<engine::Animator>()) a->Play("PopupDefault_out", -1, 0);
                                }));
}
