/*
 * Asks whether to quit and acts on the answer only after the closing animation. Each button leads
 * to Answer, which records the choice in a flag and starts the clip; the clip's end event calls
 * OnEndAnimation, which reads the flags, hides the popup and, for a yes, quits the application.
 */
#include "shell/popups/KPopupExitGame.h"

#include "engine/App.h"
#include "engine/Templates.h"
#include "engine/anim/AnimationEvents.h"
#include "foundation/KLocalization.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shell/popups/PlainPopupPanel.h"
#include "shell/popups/PopupText.h"

void KPopupExitGame::RegisterTemplate() {
    engine::Templates::Register("PopupExitGame", [](engine::GameObject& root) {
        auto* popup = PlainPopupPanel::MakeRoot<KPopupExitGame>(root);
        PlainPopupPanel look;
        look.size = {440, 300};
        look.colour = engine::Color::FromRGBA8(46, 52, 78);
        look.lines = {{"Title", 32, -60, 60}, {"Question", 24, -125, 60}};
        look.buttons = {{"ButtonOk", KLocalization::Get("quit"), 95, 170, nullptr},
                        {"ButtonNo", KLocalization::Get("resume"), -95, 170, nullptr}};
        const PlainPopupPanel::Parts parts = look.Build(root);
        parts.lines[0]->SetText(KLocalization::Get("pop_exit_title"));
        parts.lines[1]->SetText(KLocalization::Get("pop_exit_description"));
        // Button 0 is the quit button and button 1 the resume button, by their order in the look
        // above.
        popup->okPopupButton = parts.buttons[0];
        popup->noPopupButton = parts.buttons[1];
        engine::GameObject* closeObject = PopupText::CloseButton(*parts.panel);
        popup->closeButton = closeObject->GetComponent<engine::Button>()->handle<engine::Button>();
        popup->animator = PopupText::DefaultAnimator(root, "PopupExitGame");
    });
}

void KPopupExitGame::Awake() {
    engine::AnimationEvents::Register(*this, "OnEndAnimation", std::function<void()>([this] { OnEndAnimation(); }));
}

void KPopupExitGame::OnShow(const Parameters&) {
    auto self = handle<KPopupExitGame>();
    // Makes a listener for a fixed answer; the handle turns a click after the popup's destruction
    // into nothing.
    auto answer = [self](bool quitting) {
        return [self, quitting] {
            if (KPopupExitGame* popup = self.get()) popup->Answer(quitting);
        };
    };
    if (auto* b = closeButton.get()) b->onClick.AddListener(answer(false));
    if (auto* b = noPopupButton.get()) b->onClick.AddListener(answer(false));
    if (auto* b = okPopupButton.get()) b->onClick.AddListener(answer(true));
}

// The flag must be set before the clip starts, and above all before the direct call used without
// an animator, since OnEndAnimation does nothing while both flags are false.
void KPopupExitGame::Answer(bool quitting) {
    (quitting ? quit : close) = true;
    if (engine::Animator* a = animator.get())
        a->Play("PopupExitGame_out", -1, 0);
    else
        OnEndAnimation();
}

void KPopupExitGame::OnEndAnimation() {
    // Staying is tested first: if both answers were given while the clip ran, the game goes on.
    if (close) {
        Hide();
    } else if (quit) {
        Hide();
        // The check covers running without a current application, where only the popup closes.
        if (engine::App::HasCurrent()) engine::App::Current().Quit();
    }
}

void KPopupExitGame::Hide() {
    if (auto* manager = KSingletonePopupController::Instance()) manager->HidePopup();
}
