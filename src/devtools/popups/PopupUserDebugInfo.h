#pragma once

#include "devtools/popups/DebugPopupBase.h"
#include "engine/Routine.h"
#include "engine/ui/InputField.h"

// The player's identities, filled once the backend confirms the unique id.
class PopupUserDebugInfo : public DebugPopupBase {
public:
    engine::Handle<engine::Button> okPopupButton;
    engine::Handle<engine::InputField> uidField, fbidField, didField, segmentationField, segStageField;

    PopupType popupType() const override { return PopupType::PopupUserDebugInfo; }
    void OnShow(const Parameters& params) override;
    engine::Routine RefreshFields();
    static void RegisterTemplate();
};
