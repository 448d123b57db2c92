// The chest events' records: what the server may replace, what the user journey makes.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/JsonRecord.h"
#include "events/chests/CharmedChest.h"
#include "events/chests/StarChest.h"
#include "events/chests/TreasureChest.h"
#include "foundation/KGameSettings.h"
#include "map/chapters/UserJourneyConfig.h"
#include "map/hud/KQuestSidebarTimerData.h"
#include "player/KPlayerPrefs.h"
#include "shell/popups/UserJourneyActivator.h"
#include "support/PlayerStateFixture.h"
#include "support/ScopedAssetsFolder.h"
#include "SourceDirs.h"

namespace {

using engine::DateTime;
using engine::TimeSpan;

// Gives each test fresh chest singletons, game settings and journey configuration, and helpers
// that build server records as JSON text relative to the fixture's clock.
class ChestEventsTest : public testsupport::PlayerStateTest {
protected:
    ChestEventsTest() {
        KGameSettings::ResetForTests();
        UserJourneyConfig::ResetForTests();
        {
            testsupport::ScopedAssetsFolder shipped(MARBLE_ASSETS_DIR);
            // Asked for while the shipped assets folder is in place, so that the configuration is
            // loaded from there; the folder's scope ends right after.
            UserJourneyConfig::Instance();
        }
        ResetChests();
        UserJourneyActivator::ResetForTests();
    }
    // Repeats the resets of the constructor, so that the static state a test leaves behind does
    // not reach the next one.
    ~ChestEventsTest() override {
        ResetChests();
        UserJourneyActivator::ResetForTests();
        KGameSettings::ResetForTests();
        UserJourneyConfig::ResetForTests();
    }
    // Drops the chests held in memory but not their stored texts. The next Instance() reads the
    // preferences again, which tests use to check that a record was really stored.
    static void ResetChests() {
        CharmedChest::ResetForTests();
        StarChest::ResetForTests();
        TreasureChest::ResetForTests();
    }

    DateTime Now() { return clock().Now(); }

    // A server charmed chest running now.
    std::string CharmedRecord(int version, bool userJourney = false) {
        CCData data;
        data.version = version;
        // The window opened an hour ago and closes in four, which adds up to the duration of five
        // hours.
        data.startTime = Now().AddHours(-1);
        data.duration = TimeSpan::FromHours(5);
        data.endTime = Now().AddHours(4);
        data.numberOfPassedLevelsNeeded = 10;
        data.reward = CCReward{{Reward(RewardType::gold, 5)}};
        data.isUserJourney = userJourney;
        return engine::JsonRecord::ToText(data);
    }
    // Builds a treasure chest record with a window chosen by the caller, so that a test can place
    // it in the past, around now or in the future.
    std::string TreasureRecord(int version, DateTime beginning, DateTime end) {
        TCData data;
        data.workingData = TCWorkingData{version, beginning, end, -600.0f, false};
        data.chests = {TCReward{2, {Reward(RewardType::gold, 1)}}, TCReward{3, {}}, TCReward{2, {}}};
        return engine::JsonRecord::ToText(data);
    }

