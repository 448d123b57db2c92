#pragma once

#include <cstdint>
#include <optional>

#include "liveops/LiveOpsService.h"
#include "player/KPlayerPrefs.h"
#include "player/LevelFailData.h"

// The level-crusher event's definition in the live-ops registry. For now the snapshot of the
// failed-levels record taken when unlimited lives start, from which later failures are counted.
class LevelCrusherEventController : public LiveOpsService::GameEvent {
public:
    static constexpr const char* FailedLevelsSnapshotKey = KPlayerPrefs::FAILED_LEVELS_SNAPSHOT;

    // Every how many failures on unlimited lives the offer is made.
    int32_t infinityLivesFailCountCondition = 4;

    // Copies the current failed-levels record, keeps the copy and stores it for the player.
    void TakeFailedLevelsSnapshot();

    const std::optional<LevelFailData>& failedLevelsSnapshot() const { return failedLevelsSnapshot_; }

private:
    std::optional<LevelFailData> failedLevelsSnapshot_;
};
