#include "ranking/KArenaData.h"

#include <cstdlib>

#include "engine/JsonRecord.h"
#include "engine/Log.h"
#include "foundation/TimeProvider.h"
#include "gameplay/KMetaData.h"
#include "map/hud/KQuestSidebarTimerData.h"
#include "player/KPlayerPrefs.h"
#include "ranking/KArena.h"

std::optional<KArenaData> KArenaData::GetArenaDataFromDevice() {
    return KPlayerPrefs::Deserialize<KArenaData>(KPlayerPrefs::GetArenaData());
}

int32_t KArenaData::arenaLives() { return KPlayerPrefs::GetArenaLives(); }

void KArenaData::SetArenaData(const std::string& text) {
    auto parsed = engine::JsonRecord::Parse<KArenaData>(text);
    if (!parsed) {
        engine::Log::Error("The arena's configuration does not read: " + parsed.error());
        return;
    }
    KArenaData arena = *parsed;
    if (!arena.isUserJourney) {
        if (auto stored = GetArenaDataFromDevice()) {
            if (std::abs(stored->version) >= arena.version) return;
            if (stored->isUserJourney && KArena::GetArenaState(stored) != KArena::ArenaState::NOTACTIVE) return;
        }
        if (arena.maxLevel > KMetaData::GetNumberOfAllLevels()) {
            KPlayerPrefs::SetArenaData("");
            return;
        }
    }
    const engine::DateTime now = TimeProvider::Current().Now();
    if (!(arena.end < now) && !(arena.start > now)) {
        KPlayerPrefs::SetArenaPopupFirstTime(false);
        KPlayerPrefs::SetArenaLives(5);
        arena.notificationStartTime = now;
        arena.start = engine::DateTime::MinValue;
        KPlayerPrefs::SetArenaData(engine::JsonRecord::ToText(arena));
        return;
    }
    KPlayerPrefs::SetArenaData("");
    // A coming arena is delivered again once it runs; until then the sidebar counts down to it.
    if (arena.start > now) KQuestSidebarTimerData::SetArenaData(arena);
}
