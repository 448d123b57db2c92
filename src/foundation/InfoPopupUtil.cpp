/*
 * Opens the info popup that reports a connection problem.
 */
#include "foundation/InfoPopupUtil.h"

#include <string>

#include "foundation/KLocalization.h"
#include "shell/popups/KPopupInfo.h"
#include "shell/popups/KSingletonePopupController.h"

void InfoPopupUtil::ShowConnectionProblem() {
    using Controller = KSingletonePopupController;
    Controller* popups = Controller::Instance();
    if (!popups) return;
    // Popup values are read back by position and type, so title, text and kind must keep this
    // order.
    popups->ShowPopupNow(Controller::PopupType::PopupInfo,
                         {std::string(KLocalization::Get("failed")),
                          std::string(KLocalization::Get("connection_problem")), KPopupInfo::InfoType::BAD});
}
