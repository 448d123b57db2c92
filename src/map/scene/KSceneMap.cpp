#include "map/scene/KSceneMap.h"

#include <algorithm>
#include <string>

#include "foundation/KGameSettings.h"
#include "gameplay/KMetaData.h"
#include "player/KPlayer.h"
#include "shell/popups/KSingletonePopupController.h"

int32_t KSceneMap::GetMapPart(int32_t levelIndex) {
    if (levelIndex == 0) return currentMapPart;
    const std::vector<int32_t>& firsts = KGameSettings::mapLevelParts();
    return static_cast<int32_t>(std::upper_bound(firsts.begin(), firsts.end(), levelIndex) - firsts.begin());
}

void KSceneMap::ToggleEnterNameIndicator() {
    engine::GameObject* indicator = enterNameIndicator.get();
    if (!indicator) return;
    indicator->SetActive(KPlayer::GetLevelScoresCount() > 9 && KPlayer::playerName.value_or("").empty());
}

int32_t KSceneMap::GetLastPlayedLevel() {
    if (lastPlayedLevel == -1) lastPlayedLevel = KPlayer::GetLevelScoresCount();
    if (lastPlayedLevel == KMetaData::GetNumberOfAllLevels()) return lastPlayedLevel - 1;
    return lastPlayedLevel;
}

void KSceneMap::First15StarsAnimationEnd() {
    if (!firstTime15Stars) return;
    if (auto* popups = KSingletonePopupController::Instance())
        popups->ShowPopupNow(KSingletonePopupController::PopupType::PopupVaduNotification,
                             {std::string("garden_upgrade_info_text2"), false});
}

void KSceneMap::CheckGoldVaultPopup() {
    using PopupType = KSingletonePopupController::PopupType;
    KPlayer::UpdateGoldVaultState();
    const GoldVaultState state = KPlayer::goldVaultState;
    auto* popups = KSingletonePopupController::Instance();
    const bool announceFull = state == GoldVaultState::Complete && !goldVaultCompletedShown;
    if (state == GoldVaultState::Ready || announceFull) {
        if (alreadyShowedFirstDialogueEver && popups) popups->ShowPopupNow(PopupType::PopupGoldVault, {}, true);
        if (state == GoldVaultState::Complete) goldVaultCompletedShown = true;
    }
    if (state == GoldVaultState::Progressing && showGoldVaultPopup) {
        showGoldVaultPopup = false;
        if (popups) popups->ShowPopupNow(PopupType::PopupGoldVault, {}, true);
    }
    engine::GameObject* root = goldVaultRoot.get();
    if (state == GoldVaultState::Unavailable) {
        if (root) root->SetActive(false);
        return;
    }
    // Off and on again restarts the button's look.
    if (root) {
        root->SetActive(false);
        root->SetActive(true);
    }
    if (auto* button = goldVaultButton.get()) {
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener([] {
            if (auto* manager = KSingletonePopupController::Instance())
                manager->ShowPopupNow(PopupType::PopupGoldVault, {}, true);
        });
    }
}
