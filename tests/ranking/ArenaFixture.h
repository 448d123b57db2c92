#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/JsonRecord.h"
#include "engine/Paths.h"
#include "gameplay/KMetaData.h"
#include "player/KPlayerPrefs.h"
#include "ranking/KArena.h"
#include "ranking/KArenaData.h"
#include "support/PopupFixture.h"

namespace arenatest {

// The popup manager on a manual clock with no arena stored, the arena's process-wide state
// reset on the way in and out.
class ArenaTest : public testsupport::PopupTest {
protected:
    ArenaTest() { Reset(); }
    ~ArenaTest() override { Reset(); }

    static void Reset() {
        KArenaData::arenaPlaying = false;
        KArenaData::arenaLevelIndex = 0;
        KArenaData::arenaLevelNumber = 0;
        KArenaData::arenaLevelJustPassed = false;
        KArena::levelsData.clear();
        KMetaData::chaptersCaches.clear();
    }

    // An accepted arena of `levels` levels (game levels 11, 12, ...) running for a day more.
    KArenaData Arena(int32_t version, float minutes, int32_t levels) {
        KArenaData arena;
        arena.version = version;
        arena.time = minutes;
        arena.start = engine::DateTime::MinValue;
        arena.end = clock().Now().AddDays(1);
        for (int32_t i = 0; i < levels; ++i) {
            KArenaData::KArenaLevel level;
            level.levelIndex = 11 + i;
            arena.arenaLevels.push_back(level);
        }
        return arena;
    }
    static void Store(const KArenaData& arena) { KArenaData::SetArenaDataOnDevice(arena); }
    static KArenaData Stored() { return *KArenaData::GetArenaDataFromDevice(); }

    // Replaces a map part's level table in the test's assets.
    static void WriteLevelsTable(int32_t part, const std::string& text) {
        const auto folder = std::filesystem::path(engine::Paths::AssetsFolder()) / "Resources" / "Game" / "LevelsDataJSON";
        std::filesystem::create_directories(folder);
        std::ofstream(folder / ("levelsData" + std::to_string(part) + ".json"), std::ios::trunc) << text;
        KMetaData::chaptersCaches.clear();
    }
};

}  // namespace arenatest
