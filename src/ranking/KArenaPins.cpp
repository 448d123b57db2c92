#include "ranking/KArenaPins.h"

#include "gameplay/KMetaData.h"
#include "ranking/KArenaData.h"
#include "shell/popups/KSingletonePopupController.h"

void KArenaPins::LoadLevel(int32_t levelNumber, int32_t /*position*/) {
    using PopupType = KSingletonePopupController::PopupType;
    auto* popups = KSingletonePopupController::Instance();
    if (KArenaData::arenaLives() > 0) {
        KMetaData::CurrentLevel(levelNumber);
        if (popups) popups->ShowPopupLater(PopupType::PopupLevelPlay, {levelNumber});
    } else if (popups) {
        popups->ShowPopupNow(PopupType::PopupMoreLives, {levelNumber});
    }
}

int32_t KArenaPins::GetScoreStars(int32_t levelNumber, int32_t score) {
    LevelData level;
    if (!KMetaData::TryGetLevel(levelNumber, level)) return 0;
    int32_t stars = 0;
    for (int32_t threshold : level.scoreStars) {
        if (score < threshold || stars == 3) break;
        ++stars;
    }
    return stars;
}
