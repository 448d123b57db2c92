#pragma once

#include <string>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "shell/popups/KPopup.h"
#include "shell/ui/TutorialBubble.h"

// Entry of the player's display name: forced (no way out without a valid name) or optional.
class KPopupEnterName : public KPopup {
public:
    static void RegisterTemplate();

    engine::Handle<engine::Button> okPopupButton, closePopupButton;
    engine::Handle<engine::GameObject> closeDecor;
    engine::Handle<engine::InputField> input;
    engine::Handle<engine::Canvas> inputCanvas;
    // Shows why a name was refused.
    engine::Handle<TutorialBubble> characterLimitMsg;
    engine::Handle<engine::Animator> animator;

    // Any parameter array forces the entry; none makes it optional unless the player has no name.
    void OnShow(const Parameters& params) override;
    void OnClickOk(bool forceEnterName);
    // The refusal's message key, or empty for a valid name (the text already trimmed).
    static std::string RefusalKey(const std::string& trimmedText);
    bool ValidateName(const std::string& trimmedText);
    void CloseMe();
    // The input was selected: the platform's keyboard opens with its text.
    void OnSelectInput(const std::string& text);
    void Hide() override;
    void ClosePopup();
    bool forced() const { return forced_; }

    // Blanks at both ends removed (Unicode spaces too); the text's length in characters.
    static std::string TrimBlanks(const std::string& text);
    static int32_t CharacterCount(const std::string& text);

    void Awake() override;
    void Update() override;

private:
    bool forced_ = false;
    bool inputWasFocused_ = false;
};
