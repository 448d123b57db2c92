// The ranking event's 50-row leaderboard: the backend's rows with the player's local score and
// bots below them, ordered by score with ties kept in the list's order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/KGameSettings.h"
#include "player/KPlayer.h"
#include "ranking/JewelCarnival.h"
#include "ranking/RuneRace.h"
#include "support/ManualTimeProvider.h"
#include "support/PlayerPrefsFixture.h"

namespace {

using Rows = std::vector<KReLeaderboardEntry>;

KReLeaderboardEntry Real(const std::string& id, int32_t score, bool me = false) {
    return {"Player " + id, id, score, me, 0};
}

class ReLeaderboardTest : public testsupport::PlayerPrefsTest {
protected:
    ReLeaderboardTest() {
        KPlayer::playerName = "Ada";
        KPlayer::myFBUser.fbID = "fb-ada";
        event.State = KReCore::KReState::Rankings;
        event.DateStart = clock.clock->UtcNow().AddDays(-1);
        event.DateEnd = clock.clock->UtcNow().AddDays(1);
    }
    ~ReLeaderboardTest() override {
        KPlayer::playerName.reset();
        KPlayer::myFBUser = KFBUser();
    }
    // The rows that are bots, in the list's order.
    static Rows Bots(const Rows& rows) {
        Rows bots;
        for (const auto& row : rows)
            if (row.FBID == "-1") bots.push_back(row);
        return bots;
    }

