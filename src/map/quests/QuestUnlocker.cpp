/*
 * Does nothing once quests are unlocked; with an unlock index of 20, 21 scored levels unlock them,
 * and level 21 is marked even in that call.
 */
#include "map/quests/QuestUnlocker.h"

#include "foundation/KGameSettings.h"
#include "map/chapters/UserJourneyConfig.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"

void QuestUnlocker::SetUpUnlockLevel() {
    if (KPlayerPrefs::GetQuestUnlocked()) return;
    const int32_t unlockIndex = UserJourneyConfig::Current().QuestLevelUnlockIndex();
    if (KPlayer::GetLevelScoresCount() > unlockIndex) KPlayerPrefs::SetQuestUnlocked(true);
    KGameSettings::specialPinLevels().push_back(unlockIndex + 1);
}
