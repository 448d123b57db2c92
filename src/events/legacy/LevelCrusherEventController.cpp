#include "events/legacy/LevelCrusherEventController.h"

void LevelCrusherEventController::TakeFailedLevelsSnapshot() {
    // The stored record is the live one: every failure is stored as it is counted.
    const LevelFailData current = LevelFailData::Load();
    LevelFailData snapshot;
    for (const FailedLevel& level : current.failedLevels) snapshot.failedLevels.push_back(level);
    KPlayerPrefs::SetString(FailedLevelsSnapshotKey, snapshot.ToJson());
    failedLevelsSnapshot_ = std::move(snapshot);
}