    // Lets a braced list be compared inside EXPECT_EQ: the call's parentheses keep the commas from
    // splitting the macro's arguments, and the parameter gives the list its type.
    static std::vector<Reward> Rewards(const std::vector<Reward>& items) { return items; }
};

TEST_F(ChestEventsTest, AServerRecordReplacesTheStoredOneOnlyWithAHigherAbsoluteVersion) {
    struct Case {
        int stored;
        bool storedUserJourney;
        int incoming;
        bool incomingUserJourney;
        bool replaced;
    };
    // The sign of a version is ignored: -5 beats 4, but 4 does not beat -4, since equal is not
    // higher. A stored user journey keeps out version 9, and an incoming user journey replaces
    // version 7 even with version 0. The INT32_MIN cases check the edge: its absolute value,
    // 2147483648, does not fit an int32_t, yet it has to beat 4 and hold out against INT32_MAX,
    // 2147483647.
    for (const Case c :
         {Case{4, false, -5, false, true}, Case{-4, false, 4, false, false}, Case{3, false, 2, false, false},
          Case{0, true, 9, false, false}, Case{7, false, 0, true, true},
          Case{4, false, INT32_MIN, false, true}, Case{INT32_MIN, false, INT32_MAX, false, false}}) {
        SCOPED_TRACE(testing::Message() << "stored " << c.stored << ", incoming " << c.incoming);
        // The preference is cleared before the reset, so that the chest does not come back with
        // the record of the previous case.
        KPlayerPrefs::SetCCData("");
        CharmedChest::ResetForTests();
        CharmedChest::Instance().SetEventData(CharmedRecord(c.stored, c.storedUserJourney));
        CharmedChest::Instance().SetEventData(CharmedRecord(c.incoming, c.incomingUserJourney));
        // Reset once more, so that the version checked is the one that was stored and not one left
        // in memory.
        CharmedChest::ResetForTests();
        EXPECT_EQ(CharmedChest::Instance().GetEventData()->version, c.replaced ? c.incoming : c.stored);
    }
}

TEST_F(ChestEventsTest, ChestTimeSpansReadAndWriteDaysHoursAndFractions) {
    struct Case {
        const char* text;
        engine::TimeSpan span;
    };
    // A day count comes before a dot and is left out when zero. The leading minus covers the whole
    // span, and the fraction has seven digits, so 500 milliseconds are written as .5000000.
    const Case cases[] = {
        {"02:00:00", engine::TimeSpan(2, 0, 0)},
        {"1.02:03:04", engine::TimeSpan(1, 2, 3, 4)},
        {"-1.02:03:04.5000000", -engine::TimeSpan(1, 2, 3, 4, 500)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string json = std::string("{\"version\": 1, \"duration\": \"") + c.text + "\"}";
        const auto read = engine::JsonRecord::FromJson<CCData>(engine::Json::parse(json));
        ASSERT_TRUE(read);
        EXPECT_EQ(read.value().duration, c.span);
        // Writing has to give back the very text that was read, not merely an equal span.
        EXPECT_NE(engine::JsonRecord::ToText(read.value()).find(std::string("\"duration\":\"") + c.text + "\""),
                  std::string::npos)
            << engine::JsonRecord::ToText(read.value());
    }
}

TEST_F(ChestEventsTest, UnreadableRecordsLoseNothingStored) {
    CharmedChest::Instance().SetEventData(CharmedRecord(4));
    const std::string stored = KPlayerPrefs::GetCCData();
    // The first text is valid JSON and its version 9 would beat the stored 4, so what keeps it out
    // is the duration that does not read. The "null" text is valid JSON too, but holds no record.
    for (const char* garbled : {"{\"version\": 9, \"duration\": \"soon\"}", "{not json", "null", ""}) {
        SCOPED_TRACE(garbled);
        CharmedChest::Instance().SetEventData(std::string(garbled));
        StarChest::Instance().SetEventData(std::string(garbled));
        TreasureChest::Instance().SetEventData(std::string(garbled));
        EXPECT_EQ(KPlayerPrefs::GetCCData(), stored);
        EXPECT_EQ(CharmedChest::Instance().GetEventData()->version, 4);
    }

    // A stored text that does not read is taken as no chest, and stays until a record replaces it.
    KPlayerPrefs::SetSCData("{\"version\": [1]}");
    // Makes StarChest read the text just written to the preferences instead of what it holds in
    // memory.
    StarChest::ResetForTests();
    EXPECT_FALSE(StarChest::Instance().GetEventData());
    EXPECT_FALSE(StarChest::Instance().IsActive());
    EXPECT_EQ(KPlayerPrefs::GetSCData(), "{\"version\": [1]}");
    EXPECT_GE(log.CountContaining("stored star chest does not read", engine::LogLevel::Error), 1);
}

TEST_F(ChestEventsTest, TheUserJourneyChestsRunWithoutAWindowAndWithholdGoldFromPlayersWhoHadTheFirstChest) {
    for (const bool hadFirstChest : {false, true}) {
        SCOPED_TRACE(hadFirstChest ? "had the first chest" : "new player");
        // Set before the SetUserJourney calls, because those decide whether gold goes into the
        // rewards.
        KGameSettings::PlayerOpenedFirstChestBeforeMay2023 = hadFirstChest;
        // The star chest notes this count as levelsPassedOnEventStart, checked as 3 below.
        CompleteLevels(3);
        CharmedChest::Instance().SetUserJourney();
        StarChest::Instance().SetUserJourney();
        TreasureChest::Instance().SetUserJourney();
        // The records below are thus read back from the preferences, which also checks that
        // SetUserJourney stored them.
        ResetChests();

        const CCData charmed = *CharmedChest::Instance().GetEventData();
        EXPECT_TRUE(charmed.isUserJourney);
        EXPECT_EQ(charmed.endTime - charmed.startTime, TimeSpan::FromHours(24));
        // The charmed reward has no gold for either kind of player, so the expected list does not
        // depend on the flag.
        EXPECT_EQ(charmed.reward->rewardItems,
                  Rewards({Reward(RewardType::shockwave, 1), Reward(RewardType::infinity_lives, 30)}));

        const SCData star = *StarChest::Instance().GetEventData();
        EXPECT_EQ(star.numberOfStarsNeeded, 20);
        EXPECT_EQ(star.levelsPassedOnEventStart, 3);
        std::vector<Reward> starRewards = {Reward(RewardType::infinity_lives, 30)};
        // New players get 10 gold after the lives; the others get the lives alone.
        if (!hadFirstChest) starRewards.emplace_back(RewardType::gold, 10);
        EXPECT_EQ(star.reward->rewardItems, starRewards);

        const TCData treasure = *TreasureChest::Instance().GetEventData();
        ASSERT_EQ(treasure.chests.size(), 3u);
        EXPECT_EQ(treasure.workingData->time, -1800.0f);
        const std::vector<int> levels = {treasure.chests[0].levelsPassRequired,
                                         treasure.chests[1].levelsPassRequired,
                                         treasure.chests[2].levelsPassRequired};
        // The thresholds are not ascending, so this checks their order as well as their values.
        EXPECT_EQ(levels, (std::vector<int>{1, 3, 2}));
        // The third chest holds two rewards for a new player and loses one for a player who had
        // the first chest.
        EXPECT_EQ(treasure.chests[2].rewardItems.size(), hadFirstChest ? 1u : 2u);

        // Days later, the window long past, they still run.
        clock().Advance(5 * 24 * 3600.0);
        EXPECT_TRUE(CharmedChest::Instance().IsUserJourney());
        EXPECT_TRUE(StarChest::Instance().IsUserJourney());
        EXPECT_TRUE(TreasureChest::Instance().IsUserJourney());
    }
}

TEST_F(ChestEventsTest, ARunningUserJourneyTreasureChestKeepsServerRecordsOut) {
    TreasureChest::Instance().SetUserJourney();
    // This record is running and has a high version, so the journey already under way is what
    // keeps it out.
    TreasureChest::Instance().SetEventData(TreasureRecord(12, Now().AddHours(-1), Now().AddDays(2)));
    EXPECT_TRUE(TreasureChest::Instance().GetEventData()->workingData->isUserJourney);
}

TEST_F(ChestEventsTest, ATreasureChestThatBeginsLaterIsOnlyAnnounced) {
    const DateTime beginning = Now().AddDays(1);
    // The window opens a day from now: the record is not kept as event data, but its beginning is
    // passed on to the sidebar timer.
    TreasureChest::Instance().SetEventData(TreasureRecord(3, beginning, beginning.AddDays(2)));
    EXPECT_FALSE(TreasureChest::Instance().GetEventData());
    EXPECT_EQ(KQuestSidebarTimerData::GetSidebarDataFromDevice().treasureChestStart, beginning);

    // Twenty-five hours put the clock an hour past the beginning. The same version 3 is accepted
    // now, so the earlier announcement did not use that version up.
    clock().Advance(25 * 3600.0);
    TreasureChest::Instance().SetEventData(TreasureRecord(3, beginning, beginning.AddDays(2)));
    ASSERT_TRUE(TreasureChest::Instance().GetEventData());
    EXPECT_EQ(TreasureChest::Instance().GetEventData()->workingData->version, 3);

    // One that has ended already is dropped.
    TreasureChest::Instance().SetEventData(TreasureRecord(4, Now().AddDays(-3), Now().AddDays(-1)));
    EXPECT_EQ(TreasureChest::Instance().GetEventData()->workingData->version, 3);
}

TEST_F(ChestEventsTest, TheActivatorStartsTheEventsOfTheLevelReached) {
    struct Case {
        int level;
        bool treasure;
        bool star;
        bool charmed;
    };
    // Level 3 starts the treasure chest, level 11 the star and charmed chests together, and level
    // 5, between them, starts nothing.
    for (const Case c :
         {Case{3, true, false, false}, Case{11, false, true, true}, Case{5, false, false, false}}) {
        SCOPED_TRACE(c.level);
        // The stored texts go first and the singletons after them; otherwise the journey started
        // for one level would still be running for the next. The braced list needs the three
        // setters to share one signature.
        for (auto* clear : {&KPlayerPrefs::SetTCData, &KPlayerPrefs::SetSCData, &KPlayerPrefs::SetCCData})
            clear("");
        ResetChests();
        UserJourneyActivator::Activate(c.level);
        EXPECT_EQ(TreasureChest::Instance().IsUserJourney(), c.treasure);
        EXPECT_EQ(StarChest::Instance().IsUserJourney(), c.star);
        EXPECT_EQ(CharmedChest::Instance().IsUserJourney(), c.charmed);
    }
}

}  // namespace
