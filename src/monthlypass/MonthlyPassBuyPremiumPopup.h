#pragma once

#include <functional>
#include <string>

#include "engine/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "shell/popups/PopupBase.h"

namespace MonthlyPass::View {

// Offers the season's premium pass; its button shows the store's price and buys it once per
// opening.
class MonthlyPassBuyPremiumPopup : public PopupBase {
public:
    struct PopupData {
        std::function<std::string()> GetPrice;
        std::function<void()> OnClickBuy;
    };

    static void RegisterTemplate();

    engine::Handle<engine::Button> buyButton;
    engine::Handle<engine::Text> buyButtonText;

    PopupType popupType() const override { return PopupType::MonthlyPassBuyPremiumPopup; }
    // Parameter 0: the PopupData.
    void OnShow(const Parameters& params) override;
    void OnClickBuy();

private:
    PopupData _data;
};

}  // namespace MonthlyPass::View
