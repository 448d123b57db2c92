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
