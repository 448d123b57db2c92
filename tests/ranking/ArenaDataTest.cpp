/*
 * Checks the life of an arena record on the device, from the configuration that delivers it to its
 * end. SetArenaData decides whether a configuration replaces the stored record, and GetArenaState
 * derives the state from the record's version, time, window and level scores. Lives, won levels
 * and the challenge's set-aside run then change that stored record or the preferences beside it.
 * The tests share the static state of KArenaData and KArena and the manual clock, so the order of
 * the calls within a test matters.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/JsonRecord.h"
#include "gameplay/KMetaData.h"
#include "map/hud/KQuestSidebarTimerData.h"
#include "player/KPlayerPrefs.h"
#include "ranking/ArenaFixture.h"
#include "ranking/KArena.h"
#include "ranking/KArenaData.h"

namespace {

using State = KArena::ArenaState;
using arenatest::ArenaTest;
using engine::DateTime;

class ArenaDataTest : public ArenaTest {};

// ---- Acceptance ---------------------------------------------------------------------------

struct AcceptCase {
    const char* name;
    std::optional<int32_t> storedVersion;  // none: nothing stored
    int32_t version;
    bool userJourney;
    int32_t maxLevel;
    // Offsets in days from the manual clock, where a negative number lies in the past.
    double startDays, endDays;  // the window, from now
    // Expected: the stored version afterwards (none: erased), and whether it was taken anew.
    std::optional<int32_t> storedAfter;
    bool accepted;
};

TEST_F(ArenaDataTest, AcceptanceFollowsVersionLevelsAndWindow) {
    // A higher version replaces the stored one, while an equal or lower one is ignored. A finished
    // arena is kept under its negated version, so -7 still turns down 7 but lets 8 in. A user
    // journey skips the version and level checks: 2 replaces 9 even with a maxLevel of 900, where
    // an ordinary arena is refused at 451. A newer arena that is refused for its levels or its
    // window also erases the stored one.
    const AcceptCase cases[] = {
        {"first arena", {}, 3, false, 80, -1, 1, 3, true},
        {"same version", 4, 4, false, 80, -1, 1, 4, false},
        {"lower version", 4, 3, false, 80, -1, 1, 4, false},
        {"finished 7 against 7", -7, 7, false, 80, -1, 1, -7, false},
        {"finished 7 against 8", -7, 8, false, 80, -1, 1, 8, true},
        {"user journey over a newer one", 9, 2, true, 900, -1, 1, 2, true},
        {"levels the game lacks", 4, 5, false, 451, -1, 1, {}, false},
        {"window ended", 4, 5, false, 80, -3, -1, {}, false},
        {"starts tomorrow", 4, 5, false, 80, 1, 2, {}, false},
    };
    for (const AcceptCase& c : cases) {
        SCOPED_TRACE(c.name);
        KPlayerPrefs::SetArenaData("");
        if (c.storedVersion) Store(Arena(*c.storedVersion, -60, 3));
        // Both values differ from what acceptance writes, so they reveal whether it happened:
        // taking an arena resets the lives to 5 and turns this flag off, and a refusal leaves 2
        // and true.
        KPlayerPrefs::SetArenaPopupFirstTime(true);
        KPlayerPrefs::SetArenaLives(2);
        KArenaData arena = Arena(c.version, -60, 3);
        arena.isUserJourney = c.userJourney;
        arena.maxLevel = c.maxLevel;
        arena.start = clock().Now().AddDays(c.startDays);
        arena.end = clock().Now().AddDays(c.endDays);
        KArenaData::SetArenaData(engine::JsonRecord::ToText(arena));

        const auto stored = KArenaData::GetArenaDataFromDevice();
        // Both sides must agree on whether a record exists, because the checks below read the
        // stored one.
        ASSERT_EQ(stored.has_value(), c.storedAfter.has_value());
        if (stored) {
            EXPECT_EQ(stored->version, *c.storedAfter);
        }
        EXPECT_EQ(KPlayerPrefs::GetArenaLives(), c.accepted ? 5 : 2);
        EXPECT_EQ(KPlayerPrefs::GetArenaPopupFirstTime(), !c.accepted);
        if (c.accepted) {
            // Acceptance overwrites the configured start with the minimum date. GetArenaState
            // later uses this to tell an accepted arena from one that was only delivered, and the
            // moment of acceptance is kept as the notification start.
            EXPECT_EQ(stored->start, DateTime::MinValue);
            EXPECT_EQ(stored->notificationStartTime, clock().Now());
        }
    }
}

TEST_F(ArenaDataTest, AComingArenaReachesOnlyTheSidebar) {
    KArenaData arena = Arena(5, -60, 3);
    arena.start = clock().Now().AddDays(1);
    arena.end = clock().Now().AddDays(2);
    // An arena in which the player cannot die is the challenge, and the sidebar reports it as
    // such.
    arena.canDie = false;
    KArenaData::SetArenaData(engine::JsonRecord::ToText(arena));
    EXPECT_FALSE(KArenaData::GetArenaDataFromDevice());
    const KQuestSidebarTimerData sidebar = KQuestSidebarTimerData::GetSidebarDataFromDevice();
    EXPECT_EQ(sidebar.arenaStart, arena.start);
    EXPECT_TRUE(sidebar.isChallenge);
}

TEST_F(ArenaDataTest, AConfigurationThatDoesNotReadChangesNothing) {
    Store(Arena(4, -60, 3));
    // The first text is no JSON at all; the other two are valid JSON but not objects. None of them
    // may touch the stored arena of version 4.
    for (const char* text : {"{not json", "[1, 2]", "\"text\""}) {
        KArenaData::SetArenaData(text);
        ASSERT_TRUE(KArenaData::GetArenaDataFromDevice());
        EXPECT_EQ(KArenaData::GetArenaDataFromDevice()->version, 4) << text;
    }
    // Broken text in the store itself reads as no arena, so the state falls back to not active
    // instead of failing.
    KPlayerPrefs::SetArenaData("{broken");
    EXPECT_FALSE(KArenaData::GetArenaDataFromDevice());
    EXPECT_EQ(KArena::GetArenaState(), State::NOTACTIVE);
}

// ---- State --------------------------------------------------------------------------------

TEST_F(ArenaDataTest, StateOfARecord) {
    struct Case {
        const char* name;
        int32_t version;
        float time;
        // The start offset is used only when acceptedMarker is false; otherwise the start is the
        // minimum date.
        double startDays, endDays;
        bool acceptedMarker;  // start at the minimum date
        int32_t lastScore;
        State expected;
    };
    // The sign of time tells the phase: negative is delivered but not entered, positive is entered
    // and counting, and zero is closed. A negative version means finished, and then the scores
    // alone decide, before or after the end: a win needs every level above 0, and one level at 0
    // is a loss. An arena that was accepted but never entered is lost once its window ends, while
    // one never accepted is simply not active.
    const Case cases[] = {
        {"delivered", 3, -60, -1, 1, true, 0, State::LOADEDFROMWEB},
        {"entered", 3, 60, -1, 1, true, 0, State::ACTIVEANDCOUNTING},
        {"closed", 3, 0, -1, 1, true, 0, State::NOTACTIVE},
        {"accepted, never entered, ended", 3, -60, -1, -0.5, true, 0, State::LOSS},
        {"not accepted, ended", 3, 60, -2, -1, false, 0, State::NOTACTIVE},
        {"not started", 3, 60, 1, 2, false, 0, State::NOTACTIVE},
        {"finished, all scored, after end", -3, 60, -2, -1, true, 500, State::WIN},
        {"finished, one level at 0", -3, 60, -1, 1, true, 0, State::LOSS},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KArenaData arena = Arena(c.version, c.time, 3);
        arena.start = c.acceptedMarker ? DateTime::MinValue : clock().Now().AddDays(c.startDays);
        arena.end = clock().Now().AddDays(c.endDays);
        // Every level gets 500 and only the last one varies, so a single level is enough to change
        // the outcome.
        for (auto& level : arena.arenaLevels) level.score = 500;
        arena.arenaLevels.back().score = c.lastScore;
        EXPECT_EQ(KArena::GetArenaState(arena), c.expected);
    }
    EXPECT_EQ(KArena::GetArenaState(std::nullopt), State::NOTACTIVE);
}

TEST_F(ArenaDataTest, SceneToLoadLeadsToTheMapOnceTheArenaIsOver) {
    // With no arena stored, a request for the arena scene is sent to the map.
    EXPECT_EQ(KArena::GetSceneToLoad("SceneArena"), "SceneMap");
    Store(Arena(3, -60, 3));
    EXPECT_EQ(KArena::GetSceneToLoad("SceneArena"), "SceneArena");
    KArenaData::EndArena();
    // Ending sets the end one second back, so the window is already over at the current time.
    // Failing, below, sets the end to the current time itself.
    EXPECT_EQ(KArenaData::GetArenaDataFromDevice()->end, clock().Now().AddSeconds(-1));
    EXPECT_EQ(KArena::GetArenaState(), State::LOSS);
    EXPECT_EQ(KArena::GetSceneToLoad("SceneGame"), "SceneMap");

    Store(Arena(3, 60, 3));
    KArenaData::FailArena();
    EXPECT_EQ(KArenaData::GetArenaDataFromDevice()->end, clock().Now());
    KPlayerPrefs::SetArenaData("");
    // With nothing stored there is no record to fail, and the call must not create one.
    KArenaData::FailArena();
    EXPECT_EQ(KPlayerPrefs::GetArenaData(), "");
}

// ---- Lives --------------------------------------------------------------------------------

TEST_F(ArenaDataTest, LivesRiseToFiveAndTheRefillClockStartsWhenFullIsBroken) {
    // Called with a number arenaLives sets the count, and called without one it returns it.
    KArenaData::arenaLives(4);
    // 4 + 3 would be 7, but the count stops at 5.
    KArenaData::AddArenaLives(3);
    EXPECT_EQ(KArenaData::arenaLives(), 5);

    KArenaData::arenaLives(0);
    // At zero no life is taken, and the refill clock is not started either.
    KArenaData::RemoveArenaLife();
    EXPECT_EQ(KArenaData::arenaLives(), 0);
    EXPECT_EQ(KArenaData::last5ArenaLivesTime(), DateTime::MinValue);

    KArenaData::arenaLives(5);
    // Going from full to 4 starts the refill clock at the current time.
    KArenaData::RemoveArenaLife();
    EXPECT_EQ(KArenaData::arenaLives(), 4);
    EXPECT_EQ(KArenaData::last5ArenaLivesTime(), clock().Now());
    clock().Advance(100);
    // The second life is lost 100 seconds later, but the clock keeps its first start. Restarting
    // it here would throw away the waiting time the player has already served.
    KArenaData::RemoveArenaLife();
    EXPECT_EQ(KArenaData::arenaLives(), 3);
    EXPECT_EQ(KArenaData::last5ArenaLivesTime(), clock().Now().AddSeconds(-100));
}

TEST_F(ArenaDataTest, TheChallengeSetsTheRunAsideAtALevelStartAndALifeBringsItBack) {
    KArenaData challenge = Arena(3, 60, 3);
    challenge.canDie = false;
    challenge.arenaLevels[0].score = 700;
    challenge.arenaLevels[1].score = 400;
    Store(challenge);
    // With no lives left and infinite lives running, the count has nothing to lose. The run must
    // still be set aside, which shows that the backup does not depend on a life being taken.
    KArenaData::arenaLives(0);
    KArenaData::SetInfinityLivesPlay(600);

    KArenaData::RemoveArenaLife();
    auto stored = *KArenaData::GetArenaDataFromDevice();
    ASSERT_TRUE(stored.arenaLevelsBackup);
    ASSERT_EQ(stored.arenaLevelsBackup->size(), 3u);
    EXPECT_EQ((*stored.arenaLevelsBackup)[0].score, 700);
    EXPECT_EQ((*stored.arenaLevelsBackup)[1].score, 400);
    // The live scores are cleared only after they are copied, so the run exists in the backup
    // alone until it is brought back.
    for (const auto& level : stored.arenaLevels) EXPECT_EQ(level.score, 0);
    EXPECT_EQ(KArenaData::arenaLives(), 0);

    // Gaining a life restores the saved scores, 700 and 400, besides raising the count to 1.
    KArenaData::AddArenaLives(1);
    stored = *KArenaData::GetArenaDataFromDevice();
    EXPECT_EQ(stored.arenaLevels[0].score, 700);
    EXPECT_EQ(stored.arenaLevels[1].score, 400);
    EXPECT_EQ(KArenaData::arenaLives(), 1);
}

TEST_F(ArenaDataTest, InfiniteLivesSpareLivesExtendAndReset) {
    KArenaData::arenaLives(3);
    KArenaData::SetInfinityLivesPlay(30 * 60);
    EXPECT_TRUE(KArenaData::ArenaInfinityLivesPlayON());
    KArenaData::RemoveArenaLife();
    EXPECT_EQ(KArenaData::arenaLives(), 3);
    EXPECT_EQ(KArenaData::InfinityLivesArenaTimeLeftString(), "30:00");
    // A second grant is added to the time still left: 1800 s and 3600 s give 5400 s from now. From
    // an hour upwards the text shows hours too, so it reads "01:30:00" where it was "30:00"
    // before.
    KArenaData::SetInfinityLivesPlay(3600);
    EXPECT_EQ(KArenaData::infinityLivesArenaEndTime(), clock().Now().AddSeconds(5400));
    EXPECT_EQ(KArenaData::InfinityLivesArenaTimeLeftString(), "01:30:00");
    clock().Advance(5400 - 59);
    EXPECT_EQ(KArenaData::InfinityLivesArenaTimeLeftString(), "00:59");

    // With 59 seconds left, a step of 60 puts the clock one second past the end.
    clock().Advance(60);
    EXPECT_EQ(KArenaData::InfinityLivesArenaTimeLeftString(), "Timeleft je negativan, nesto nije ok");
    EXPECT_FALSE(KArenaData::ArenaInfinityLivesPlayON());
    EXPECT_EQ(KArenaData::infinityLivesArenaEndTime(), DateTime::MinValue);
    // The old end time is gone, so the new minute counts from now and not from the period that ran
    // out.
    KArenaData::SetInfinityLivesPlay(60);
    EXPECT_EQ(KArenaData::infinityLivesArenaEndTime(), clock().Now().AddSeconds(60));
}

// ---- The won level ------------------------------------------------------------------------

TEST_F(ArenaDataTest, AWonLevelKeepsItsBestScoreAndWalksTheHeroineOn) {
    Store(Arena(3, 60, 3));
    // This is a position in the arena's own list, counted from 0, and not the number of a level in
    // the game.
    KArenaData::arenaLevelIndex = 1;
    KArenaData::arenaLevelJustPassed = false;
    KArenaData::ArenaLevelWon(900);
    EXPECT_TRUE(KArenaData::arenaLevelJustPassed);
    EXPECT_EQ(KArenaData::GetArenaDataFromDevice()->arenaLevels[1].score, 900);
    // A replay with 300 leaves the better 900 in place.
    KArenaData::ArenaLevelWon(300);
    EXPECT_EQ(KArenaData::GetArenaDataFromDevice()->arenaLevels[1].score, 900);
    // A won level always counts as completed.
    KArenaData::arenaLevelIndex = 2;
    // A score of 0 is stored as 1, because a finished arena with any level at 0 counts as a loss.
    KArenaData::ArenaLevelWon(0);
    EXPECT_EQ(KArenaData::GetArenaDataFromDevice()->arenaLevels[2].score, 1);
    // A position outside the arena changes nothing.
    KArenaData::arenaLevelIndex = 7;
    // The arena has three levels, so position 7 matches none of them.
    KArenaData::ArenaLevelWon(100);
    EXPECT_EQ(KArenaData::GetArenaDataFromDevice()->arenaLevels[0].score, 0);
}

TEST_F(ArenaDataTest, AWonChallengeLevelBringsTheRunBackWithIt) {
    KArenaData challenge = Arena(3, 60, 3);
    challenge.canDie = false;
    challenge.arenaLevels[0].score = 700;
    Store(challenge);
    KArenaData::arenaLives(5);
    KArenaData::arenaLevelIndex = 1;
    KArenaData::RemoveArenaLife();
    EXPECT_EQ(KArenaData::GetArenaDataFromDevice()->arenaLevels[0].score, 0);
    // Winning restores the set-aside scores and records the new one: 700 returns at position 0,
    // 450 goes to position 1, and position 2 stays 0. Recording the score without the restore
    // would lose the 700.
    KArenaData::ArenaLevelWon(450);
    const auto stored = *KArenaData::GetArenaDataFromDevice();
    EXPECT_EQ(stored.arenaLevels[0].score, 700);
    EXPECT_EQ(stored.arenaLevels[1].score, 450);
    EXPECT_EQ(stored.arenaLevels[2].score, 0);
}

// ---- Level data and test configurations ----------------------------------------------------

TEST_F(ArenaDataTest, LevelDataComesFromItsMapPartAndIsKept) {
    // Map part 2 holds levels 11 to 25.
    std::string table = "[";
    // Entry i describes level 11 + i, so level 23 is entry 12: its type is 12 % 3 + 1 = 1, its
    // third star needs 312 points, and it is the only hard level.
    for (int i = 0; i < 15; ++i)
        table += std::string(i ? "," : "") + "{\"levelType\": " + std::to_string(i % 3 + 1) +
                 ", \"scoreStars\": [100, 200, " + std::to_string(300 + i) + "], \"hardLevel\": " +
                 (i == 12 ? "true" : "false") + "}";
    table += "]";
    WriteLevelsTable(2, table);
    const auto level23 = KArena::GetLevelData(23);
    ASSERT_TRUE(level23);
    EXPECT_EQ(level23->levelType, LevelType::DESTROY_ALL);
    EXPECT_TRUE(level23->hardLevel);
    EXPECT_EQ(level23->scoreStars.back(), 312);
    // Asking for level 23 loads its whole map part, so the first and last level of the part are
    // present as well.
    EXPECT_TRUE(KArena::levelsData.contains(11));
    EXPECT_TRUE(KArena::levelsData.contains(25));
    // Kept: a changed file is not read again.
    WriteLevelsTable(2, "[]");
    // The table file is now empty and the metadata cache is cleared, so 313 for level 24 can come
    // only from KArena's own levelsData.
    KMetaData::chaptersCaches.clear();
    EXPECT_EQ(KArena::GetLevelData(24)->scoreStars.back(), 313);
    EXPECT_FALSE(KArena::GetLevelData(766));
}

TEST_F(ArenaDataTest, TestConfigurationsFollowTheStoredVersion) {
    const KArenaData first = KArenaData::GetDefaultArenaData();
    EXPECT_EQ(first.version, 1);
    // The negative time marks the test arena as not yet entered; its size, 1800 s, is half an
    // hour.
    EXPECT_EQ(first.time, -1800);
    EXPECT_TRUE(first.canDie);
    ASSERT_EQ(first.arenaLevels.size(), 10u);
    EXPECT_EQ(first.arenaLevels[1].levelIndex, 110);
    ASSERT_TRUE(first.arenaLevels[2].treasureChest);
    EXPECT_EQ(first.arenaLevels[2].treasureChest->tcType, KArenaData::TCTtype::WOOD);
    EXPECT_EQ(first.arenaLevels[9].treasureChest->tcType, KArenaData::TCTtype::GOLD);
    EXPECT_EQ(first.end - first.start, engine::TimeSpan::FromDays(2));

    // The next version is counted from the stored one without its sign: a finished -6 gives 6 + 1
    // = 7. An unfinished record would be counted the same way.
    Store(Arena(-6, 60, 3));
    const KArenaData challenge = KArenaData::GetDefaultArenaChallengeData();
    EXPECT_EQ(challenge.version, 7);
    EXPECT_TRUE(challenge.IsMarbleChallenge());
    EXPECT_EQ(challenge.start, clock().Now());
    ASSERT_EQ(challenge.arenaLevels.size(), 3u);
    EXPECT_EQ((*challenge.arenaLevels[2].treasureChest->rewardItems)[1].type, RewardType::shockwave);

    const auto long_ = engine::JsonRecord::Parse<KArenaData>(KArenaData::GetArenaDataTest());
    ASSERT_TRUE(long_);
    EXPECT_EQ(long_->version, 7);
    EXPECT_EQ(long_->time, -5400);
    EXPECT_EQ(long_->arenaLevels.size(), 25u);
    EXPECT_EQ(long_->arenaLevels[12].levelIndex, 233);
    // The developer menu's path: the test arena is accepted as a newer one.
    KArenaData::SetArenaData(engine::JsonRecord::ToText(challenge));
    // The stored arena is the finished -6, so version 7 counts as newer and replaces it.
    EXPECT_EQ(KArenaData::GetArenaDataFromDevice()->version, 7);
    EXPECT_EQ(KArena::GetArenaState(), State::LOADEDFROMWEB);
}

}  // namespace
