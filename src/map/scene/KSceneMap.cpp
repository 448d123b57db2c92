#include "map/scene/KSceneMap.h"

#include <string>

#include "foundation/KGameSettings.h"
#include "gameplay/KMetaData.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "shell/popups/KSingletonePopupController.h"

int32_t KSceneMap::GetMapPart(int32_t levelIndex) {
    if (levelIndex == 0) return currentMapPart;
    const std::vector<int32_t>& bounds = KGameSettings::mapLevelParts();
    // Part i starts at index b(i-1); an index at or past the last boundary stays on the last part,
    // so levels beyond it (or "all scored") never ask for a part the game does not have.
    for (size_t i = bounds.size(); i-- > 1;)
        if (levelIndex >= bounds[i - 1]) return static_cast<int32_t>(i);
    return 1;
}

void KSceneMap::ShowNewChaptersFlag() {
    chapterCompleted = KPlayerPrefs::GetShowCompletedChaptersNumber();
}

void KSceneMap::IncrementShowNewChapters() {
    KPlayerPrefs::SetShowNewChaptersFlag(KPlayerPrefs::GetShowNewChaptersNumber() + 1);
}

void KSceneMap::ResetStatics() {
    currentMapPart = 1;
    lastPlayedLevel = -1;
    decreaseCurrentMapPart = false;
    chapterCompleted = 0;
    showGardenButtonInfo = false;
    showGardenButtonBar = true;
    alreadyShowedFirstDialogueEver = false;
    showGoldVaultPopup = false;
    goldVaultCompletedShown = false;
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
