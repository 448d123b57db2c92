/*
 * Shows the update prompt and sends the player to the store. OnShow fills in the texts and takes
 * canBeClosed from the remote settings; that flag then decides whether the close button is
 * visible, whether CloseClicked acts and whether the manager's back key may hide the prompt.
 * Closing plays the animation, whose "Hide" event removes the popup through the manager.
 */
#include "shell/popups/KPopupUpdateGame.h"

#include "engine/Templates.h"
#include "engine/anim/AnimationEvents.h"
#include "foundation/KGameSettings.h"
#include "foundation/KLocalization.h"
#include "foundation/UrlOpener.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shell/popups/PlainPopupPanel.h"
#include "shell/popups/PopupBase.h"
#include "shell/popups/PopupText.h"

void KPopupUpdateGame::RegisterTemplate() {
    engine::Templates::Register("PopupUpdateGame", [](engine::GameObject& root) {
        auto* popup = PlainPopupPanel::MakeRoot<KPopupUpdateGame>(root);
        PlainPopupPanel look;
        look.size = {440, 320};
        look.colour = engine::Color::FromRGBA8(46, 52, 78);
        look.lines = {{"Title", 32, -55, 60}, {"Text", 24, -125, 70}};
        look.buttons = {{"ButtonOk", KLocalization::Get("update"), 0, 200, nullptr}};
        const PlainPopupPanel::Parts parts = look.Build(root);
        popup->title = parts.lines[0];
        popup->info = parts.lines[1];
        popup->okPopupButton = parts.buttons[0];
        popup->closeButton = PopupText::CloseButton(*parts.panel)->GetComponent<engine::Button>()->handle<engine::Button>();
        popup->animator = PopupText::DefaultAnimator(root, "PopupDefault");
    });
}

void KPopupUpdateGame::Awake() {
    // CloseClicked leaves the removal to this event when there is an animator, so the closing clip
    // has to raise it.
    engine::AnimationEvents::Register(*this, "Hide", std::function<void()>([this] { Hide(); }));
}

void KPopupUpdateGame::OnShow(const Parameters&) {
    gameObject().transform().SetLocalPosition({0, 0, -100});
    if (auto* a = animator.get()) a->Play("PopupDefault_in", -1, 0);
    if (auto* t = title.get()) t->SetText(KLocalization::Get("pop_update_title"));
    if (auto* t = info.get()) t->SetText(KLocalization::Get("pop_update_txt"));
    // Must come before the close button is set up below, which is shown or hidden by this value.
    canBeClosed = KGameSettings::forceUpdateCloseable;
    if (auto* b = closeButton.get()) {
        Extensions::SetListener(b->onClick, PlainPopupPanel::Call(*this, &KPopupUpdateGame::CloseClicked));
        // Hiding the button is not enough to keep the prompt open: the manager's fader tap invokes
        // its onClick after checking only that it is interactable. That is why CloseClicked tests
        // canBeClosed again.
        b->gameObject().SetActive(canBeClosed);
    }
    if (auto* b = okPopupButton.get())
        Extensions::SetListener(b->onClick, PlainPopupPanel::Call(*this, &KPopupUpdateGame::OkClicked));
}

void KPopupUpdateGame::CloseClicked() {
    // The fader fires this button too.
    if (!canBeClosed) return;
    PopupBase::PlaySound("Click1");
    PopupBase::PlaySound("PopupClose");
    // With an animator the popup stays in the stack until the clip's event; without one it has to
    // go at once.
    if (auto* a = animator.get())
        a->Play("PopupDefault_out", -1, 0);
    else
        Hide();
}

void KPopupUpdateGame::OkClicked() {
    UrlOpener::OpenUrl(KGameSettings::GameStoreUrl());
}

void KPopupUpdateGame::Hide() {
    if (auto* manager = KSingletonePopupController::Instance()) manager->HidePopup();
}
