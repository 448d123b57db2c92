// The colour-sort event's records: what is stored and read back, the level draw, and the
// progress figures the event scene reads.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "foundation/TimeProvider.h"
#include "AlchemistFixture.h"
#include "engine/Random.h"
#include "player/KPlayerPrefs.h"

namespace colorsorttest {
namespace {

using ColorSort::Alchemist;
using ColorSort::AlchemistConfig;
using ColorSort::AlchemistLevelData;
using ColorSort::AlchemistPlayerData;
using ColorSort::AlchemistPlayerLevelData;

// Checks the event's two stored records, configuration and progress, and the figures worked out
// from them. An event writes both as JSON under their own preference keys, and a newly constructed
// one reads them back. Configurations also arrive through TryLoadConfig, where accepting one
// resets the progress, and progress through AdoptFetched, where the save stamp decides. Most tests
// change the live records directly and then look at what the event or the store makes of it.
TEST_F(AlchemistTest, ConfigurationAndProgressAreReadBackFromTheStoreByANewEvent) {
    Alchemist& first = MakeEvent();
    first.PlayerData().Levels = {{3, true}, {0, false}};
    first.PlayerData().SceneLoaded = true;
    first.PlayerData().SetTicketNumber(4, "gold");

    const auto stored = engine::Json::parse(KPlayerPrefs::GetString("AlchemistConfig", "", true));
    EXPECT_EQ(stored["Key"], "AlchemistConfig");
    EXPECT_EQ(stored["Levels"][1]["Level"], engine::Json::parse("[2,4]"));
    EXPECT_EQ(stored["Rewards"][0]["amount"], 100);
    const auto progress = engine::Json::parse(KPlayerPrefs::GetString("AlchemistPlayerData", "", true));
    EXPECT_EQ(progress["Levels"][0]["Isfinished"], true);
    EXPECT_EQ(progress["Levels"][1]["Isfinished"], false);
    EXPECT_EQ(progress["RemainingTickets"], 4);
    EXPECT_GT(progress["SaveTime"].get<int64_t>(), 0);

    Alchemist again;
    ASSERT_NE(again.Config(), nullptr);
    EXPECT_EQ(again.Config()->Levels.size(), 3u);
    EXPECT_EQ(again.Config()->StartTickets, 2);
    EXPECT_EQ(again.Config()->MovesGoldPrice, 10);
    EXPECT_EQ(again.Config()->Start, first.Config()->Start);
    EXPECT_EQ(again.GetTicketCount(), 4);
    EXPECT_TRUE(again.PlayerData().SceneLoaded);
    ASSERT_EQ(again.GetProgress().size(), 2u);
    EXPECT_TRUE(again.GetProgress()[0].AnimFinished);
}

TEST_F(AlchemistTest, IsfinishedIsWrittenButNeverRead) {
    // The stored entry contradicts itself on purpose: no stars, yet marked as finished. The flag
    // has to be worked out again after reading, so it comes back false.
    KPlayerPrefs::SetString("AlchemistPlayerData",
                            R"({"SaveTime":5,"Levels":[{"StarsColelcted":0,"AnimFinished":false,"Isfinished":true}],)"
                            R"("RemainingTickets":1,"SceneLoaded":false,"SawFailScreen":true})",
                            true);
    Alchemist event;
    ASSERT_EQ(event.GetProgress().size(), 1u);
    EXPECT_FALSE(event.GetProgress()[0].Isfinished());
    // Shows that the record was really read, and that the false above does not come from a
    // rejected record.
    EXPECT_TRUE(event.PlayerData().SawFailScreen);
}

TEST_F(AlchemistTest, BackendRepliesAreReadAsTheStoreIs) {
    // A configuration as the remote configurations carry it: ISO dates, unknown members ignored.
    Alchemist event;
    ASSERT_TRUE(event.TryLoadConfig(R"({"MinLevel":0,"Start":"2020-01-01T00:00:00","End":"2099-01-01T00:00:00",)"
                                    R"("Version":7,"Levels":[{"Level":[5,6]}],"Rewards":[{"type":64,"amount":30}],)"
                                    R"("StartTickets":3,"TicketGoldPrice":9,"Extra":1})"));
    // Holds for any clock between the two dates, 2020 and 2099.
    EXPECT_TRUE(event.IsActive());
    EXPECT_EQ(event.Config()->Levels[0].Level, (std::vector<int32_t>{5, 6}));
    EXPECT_EQ(event.Config()->TicketGoldPrice, 9);
    // The three start tickets are not handed out by loading; they come when the event starts on
    // the map.
    EXPECT_EQ(event.GetTicketCount(), 0);  // a new configuration starts the progress afresh

    // The backend's player-data copy: adopted when newer, never when it was never stamped.
    event.AdoptFetched(R"({"SaveTime":0,"RemainingTickets":9})", true, true);
    // A stamp of zero means the copy was never saved, so its nine tickets are ignored.
    EXPECT_EQ(event.GetTicketCount(), 0);
    const int64_t held = event.PlayerData().SaveTime;
    // One more than the stamp held is the smallest value that counts as newer.
    event.AdoptFetched(R"({"SaveTime":)" + std::to_string(held + 1) +
                                  R"(,"RemainingTickets":6,"Levels":[{"StarsColelcted":3}]})",
                              true, false);
    EXPECT_EQ(event.GetTicketCount(), 6);
    EXPECT_EQ(event.GetTotalStarCount(), 3);
    // Unreadable progress is dropped without an exception, unlike an unreadable configuration,
    // which throws below.
    event.AdoptFetched("not json", true, false);
    EXPECT_EQ(event.GetTicketCount(), 6);

    // A garbled configuration changes nothing and says why, to the delivery that brought it.
    try {
        // The JSON is well formed, but the version is text where a number is needed.
        event.TryLoadConfig("{\"Version\": \"high\"}");
        ADD_FAILURE() << "a garbled configuration was taken";
    } catch (const LiveOpsConfigParseError& e) {
        // The message has to name the record, so that whoever catches it can tell which
        // configuration was at fault.
        EXPECT_NE(std::string(e.what()).find("AlchemistConfig"), std::string::npos);
    }
    EXPECT_EQ(event.Config()->Version, 7);
}

TEST_F(AlchemistTest, MemberNamesAreMatchedWithoutRegardToCase) {
    Alchemist event;
    ASSERT_TRUE(event.TryLoadConfig(R"({"start":"2020-01-01T00:00:00","END":"2099-01-01T00:00:00","version":2,)"
                                    R"("levels":[{"Level":[5]}],"startTickets":4,"StartTickets":6})"));
    EXPECT_TRUE(event.IsActive());
    EXPECT_EQ(event.Config()->Version, 2);
    EXPECT_EQ(event.Config()->Levels.size(), 1u);
    EXPECT_EQ(event.Config()->StartTickets, 6);  // the exact spelling wins
    // The stamp's own name is misspelt in case as well. If it were not matched, the copy would
    // seem never stamped and the eight tickets would be refused.
    event.AdoptFetched(R"({"saveTime":)" + std::to_string(event.PlayerData().SaveTime + 1) +
                                  R"(,"remainingtickets":8})",
                              true, false);
    EXPECT_EQ(event.GetTicketCount(), 8);
}

TEST_F(AlchemistTest, ACorruptStoredRecordIsTreatedAsAbsent) {
    // Two kinds of damage: the configuration is not valid JSON, while the progress is valid JSON
    // but an array where an object is expected.
    KPlayerPrefs::SetString("AlchemistConfig", "{broken", true);
    KPlayerPrefs::SetString("AlchemistPlayerData", "[1,2]", true);
    Alchemist event;
    EXPECT_EQ(event.Config(), nullptr);
    EXPECT_FALSE(event.IsActive());
    EXPECT_EQ(event.GetTicketCount(), 0);
    // Without a configuration there is no level list to look at, so the start has to be refused
    // before one is read.
    EXPECT_FALSE(event.LoadLevel(-1, -1));
}

TEST_F(AlchemistTest, ADeliveredConfigurationReplacesTheStoredOneOnlyByTheRules) {
    // Version 5 is the one held when the rows begin. The rows build on each other, because each
    // accepted delivery becomes the configuration the next one is compared with.
    MakeEvent(ThreeLevels(5));
    Alchemist& event = *Event();
    event.PlayerData().SetTicketNumber(7, "gold");
    struct Case {
        const char* what;
        int32_t version;
        bool isDebug;
        bool accepted;
    };
    const Case cases[] = {
        {"the same version", 5, false, false},
        {"a lower version", 4, false, false},
        {"a higher version", 6, false, true},
        {"the always-replace version", LiveOpsConfig::kAlwaysReplaceVersion, false, true},
        {"the always-replace version again", LiveOpsConfig::kAlwaysReplaceVersion, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AlchemistConfig delivered = ThreeLevels(c.version);
        delivered.IsDebug = c.isDebug;
        // Refilled for every row so that acceptance can be seen: a configuration that is taken
        // resets the count to 0, a refused one leaves 7.
        event.PlayerData().RemainingTickets = 7;
        EXPECT_EQ(event.TryLoadConfig(engine::JsonRecord::Dump(delivered.ToJson())), c.accepted);
        EXPECT_EQ(event.GetTicketCount(), c.accepted ? 0 : 7);
    }
    // A running debug configuration is not replaced by a regular one until it has ended.
    AlchemistConfig debug = ThreeLevels(10);
    debug.IsDebug = true;
    ASSERT_TRUE(event.TryLoadConfig(engine::JsonRecord::Dump(debug.ToJson())));
    // Version 11 is above the running 10 and would be taken by the version rule alone; the debug
    // mark is what holds it off.
    EXPECT_FALSE(event.TryLoadConfig(engine::JsonRecord::Dump(ThreeLevels(11).ToJson())));
    event.Config()->EndLiveOps();
    EXPECT_TRUE(event.TryLoadConfig(engine::JsonRecord::Dump(ThreeLevels(11).ToJson())));
}

TEST_F(AlchemistTest, TheEventIsActiveInsideItsWindowUntilItEnds) {
    Alchemist& event = MakeEvent();
    EXPECT_TRUE(event.IsActive());
    // One condition is broken at a time and then put back, so that each refusal has a single
    // cause.
    event.Config()->Start = TimeProvider::Current().Now() + engine::TimeSpan::FromMinutes(1);
    EXPECT_FALSE(event.IsActive());
    event.Config()->Start = TimeProvider::Current().Now() - engine::TimeSpan::FromDays(1);
    event.Config()->MinLevel = 1;
    EXPECT_FALSE(event.IsActive());  // no level completed yet
    event.Config()->MinLevel = 0;
    event.Config()->EndLiveOps();
    EXPECT_FALSE(event.IsActive());
    const auto stored = engine::Json::parse(KPlayerPrefs::GetString("AlchemistConfig", "", true));
    // Ending is written to the store at once, so a restarted game would not reopen the event.
    EXPECT_EQ(stored["HasEnded"], true);
}

TEST_F(AlchemistTest, ASaveBeforeThePlayerDataWereFetchedIsRefusedAndReported) {
    Alchemist& event = MakeEvent();
    // The text of the record before the refused save, compared as a whole afterwards.
    const std::string before = KPlayerPrefs::GetString("AlchemistPlayerData", "", true);
    // Until the player's data have been fetched, a save could overwrite newer progress with older,
    // so the event checks this flag first.
    service->FetchedPlayerData = false;
    event.PlayerData().RemainingTickets = 9;
    event.SavePLayerData();
    EXPECT_EQ(KPlayerPrefs::GetString("AlchemistPlayerData", "", true), before);
    EXPECT_GE(log.CountContaining("hasn't been fetched yet"), 1);
    EXPECT_EQ(event.GetTicketCount(), 9);  // kept in memory for the next allowed save
}

TEST_F(AlchemistTest, ALevelIsDrawnUniformlyFromItsPoolAndASeededRunRepeats) {
    const AlchemistLevelData pool{{4, 8, 15}};
    engine::Random::SetGlobalSeed(77);
    std::vector<int32_t> first;
    for (int i = 0; i < 30; ++i) first.push_back(pool.GetLevel());
    // Setting the same seed again must restart the sequence, which makes both lists equal element
    // by element.
    engine::Random::SetGlobalSeed(77);
    std::vector<int32_t> second;
    for (int i = 0; i < 30; ++i) second.push_back(pool.GetLevel());
    EXPECT_EQ(first, second);
    // Thirty even draws from three values would miss one of them only about once in 64,000 runs,
    // and the fixed seed rules out chance failures.
    EXPECT_EQ(std::set<int32_t>(first.begin(), first.end()), (std::set<int32_t>{4, 8, 15}));
    // An empty pool gives 0 instead of failing.
    EXPECT_EQ(AlchemistLevelData{}.GetLevel(), 0);
    EXPECT_EQ(AlchemistLevelData{{9}}.GetLevel(), 9);
}

TEST_F(AlchemistTest, CompletionFollowsTheWonLevelsAgainstTheConfiguredOnes) {
    struct Case {
        size_t won;
        bool completed;
        bool finished;
    };
    // Completed asks for exactly as many won levels as are configured, finished for at least as
    // many. With three configured, four won, as after a configuration with fewer levels, is
    // finished but not completed.
    const Case cases[] = {{0, false, false}, {2, false, false}, {3, true, true}, {4, false, true}};
    Alchemist& event = MakeEvent();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.won);
        // Two stars a level show that completion counts levels and not stars; the total is then
        // twice the number won.
        event.PlayerData().Levels.assign(c.won, AlchemistPlayerLevelData{2, true});
        EXPECT_EQ(event.IsCompleted(), c.completed);
        EXPECT_EQ(event.IsFinishedEvent(), c.finished);
        EXPECT_EQ(event.GetTotalStarCount(), static_cast<int32_t>(2 * c.won));
    }
}

TEST_F(AlchemistTest, ABottleStartsFilledOnlyOnceItsFillHasPlayed) {
    Alchemist& event = MakeEvent();
    // Levels 0 and 1 have had their filling shown, level 2 has its three stars but not yet the
    // animation.
    event.PlayerData().Levels = {{3, true}, {2, true}, {3, false}};
    struct Case {
        int32_t level;
        float fill;
    };
    // The fill is the stars out of three, so two stars give 2/3. Level 2 starts empty because its
    // filling is still to be played, and the indices 3 and -1, on either side of the list, give 0
    // instead of reading outside it.
    for (const Case& c : {Case{0, 1.0f}, Case{1, 2.0f / 3.0f}, Case{2, 0}, Case{3, 0}, Case{-1, 0}}) {
        SCOPED_TRACE(c.level);
        EXPECT_FLOAT_EQ(event.BottleStartFill(c.level), c.fill);
    }
}

}  // namespace
}  // namespace colorsorttest
