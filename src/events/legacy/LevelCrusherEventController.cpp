/*
 * Decides whether the level-crusher offer is made for the current level, from the stored failure
 * counts, the player's lives and a condition read from the asset. On unlimited lives it measures
 * failures against a snapshot kept in memory and in the player preferences.
 */
#include "events/legacy/LevelCrusherEventController.h"

#include "engine/Log.h"
#include "foundation/KGameSettings.h"
#include "foundation/ScriptableObjectAssets.h"
#include "gameplay/KMetaData.h"
#include "player/KPlayer.h"

std::shared_ptr<LevelCrusherEventController> LevelCrusherEventController::FromJson(const engine::Json& json) {
    auto controller = std::make_shared<LevelCrusherEventController>();
    auto condition = json.find("infinityLivesFailCountCondition");
    if (condition == json.end()) return controller;
    // Read as 64 bits so that a value above INT32_MAX, such as 3000000000, is caught before it is
    // narrowed.
    if (!condition->is_number_integer() || condition->get<int64_t>() <= 0 ||
        condition->get<int64_t>() > INT32_MAX) {
        // The condition divides the failure count.
        engine::Log::Error("Level crusher: infinityLivesFailCountCondition " + condition->dump() +
                         " is not a positive number, using " + std::to_string(DefaultFailCountCondition));
        return controller;
    }
    controller->infinityLivesFailCountCondition = condition->get<int32_t>();
    return controller;
}

std::vector<std::shared_ptr<LevelCrusherEventController>> LevelCrusherEventController::LoadFromAssets() {
    std::vector<std::shared_ptr<LevelCrusherEventController>> out;
    for (const auto& asset : ScriptableObjectAssets::LoadAll(AssetType)) out.push_back(FromJson(asset.json));
    return out;
}

void LevelCrusherEventController::TakeFailedLevelsSnapshot() {
    // The stored record is the live one: every failure is stored as it is counted.
    const LevelFailData current = LevelFailData::Load();
    LevelFailData snapshot;
    for (const FailedLevel& level : current.failedLevels) snapshot.failedLevels.push_back(level);
    KPlayerPrefs::SetString(FailedLevelsSnapshotKey, snapshot.ToJson());
    failedLevelsSnapshot_ = std::move(snapshot);
}

bool LevelCrusherEventController::CheckInfinityLivesCondition() {
    // The snapshot comes from memory, then from the store; with neither, one is taken now and
    // counting begins at the current failures.
    if (!failedLevelsSnapshot_) {
        const std::string stored = KPlayerPrefs::GetString(FailedLevelsSnapshotKey);
        if (stored.empty())
            TakeFailedLevelsSnapshot();
        else
            failedLevelsSnapshot_ = LevelFailData::FromJson(stored);
    }
    const int32_t level = KMetaData::CurrentLevel();
    const int32_t failures = LevelFailData::Load().GetFailCount(level);
    const int32_t atSnapshot = failedLevelsSnapshot_->GetFailCount(level);
    const int32_t every = infinityLivesFailCountCondition > 0 ? infinityLivesFailCountCondition : DefaultFailCountCondition;
    // With a condition of 4 and 2 failures at the snapshot, a count of 5 passes (5 - 2 + 1 = 4)
    // and the next to pass is 9.
    return (failures - atSnapshot + 1) % every == 0;
}

bool LevelCrusherEventController::CheckIfLevelCrusherOfferAvailable() {
    if (KGameSettings::forceLevelCrusher) return true;
    if (KPlayer::GetLevelScoresCount() < MinCompletedLevels) return false;
    if (!LevelFailData::Load().GetFailedLevelData(KMetaData::CurrentLevel())) return false;
    // Unlimited lives are asked about before the life count, and the failure record before both,
    // so a level without a recorded failure takes no snapshot here.
    if (KPlayer::InfinityLivesPlayON()) return CheckInfinityLivesCondition();
    return KPlayer::GetPlayerLives() == 0;
}
