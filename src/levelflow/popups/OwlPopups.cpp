/*
 * Registers the templates of the three owl popups in one call, which has to come before they are
 * shown.
 */
#include "levelflow/popups/OwlPopups.h"

#include "levelflow/popups/KPopupLevelTutorial.h"
#include "levelflow/popups/KPopupQuestionMark.h"
#include "levelflow/popups/KPopupVaduNotification.h"

void OwlPopups::RegisterTemplates() {
    KPopupVaduNotification::RegisterTemplate();
    KPopupLevelTutorial::RegisterTemplate();
    KPopupQuestionMark::RegisterTemplate();
}
