/*
 * Asks the player a question with up to four answers, chosen by the actions the opener fills in.
 * The template builds all four buttons without actions and keeps handles to them and their labels.
 * OnShow then fills in texts and icon, and HookUp connects or hides each button. The close button
 * takes its own way through Close, which tells the opener before the closing animation starts.
 */
#include "shell/popups/PopupDefaultDialogue.h"

#include "engine/Templates.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/RectTransform.h"
#include "shell/popups/PlainPopupPanel.h"
#include "shell/popups/PopupText.h"

namespace Popups {

namespace {

// An empty action hides the button and leaves its label alone. Otherwise the old listeners go
// first, so a popup shown again does not run the previous question's action, and the button is
// switched on in case an earlier show hid it. An empty caption replaces the template's own with a
// blank.
void HookUp(engine::Button* button, engine::Text* label, const std::function<void()>& action,
            const std::string& caption) {
    if (!button) return;
    if (!action) {
        button->gameObject().SetActive(false);
        return;
    }
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener(action);
    button->gameObject().SetActive(true);
    if (label) label->SetText(caption);
}

// A missing button or label gives an empty handle, which HookUp accepts as no label.
engine::Handle<engine::Text> LabelOf(const engine::Handle<engine::Button>& button) {
    engine::Text* text = button ? button->gameObject().GetComponentInChildren<engine::Text>() : nullptr;
    return text ? text->handle<engine::Text>() : engine::Handle<engine::Text>();
}

}  // namespace

void PopupDefaultDialogue::RegisterTemplate() {
    engine::Templates::Register("PopupDefaultDialogue", [](engine::GameObject& root) {
        auto* popup = PlainPopupPanel::MakeRoot<PopupDefaultDialogue>(root);
        PlainPopupPanel look;
        look.size = {480, 520};
        look.colour = engine::Color::FromRGBA8(46, 52, 78);
        look.lines = {{"Title", 32, -45, 60}, {"Description", 24, -300, 110}};
        // Two rows of two: OK and cancel at the bottom, the advertisement and buy offers above.
        look.buttons = {{"ButtonOk", "OK", 105, 190, nullptr},
                        {"ButtonCancel", "Cancel", -105, 190, nullptr},
                        {"ButtonAd", "Watch", -105, 190, nullptr},
                        {"ButtonBuy", "Buy", 105, 190, nullptr}};
        const PlainPopupPanel::Parts parts = look.Build(root);
        popup->title = parts.lines[0];
        popup->description = parts.lines[1];
        popup->okButton = parts.buttons[0];
        popup->cancelButton = parts.buttons[1];
        popup->adButton = parts.buttons[2];
        popup->buyButton = parts.buttons[3];
        // Build puts all buttons in one row, 60 above the bottom. Raising these two to 135 keeps
        // their x and separates the rows: at 64 high, the lower row ends at 92 and the upper
        // begins at 103.
        for (auto* b : {parts.buttons[2].get(), parts.buttons[3].get()}) {
            auto* rt = b->gameObject().GetComponent<engine::RectTransform>();
            rt->SetAnchoredPosition({rt->anchoredPosition().x, 135});
        }
        popup->okButtonTxt = LabelOf(popup->okButton);
        popup->cancelButtonTxt = LabelOf(popup->cancelButton);
        popup->adButtonTxt = LabelOf(popup->adButton);
        popup->buyButtonTxt = LabelOf(popup->buyButton);
        engine::GameObject* icon =
            engine::DefaultControls::CreateImage(parts.panel, "Icon", {150, 150}, engine::Color::White());
        auto* iconRt = icon->GetComponent<engine::RectTransform>();
        iconRt->SetAnchors({0.5f, 1}, {0.5f, 1});
        iconRt->SetAnchoredPosition({0, -170});
        popup->img = icon->GetComponent<engine::Image>()->handle<engine::Image>();
        engine::GameObject* iconText = engine::DefaultControls::CreateText(icon, "OnIconText", "", 26);
        iconText->GetComponent<engine::RectTransform>()->Stretch();
        popup->onIconTxt = iconText->GetComponent<engine::Text>()->handle<engine::Text>();
        // Made next to the buy button, not inside it, so hiding the button does not hide this
        // text; OnShow switches it separately.
        engine::GameObject* gold = engine::DefaultControls::CreateText(parts.buttons[3]->gameObject().parent(),
                                                                       "GoldAmountRoot", "Gold", 20);
        auto* goldRt = gold->GetComponent<engine::RectTransform>();
        goldRt->SetAnchors({0.5f, 0}, {0.5f, 0});
        goldRt->SetSizeDelta({190, 30});
        goldRt->SetAnchoredPosition({105, 182});
        popup->GoldAmountRoot = gold->handle();
        popup->closeButton = PopupText::CloseButton(*parts.panel)->GetComponent<engine::Button>()->handle<engine::Button>();
        PopupText::DefaultAnimator(root, "PopupDefault");
    });
}

void PopupDefaultDialogue::OnShow(const Parameters& params) {
    PopupBase::OnShow(params);
    PopupDefaultDialogueParams p;
    // Without the expected parameters the earlier contents and actions stay, though the close
    // button is already connected by the base class.
    if (!Extensions::TryGetElementAtIndex(params, 0, p)) return;
    if (auto* image = img.get()) image->SetSprite(p.icon);
    // An absent text clears the field, so nothing from the previous question remains.
    if (auto* t = description.get()) t->SetText(p.Description.value_or(""));
    if (auto* t = title.get()) t->SetText(p.Title.value_or(""));
    if (auto* t = onIconTxt.get()) t->SetText(p.OnIconText.value_or(""));
    HookUp(okButton.get(), okButtonTxt.get(), p.OnOk, p.OnOkTxt);
    HookUp(cancelButton.get(), cancelButtonTxt.get(), p.OnCancel, p.OnCancelTxt);
    HookUp(adButton.get(), adButtonTxt.get(), p.OnAd, p.OnAdTxt);
    HookUp(buyButton.get(), buyButtonTxt.get(), p.OnBuy, p.OnBuyTxt);
    if (auto* gold = GoldAmountRoot.get()) gold->SetActive(static_cast<bool>(p.OnBuy));
    // Assigned even when empty, which drops the callback of an earlier show.
    _onClose = p.OnClose;
}

// The base's close listener calls this override. The opener's callback runs first, before the
// sound and the animation; the other buttons' actions come here only if they call Close
// themselves.
void PopupDefaultDialogue::Close() {
    if (_onClose) _onClose();
    PopupBase::Close();
}

}  // namespace Popups
