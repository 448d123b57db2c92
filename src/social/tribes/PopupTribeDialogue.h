#pragma once

#include "engine/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "shell/popups/PopupBase.h"
#include "social/tribes/TribeDialogueInfoData.h"

// A confirmation with a red and a green button, texts and actions from its opener.
class PopupTribeDialogue : public PopupBase {
public:
    static constexpr const char* TemplateName = "PopupTribeDialogue";
    static void RegisterTemplate();

    engine::Handle<engine::Button> redButton, greenButton;
    engine::Handle<engine::Text> descriptionTxt, titleText, green, red;

    PopupType popupType() const override { return PopupType::PopupTribeDialogue; }
    void OnShow(const Parameters& params) override;
    void CloseMe() { Close(); }
};
