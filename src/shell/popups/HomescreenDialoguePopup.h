#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Handle.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "shell/popups/PopupBase.h"

// Pages through localised texts over a background that the home screen holds while the popup
// lives; a click turns the page, the last click completes the dialogue and closes it.
class HomescreenDialoguePopup : public PopupBase {
public:
    struct PopupData {
        // Localisation keys, one per page; at least one.
        std::vector<std::string> Dialogues;
        // Run when the last page is clicked, before the popup starts closing; may be empty.
        std::function<void()> OnComplete;
    };

    static void RegisterTemplate();

    // Parameter 0: a PopupData. Without one, or with no page, the show fails.
    void OnShow(const Parameters& params) override;
    PopupType popupType() const override { return PopupType::HomescreenDialoguePopup; }
    void Open() override;
    void Close() override;

    void OnContinueButtonClick();
    void DisableContinueButton() { SetContinueInteractable(false); }
    void EnableContinueButton() { SetContinueInteractable(true); }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    engine::Handle<engine::RectTransform> backgroundRoot;
    engine::Handle<engine::Animator> backgroundAnimator;
    engine::Handle<engine::Text> dialogueText;
    engine::Handle<engine::Image> moreTextArrow;
    engine::Handle<engine::Button> continueButton;

    int dialogueIterator() const { return _dialogueIterator; }

private:
    void Initialize();
    void ShowDialogue();
    void SetContinueInteractable(bool interactable);
    engine::Animator* OwnAnimator();

    const std::string _openTriggerHash = "Open";
    const std::string _closeTriggerHash = "Close";
    PopupData _data;
    int _dialogueIterator = 0;
};
