/*
 * Builds a plain text popup in code and runs it from opening to closing. The template fills the
 * handles that OnShow and Close read later, and each one is tested before use because it may be
 * empty. Both buttons lead to Close, which plays the sound and the out animation; the handler that
 * Awake registers for the "Hide" event then takes the popup down through the popup controller.
 */
#include "social/tribes/PopupTribesInfo.h"

#include "engine/Templates.h"
#include "engine/anim/AnimationEvents.h"
#include "foundation/KLocalization.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shell/popups/PlainPopupPanel.h"
#include "shell/popups/PopupBase.h"
#include "shell/popups/PopupText.h"

void PopupTribesInfo::RegisterTemplate() {
    engine::Templates::Register(TemplateName, [](engine::GameObject& root) {
        auto* popup = PlainPopupPanel::MakeRoot<PopupTribesInfo>(root);
        PlainPopupPanel look;
        look.size = {460, 420};
        look.colour = engine::Color::FromRGBA8(46, 52, 78);
        look.lines = {{"Title", 34, -55, 60}, {"Text", 22, -200, 220}};
        look.buttons = {{"ButtonOk", KLocalization::Get("ok"), 0, 180, nullptr}};
        const PlainPopupPanel::Parts parts = look.Build(root);
        popup->title = parts.lines[0];
        popup->info = parts.lines[1];
        popup->okButton = parts.buttons[0];
        popup->closeButton = PopupText::CloseButton(*parts.panel)->GetComponent<engine::Button>()->handle<engine::Button>();
        popup->animator = PopupText::DefaultAnimator(root, "PopupDefault");
    });
}

void PopupTribesInfo::Awake() {
    engine::AnimationEvents::Register(*this, "Hide", std::function<void()>([this] { Hide(); }));
}

void PopupTribesInfo::OnShow(const Parameters&) {
    gameObject().transform().SetLocalPosition({0, 0, -100});
    if (auto* a = animator.get()) a->Play("PopupDefault_in", -1, 0);
    if (auto* t = title.get()) t->SetText(KLocalization::Get("tribes_info_title"));
    if (auto* t = info.get()) t->SetText(KLocalization::Get("tribes_info_text"));
    // closeButton is inherited, okButton is this popup's own; an empty handle yields null and is
    // passed over.
    for (auto* b : {closeButton.get(), okButton.get()})
        if (b) Extensions::SetListener(b->onClick, PlainPopupPanel::Call(*this, &PopupTribesInfo::Close));
}

void PopupTribesInfo::Close() {
    PopupBase::PlaySound("PopupClose");
    // Without an animator there is no clip to raise the "Hide" event, so the popup has to be taken
    // down directly.
    if (auto* a = animator.get())
        a->Play("PopupDefault_out", -1, 0);
    else
        Hide();
}

void PopupTribesInfo::Hide() {
    if (auto* manager = KSingletonePopupController::Instance()) manager->HidePopup();
}
