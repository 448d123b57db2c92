// Event logs of whole levels played by the simulator and the level checker's bot, kept in
// tests/tools/golden. A change to the
// rules of play shows up here first: when one is meant, regenerate the logs with
// MARBLE_UPDATE_GOLDEN=1 and say in the commit why they changed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "LevelBot.h"
#include "LevelSimulation.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "gameplay/KBall.h"
#include "gameplay/KLevelPath.h"
#include "gameplay/KMain.h"
#include "gameplay/specials/shooters/ShooterManager.h"
#include "gameplay/KLevel.h"
#include "gameplay/KMetaData.h"
#include "gameplay/specials/boosters/PreLevelBoosterActiveData.h"
#include "player/KPlayerPrefs.h"
#include "ranking/KArenaData.h"
#include "ranking/RuneRace.h"
#include "player/KPlayer.h"
#include "gameplay/KTextureResources.h"
#include "gameplay/specials/KDetachableBall.h"

#ifndef MARBLE_GOLDEN_DIR
#define MARBLE_GOLDEN_DIR "tests/tools/golden"
#endif

namespace {

// Shots every `every` frames from frame 150, fanned over `from`..`from+spread` degrees.
std::string Fan(int shots, int every, int from, int spread) {
    std::string script;
    for (int i = 0; i < shots; ++i) {
        const int frame = 150 + i * every;
        script += std::to_string(frame) + " aim " + std::to_string(from + (i * 53) % spread) + "\n";
        script += std::to_string(frame + 1) + " fire\n";
    }
    return script;
}

struct GoldenCase {
    const char* name;
    int32_t level;
    uint64_t seed;
    std::string input;  // scripted shots; empty with `bot` for the bot's
    bool bot;
    int frames;
    int32_t firstStar = 0;  // raises the level's star thresholds from this score, when not 0
    // At these frames the first path's lead marble becomes a rolling marble of the kind.
    std::vector<std::pair<int, KBallType>> rolling = {};
    const char* fixture = nullptr;  // a level record in golden/fixtures played in place of the level's own
    bool rainbowRush = false;       // the player took the pre-level rainbow rush for the level
    bool arena = false;             // played as an arena level not scored yet
    const char* shooter = nullptr;  // the selected shooter, when not the default one
    float chakraFill = 0;           // a stored chakra pre-fill for the level, when not 0
    bool runeRace = false;          // a rune race in Rankings runs: runes and power-ups in the level
};

// A plain lead marble made a stone, gem or lava marble, as the insertion's conversion makes it.
void MakeRolling(KBallType kind) {
    KMain* main = KMain::Instance();
    KLevelPath* path = main && !main->levelPaths.empty() ? main->levelPaths.front().get() : nullptr;
    KBall* ball = path ? path->GetLastBallInPath() : nullptr;
    const KTextureResources* textures = KTextureResources::Instance();
    if (!ball || !textures || ball->IsSpecialEffectAttached || KBall::IsSpecial(ball->Type())) return;
    ball->IsSpecialEffectAttached = true;
    ball->SetBallTexture(kind);
    ball->DisableNormalBallTextureAndPowerUpSprite();
    const std::string& look = kind == KBallType::ball_gem    ? textures->GemBall
                              : kind == KBallType::ball_lava ? textures->LavaBall
                                                             : textures->StoneBall;
    engine::GameObject* object = engine::Templates::Instantiate(look, &ball->gameObject());
    object->AddComponent<KDetachableBall>()->InitObject(*ball);
}

std::string Play(const GoldenCase& c) {
    engine::LogCapture quiet;
    LevelSimulation sim({.level = c.level, .seed = c.seed, .frameDt = 1.0 / 60.0});
    if (!c.input.empty()) sim.AddInput(engine::ScriptedInput::FromText(c.input, c.name));
    if (c.firstStar) {
        LevelData entry;
        if (!KMetaData::TryGetLevel(c.level, entry)) return "level is in no table\n";
        entry.scoreStars = {c.firstStar, c.firstStar * 2, c.firstStar * 3};
        KMetaData::GetAllLevelsData()[c.level] = entry;
    }
    if (c.fixture) {
        std::ifstream record(std::filesystem::path(MARBLE_GOLDEN_DIR) / "fixtures" / (std::string(c.fixture) + ".json"));
        std::stringstream text;
        text << record.rdbuf();
        if (text.str().empty()) return "no fixture level " + std::string(c.fixture) + "\n";
        KLevel::cachedLevels[c.level] = text.str();
    }
    // The shipped record is read afresh for the next case.
    struct ForgetFixture {
        const GoldenCase& c;
        ~ForgetFixture() {
            if (c.fixture) KLevel::cachedLevels.erase(c.level);
        }
    } forget{c};
    if (c.rainbowRush)
        KPlayerPrefs::SetPreLevelBoostersActivated(
            {PreLevelBoosterActiveData{.Level = c.level, .Type = PreLevelBoosterType::RainbowRush}});
    if (c.chakraFill > 0) KPlayerPrefs::SetChakraChargeStartFill({LevelDataChakra{c.level, false, c.chakraFill}});
    struct SelectShooter {
        explicit SelectShooter(const char* id) {
            if (id) ShooterManager::Instance().ShooterName = id;
        }
        ~SelectShooter() { ShooterManager::Instance().ShooterName = ShooterManager::NameDefaultShooter; }
    } selected{c.shooter};
    struct LeaveArena {
        ~LeaveArena() { KArenaData::arenaPlaying = false; }
    } leaveArena;
    if (c.arena) {
        KArenaData::arenaPlaying = true;
        KArenaData::arenaLevelIndex = -1;
        // A level started from the arena costs an arena life: without one it leaves at once.
        KArenaData::arenaLives(KArenaData::kMaxLives);
    }
    struct EndRuneRace {
        ~EndRuneRace() { KPlayer::RankingEvent.reset(); }
    } endRuneRace;
    if (c.runeRace) {
        auto race = std::make_shared<RuneRace>();
        race->State = KReCore::KReState::Rankings;
        race->IsSkinEnabled = true;
        race->StartLevel = 1;
        race->MaxLevel = 1000;
        KPlayer::RankingEvent = race;
    }
    if (!sim.Start()) return "level did not start\n";
    LevelBot bot;
    while (sim.frame() < c.frames && !sim.Ended()) {
        if (c.bot && sim.frame() % 2 == 0 && sim.Result().empty()) bot.Act();
        for (const auto& [frame, kind] : c.rolling)
            if (sim.frame() == frame) MakeRolling(kind);
        sim.Step();
    }
    // The runes left on the board burst within a second of the won level's popup.
    if (c.runeRace && sim.Ended())
        for (int i = 0; i < 90; ++i) sim.Step();
    std::string out;
    for (const auto& line : sim.Log()) out += line + "\n";
    if (!sim.Ended()) out += "stopped after " + std::to_string(sim.frame()) + " frames\n";
    return out;
}

class GoldenLogTest : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(GoldenLogTest, PlaysAsRecorded) {
    const GoldenCase& c = GetParam();
    const std::string log = Play(c);
    const std::filesystem::path file = std::filesystem::path(MARBLE_GOLDEN_DIR) / (std::string(c.name) + ".log");
    if (const char* update = std::getenv("MARBLE_UPDATE_GOLDEN"); update && std::string(update) == "1") {
        std::ofstream(file) << log;
        GTEST_SKIP() << "wrote " << file;
    }
    std::ifstream in(file);
    ASSERT_TRUE(in) << "no golden log " << file << " (MARBLE_UPDATE_GOLDEN=1 writes it)";
    std::stringstream expected;
    expected << in.rdbuf();
    EXPECT_EQ(log, expected.str()) << "level " << c.level << " plays differently from " << file;
}

INSTANTIATE_TEST_SUITE_P(
    Levels, GoldenLogTest,
    ::testing::Values(
        // The bot clears a destroy-all level: the cleared-board bonus, then the result popup.
        GoldenCase{"destroy_all_won", 1, 1, "", true, 60 * 60 * 4},
        // The same board cleared, but the first star was out of reach: lost.
        GoldenCase{"cleared_below_the_first_star", 1, 1, "", true, 60 * 60 * 4, 1000000},
        // Nobody shoots: the chain rolls into the hole.
        GoldenCase{"marble_in_the_hole", 1, 1, "", false, 60 * 60 * 4},
        // A timed level played until its clock runs out.
        GoldenCase{"timed_level_runs_out", 11, 2, "", true, 60 * 60 * 4},
        // Two paths, both fed, shots fanned across both.
        GoldenCase{"two_path_level", 64, 3, Fan(60, 25, 20, 140), false, 60 * 60 * 2},
        // The bot beats a boss who jumps on every hit: hits, teleports, stands falling, his defeat.
        GoldenCase{"boss_beaten", 60, 1, "", true, 60 * 60 * 2},
        // A dragonfly level whose lead marble becomes a gem, lava and a stone in turn: each rolls
        // into the hole and acts there, while the dragonflies fly to the goal.
        GoldenCase{"rolling_marbles_in_the_hole", 5, 1, "", true, 60 * 60 * 2, 0,
                   {{400, KBallType::ball_gem}, {900, KBallType::ball_lava}, {1400, KBallType::ball_stone}}},
        // Lucky charms behind the chains of a figure eight: they appear, expire and are hit.
        GoldenCase{"lucky_charms", 9, 1, "", true, 60 * 60 * 2},
        // The bot on a level with every special kind made at insertion, a snow hole throwing.
        GoldenCase{"every_special_kind", 61, 4, "", true, 60 * 60 * 2, 0, {}, "every_special_kind"},
        // Each in-level booster on the level that gives it free: armed, fired, its area, its end.
        GoldenCase{"superstorm_booster", 37, 1, "150 aim 80\n300 booster 1\n320 fire\n", false, 600},
        GoldenCase{"thunderbolt_booster", 19, 1, "150 aim 80\n300 booster 2\n320 fire\n", false, 600},
        GoldenCase{"shockwave_booster", 28, 1, "150 aim 30\n300 booster 3\n320 fire\n", false, 600},
        // A shockwave shot away from every chain leaves the view, counts its use and ends.
        GoldenCase{"shockwave_leaves_the_view", 28, 1, "150 aim -90\n300 booster 3\n320 fire\n", false, 600},
        // The pre-level rainbow rush's button arms the colour changer, whose blast recolours around
        // the marble it hits.
        GoldenCase{"colour_changer_booster", 28, 1, "150 aim 30\n300 booster 4\n320 fire\n", false, 600, 0, {},
                   nullptr, true},
        // A stored pre-fill starts the meter full: the fire ball flies into the shooter, is fired
        // by the bot and bursts.
        GoldenCase{"chakra_fire_ball", 6, 1, "", true, 60 * 60, 0, {}, nullptr, false, false, nullptr, 1},
        // A premium shooter starts with a full meter: the ricochet ball bounces from marble to marble.
        GoldenCase{"chakra_ricochet", 6, 1, "", true, 60 * 60, 0, {}, nullptr, false, false, "Ricochet"},
        // The bot in the arena on a level whose marbles carry items: each burst item marble
        // counts at once and sends its item to the crown.
        GoldenCase{"items_in_the_arena", 1, 1, "", true, 60 * 60 * 4, 0, {}, "items_in_the_arena", false, true},
        // The bot in a rune race: runes come up on the board's places, are shot or expire,
        // power-ups sit on marbles, are released or fade, and the runes left burst at the win.
        GoldenCase{"rune_race", 81, 1, "", true, 60 * 60 * 3, 0, {}, nullptr, false, false, nullptr, 0, true}),
    [](const ::testing::TestParamInfo<GoldenCase>& info) { return std::string(info.param.name); });

}  // namespace
