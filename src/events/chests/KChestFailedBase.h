#pragma once

#include <string>

#include "engine/Handle.h"
#include "engine/Templates.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "events/chests/ChestPopupArt.h"
#include "foundation/KLocalization.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shell/popups/PlainPopupPanel.h"

// What the charmed and star chests' failed popups share: two lines of text, one button that plays
// the way out, and the hide at its end. The map has reset the chest already.
template <class Base>
class KChestFailedBase : public Base {
public:
    engine::Handle<engine::Button> button;
    engine::Handle<engine::Text> topText, bottomText;
    engine::Handle<engine::Animator> chestAnimator;

    void Hide() override {
        if (auto* manager = KSingletonePopupController::Instance()) manager->HidePopup();
    }

protected:
    // The button runs `onClick` on this popup while it exists.
    template <class Popup>
    void WireButton(void (Popup::*onClick)()) {
        if (auto* b = button.get()) {
            b->onClick.RemoveAllListeners();
            b->onClick.AddListener(PlainPopupPanel::Call(static_cast<Popup&>(*this), onClick));
        }
    }
    void ShowTexts(const std::string& top) {
        if (auto* t = topText.get()) t->SetText(top);
        if (auto* t = bottomText.get()) t->SetText(KLocalization::Get("another_chance"));
    }

    template <class Popup>
    static void Register(KSingletonePopupController::PopupType type, const char* titleKey, engine::Color chest) {
        engine::Templates::Register(std::string(KSingletonePopupController::PopupTypeName(type)),
                                    [titleKey, chest](engine::GameObject& root) {
                                        auto* popup = PlainPopupPanel::MakeRoot<Popup>(root);
                                        ChestPopupArt::Look look;
                                        look.title = KLocalization::Get(titleKey);
                                        look.lines = {"", ""};
                                        look.buttonLabel = KLocalization::Get("ok");
                                        look.chest = chest;
                                        const ChestPopupArt::Parts parts = ChestPopupArt::Build(root, look);
                                        popup->topText = parts.lines[0];
                                        popup->bottomText = parts.lines[1];
                                        popup->button = parts.button;
                                        popup->chestAnimator = parts.chestAnimator;
                                        popup->OnBuilt(root);
                                    });
    }
    // For what one popup adds to the shared look.
    void OnBuilt(engine::GameObject&) {}
};
