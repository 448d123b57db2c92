/*
 * Works out how many scored levels open the garden and a second level fourteen above that, caching
 * both until ResetForTests clears them. SetUpUnlockLevel can replace both caches with the older
 * constants, so a value read before it may differ from one read after it.
 */
#include "garden/GardenUnlocker.h"

#include <optional>

#include "foundation/KGameSettings.h"
#include "map/chapters/UserJourneyConfig.h"
#include "player/KPlayer.h"

namespace {

// Read from the journey on first use rather than at static initialisation, when no asset can load.
std::optional<int32_t> unlockIndex;
std::optional<int32_t> fifteenAfter;

}  // namespace

int32_t GardenUnlocker::GardenUnlockLevelIndex() {
    if (!unlockIndex) unlockIndex = UserJourneyConfig::Current().GardenLevelUnlockIndex();
    return *unlockIndex;
}

int32_t GardenUnlocker::FifteenLevelsAfterGardenUnlocked() {
    if (!fifteenAfter) fifteenAfter = GardenUnlockLevelIndex() + 14;
    return *fifteenAfter;
}

void GardenUnlocker::SetUpUnlockLevel() {
    const bool ownsUpgrades = KPlayer::garden.totalUpgrades > 0;
    // With a journey index of 20, an upgrade owner with 15 scored levels gets 12 back, while one
    // with 20 keeps the journey's value.
    if (ownsUpgrades && KPlayer::GetLevelScoresCount() < GardenUnlockLevelIndex()) {
        unlockIndex = OldGardenUnlockLevelIndex;
        fifteenAfter = OldFifteenLevelsAfterGardenUnlocked;
    }
    // Read after the choice above, so an index of 12 adds 13.
    KGameSettings::specialPinLevels().push_back(GardenUnlockLevelIndex() + 1);
}

void GardenUnlocker::ResetForTests() {
    unlockIndex.reset();
    fifteenAfter.reset();
}
