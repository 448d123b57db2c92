/*
 * Builds a two-button question popup as a template and fills it anew at each showing. Registration
 * lays out the labels and buttons and keeps handles to them; OnShow takes a TribeDialogueInfoData
 * from parameter 0 and puts its texts into those labels and its two actions behind the buttons. A
 * press passes the dialogue itself to the action, so the opener's code decides whether it closes.
 */
#include "social/tribes/PopupTribeDialogue.h"

#include "engine/Templates.h"
#include "foundation/Extensions.h"
#include "shell/popups/PlainPopupPanel.h"
#include "shell/popups/PopupText.h"
#include "social/tribes/TribePopupLayout.h"

void PopupTribeDialogue::RegisterTemplate() {
    engine::Templates::Register(TemplateName, [](engine::GameObject& root) {
        auto* popup = PlainPopupPanel::MakeRoot<PopupTribeDialogue>(root);
        PlainPopupPanel look;
        look.size = {460, 380};
        look.colour = engine::Color::FromRGBA8(46, 52, 78);
        const PlainPopupPanel::Parts parts = look.Build(root);
        engine::GameObject* panel = parts.panel;
        popup->titleText = TribePopupLayout::Label(panel, "Title", 32, {420, 56}, {0, -50});
        popup->descriptionTxt = TribePopupLayout::Label(panel, "Description", 24, {420, 150}, {0, -160}, true);
        popup->redButton = TribePopupLayout::Button(panel, "RedButton", "", {180, 64}, {-105, -300});
        popup->redButton->gameObject().GetComponent<engine::Image>()->SetColor(engine::Color::FromRGBA8(200, 60, 60));
        popup->greenButton = TribePopupLayout::Button(panel, "GreenButton", "", {180, 64}, {105, -300});
        popup->greenButton->gameObject().GetComponent<engine::Image>()->SetColor(engine::Color::FromRGBA8(60, 170, 90));
        // The buttons are created with empty labels, yet the Text under each is dereferenced
        // unchecked, so the layout helper has to build that child even for an empty string. OnShow
        // writes the wording.
        popup->red = popup->redButton->gameObject().GetComponentInChildren<engine::Text>()->handle<engine::Text>();
        popup->green = popup->greenButton->gameObject().GetComponentInChildren<engine::Text>()->handle<engine::Text>();
        popup->closeButton = PopupText::CloseButton(*panel)->GetComponent<engine::Button>()->handle<engine::Button>();
        PopupText::DefaultAnimator(root, "PopupDefault");
    });
}

void PopupTribeDialogue::OnShow(const Parameters& params) {
    PopupBase::OnShow(params);
    Models::TribeDialogueInfoData info;
    // With no such data at index 0, labels and listeners stay as they were.
    if (!Extensions::TryGetElementAtIndex(params, 0, info)) return;
    if (auto* t = titleText.get()) t->SetText(info.Title);
    if (auto* t = descriptionTxt.get()) t->SetText(info.Description);
    if (auto* t = green.get()) t->SetText(info.GreenText);
    if (auto* t = red.get()) t->SetText(info.RedText);
    // The action is captured by value because info is a local, gone by the time of a click. The
    // handle is resolved at the click: if it yields null, the action is skipped. An empty action
    // makes the press do nothing, not even close.
    const auto wire = [this](engine::Button* button, std::function<void(PopupTribeDialogue&)> action) {
        if (!button) return;
        Extensions::SetListener(button->onClick, std::function<void()>([self = handle<PopupTribeDialogue>(), action] {
                                    PopupTribeDialogue* dialogue = self.get();
                                    if (dialogue && action) action(*dialogue);
                                }));
    };
    wire(redButton.get(), info.RedAction);
    wire(greenButton.get(), info.GreenAction);
}
