/*
 * Checks a rune race from the won level to the leaderboard and the report sent about it. Most
 * tests take a race from Configured and drive it with Win and Fail: a fail raises the level's
 * counter, and a win turns that counter into a crown, its points and a stored rank. The collected
 * runes, the counted power-ups and the bots' random draw are static and shared by all races, so
 * the fixture clears or restores them after each test. Win has to store the level's tally before
 * it updates the race, because the update pays from it. Bot times are measured in ticks against
 * the fixture's clock.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "foundation/KGameSettings.h"
#include "foundation/KLocalization.h"
#include "gameplay/KMetaData.h"
#include "ranking/RankingFixture.h"
#include "ranking/RuneRace.h"
#include "ranking/RuneRaceCollector.h"
#include "SourceDirs.h"
#include "support/DebugSwitch.h"
#include "support/ScopedAssetsFolder.h"

namespace {

using rankingtest::State;
using Crown = RuneRace::CrownType;
using Action = KPlayer::PlayerAction;
using PowerUp = RuneRace::PowerUp;

// The tests run on the shipped assets, since they compare real texts and skin entries.
class RuneRaceEventTest : public rankingtest::RankingTest {
protected:
    // The assets folder is a member and so is set before this body runs; the language and the skin
    // are then read from it. Clearing the skin drops one cached from another folder.
    RuneRaceEventTest() : shipped(MARBLE_ASSETS_DIR) {
        KLocalization::InitLanguage("EN");
        KPlayer::ClearCachedSkin();
    }
    // This body runs before the members are destroyed, so the shipped folder is still set while
    // the texts and the skin are dropped. The draw must be restored because tests install lambdas
    // that refer to their own local variables, which are gone by now.
    ~RuneRaceEventTest() override {
        KLocalization::ResetForTests();
        KPlayer::ClearCachedSkin();
        RuneRaceCollector::collectedInAtmLevel.clear();
        RuneRace::ClearPowerUpActivation();
        RuneRace::BotDraw() = defaultBotDraw_;
    }

    // The level is won as the level-complete popup records it.
    static void Win(RuneRace& race, int32_t level) {
        // EndLevelCalculateCollectedStuff takes no level, so the current one must be set first.
        // The tally it makes is what UpdateState then pays, so the three calls have to stay in
        // this order.
        KMetaData::CurrentLevel(level);
        RuneRace::EndLevelCalculateCollectedStuff();
        race.UpdateState(true, level, 0);
    }
    // A lost level is reported as false with -1 as the last argument, and this is what adds to
    // FailCounter.
    static void Fail(RuneRace& race, int32_t level) { race.UpdateState(false, level, -1); }

    testsupport::ScopedAssetsFolder shipped;
    // The draw is copied while the fixture is built, before a test can replace it.
    std::function<int32_t(int32_t, int32_t)> defaultBotDraw_ = RuneRace::BotDraw();
};

TEST_F(RuneRaceEventTest, WonLevelsPayByTheirFailsAndTheirSlot) {
    // The stored value is the crown's rank, from 4 for a first try down to 1 from the third fail
    // on, and the points follow it: 100, 80, 50, 10.
    struct Case {
        const char* name;
        int32_t fromStart;  // the level, counted from StartLevel
        int32_t fails;
        int32_t wins;
        int32_t added;
        int32_t slot;  // -1: no slot to look at
        int32_t stored;
    } cases[] = {
        {"first try", 0, 0, 1, 100, 0, 4},
        {"after one fail", 3, 1, 1, 80, 3, 3},
        {"after two fails", 4, 2, 1, 50, 4, 2},
        {"after three fails", 5, 3, 1, 10, 5, 1},
        {"after six fails", 6, 6, 1, 10, 6, 1},
        {"won twice pays once", 7, 0, 2, 100, 7, 4},
        {"the level before the window", -1, 0, 1, 100, 199, 4},
        {"201 below the window: no slot, not recorded", -201, 0, 2, 0, -1, 0},
        {"further below: pays on every win", -202, 0, 2, 200, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto race = Configured<RuneRace>(State::Rankings);
        // Starting at 300 leaves room for the cases far below the window: 300 - 202 is still level
        // 98.
        race->StartLevel = 300;
        const int32_t level = race->StartLevel + c.fromStart;
        // The fails come first because a win is priced by the counter it finds: level 305 with
        // three fails pays 10 and stores 1.
        for (int32_t i = 0; i < c.fails; ++i) Fail(*race, level);
        // A second win of level 307 adds nothing, as its slot already holds a rank.
        for (int32_t i = 0; i < c.wins; ++i) Win(*race, level);
        EXPECT_EQ(race->Score, c.added);
        if (c.slot >= 0) {
            // The size is asserted first so that a list that is too short ends the test here and
            // is not read past its end.
            ASSERT_GT(race->CurrentProgress.size(), static_cast<size_t>(c.slot));
            EXPECT_EQ(race->CurrentProgress[static_cast<size_t>(c.slot)], c.stored);
        } else {
            // Every slot is looked at, so a value written to another level's slot would show up.
            for (int32_t value : race->CurrentProgress) EXPECT_EQ(value, 0) << "nothing stored";
        }
    }
}

TEST_F(RuneRaceEventTest, FailsOfNoLevelAndQualificationRecordNothing) {
    auto race = Configured<RuneRace>(State::Rankings);
    // Level -1 stands for no level and must not create an entry in the counter.
    Fail(*race, -1);
    EXPECT_TRUE(race->FailCounter.empty());

    auto qualifying = Configured<RuneRace>(State::Qualification);
    Fail(*qualifying, 82);
    Win(*qualifying, 81);
    EXPECT_EQ(qualifying->Score, 0);
    EXPECT_TRUE(qualifying->FailCounter.empty());
    EXPECT_FALSE(qualifying->IsLevelCompleted(81));
    // Win passes 0 as the last argument, which stays below the configured threshold.
    EXPECT_EQ(qualifying->State, State::Qualification) << "a threshold above 0 is never reached";
}

TEST_F(RuneRaceEventTest, TheMinorRunesOfTheWinningAttemptAddToTheMainRune) {
    auto race = Configured<RuneRace>(State::Rankings);
    // Level 81 has no fails in this race, so its main rune is Gold and worth 100.
    KMetaData::CurrentLevel(81);
    RuneRaceCollector::collectedInAtmLevel = {RuneRaceCollector::MainRune()};
    for (Crown kind : {Crown::GoldMinor, Crown::WoodMinor, Crown::WoodMinor, Crown::SilverMinor}) {
        auto rune = RuneRace::GetVizuvArOzudozCollectableData(kind);
        // Rune data comes back with collected unset, so the pick-up is marked by hand.
        rune.collected = true;
        RuneRaceCollector::collectedInAtmLevel.push_back(rune);
    }
    const auto tally = RuneRace::GetRuneRaceCollectorCollectedData();
    // The order is gold, silver, bronze and wood minor runes, then the main rune. Two wood runes
    // at 1 point each give the 2 in the scores.
    EXPECT_EQ(tally.amounts, (std::array<int32_t, 5>{1, 1, 0, 2, 1}));
    EXPECT_EQ(tally.scores, (std::array<int32_t, 5>{10, 5, 0, 2, 100}));
    // 10 + 5 + 0 + 2 makes 17, and the main rune's 100 brings the total to 117.
    EXPECT_EQ(tally.minorRunesTotalScore, 17);
    EXPECT_EQ(tally.totalScore, 117);
    EXPECT_EQ(tally.grandRuneNext.crownType, Crown::Silver);
    // This list runs the other way, from the cheapest minor rune to the dearest, leaves out the
    // main rune and keeps kinds with a count of 0.
    EXPECT_EQ(race->GetAmountOfCollectedRunes(),
              (std::vector<std::pair<std::string, int32_t>>{{"Rune1", 2}, {"Rune2", 0}, {"Rune5", 1}, {"Rune10", 1}}));
    // The stored tally makes the win pay 117 where the main rune alone would give 100.
    RuneRace::EndLevelCalculateCollectedStuff();
    race->UpdateState(true, 81, 0);
    EXPECT_EQ(race->Score, 117);

    // Without a tally: the main rune by the crown rank, no minor runes.
    RuneRaceCollector::collectedInAtmLevel.clear();
    // Two fails mean Bronze, worth 50, and one more would lower it to Wood.
    race->FailCounter[90] = 2;
    KMetaData::CurrentLevel(90);
    const auto none = RuneRace::GetRuneRaceCollectorCollectedData();
    EXPECT_EQ(none.grandRune.crownType, Crown::Bronze);
    EXPECT_EQ(none.totalScore, 50);
    EXPECT_EQ(none.grandRuneNext.crownType, Crown::Wood);
    for (const auto& [name, count] : race->GetAmountOfCollectedRunes()) EXPECT_EQ(count, 0) << name;
}

TEST_F(RuneRaceEventTest, TheFirstFiveBotsStartHighTheOthersBelowTheWeakestPlayer) {
    // With a score of 0 the upper bound for the later bots is max(1, -1) = 1, so they all have
    // exactly 1; with 5000 they may reach 4999.
    for (int32_t playerScore : {0, 5000}) {
        SCOPED_TRACE(playerScore);
        auto race = Configured<RuneRace>(State::Rankings);
        race->Score = playerScore;
        const auto rows = race->GetLeaderboard();
        ASSERT_EQ(rows.size(), 50u);
        ASSERT_EQ(race->bots.size(), 49u);
        const int32_t names = static_cast<int32_t>(KGameSettings::fbFakeFriendsNames().size());
        for (int32_t index = 0; index < 49; ++index) {
            // Bots are keyed by their index modulo the number of names, or by the plain index when
            // there are no names.
            const auto& bot = race->bots.at(names ? index % names : index);
            if (index < 5) {
                EXPECT_GE(bot.Score, 80) << index;
                EXPECT_LE(bot.Score, 199) << index;
            } else {
                EXPECT_GE(bot.Score, 1) << index;
                EXPECT_LE(bot.Score, std::max(1, playerScore - 1)) << index;
            }
            // LastBotUpdate holds the time of the next move, not of the last one. A minute is
            // 600,000,000 ticks, so the first wait is 5 to 59 minutes.
            const int64_t wait = bot.LastBotUpdate - clock().Now().Ticks();
            EXPECT_GE(wait, 5 * 600'000'000LL);
            EXPECT_LE(wait, 59 * 600'000'000LL);
        }
    }
}

TEST_F(RuneRaceEventTest, BotsMoveOnlyWhenDueAndNeverPastTheWeakestInAConfiguredEvent) {
    // Against a minimum of 500, a gain of 20 would bring the bot from 480 to 500 and is refused,
    // while 19 gives 499 and is kept. A journey event has no such limit: 480 + 120 = 600.
    struct Case {
        const char* name;
        bool journey;
        State state;
        int32_t gain;
        int32_t expected;
    } cases[] = {
        {"configured, gain 20 reaches the minimum", false, State::Rankings, 20, 480},
        {"configured, gain 19 stays below", false, State::Rankings, 19, 499},
        {"journey grows past it", true, State::Rankings, 120, 600},
        {"outside the rankings nothing grows", false, State::CalculatingRankings, 10, 480},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto race = Configured<RuneRace>(c.state);
        race->IsUserJourney = c.journey;
        race->Score = 500;  // the minimum without backend rows
        const int64_t now = clock().Now().Ticks();
        // Bot 7 is due by a single tick and bot 8 is ten ticks early, so only the first may move.
        race->bots[7] = {"Bot", KReLeaderboardEntry::BotId, 480, false, now - 1};
        race->bots[8] = {"Later", KReLeaderboardEntry::BotId, 100, false, now + 10};
        // The draw with an upper bound of 150 is the gain; the others return their minimum, which
        // fixes the next wait at 5 minutes.
        RuneRace::BotDraw() = [&](int32_t min, int32_t max) { return max == 150 ? c.gain : min; };
        EXPECT_EQ(race->GetBotScore({}, 7, 7), c.expected);
        // The wait starts anew even when the gain was refused, so a blocked bot is not tried again
        // on each read.
        EXPECT_EQ(race->bots[7].LastBotUpdate, now + 5 * 600'000'000LL) << "waits for its next update";
        EXPECT_EQ(race->GetBotScore({}, 7, 7), c.expected) << "not due again";
        EXPECT_EQ(race->GetBotScore({}, 8, 8), 100) << "not due yet";
    }
    // The debug switch shortens the wait to 5..9 minutes.
    testsupport::DebugSwitch debug(true);
    std::vector<std::pair<int32_t, int32_t>> asked;
    // The bounds are recorded to check the range itself. The upper one is not drawn, so 5 and 10
    // mean 5 to 9 minutes.
    RuneRace::BotDraw() = [&](int32_t min, int32_t max) {
        asked.emplace_back(min, max);
        return min;
    };
    RuneRace::GetBotLastUpdateTime();
    EXPECT_EQ(asked, (std::vector<std::pair<int32_t, int32_t>>{{5, 10}}));
}

TEST_F(RuneRaceEventTest, BotsAreStoredWithTheEvent) {
    auto race = Configured<RuneRace>(State::Rankings);
    // Building the leaderboard creates the bots; without it two empty maps would be compared.
    race->GetLeaderboard();
    race->Save();
    const std::string stored = KPlayerPrefs::GetString(KPlayerPrefs::RANKINGEVENT);
    // Load puts a newly read event into KPlayer, and race keeps the saved one to compare with.
    KReCore::Load();
    auto* loaded = dynamic_cast<RuneRace*>(KPlayer::RankingEvent.get());
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->bots, race->bots);
    EXPECT_NE(stored.find("\"bots\""), std::string::npos);
}

TEST_F(RuneRaceEventTest, TheLeaderboardPutsShorterIdsFirstAmongEqualScores) {
    auto race = Configured<RuneRace>(State::Rankings);
    race->Score = 80;
    // Drawing the minimum gives the first five bots exactly 80, a tie with the player.
    RuneRace::BotDraw() = [](int32_t min, int32_t) { return min; };
    // Ann and Bo tie at 90, so the id of two characters goes before the one of seven. The player's
    // own row says 0, but the local score of 80 is what counts.
    race->_serverLeaderboard = {{"Ann", "1234567", 90, false, 0}, {"Me", "5555", 0, true, 0}, {"Bo", "12", 90, false, 0}};
    const auto rows = race->GetLeaderboard();
    ASSERT_EQ(rows.size(), 50u);
    EXPECT_EQ(rows[0].FBID, "12");
    EXPECT_EQ(rows[1].FBID, "1234567");
    // The first five bots start at 80 like the player, and their "-1" comes first.
    for (size_t i = 2; i < 7; ++i) {
        EXPECT_TRUE(rows[i].IsBot()) << i;
        EXPECT_EQ(rows[i].Score, 80) << i;
    }
    // The tie at 80 is settled in the same way: "-1" is shorter than "5555", so the player comes
    // after the five bots.
    EXPECT_TRUE(rows[7].IsMe);
    EXPECT_EQ(rows[8].Score, 79) << "the others start below the weakest real player";
}

TEST_F(RuneRaceEventTest, TheHelpersAsTables) {
    EXPECT_EQ(RuneRace::RankToCrown(4), Crown::Gold);
    EXPECT_EQ(RuneRace::RankToCrown(3), Crown::Silver);
    EXPECT_EQ(RuneRace::RankToCrown(2), Crown::Bronze);
    // Ranks outside 1 to 4 are accepted and read as Wood.
    for (int32_t rank : {1, 0, 5, -1}) EXPECT_EQ(RuneRace::RankToCrown(rank), Crown::Wood) << rank;

    // Only the main crowns step down one by one; each minor kind leads to Wood. The last row is a
    // value outside the enum, which falls back to Wood's texts and a score of 0.
    struct Kind {
        Crown type;
        Crown lower;
        const char* tryKey;
        int32_t hud;
        int32_t score;
    } kinds[] = {
        {Crown::Wood, Crown::Wood, "rune_race_4+_tries", 20, 10},
        {Crown::WoodMinor, Crown::Wood, "rune_race_4+_tries", 20, 1},
        {Crown::Bronze, Crown::Wood, "rune_race_3rd_try", 20, 50},
        {Crown::BronzeMinor, Crown::Wood, "rune_race_4+_tries", 30, 2},
        {Crown::Silver, Crown::Bronze, "rune_race_2nd_try", 20, 80},
        {Crown::SilverMinor, Crown::Wood, "rune_race_4+_tries", 40, 5},
        {Crown::Gold, Crown::Silver, "rune_race_1st_try", 20, 100},
        {Crown::GoldMinor, Crown::Wood, "rune_race_4+_tries", 50, 10},
        {static_cast<Crown>(12), Crown::Wood, "rune_race_4+_tries", 20, 0},
    };
    for (const Kind& k : kinds) {
        SCOPED_TRACE(static_cast<int>(k.type));
        EXPECT_EQ(RuneRace::GetNextLower(k.type), k.lower);
        EXPECT_EQ(RuneRace::GetTryText(k.type), KLocalization::Get(k.tryKey));
        EXPECT_EQ(RuneRace::GetCollectableHUDScore(k.type), k.hud);
        const auto rune = RuneRace::GetVizuvArOzudozCollectableData(k.type);
        EXPECT_EQ(rune.score, k.score);
        EXPECT_EQ(rune.spawnId, -1);
        EXPECT_FALSE(rune.collected);
        EXPECT_TRUE(rune.ShowInHUD);
    }
    // Get returns the key itself when a text is missing, so the comparisons above would also pass
    // with no texts loaded; this line rules that out.
    EXPECT_NE(KLocalization::Get("rune_race_1st_try"), "rune_race_1st_try") << "the texts ship";

    using Kind2 = KDailyPrizeData::DPItemType;
    // The reward types are separate bits, and kinds without a bit of their own become none.
    const std::pair<Kind2, RewardType> rewards[] = {
        {Kind2::superstorm, static_cast<RewardType>(1)}, {Kind2::thunderbolt, static_cast<RewardType>(2)},
        {Kind2::shockwave, static_cast<RewardType>(4)},  {Kind2::potion, static_cast<RewardType>(16)},
        {Kind2::infinity_lives, static_cast<RewardType>(32)}, {Kind2::gold, static_cast<RewardType>(64)},
        {Kind2::none, RewardType::none}, {Kind2::gem, RewardType::none}, {Kind2::rainbow_rush, RewardType::none},
        {Kind2::MineField, RewardType::none}, {Kind2::ChakraCharge, RewardType::none},
    };
    for (const auto& [from, to] : rewards) EXPECT_EQ(RuneRace::GetRewardTypeFrom(from), to) << static_cast<int>(from);
}

TEST_F(RuneRaceEventTest, PowerUpHelpers) {
    // Each power-up has three keys in a row, for NormalBall, ChakraBall and Booster: Double starts
    // at 4, so ChakraBall gives 5 and Booster 6.
    struct Case {
        PowerUp kind;
        Action action;
        int32_t key;  // 0: nothing counted
    } cases[] = {
        {PowerUp::Magnet, Action::NormalBall, 1},   {PowerUp::Magnet, Action::Booster, 3},
        {PowerUp::Double, Action::ChakraBall, 5},   {PowerUp::Double, Action::Booster, 6},
        {PowerUp::TimeAndSpawn, Action::NormalBall, 7}, {PowerUp::TimeAndSpawn, Action::Booster, 9},
        {PowerUp::Double, Action::None, 0},         {static_cast<PowerUp>(3), Action::NormalBall, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // The counts add up across calls, so each case has to start from an empty map.
        RuneRace::ClearPowerUpActivation();
        std::vector<RuneRace::PowerUpData> heard;
        const uint64_t sub = RuneRace::OnPowerUpUsed.AddListener([&](const auto& d) { heard.push_back(d); });
        RuneRace::ActivatePowerUp(c.kind, {1, 2, 0}, c.action);
        // The listener refers to heard and is removed before the ASSERT below, which could leave
        // the test early with it still attached.
        RuneRace::OnPowerUpUsed.RemoveListener(sub);
        if (c.key)
            EXPECT_EQ(RuneRace::activatedPowerUps,
                      (std::map<RuneRace::PowerUpActivation, int32_t>{{static_cast<RuneRace::PowerUpActivation>(c.key), 1}}));
        else
            EXPECT_TRUE(RuneRace::activatedPowerUps.empty());
        ASSERT_EQ(heard.size(), 1u) << "released whether counted or not";
        EXPECT_EQ(heard[0].duration, RuneRace::GetPowerupDuration(c.kind));
        EXPECT_EQ(heard[0].position.y, 2);
    }
    EXPECT_EQ(RuneRace::GetPowerupDuration(PowerUp::Magnet), 1);
    EXPECT_EQ(RuneRace::GetPowerupDuration(PowerUp::Double), 10);
    EXPECT_EQ(RuneRace::GetPowerupDuration(PowerUp::TimeAndSpawn), 5);
    EXPECT_EQ(RuneRace::GetPowerupDuration(static_cast<PowerUp>(7)), 0);
    EXPECT_EQ(RuneRace::GetPowerUpKey(PowerUp::Double), "power_double");
    EXPECT_EQ(RuneRace::GetPowerUpKey(static_cast<PowerUp>(7)), "");

    // The spawn time: 7 to 15 s, plus total / k for k = 10, 16, 22, ... below total.
    const std::pair<int32_t, float> sums[] = {{0, 0}, {10, 0}, {11, 1.1f}, {17, 1.7f + 1.0625f}};
    for (const auto& [total, extra] : sums) {
        // The base time is random, so each total is drawn 20 times; the small margin covers float
        // rounding after the subtraction.
        for (int i = 0; i < 20; ++i) {
            const float t = RuneRace::GetPowerUpSpawnTime(PowerUp::Magnet, total) - extra;
            EXPECT_GE(t, 7.0f - 1e-4f) << total;
            EXPECT_LE(t, 15.0f + 1e-4f) << total;
        }
    }
}

TEST_F(RuneRaceEventTest, TheLevelsRunesAndPowerUpsAreReported) {
    auto race = Configured<RuneRace>(State::Rankings);
    race->IsUserJourney = true;
    // Three fails make the main rune Wood, which the report names as greatRune.
    race->FailCounter[81] = 3;
    KMetaData::CurrentLevel(81);
    RuneRaceCollector::collectedInAtmLevel = {RuneRaceCollector::MainRune()};
    for (Crown kind : {Crown::GoldMinor, Crown::WoodMinor, Crown::WoodMinor}) {
        auto rune = RuneRace::GetVizuvArOzudozCollectableData(kind);
        rune.collected = true;
        RuneRaceCollector::collectedInAtmLevel.push_back(rune);
    }
    RuneRace::ActivatePowerUp(PowerUp::Double, {}, Action::ChakraBall);
    RuneRace::ActivatePowerUp(PowerUp::Double, {}, Action::ChakraBall);
    RuneRace::ActivatePowerUp(PowerUp::Magnet, {}, Action::Booster);
    // The second report carries the same numbers as the first, so reporting must not clear the
    // tally or the power-up counts.
    for (bool claimed : {true, false}) RuneRace::ReportRunesCollected(claimed);
    const auto reports = CallsOf("RuneRaceRunesCollected");
    ASSERT_EQ(reports.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        const auto& d = reports[i].dictionary;
        EXPECT_EQ(std::get<std::string>(*d.Find("greatRune")), "Wood");
        EXPECT_EQ(std::get<int32_t>(*d.Find("lesserRuneGold")), 1);
        EXPECT_EQ(std::get<int32_t>(*d.Find("lesserRuneWood")), 2);
        EXPECT_EQ(std::get<int32_t>(*d.Find("lesserRuneSilver")), 0);
        EXPECT_EQ(std::get<int32_t>(*d.Find("level")), 81);
        EXPECT_EQ(std::get<bool>(*d.Find("isUserJourney")), true);
        EXPECT_EQ(std::get<bool>(*d.Find("claimed")), i == 0);
        EXPECT_EQ(std::get<int32_t>(*d.Find("DoubleByChakraBall")), 2);
        EXPECT_EQ(std::get<int32_t>(*d.Find("MagnetByBooster")), 1);
        // A pair of power-up and action that was not used is left out entirely, unlike a minor
        // rune, which is reported as 0.
        EXPECT_EQ(d.Find("DoubleByBooster"), nullptr);
    }
}

TEST_F(RuneRaceEventTest, PinsShowTheCrownOfTheWin) {
    auto race = Configured<RuneRace>(State::Rankings);
    // Level 81 has no entry and counts as a first try, so the four levels cover ranks 4 down to 1.
    race->FailCounter = {{82, 1}, {83, 2}, {84, 9}};
    const std::pair<int32_t, std::string> pins[] = {{81, "Crown4"}, {82, "Crown3"}, {83, "Crown2"}, {84, "Crown1"}};
    for (const auto& [level, key] : pins) {
        // The whole chain is followed: fails give a rank, the rank a crown, and the crown its
        // entry in the skin.
        const auto rune = RuneRace::GetVizuvArOzudozCollectableData(RuneRace::RankToCrown(race->GetCrown(level, 1)));
        EXPECT_EQ(rune.looks, RuneRace::GetFromSkin(key)) << level;
        // Two missing entries would compare as equal, so the look must also exist.
        EXPECT_NE(rune.looks, nullptr) << key << " ships in the skin";
    }
}

}  // namespace
