/*
 * Builds and runs the popup that sells the premium pass. The registered template lays out the
 * panel and stores handles to its parts; each showing then takes fresh callbacks from the
 * parameters, rewires the buy button and fills in the price. A tap disables the button, closes the
 * popup and passes the purchase to the caller's callback.
 */
#include "monthlypass/MonthlyPassBuyPremiumPopup.h"

#include <any>

#include "engine/Log.h"
#include "engine/Templates.h"
#include "foundation/KLocalization.h"
#include "shell/popups/PlainPopupPanel.h"
#include "shell/popups/PopupText.h"

namespace MonthlyPass::View {

void MonthlyPassBuyPremiumPopup::RegisterTemplate() {
    engine::Templates::Register("MonthlyPassBuyPremiumPopup", [](engine::GameObject& root) {
        auto* popup = PlainPopupPanel::MakeRoot<MonthlyPassBuyPremiumPopup>(root);
        PlainPopupPanel look;
        look.size = {460, 420};
        look.colour = engine::Color::FromRGBA8(74, 44, 104);
        look.lines = {{"Title", 34, -55, 60}, {"Description", 24, -170, 150}};
        // The label and handler are left empty here because OnShow supplies both.
        look.buttons = {{"ButtonBuy", "", 0, 220, nullptr}};
        const PlainPopupPanel::Parts parts = look.Build(root);
        // Indices follow the order of look.lines: 0 is the title, 1 the description. Reordering
        // that list would swap the texts.
        parts.lines[0]->SetText(KLocalization::Get("monthly_pass_buy_premium_title"));
        parts.lines[1]->SetText(KLocalization::Get("monthly_pass_buy_premium_text"));
        popup->buyButton = parts.buttons[0];
        if (auto* label = parts.buttons[0]->gameObject().GetComponentInChildren<engine::Text>(true))
            popup->buyButtonText = label->handle<engine::Text>();
        popup->closeButton =
            PopupText::CloseButton(*parts.panel)->GetComponent<engine::Button>()->handle<engine::Button>();
        popup->popupBaseAnimator = PopupText::DefaultAnimator(root, "PopupDefault");
    });
}

void MonthlyPassBuyPremiumPopup::OnShow(const Parameters& params) {
    PopupBase::OnShow(params);
    // Cleared first, so a showing without valid data does not reuse the callbacks of an earlier
    // one.
    _data = {};
    if (!params.empty()) {
        // The pointer form of any_cast gives null on another type instead of throwing.
        if (const auto* data = std::any_cast<PopupData>(&params[0])) {
            _data = *data;
        } else {
            engine::Log::Error("MonthlyPassBuyPremiumPopup: parameter 0 is not its PopupData");
        }
    }
    if (engine::Button* button = buyButton.get()) {
        // Without this, each further showing would add another listener and one tap would run the
        // handler several times.
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener(PlainPopupPanel::Call(*this, &MonthlyPassBuyPremiumPopup::OnClickBuy));
        // Undoes the disabling left by a purchase tap in an earlier showing.
        button->SetInteractable(true);
    }
    // Calling an empty std::function throws, so a missing GetPrice gives an empty label.
    if (engine::Text* text = buyButtonText.get()) text->SetText(_data.GetPrice ? _data.GetPrice() : std::string());
}

void MonthlyPassBuyPremiumPopup::OnClickBuy() {
    engine::Button* button = buyButton.get();
    if (button) {
        // A second tap in the same showing ends here, before the callback.
        if (!button->interactable()) return;
        button->SetInteractable(false);
    }
    Close();
    if (_data.OnClickBuy) _data.OnClickBuy();
}

}  // namespace MonthlyPass::View
