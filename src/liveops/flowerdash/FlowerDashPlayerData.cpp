/*
 * Keeps the current streak and the seen flags in the saved record, and the best streak in an
 * integer key beside it.
 */
#include "liveops/flowerdash/FlowerDashConfig.h"

#include "player/PlayerPrefInt.h"

namespace {

PlayerPrefVariables::PlayerPrefInt BestScorePref() {
    return PlayerPrefVariables::PlayerPrefInt(FlowerDashPlayerData::BestScoreKey(), 0);
}

}  // namespace

int32_t FlowerDashPlayerData::BestScore() const {
    return BestScorePref().Get();
}

void FlowerDashPlayerData::IncrementCurrentScore() {
    ++CurrentScore;
    // Raised before the save, so that the key already holds the new best; growing from 2 to 3 with
    // a best of 5 leaves it alone.
    if (BestScore() < CurrentScore) BestScorePref().Set(CurrentScore);
    Save();
}

void FlowerDashPlayerData::ResetScore() {
    CurrentScore = 0;
    Save();
}

void FlowerDashPlayerData::MarkSawResults() {
    SawResults = true;
    Save();
}

void FlowerDashPlayerData::MarkSawEvent() {
    SawEvent = true;
    Save();
}

void FlowerDashPlayerData::ResetBestScore() {
    BestScorePref().Set(0);
}

// Replaces the key's value without comparing the two.
void FlowerDashPlayerData::AdoptRecordBestScore() {
    if (!recordBestScore_) return;
    BestScorePref().Set(*recordBestScore_);
    recordBestScore_.reset();
}
