#pragma once

#include <string>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "shell/popups/KPopup.h"
#include "shell/ui/TutorialBubble.h"
#include "social/tribes/Team.h"

// The one form that founds a tribe or, for the captain, edits it: name, description, required
// level, kind and emblem. Edit exactly when the parameter is the player's own tribe.
class PopupTribeCreate : public KPopup {
public:
    static constexpr const char* TemplateName = "PopupTribesCreate";
    static constexpr int TribeNameMinimumCharacters = 4;
    // Tribe names are free text shown to other players; the search field takes as many.
    static constexpr int kNameLimit = 30;
    static constexpr int kDescriptionLimit = 120;
    static void RegisterTemplate();

    engine::Handle<engine::Text> titleText, requiredLevelText, typeText, createButtonText,
        minimumCharacterAlert;
    engine::Handle<engine::InputField> nameInput, descriptionInput;
    engine::Handle<engine::Image> iconImage;
    engine::Handle<engine::Button> changeIconButton, createButton, incrementLevelButton, decrementLevelButton,
        incrementTypeButton, decrementTypeButton;
    engine::Handle<::TutorialBubble> characterLimitPanel;
    engine::Handle<engine::Animator> animator;

    int32_t tribeIcon = 0;
    int32_t requiredLevel = 25;
    TribeType tribeType = TribeType::Open;

    bool IsNameTooShort() const;
    bool isEditing() const { return editing_; }

    void Awake() override;
    void Update() override;
    void OnShow(const Parameters& params) override;
    void CheckNameValidation(const std::string& text);
    void SetLevel(int direction);
    void SetType(int direction);
    // The create button: offline nothing is sent, a short trimmed name is refused.
    void OnCreatePressed();
    void PurchaseTribe();
    void RefreshTribeInfo();
    void ResetTutorialBubble();
    void Close();
    void Hide() override;

private:
    void SetCreateEnabled(bool enabled);
    bool editing_ = false;
};
