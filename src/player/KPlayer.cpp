#include "player/KPlayer.h"

#include <algorithm>

#include "engine/DateTime.h"
#include "foundation/PlatformInfo.h"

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

void KPlayer::ResetForTests() {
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
