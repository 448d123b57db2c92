/*
 * Ties the event's saved record to its live-ops key and mirrors the score into an integer player
 * preference named by that key plus a suffix.
 */
#include "liveops/chakrachamp/ChakraChampPlayerData.h"

#include "liveops/chakrachamp/ChakraChampConfig.h"
#include "player/PlayerPrefInt.h"

std::string ChakraChampPlayerData::LiveOpsKey() const {
    return ChakraChampConfig::kLiveOpsKey;
}

std::string ChakraChampPlayerData::ScoreKey() {
    return std::string(ChakraChampConfig::kLiveOpsKey) + KPlayerPrefs::SCORE_SUFFIX;
}

void ChakraChampPlayerData::SetScore(int32_t score) {
    score_ = score;
    PlayerPrefVariables::PlayerPrefInt(ScoreKey(), 0).Set(score);
}
