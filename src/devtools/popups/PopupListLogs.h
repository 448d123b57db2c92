#pragma once

#include "devtools/popups/DebugPopupBase.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

// Shows a log's text (its one parameter) in a scrolling list.
class PopupListLogs : public DebugPopupBase {
public:
    engine::Handle<engine::Text> logs;
    engine::Handle<engine::ScrollRect> scroll;

    PopupType popupType() const override { return PopupType::PopupListLogs; }
    void OnShow(const Parameters& params) override;
    static void RegisterTemplate();
};
