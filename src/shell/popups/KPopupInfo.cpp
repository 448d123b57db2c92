/*
 * Shows one message popup in several kinds, configured entirely by the parameters of the show
 * call. The template builds all the buttons and pictures; OnShow then picks what is visible, fills
 * in the texts and attaches the listeners. Every button starts the closing clip through Closing,
 * and the clip's "Hide" event removes the popup from the stack. For a question, yes and no also
 * run the caller's actions.
 */
#include "shell/popups/KPopupInfo.h"

#include <any>
#include <string>

#include "engine/Log.h"
#include "engine/Templates.h"
#include "engine/anim/AnimationEvents.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/RectTransform.h"
#include "foundation/KSingletoneAudioController.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shell/popups/PlainPopupPanel.h"
#include "shell/popups/PopupText.h"

void KPopupInfo::RegisterTemplate() {
    engine::Templates::Register("PopupInfo", [](engine::GameObject& root) {
        auto* popup = PlainPopupPanel::MakeRoot<KPopupInfo>(root);
        PlainPopupPanel look;
        look.size = {460, 420};
        look.colour = engine::Color::FromRGBA8(46, 52, 78);
        look.lines = {{"Title", 32, -45, 60}, {"Info", 24, -250, 110}};
        look.buttons = {{"ButtonOk", "OK", 0, 170, nullptr},
                        {"ButtonYes", "Yes", 95, 170, nullptr},
                        {"ButtonNo", "No", -95, 170, nullptr}};
        const PlainPopupPanel::Parts parts = look.Build(root);
        // The indices follow the order of the lines and buttons listed in the look.
        popup->title = parts.lines[0];
        popup->info = parts.lines[1];
        popup->okPopupButton = parts.buttons[0];
        popup->yesButton = parts.buttons[1];
        popup->noButton = parts.buttons[2];
        engine::GameObject* close = PopupText::CloseButton(*parts.panel);
        popup->closeButton = close->GetComponent<engine::Button>()->handle<engine::Button>();
        engine::GameObject* picture =
            engine::DefaultControls::CreateImage(parts.panel, "InfoImage", {110, 110}, engine::Color::White());
        auto* rt = picture->GetComponent<engine::RectTransform>();
        rt->SetAnchors({0.5f, 1}, {0.5f, 1});
        rt->SetAnchoredPosition({0, -145});
        popup->happyLiora = engine::Sprite::Disc();
        popup->sadLiora = engine::Sprite::Ring(0.3f);
        popup->purchaseFailed = engine::Sprite::Square();
        popup->noNetwork = engine::Sprite::RoundedBox(28);
        auto* image = picture->GetComponent<engine::Image>();
        // This first picture matters beyond the template: a kind for which OnShow chooses none
        // keeps it.
        image->SetSprite(popup->happyLiora);
        image->SetColor(engine::Color::FromRGBA8(255, 208, 120));
        popup->infoImage = image->handle<engine::Image>();
        popup->animator = PopupText::DefaultAnimator(root, "PopupDefault");
        // A question is answered, not dismissed with the back key.
        popup->canBeClosed = false;
    });
}

void KPopupInfo::Awake() {
    // Closing leaves the removal to this event whenever there is an animator.
    engine::AnimationEvents::Register(*this, "Hide", std::function<void()>([this] { Hide(); }));
}

void KPopupInfo::OnShow(const Parameters& params) {
    if (engine::Animator* a = animator.get()) a->Play("PopupDefault_in", -1, 0);
    // The kind stays INFO if the third parameter is absent or can't be read as a kind.
    InfoType kind = InfoType::INFO;
    Extensions::TryGetElementAtIndex(params, 2, kind);
    if (params.size() > 3) Extensions::TryGetElementAtIndex(params, 3, yesAction);
    if (params.size() > 4) Extensions::TryGetElementAtIndex(params, 4, noAction);

    // Either OK alone or the pair of yes and no is visible, never both sets; the close button is
    // left as it is.
    const bool question = kind == InfoType::ARE_YOU_SURE;
    if (auto* b = okPopupButton.get()) b->gameObject().SetActive(!question);
    if (auto* b = yesButton.get()) b->gameObject().SetActive(question);
    if (auto* b = noButton.get()) b->gameObject().SetActive(question);

    engine::SpritePtr picture;
    switch (kind) {
        // Leaves the picture null, so the check after the switch keeps the image the popup already
        // has.
        case InfoType::PURCHASE:
            break;
        case InfoType::BAD:
        case InfoType::ARE_YOU_SURE:
            picture = sadLiora;
            break;
        case InfoType::PURCHASE_CANCELED:
            picture = purchaseFailed;
            break;
        case InfoType::NETWORK:
            picture = noNetwork;
            break;
        // Covers INFO and GOOD, and also any number outside the enum.
        default:
            picture = happyLiora;
            break;
    }
    if (picture)
        if (auto* image = infoImage.get()) image->SetSprite(picture);

    // A missing title or message clears the text, so nothing from the template shows through.
    if (auto* t = title.get()) t->SetText(params.size() > 0 ? PopupText::AsText(params[0]) : "");
    if (auto* t = info.get()) t->SetText(params.size() > 1 ? PopupText::AsText(params[1]) : "");

    auto self = handle<KPopupInfo>();
    auto closing = [self] {
        if (KPopupInfo* popup = self.get()) popup->Closing();
    };
    // Handles can be empty, hence the null check. The old listeners go first, so showing the same
    // object again doesn't make one click close or answer twice.
    for (auto* button : {closeButton.get(), okPopupButton.get(), yesButton.get(), noButton.get()}) {
        if (!button) continue;
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener(closing);
    }
    // The actions are attached only when all five parameters are there. With four, the yes action
    // is stored but no button runs it.
    if (params.size() >= 5) {
        auto runYes = [self] {
            // The action is tested at the click, because calling an empty std::function throws.
            if (KPopupInfo* popup = self.get(); popup && popup->yesAction) popup->yesAction();
        };
        auto runNo = [self] {
            if (KPopupInfo* popup = self.get(); popup && popup->noAction) popup->noAction();
        };
        if (auto* b = yesButton.get()) b->onClick.AddListener(runYes);
        if (auto* b = noButton.get()) b->onClick.AddListener(runNo);
        // Closing the popup by its close button counts as a no, so the caller of a question gets
        // an answer that way too.
        if (auto* b = closeButton.get()) b->onClick.AddListener(runNo);
    } else if (question) {
        // An incomplete question is logged but still shown; its buttons then just close it.
        engine::Log::Error("InfoType.ARE_YOU_SURE requires 5 parameter! There are only " +
                           std::to_string(params.size()) + ".");
    }
    // The template starts with the back key blocked; only a popup that isn't a question lifts
    // that.
    if (!question) canBeClosed = true;
}

void KPopupInfo::Closing() {
    if (auto* audio = KSingletoneAudioController::Instance()) {
        audio->PlaySound("Click1", 1, 1);
        audio->PlaySound("PopupClose", 1, 1);
    }
    // The popup stays on the stack while the clip plays; without an animator it is removed right
    // away.
    if (engine::Animator* a = animator.get())
        a->Play("PopupDefault_out", -1, 0);
    else
        Hide();
}

void KPopupInfo::Hide() {
    if (auto* manager = KSingletonePopupController::Instance()) manager->HidePopup();
}
