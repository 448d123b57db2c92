#include "ranking/KArenaData.h"

#include "player/KPlayerPrefs.h"

std::optional<KArenaData> KArenaData::GetArenaDataFromDevice() {
    return KPlayerPrefs::Deserialize<KArenaData>(KPlayerPrefs::GetArenaData());
}

int32_t KArenaData::arenaLives() { return KPlayerPrefs::GetArenaLives(); }
