/*
 * Keeps the arena's stored record and lives and carries them through an arena's course:
 * SetArenaData accepts it, RemoveArenaLife charges a level start, ArenaLevelWon books the score,
 * and EndArena or FailArena closes it. Methods that change the record load a fresh copy and have
 * to write it back, since edits to the copy are not stored by themselves. In the marble challenge,
 * scores travel between arenaLevels and arenaLevelsBackup, so a level's start must come before its
 * win. Builders for test arenas come last.
 */
#include "ranking/KArenaData.h"

#include <algorithm>
#include <cstdio>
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
            // A finished record carries its version negated, so the absolute value is compared:
            // with -7 stored, version 7 is refused and 8 goes on.
            if (std::abs(stored->version) >= arena.version) return;
            // A stored user-journey arena that still has a state is not displaced by an ordinary
            // one, however new its version.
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
        // With the start at the minimum date, GetArenaState reports LOSS once the end has passed;
        // with the delivered start it would report NOTACTIVE.
        arena.start = engine::DateTime::MinValue;
        KPlayerPrefs::SetArenaData(engine::JsonRecord::ToText(arena));
        return;
    }
    // Reached for a past and a coming arena alike; either way the previously stored record goes.
    KPlayerPrefs::SetArenaData("");
    // A coming arena is delivered again once it runs; until then the sidebar counts down to it.
    if (arena.start > now) KQuestSidebarTimerData::SetArenaData(arena);
}

void KArenaData::SetArenaDataOnDevice(const std::string& text) { KPlayerPrefs::SetArenaData(text); }
void KArenaData::SetArenaDataOnDevice(const KArenaData& data) { KPlayerPrefs::SetArenaData(engine::JsonRecord::ToText(data)); }

void KArenaData::arenaLives(int32_t value) { KPlayerPrefs::SetArenaLives(value); }
engine::DateTime KArenaData::last5ArenaLivesTime() { return KPlayerPrefs::GetLast5ArenaLivesTime(); }
void KArenaData::last5ArenaLivesTime(engine::DateTime value) { KPlayerPrefs::SetLast5ArenaLivesTime(value); }
engine::DateTime KArenaData::infinityLivesArenaEndTime() { return KPlayerPrefs::GetInfLivesArenaEndTime(); }
void KArenaData::infinityLivesArenaEndTime(engine::DateTime value) { KPlayerPrefs::SetInfLivesArenaEndTime(value); }

void KArenaData::AddArenaLives(int32_t n) {
    arenaLives(std::min(arenaLives() + n, kMaxLives));
    auto arena = GetArenaDataFromDevice();
    if (!arena || !arena->IsMarbleChallenge()) return;
    if (arena->arenaLevelsBackup) {
        const auto& backup = *arena->arenaLevelsBackup;
        for (size_t i = 0; i < arena->arenaLevels.size() && i < backup.size(); ++i)
            arena->arenaLevels[i].score = backup[i].score;
    }
    SetArenaDataOnDevice(*arena);
}

void KArenaData::RemoveArenaLife() {
    const int32_t lives = arenaLives();
    if (auto arena = GetArenaDataFromDevice(); arena && arena->IsMarbleChallenge()) {
        if (!arena->arenaLevelsBackup) arena->arenaLevelsBackup.emplace();
        auto& backup = *arena->arenaLevelsBackup;
        // The backup is enlarged to cover the levels but not cut. The loop copies scores alone, so
        // added entries keep levelIndex 0 and no chest.
        if (backup.size() < arena->arenaLevels.size()) backup.resize(arena->arenaLevels.size());
        for (size_t i = 0; i < arena->arenaLevels.size(); ++i) {
            // The score is saved before it is zeroed. After a loss without AddArenaLives, the next
            // start copies those zeros over the backup, and the run's earlier scores are gone.
            backup[i].score = arena->arenaLevels[i].score;
            arena->arenaLevels[i].score = 0;
        }
        SetArenaDataOnDevice(*arena);
    }
    if (lives >= 1 && !ArenaInfinityLivesPlayON()) {
        arenaLives(lives - 1);
        // The refill clock starts when a full stock is first broken.
        if (lives == kMaxLives) last5ArenaLivesTime(TimeProvider::Current().Now());
    }
}

void KArenaData::ArenaLevelWon(int32_t score) {
    // Set before the record is checked, so it stands even when no record or position is found.
    arenaLevelJustPassed = true;
    auto arena = GetArenaDataFromDevice();
    if (!arena) return;
    const auto index = static_cast<size_t>(arenaLevelIndex);
    if (arenaLevelIndex < 0 || index >= arena->arenaLevels.size()) {
        engine::Log::Error("A won arena level at position " + std::to_string(arenaLevelIndex) +
                           " is not in the arena");
        return;
    }
    // The run survives the won level: what the level's start set aside comes back.
    if (arena->IsMarbleChallenge() && arena->arenaLevelsBackup) {
        // With backup scores 120, 90, 0 and the current ones zeroed by the start, winning position
        // 2 with 70 leaves 120, 90, 70. Taking the larger value keeps a current score from being
        // replaced by a lower saved one.
        const auto& backup = *arena->arenaLevelsBackup;
        for (size_t i = 0; i < arena->arenaLevels.size() && i < backup.size(); ++i)
            arena->arenaLevels[i].score = std::max(arena->arenaLevels[i].score, backup[i].score);
    }
    auto& level = arena->arenaLevels[index];
    level.score = std::max({level.score, score, 1});
    SetArenaDataOnDevice(*arena);
}

