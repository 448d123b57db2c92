#pragma once

#include <string>

#include "engine/Handle.h"
#include "engine/anim/Animator.h"
#include "shell/popups/KPopup.h"
#include "shell/popups/KSingletonePopupController.h"

// The base of the newer popups: the popup knows its own type, opens and closes with the default
// animations, plays the close sound, and its close button runs Close. Closing takes two steps:
// Close starts the sound and the closing animation, whose end calls Hide, which takes the popup
// out through the manager. Without an animator only an explicit Hide takes it out.
class PopupBase : public KPopup {
public:
    using PopupType = KSingletonePopupController::PopupType;

    // Set by a derived popup's Close so that it runs once; cleared whenever the object goes
    // inactive.
    bool isClosing = false;
    engine::Handle<engine::Animator> popupBaseAnimator;

    void OnShow(const Parameters& params) override;
    void Hide() override;
    void OnEndAnimation() override {}
    void AfterHidden() override {}
    virtual PopupType popupType() const = 0;
    virtual void Open();
    virtual void Close();

    void PlayClosePopupSound();
    static void PlaySound(const std::string& clip);
    // Width over height of the main camera's view.
    static float CalculateAspect();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    // The animator on the popup's own object, when it has one.
    engine::Animator* BaseAnimator();
    // Registers the animation events of the popup's templates: "Hide" and "OnEndAnimation".
    void RegisterAnimationEvents();
};
