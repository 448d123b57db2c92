#include "player/KPlayer.h"

#include <algorithm>

#include "engine/DateTime.h"
#include "foundation/PlatformInfo.h"
#include "gameplay/KMetaData.h"

std::string KPlayer::lastSaveTime = engine::DateTime::UtcNow().ToString();
std::string KPlayer::last5LivesTime = engine::DateTime::MinValue.ToString();

namespace {

// A missing array reads as three zeros, and stays so.
std::vector<int32_t>& Filled(std::vector<int32_t>& counts) {
    if (counts.size() < 3) counts.resize(3, 0);
    return counts;
}

}  // namespace

void KPlayer::SetPlayerFBID(const std::string& id) {
    if (PlatformInfo::IsWebGLPlatform()) return;
    myFBUser.fbID = id;
}

int32_t KPlayer::GetPlayerLives() {
    // The map's infinite-lives display joins here with the map scene.
    return lives;
}

int32_t KPlayer::GetPlayerBoostersNumber(int index) {
    if (index >= 1 && index <= 3) return Filled(boosters)[static_cast<size_t>(index - 1)];
    if (index >= 4 && index <= kBoosterCount) return Filled(preLevelboosters)[static_cast<size_t>(index - 4)];
    return 0;
}

std::string KPlayer::GetPlayerBoostersString(int index) { return std::to_string(GetPlayerBoostersNumber(index)); }

int32_t KPlayer::GetPlayerSegmentation() { return std::max(segmentationOld, segmentationNew); }

int32_t KPlayer::GetLevelScoresCount() {
    const auto count = static_cast<int32_t>(levelScores.size());
    if (PlatformInfo::IsEditor()) return count;
    return std::min(count, KMetaData::GetNumberOfAllLevels());
}

void KPlayer::UpdatePlayerBoosters(int32_t index, int32_t amount, int32_t /*currentLevel*/,
                                   const std::string& /*place*/, bool adBooster) {
    if (adBooster) return;
    if (index >= 1 && index <= 3) Filled(boosters)[static_cast<size_t>(index - 1)] += amount;
    if (index >= 4 && index <= kBoosterCount) Filled(preLevelboosters)[static_cast<size_t>(index - 4)] += amount;
}

void KPlayer::UpdatePlayerBoosters(PreLevelBoosterType booster, int32_t amount, int32_t currentLevel,
                                   const std::string& place, bool adBooster) {
    UpdatePlayerBoosters(static_cast<int32_t>(booster) + 3, amount, currentLevel, place, adBooster);
}

void KPlayer::ResetForTests() {
    levelScores.clear();
    unlimitedPreLevelBoostersEndTimes.fill(engine::DateTime::MinValue);
    lives = 0;
    gold = 0;
    potions = 0;
    boosters = {0, 0, 0};
    preLevelboosters = {0, 0, 0};
    lastSaveTime = engine::DateTime::UtcNow().ToString();
    last5LivesTime = engine::DateTime::MinValue.ToString();
    myFBUser = KFBUser();
    segmentationOld = 0;
    segmentationNew = 0;
    maxLives = 5;
    retensionDay = -1;
    installDate = engine::DateTime::MinValue;
}