    testsupport::InstalledClock clock;
    JewelCarnival event;
};

TEST_F(ReLeaderboardTest, WithoutBackendRowsThePlayerStandsWithFortyNineBots) {
    const Rows rows = event.GetLeaderboard();
    ASSERT_EQ(rows.size(), 50u);
    // Every bot scores 1 over a local score of 0, so the player comes last.
    const KReLeaderboardEntry& me = rows.back();
    EXPECT_TRUE(me.IsMe);
    EXPECT_EQ(me.Name, "Ada");
    EXPECT_EQ(me.FBID, "fb-ada");
    EXPECT_EQ(me.Score, 0);
    const Rows bots = Bots(rows);
    ASSERT_EQ(bots.size(), 49u);
    for (const auto& bot : bots) {
        EXPECT_EQ(bot.Score, 1);
        EXPECT_FALSE(bot.IsMe);
    }
    EXPECT_EQ(event.GetRealMembersCount(), 0);
    EXPECT_EQ(event.GetMinimumPlayerScore(), 0);

    KPlayer::playerName.reset();
    EXPECT_EQ(event.GetLeaderboard().back().Name, "Me") << "a player without a name";
}

TEST_F(ReLeaderboardTest, BotsScoreFiftiethsBelowTheLowestRealScore) {
    // More than 50 rows: all 50 bots are appended, from just under the lowest score down to 2.
    Rows server;
    for (int i = 0; i < 51; ++i) server.push_back(Real("p" + std::to_string(i), 102 + i));
    event._serverLeaderboard = server;
    event.Score = 500;  // the player is not among the rows: the lowest stays 102
    const Rows rows = event.GetLeaderboard();
    ASSERT_EQ(rows.size(), 101u);
    const Rows bots = Bots(rows);
    ASSERT_EQ(bots.size(), 50u);
    EXPECT_EQ(bots[0].Score, 100);
    EXPECT_EQ(bots[1].Score, 98);
    EXPECT_EQ(bots[49].Score, 2);
    const auto& names = KGameSettings::fbFakeFriendsNames();
    for (size_t i = 0; i < bots.size(); ++i) EXPECT_EQ(bots[i].Name, names[i]) << i;
    EXPECT_EQ(event.GetMinimumPlayerScore(), 102);
    EXPECT_EQ(event.GetRealMembersCount(), 51);

    // Exactly 50 rows get no bots at all.
    server.pop_back();
    event._serverLeaderboard = server;
    EXPECT_TRUE(Bots(event.GetLeaderboard()).empty());
}

TEST_F(ReLeaderboardTest, ThePlayersRowAlwaysCarriesTheLocalScoreWhichCountsInTheLowest) {
    for (int32_t backendCopy : {10, 900}) {
        SCOPED_TRACE(backendCopy);
        event._serverLeaderboard = {Real("p1", 300), Real("me", backendCopy, true), Real("p2", 200)};
        event.Score = 52;
        const Rows rows = event.GetLeaderboard();
        ASSERT_EQ(rows.size(), 50u);
        EXPECT_TRUE(rows[2].IsMe);
        EXPECT_EQ(rows[2].Score, 52);
        EXPECT_EQ(rows[2].Name, "Ada");
        // The lowest is the local 52: bot 0 scores 50.
        EXPECT_EQ(rows[3].Score, 50);
        EXPECT_EQ(rows[3].FBID, "-1");
        // The stored rows are updated in place for the player.
        EXPECT_EQ(event._serverLeaderboard[1].Score, 52);
    }
}

TEST_F(ReLeaderboardTest, BotNamesCycleThroughTheNameList) {
    auto& names = KGameSettings::fbFakeFriendsNames();
    const std::vector<std::string> shipped = names;
    ASSERT_EQ(shipped.size(), 86u);
    names = {"Ann", "Bea", "Cid"};
    const Rows bots = Bots(event.GetLeaderboard());
    names = shipped;
    ASSERT_EQ(bots.size(), 49u);
    for (size_t i = 0; i < bots.size(); ++i) EXPECT_EQ(bots[i].Name, (std::vector<std::string>{"Ann", "Bea", "Cid"})[i % 3]);
}

TEST_F(ReLeaderboardTest, EqualScoresKeepTheListsOrderSoNoPositionMovesWithoutCause) {
    event._serverLeaderboard = {Real("p1", 40), Real("p2", 70), Real("fb-ada", 0, true), Real("p3", 40)};
    event.Score = 40;
    const Rows first = event.GetLeaderboard();
    ASSERT_GE(first.size(), 4u);
    const std::vector<std::string> top{first[0].FBID, first[1].FBID, first[2].FBID, first[3].FBID};
    EXPECT_EQ(top, (std::vector<std::string>{"p2", "p1", "fb-ada", "p3"}));
    // Later, with the clock moved on, the same rows give the same order.
    clock.clock->Advance(3600);
    EXPECT_EQ(event.GetLeaderboard(), first);
}

TEST_F(ReLeaderboardTest, TheRuneRacePutsABotBeforeARealPlayerOfTheSameScore) {
    RuneRace race;
    race.Type = KReType::MedalRace;
    race.State = KReCore::KReState::Rankings;
    race.DateStart = event.DateStart;
    race.DateEnd = event.DateEnd;
    race._serverLeaderboard = {Real("p77", 1), Real("me", 0, true)};
    race.Score = 5;
    // The rune race's bots: the first five from 80, the others just below the weakest real row.
    const auto draw = RuneRace::BotDraw();
    RuneRace::BotDraw() = [](int32_t min, int32_t) { return min; };
    const Rows rows = race.GetLeaderboard();
    RuneRace::BotDraw() = draw;
    ASSERT_EQ(rows.size(), 50u);
    EXPECT_TRUE(rows[5].IsMe);
    // The real row's score of 1 ties with the later bots: every bot, with its shorter id, goes first.
    EXPECT_EQ(rows[6].FBID, "-1");
    EXPECT_EQ(rows[6].Score, 1);
    EXPECT_EQ(rows.back().FBID, "p77");
}

TEST_F(ReLeaderboardTest, FakeScoresTruncateAndNeverFallBelowOne) {
    const struct {
        int32_t index, max, score;
    } cases[] = {
        {0, 102, 100}, {1, 102, 98}, {49, 102, 2}, {0, 3, 1}, {0, 4, 2}, {49, 4, 1}, {0, 0, 1}, {25, 1000, 499},
    };
    for (const auto& c : cases)
        for (float progress : {0.0f, 0.5f, 1.0f})
            EXPECT_EQ(event.GetFakePlayerScore(progress, c.index, c.max), c.score)
                << c.index << " " << c.max << " " << progress;
}

}  // namespace