bool KArenaData::ArenaInfinityLivesPlayON() {
    const engine::DateTime end = infinityLivesArenaEndTime();
    if (end > TimeProvider::Current().Now()) return true;
    // An expired end is put back to the minimum date by the first query that notices it, so this
    // query can also write to storage.
    if (end != engine::DateTime::MinValue) infinityLivesArenaEndTime(engine::DateTime::MinValue);
    return false;
}

void KArenaData::SetInfinityLivesPlay(int32_t seconds) {
    // Time is added to what is still running: with 600 seconds left, 1800 more end 2400 seconds
    // from now. Otherwise the count starts at the present.
    const engine::DateTime from = ArenaInfinityLivesPlayON() ? infinityLivesArenaEndTime() : TimeProvider::Current().Now();
    infinityLivesArenaEndTime(from.AddSeconds(seconds));
}

std::string KArenaData::InfinityLivesArenaTimeLeftString() {
    const double left = (infinityLivesArenaEndTime() - TimeProvider::Current().Now()).TotalSeconds();
    if (left < 0) return "Timeleft je negativan, nesto nije ok";
    const auto total = static_cast<int64_t>(left);
    char text[64];
    // Hours appear above 3600 seconds: 3600 gives 60:00 and 3601 gives 01:00:01. Fractions were
    // cut off by the cast.
    if (total > 3600)
        std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", static_cast<long long>(total / 3600),
                      static_cast<long long>(total / 60 % 60), static_cast<long long>(total % 60));
    else
        std::snprintf(text, sizeof text, "%02lld:%02lld", static_cast<long long>(total / 60),
                      static_cast<long long>(total % 60));
    return text;
}

void KArenaData::EndArena() {
    auto arena = GetArenaDataFromDevice();
    if (!arena) return;
    // GetArenaState needs the end strictly before the present, so one second back closes the
    // window at once.
    arena->end = TimeProvider::Current().Now().AddSeconds(-1);
    SetArenaDataOnDevice(*arena);
}

void KArenaData::FailArena() {
    auto arena = GetArenaDataFromDevice();
    if (!arena) return;
    // An end equal to the present still counts as inside the window, so the state changes when the
    // clock has moved past it.
    arena->end = TimeProvider::Current().Now();
    SetArenaDataOnDevice(*arena);
}

namespace {

struct TestLevel {
    int32_t level;
    std::optional<KArenaData::TCTtype> chest;
    std::vector<Reward> rewards;
};

KArenaData TestArena(float minutes, engine::TimeSpan before, engine::TimeSpan after, bool canDie,
                     const std::vector<TestLevel>& levels) {
    KArenaData arena;
    const auto stored = KArenaData::GetArenaDataFromDevice();
    // One above the stored version's absolute value, so the version check in SetArenaData lets the
    // result through: -4 stored gives 5.
    arena.version = stored ? std::abs(stored->version) + 1 : 1;
    arena.time = minutes;
    const engine::DateTime now = TimeProvider::Current().Now();
    arena.start = now - before;
    arena.end = now + after;
    arena.canDie = canDie;
    for (const TestLevel& entry : levels) {
        KArenaData::KArenaLevel level;
        level.levelIndex = entry.level;
        if (entry.chest) level.treasureChest = KArenaData::TCArenaReward{*entry.chest, entry.rewards};
        arena.arenaLevels.push_back(std::move(level));
    }
    return arena;
}

Reward R(RewardType type, int32_t amount) { return Reward::AsStored(type, amount); }

}  // namespace

KArenaData KArenaData::GetDefaultArenaData() {
    using T = TCTtype;
    using RT = RewardType;
    return TestArena(-1800, engine::TimeSpan::FromDays(1), engine::TimeSpan::FromDays(1), true,
                     {{23, {}, {}},
                      {110, {}, {}},
                      {59, T::WOOD, {R(RT::infinity_lives, 30), R(RT::potion, 150)}},
                      {15, {}, {}},
                      {21, {}, {}},
                      {47, {}, {}},
                      {54, T::SILVER, {R(RT::superstorm, 1), R(RT::potion, 200)}},
                      {155, {}, {}},
                      {63, {}, {}},
                      {102, T::GOLD, {R(RT::infinity_lives, 60)}}});
}

KArenaData KArenaData::GetDefaultArenaChallengeData() {
    using RT = RewardType;
    // The false passed for canDie makes this the marble challenge. A zero lead puts the start at
    // the present, which already counts as open.
    return TestArena(-1440, engine::TimeSpan(0), engine::TimeSpan::FromDays(1), false,
                     {{766, {}, {}}, {684, {}, {}}, {857, TCTtype::GOLD, {R(RT::infinity_lives, 60), R(RT::shockwave, 1)}}});
}

std::string KArenaData::GetArenaDataTest() {
    using T = TCTtype;
    using RT = RewardType;
    std::vector<TestLevel> levels;
    for (int32_t number : {12, 219, 85, 41}) levels.push_back({number, {}, {}});
    // The chests fall at positions 5, 13 and 25, counted from one; list order, not level number,
    // sets the positions.
    levels.push_back({166, T::WOOD, {R(RT::infinity_lives, 30), R(RT::potion, 200)}});
    for (int32_t number : {181, 45, 217, 297, 172, 192, 27}) levels.push_back({number, {}, {}});
    levels.push_back({233, T::SILVER, {R(RT::superstorm, 1), R(RT::potion, 300)}});
    for (int32_t number : {242, 133, 122, 196, 86, 36, 143, 218, 57, 226, 237}) levels.push_back({number, {}, {}});
    levels.push_back({142, T::GOLD, {R(RT::infinity_lives, 60), R(RT::shockwave, 1)}});
    return engine::JsonRecord::ToText(
        TestArena(-5400, engine::TimeSpan::FromDays(1), engine::TimeSpan::FromDays(3), true, levels));
}
