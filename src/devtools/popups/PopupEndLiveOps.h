#pragma once

#include "devtools/popups/DebugPopupBase.h"
#include "engine/ui/Dropdown.h"

// Ends the chosen live op now, when it is running.
class PopupEndLiveOps : public DebugPopupBase {
public:
    engine::Handle<engine::Button> okPopupButton;
    engine::Handle<engine::Dropdown> liveOpsDropdown;

    PopupType popupType() const override { return PopupType::PopupEndLiveOps; }
    void OnShow(const Parameters& params) override;
    void EndEvent();
    static void RegisterTemplate();
};
