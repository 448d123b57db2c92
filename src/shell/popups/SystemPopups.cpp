/*
 * Registers the templates of the shell's popups in one pass, together with some from events and
 * integrations. Each class registers itself through its own static method; this function keeps no
 * state and returns nothing. The calls are unconditional, with no check of platform, player or
 * remote settings, so whether a popup is ever shown is decided where it is requested. A new entry
 * needs the header of its class above and a call in the list below.
 */
#include "shell/popups/SystemPopups.h"

#include "events/chests/ChestPopups.h"
#include "events/razoraviver/RazoRaviverPopups.h"
#include "events/seasonticket/SeasonalTicketTemplates.h"
#include "events/legacy/PopupEventIntro.h"
#include "integrations/KPopupCrosspromotion.h"
#include "integrations/KPopupDeepLinkReward.h"
#include "integrations/SurveyButton.h"
#include "shell/popups/HomescreenDialoguePopup.h"
#include "shell/popups/KPopupBlocker.h"
#include "shell/popups/KPopupEnterName.h"
#include "shell/popups/KPopupExitGame.h"
#include "shell/popups/KPopupInfo.h"
#include "shell/popups/KPopupLoading.h"
#include "shell/popups/KPopupPrivacyPolicy.h"
#include "shell/popups/KPopupRate.h"
#include "shell/popups/KPopupScreenshotShare.h"
#include "shell/popups/KPopupUpdateGame.h"
#include "shell/popups/PopupAccountDeletion.h"
#include "shell/popups/PopupAllowTrackingTransparency.h"
#include "shell/popups/PopupDefaultDialogue.h"
#include "shell/popups/PopupGameUpdateMap.h"
#include "shell/popups/PopupOldPlayerToNewSceneMap.h"
#include "shell/popups/PopupSoundSettings.h"
#include "shell/popups/PopupTutorialSpotlight.h"
#include "shell/popups/PopupUpdateGameV2.h"
#include "shell/popups/PopupWhatsNew.h"
#include "shell/popups/PopupWhatsNewUpdateGame.h"
#include "shell/popups/SettingsPopup.h"

void SystemPopups::RegisterTemplates() {
    KPopupLoading::RegisterTemplate();
    KPopupInfo::RegisterTemplate();
    KPopupBlocker::RegisterTemplate();
    KPopupExitGame::RegisterTemplate();
    Popups::PopupDefaultDialogue::RegisterTemplate();
    PopupEventIntro::RegisterTemplate();
    KPopupRate::RegisterTemplate();
    KPopupScreenshotShare::RegisterTemplate();
    PopupSoundSettings::RegisterTemplate();
    PopupTutorialSpotlight::RegisterTemplate();
    KPopupPrivacyPolicy::RegisterTemplate();
    KPopupEnterName::RegisterTemplate();
    PopupAccountDeletion::RegisterTemplate();
    PopupAllowTrackingTransparency::RegisterTemplate();
    // The next four are separate classes in spite of their similar names, so none of the calls
    // repeats another. WhatsNewController, for one, asks for PopupWhatsNew when the game is
    // current and PopupWhatsNewUpdateGame when it is behind.
    PopupWhatsNew::RegisterTemplate();
    PopupWhatsNewUpdateGame::RegisterTemplate();
    PopupUpdateGameV2::RegisterTemplate();
    KPopupUpdateGame::RegisterTemplate();
    PopupGameUpdateMap::RegisterTemplate();
    SettingsPopup::RegisterTemplate();
    PopupOldPlayerToNewSceneMap::RegisterTemplate();
    HomescreenDialoguePopup::RegisterTemplate();
    KPopupDeepLinkReward::RegisterTemplate();
    KPopupCrosspromotion::RegisterTemplate();
    KPopupCrossPromoAnimation::RegisterTemplate();
    PopupSurvey::RegisterTemplate();
    SurveyButton::RegisterTemplate();
    // The last three calls each hand over to a group that registers several templates of its own,
    // so a new chest popup belongs in ChestPopups, not in this list.
    ChestPopups::RegisterTemplates();
    RazoRaviverPopups::RegisterTemplates();
    SeasonalTicketTemplates::RegisterTemplates();
}
