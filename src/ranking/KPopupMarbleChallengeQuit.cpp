/*
 * Asks the player to confirm leaving a marble challenge level. OnShow dresses the popup for the
 * Halloween skin and wires the buttons: close and OK share Close, quit has Quit. Close plays the
 * closing animation and leaves the removal to its Hide event, while Quit takes the popup away at
 * once and opens the level failed popup. Both set closing_, so the first answer counts and later
 * taps are ignored.
 */
#include "ranking/KPopupMarbleChallengeQuit.h"

#include "engine/Templates.h"
#include "engine/World.h"
#include "engine/anim/AnimationEvents.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/RectTransform.h"
#include "foundation/KGameSettings.h"
#include "foundation/KLocalization.h"
#include "foundation/KSingletoneAudioController.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shell/popups/PlainPopupPanel.h"
#include "shell/popups/PopupText.h"
#include "shell/ui/HalloweenGhostsFade.h"

using engine::GameObject;
using PopupType = KSingletonePopupController::PopupType;

namespace {

void Build(GameObject& root) {
    auto* popup = PlainPopupPanel::MakeRoot<KPopupMarbleChallengeQuit>(root);
    PlainPopupPanel look;
    look.size = {460, 380};
    look.colour = engine::Color::FromRGBA8(40, 62, 82);
    look.lines = {{"Title", 34, -55, 60}, {"Description", 24, -140, 90}};
    // The empty actions are made up for in OnShow, which adds the listeners.
    look.buttons = {{"ButtonQuit", KLocalization::Get("quit"), -105, 180, nullptr},
                    {"ButtonOk", KLocalization::Get("resume"), 105, 180, nullptr}};
    const PlainPopupPanel::Parts parts = look.Build(root);
    parts.lines[0]->SetText(KLocalization::Get("marble_challenge_quit_title"));
    parts.lines[1]->SetText(KLocalization::Get("marble_challenge_quit_description"));
    popup->title = parts.lines[0]->gameObject().handle();
    GameObject* halloween = engine::DefaultControls::CreateImage(parts.panel, "TitleHalloween", {300, 60},
                                                                 engine::Color::FromRGBA8(240, 130, 30));
    halloween->GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, 135});
    // Off by default; OnShow turns it on in place of the title, and only for the Halloween skin.
    halloween->SetActive(false);
    popup->halloween = halloween->handle();
    popup->quitButton = parts.buttons[0];
    popup->okButton = parts.buttons[1];
    popup->closeButton = PopupText::CloseButton(*parts.panel)->GetComponent<engine::Button>()->handle<engine::Button>();
    popup->animator = PopupText::DefaultAnimator(root, "PopupDefault");
}

}  // namespace

void KPopupMarbleChallengeQuit::RegisterTemplate() {
    engine::Templates::Register(std::string(KSingletonePopupController::PopupTypeName(PopupType::PopupMarbleChallengeQuit)),
                                Build);
}

void KPopupMarbleChallengeQuit::Awake() {
    engine::AnimationEvents::Register(*this, "Hide", std::function<void()>([this] { Hide(); }));
}

void KPopupMarbleChallengeQuit::OnShow(const Parameters&) {
    if (KGameSettings::Skin == KSpecialSkinEdition::SkinType::HALLOWEEN) {
        if (GameObject* t = title.get()) t->SetActive(false);
        if (GameObject* h = halloween.get()) h->SetActive(true);
        // The fader is looked for only under this skin. Otherwise the handle stays empty and Close
        // skips the fade.
        if (auto* fader = engine::World::Current().FindObjectOfType<HalloweenGhostsFade>())
            ghostsFader = fader->handle<HalloweenGhostsFade>();
    }
    auto onClose = PlainPopupPanel::Call(*this, &KPopupMarbleChallengeQuit::Close);
    for (auto* button : {closeButton.get(), okButton.get()})
        if (button) button->onClick.AddListener(onClose);
    if (auto* button = quitButton.get()) button->onClick.AddListener(PlainPopupPanel::Call(*this, &KPopupMarbleChallengeQuit::Quit));
}

void KPopupMarbleChallengeQuit::Close() {
    if (closing_) return;
    closing_ = true;
    if (auto* audio = KSingletoneAudioController::Instance()) audio->PlaySound("PopupClose", 1, 1);
    if (HalloweenGhostsFade* fader = ghostsFader.get()) fader->FadeGhosts("Out");
    // Hide comes from the clip's event. Without an animator there is no clip to send it, so Close
    // calls it directly.
    if (engine::Animator* a = animator.get())
        a->Play("PopupDefault_out", -1, 0);
    else
        Hide();
}

void KPopupMarbleChallengeQuit::Hide() {
    if (auto* popups = KSingletonePopupController::Instance()) popups->HidePopup();
}

void KPopupMarbleChallengeQuit::Quit() {
    if (closing_) return;
    // This also blocks Close: a tap on OK after quitting would otherwise play the closing sound
    // and animation on a popup that is on its way out.
    closing_ = true;
    auto* popups = KSingletonePopupController::Instance();
    if (!popups) return;
    // HidePopup names no popup, so this one is taken away before the level failed popup opens.
    popups->HidePopup();
    popups->ShowPopupNow(PopupType::PopupLevelFailed, {}, true);
}
