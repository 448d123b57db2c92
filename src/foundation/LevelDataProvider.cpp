/*
 * Keeps no state of its own: each call asks KPlayer, KMetaData or ShooterManager afresh, so the
 * answers follow the player's progress.
 */
#include "foundation/LevelDataProvider.h"

#include "gameplay/KMetaData.h"
#include "gameplay/specials/shooters/ShooterManager.h"
#include "player/KPlayer.h"

int32_t LevelDataProvider::CompletedLevelsCount() const {
    return KPlayer::GetLevelScoresCount();
}

int32_t LevelDataProvider::TotalLevelsCount() const {
    return KMetaData::GetNumberOfAllLevels();
}

bool LevelDataProvider::AreShootersUnlocked() const {
    return ShooterManager::Instance().GotMinimumLevelForShooters();
}
