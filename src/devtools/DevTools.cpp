/*
 * Sets up the developer tools at the start of a debug run. Install registers the popup templates,
 * then creates the logger, the panel with its error marker, the speed tool and the notification
 * test. With the switch off it returns before any of this.
 */
#include "devtools/DevTools.h"

#include "devtools/DebugCanvas.h"
#include "devtools/DebugSpeedTool.h"
#include "devtools/ExceptionShower.h"
#include "devtools/KUtilityNotificationTest.h"
#include "devtools/Logger.h"
#include "devtools/popups/PopupDialogInput.h"
#include "devtools/popups/PopupEndLiveOps.h"
#include "devtools/popups/PopupGoldSetter.h"
#include "devtools/popups/PopupLevelSetter.h"
#include "devtools/popups/PopupListLogs.h"
#include "devtools/popups/PopupSetLiveOpsData.h"
#include "devtools/popups/PopupUserDebugInfo.h"
#include "devtools/popups/KPopupPreLevelSettings.h"
#include "devtools/popups/MonthlyPassAddQuestProgressPopup.h"
#include "devtools/popups/MonthlyPassAddXpPopup.h"
#include "devtools/popups/MonthlyPassChooseQuestsPopup.h"
#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "shell/KDebug.h"

// Each popup class registers its own template; a new debug popup needs its line here to be
// included.
void DevTools::RegisterPopupTemplates() {
    PopupDialogInput::RegisterTemplate();
    PopupEndLiveOps::RegisterTemplate();
    PopupGoldSetter::RegisterTemplate();
    PopupLevelSetter::RegisterTemplate();
    PopupListLogs::RegisterTemplate();
    PopupSetLiveOpsData::RegisterTemplate();
    PopupUserDebugInfo::RegisterTemplate();
    KPopupPreLevelSettings::RegisterTemplate();
    MonthlyPass::View::MonthlyPassChooseQuestsPopup::RegisterTemplate();
    MonthlyPass::View::MonthlyPassAddQuestProgressPopup::RegisterTemplate();
    MonthlyPass::View::MonthlyPassAddXpPopup::RegisterTemplate();
}

void DevTools::Install() {
    if (!KDebug::isKumbaDebugActive) return;
    RegisterPopupTemplates();
    Logger::Create();
    // The marker hangs under the panel, so without a panel it is left out too, while the tools
    // below are still made.
    if (DebugCanvas* canvas = DebugCanvas::Create()) {
        ExceptionShower* marker = ExceptionShower::Create(canvas->gameObject());
        auto* rt = marker->gameObject().GetComponent<engine::RectTransform>();
        // Anchor and pivot are both the top left corner, so the offset runs from corner to corner:
        // 124 units right and 6 down. At 44 units wide the marker spans 124 to 168.
        rt->SetAnchors({0, 1}, {0, 1});
        rt->SetPivot({0, 1});
        rt->SetAnchoredPosition({124, -6});
    }
    DebugSpeedTool::Create();
    KUtilityNotificationTest::Create();
}
