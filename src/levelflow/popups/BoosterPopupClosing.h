#pragma once

#include <functional>

#include "engine/anim/AnimationEvents.h"
#include "engine/anim/Animator.h"
#include "shell/popups/KSingletonePopupController.h"

// Both booster popups leave the same way: the out animation, whose end calls the popup's
// AnimationAction, which hides it; hiding takes the popup of its type off the stack.
struct BoosterPopupClosing {
    static constexpr const char* kOutState = "BuyMoreBoosters_out";

    // Lets the out animation's end reach `popup.AnimationAction()`.
    template <class Popup>
    static void ListenForTheEnd(Popup& popup) {
        engine::AnimationEvents::Register(popup, "AnimationAction",
                                          std::function<void()>([&popup] { popup.AnimationAction(); }));
    }
    // Without an animator the popup ends at once.
    template <class Popup>
    static void PlayOut(Popup& popup) {
        if (engine::Animator* a = popup.animator.get())
            a->Play(kOutState, -1, 0);
        else
            popup.AnimationAction();
    }
    static void Close(KSingletonePopupController::PopupType type) {
        if (auto* popups = KSingletonePopupController::Instance()) popups->ClosePopupByTypeReverse(type);
    }
};
