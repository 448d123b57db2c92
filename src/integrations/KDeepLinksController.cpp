#include "integrations/KDeepLinksController.h"

#include <exception>

#include "analytics/EvError.h"
#include "analytics/SnowPlowAnalyticsManager.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shell/startup/KSceneLoading.h"

void KDeepLinksController::CheckDeepLinkPopups() {
    try {
        CheckNextSavedDeepLink();
    } catch (const std::exception& failure) {
        if (auto* pipeline = FHAnalytics::SnowPlowAnalyticsManager::Instance())
            pipeline->LogEvent(FHAnalytics::EvError("DeepLiknError", "CheckDeepLinkPopups", failure.what()));
    }
}

void KDeepLinksController::CheckNextSavedDeepLink() {
    if (KDBrewardSyncInProgress || !KSceneLoading::IsActiveScene("SceneMap")) return;
    auto* popups = KSingletonePopupController::Instance();
    if (popups && popups->IsPopupOpened(KSingletonePopupController::PopupType::PopupLevelPlay)) return;
    // The stored list of saved links joins with the deep links; there is none to walk yet.
}

void KDeepLinksController::ResetForTests() {
    RewardPopupShow = false;
    listOfRewards.clear();
    LinkPartShopShow = false;
    LinkPartLeaderboardShow = false;
    LinkPartSuperSaleShow = false;
    LinkPartInfoPopupShow = 0;
    KDBrewardSyncInProgress = false;
}
