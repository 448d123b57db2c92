/*
 * Grants pre-level boosters by updating the player's state once for the whole amount and then
 * storing one activation per unit: an amount of 3 appends three equal entries to the saved list.
 */
#include "gameplay/specials/boosters/BoostersUtil.h"

#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "ranking/KArenaData.h"

void BoostersUtil::AddPreLevelBooster(PreLevelBoosterType bt, int32_t numberOfLevel, const std::string& log,
                                      int32_t amount, bool adBooster, int32_t luckyStreakVersion) {
    auto list = KPlayerPrefs::GetPreLevelBoostersActivated();
    KPlayer::UpdatePlayerBoosters(bt, amount, numberOfLevel, log, adBooster);
    for (int32_t i = 0; i < amount; ++i) {
        PreLevelBoosterActiveData granted;
        // Set whatever adBooster says, since a granted activation is free at the level start.
        granted.IsBoosterFromAd = true;
        granted.CanDeactivate = false;
        granted.Level = numberOfLevel;
        granted.Type = bt;
        granted.Arena = KArenaData::arenaPlaying;
        granted.LuckyStreakVersion = luckyStreakVersion;
        list.push_back(granted);
    }
    KPlayerPrefs::SetPreLevelBoostersActivated(list);
}
