// Saving the player record to the device, as every save does: the whole record of a player far
// into the game (600 levels played, quests, boosters) written as text and flushed to the store's
// file, waiting for the disk as the game's own store does. The figure is one save; it is held to
// 5 ms, well inside a frame's share of a level's end (ratio 1 or less meets it).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "player/KPlayerPrefs.h"
#include "player/KSaveLoad.h"
#include "player/Player.h"

namespace {

Player FarIntoTheGame() {
    Player p;
    p.ResetPlayerData();
    p.newGame = false;
    p.lives = 5;
    p.gold = 4200;
    p.potions = 12;
    Player::LevelScores scores;
    for (int32_t level = 1; level <= 600; ++level) scores[level] = LevelStats(20000 + level * 37, 1 + level % 3);
    p.levelScores = scores;
    p.quests = std::vector<Quest>(12);
    p.boosters = std::vector<int32_t>(8, 3);
    p.preLevelBoosters = std::vector<int32_t>(4, 2);
    return p;
}

void BM_SavePlayerRecord(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    const auto folder = std::filesystem::temp_directory_path() / ("marble-bench-save-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    KPlayerPrefs::ResetForTests();
    engine::Prefs::UseStore(std::make_unique<engine::KeyValueStore>(folder.string()));
    const Player player = FarIntoTheGame();
    double wall = 0;
    for (auto _ : state) {
        // Wall-clock: the wait for the disk is part of a save.
        const auto begin = std::chrono::steady_clock::now();
        KSaveLoad::SaveUserDataOnDevice(player);
        wall += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
    }
    const double ms = state.iterations() > 0 ? wall / static_cast<double>(state.iterations()) : 0;
    state.counters["record_kb"] = static_cast<double>(KPlayerPrefs::GetUserData().size()) / 1024.0;
    state.counters["save_ms"] = ms;
    state.counters["ratio_to_target"] = ms / 5.0;
    engine::Prefs::Close();
    KPlayerPrefs::ResetForTests();
    std::filesystem::remove_all(folder);
    engine::Log::SetConsoleEnabled(true);
}

}  // namespace

BENCHMARK(BM_SavePlayerRecord)->Unit(benchmark::kMillisecond)->MinTime(1.0);
