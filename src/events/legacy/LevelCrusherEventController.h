#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/JsonRecord.h"
#include "liveops/LiveOpsService.h"
#include "player/KPlayerPrefs.h"
#include "player/LevelFailData.h"

// The level-crusher event's definition in the live-ops registry: decides after a loss whether
// the level-crusher offer replaces the rewind offer, for a player past the early game who keeps
// failing one level, out of lives or every n-th failure since unlimited lives began.
class LevelCrusherEventController : public LiveOpsService::GameEvent {
public:
    static constexpr const char* FailedLevelsSnapshotKey = KPlayerPrefs::FAILED_LEVELS_SNAPSHOT;
    static constexpr const char* AssetType = "LevelCrusherEventController";
    static constexpr int32_t DefaultFailCountCondition = 4;
    // Fewer completed levels than this never see the offer.
    static constexpr int32_t MinCompletedLevels = 31;

    // Every how many failures on unlimited lives the offer is made; positive.
    int32_t infinityLivesFailCountCondition = DefaultFailCountCondition;

    // The shipped definitions, read from their assets. A condition of 0 or less is a broken
    // asset: it counts as the default, with one log line.
    static std::vector<std::shared_ptr<LevelCrusherEventController>> LoadFromAssets();
    static std::shared_ptr<LevelCrusherEventController> FromJson(const engine::Json& json);

    // Copies the current failed-levels record, keeps the copy and stores it for the player.
    void TakeFailedLevelsSnapshot();
    // Whether this failure of the current level is an n-th since the snapshot.
    bool CheckInfinityLivesCondition();
    bool CheckIfLevelCrusherOfferAvailable();

    const std::optional<LevelFailData>& failedLevelsSnapshot() const { return failedLevelsSnapshot_; }

private:
    std::optional<LevelFailData> failedLevelsSnapshot_;
};
