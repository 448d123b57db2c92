#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/DateTime.h"
#include "engine/Handle.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/popups/PopupBase.h"

namespace Popups {

// What a question popup shows; a button without an action is hidden.
struct PopupDefaultDialogueParams {
    engine::SpritePtr icon;
    std::optional<std::string> Title;
    std::optional<std::string> Description;
    std::function<void()> OnBuy;
    std::function<void()> OnAd;
    std::function<void()> OnOk;
    std::function<void()> OnCancel;
    std::string OnBuyTxt;
    std::string OnAdTxt;
    std::string OnOkTxt;
    std::string OnCancelTxt;
    // Run when the popup closes through its close button.
    std::function<void()> OnClose;
    std::optional<std::string> OnIconText;
};

// The general question popup: an icon, a title, a description and up to four buttons. The
// buttons' actions close it when they should.
class PopupDefaultDialogue : public PopupBase {
public:
    static void RegisterTemplate();

    void OnShow(const Parameters& params) override;
    PopupType popupType() const override { return PopupType::PopupDefaultDialogue; }
    void Close() override;

    engine::Handle<engine::Image> img;
    engine::Handle<engine::Button> adButton, cancelButton, buyButton, okButton;
    engine::Handle<engine::Text> adButtonTxt, cancelButtonTxt, buyButtonTxt, okButtonTxt;
    engine::Handle<engine::Text> description, title, onIconTxt;
    engine::Handle<engine::GameObject> GoldAmountRoot;

private:
    std::function<void()> _onClose;
};

// The parameters of a live event's intro popup.
struct PopupEventIntroConfig {
    // engine::DateTime::MinValue(): no countdown.
    engine::DateTime End;
    std::function<void(PopupBase&)> OnPlayClicked;
    std::string Title;
    std::string Description;
    engine::SpritePtr Background;
};

}  // namespace Popups
