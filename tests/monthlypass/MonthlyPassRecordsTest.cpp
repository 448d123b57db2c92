/*
 * Checks the pass's data records: what JSON text they accept and write, and what starting data,
 * creature unlocks, XP changes and reward lists hold. The configuration tests share one sample
 * document, which is parsed directly or first rewritten member by member into another letter case.
 * Parsing returns a result that is tested for success before use and carries an error text on
 * failure. Round trips compare text as well as values, so something lost or reformatted on the way
 * shows up.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/JsonRecord.h"
#include "monthlypass/MonthlyPassConfig.h"
#include "monthlypass/MonthlyPassData.h"
#include "monthlypass/MonthlyPassMilestone.h"
#include "monthlypass/MonthlyPassRestRecords.h"
#include "monthlypass/MonthlyPassUtils.h"

namespace {

using engine::DateTime;
using engine::DateTimeKind;
using engine::Json;
using engine::JsonRecord;
using namespace MonthlyPass::Logic;

// Names where the delivered configuration may give them (reward kinds, season theme, quest
// group and tier), numbers elsewhere.
const char* kConfig = R"({
  "MinLevel": 12,
  "QuestResetTime": "2024-01-01T04:30:00",
  "Version": 3,
  "MinGameVersion": 1002030,
  "QuestSystemConfig": {
    "Pool": [
      {"Type": "PlayLevelsQuest", "Group": "A", "TierGoals": {"Bronze": 3, "Silver": 5, "Gold": 8}},
      {"Type": "UseGoldQuest", "Group": 5, "TierGoals": {"bronze": 100, "silver": 250, "gold": 500}}
    ],
    "TierXpRewards": {"bronze": 10, "silver": 20, "gold": 40}
  },
  "MilestoneTrackConfig": {
    "Milestones": [
      {"MilestoneNumber": 1, "XpGoal": 50,
       "RegularRewardConfig": {"Rewards": [{"Type": "gold", "Amount": 100}]},
       "PremiumRewardConfig": {"Rewards": [{"Type": "MonthlyPassCreature3", "Amount": 1},
                                           {"Type": "infinity_lives", "Amount": 30}]}},
      {"MilestoneNumber": 2, "XpGoal": 75,
       "RegularRewardConfig": {"Rewards": []},
       "PremiumRewardConfig": {"Rewards": [{"Type": "Gem", "Amount": 5}]}}
    ]
  },
  "SeasonsConfig": {
    "Seasons": [
      {"SeasonNumber": 4, "StartTime": "2024-12-01T00:00:00Z", "EndTime": "2025-01-01T00:00:00Z",
       "SkinSeason": "Christmas"},
      {"SeasonNumber": 5, "StartTime": "2025-01-01T00:00:00Z", "EndTime": "2025-02-01T00:00:00Z",
       "SkinSeason": 1}
    ]
  }
})";

// The same document with every member name (not the values) put through `change`.
Json RenameMembers(const Json& json, char (*change)(char)) {
    // Walks the document recursively: arrays keep their order, objects are rebuilt under changed
    // keys, and other values come back untouched. Tier names are members inside TierGoals, so
    // Upper turns "Bronze": 3 into "BRONZE": 3, while the value "PlayLevelsQuest" keeps its case.
    // Two keys that became equal would end up as one entry; the sample has no such pair.
    if (json.is_array()) {
        Json out = Json::array();
        for (const auto& item : json) out.push_back(RenameMembers(item, change));
        return out;
    }
    if (!json.is_object()) return json;
    Json out = Json::object();
    for (auto it = json.begin(); it != json.end(); ++it) {
        std::string key = it.key();
        for (char& c : key) c = change(c);
        out[key] = RenameMembers(it.value(), change);
    }
    return out;
}
// The cast to unsigned char comes first because std::tolower and std::toupper are undefined for
// most negative values, which a plain char can hold.
char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }
char Upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }
char Same(char c) { return c; }

TEST(MonthlyPassRecordsTest, TheConfigurationReadsInAnyLetterCaseWithNamesOrNumbers) {
    const Json canonical = *JsonRecord::ParseText(kConfig);
    // Same sends the document through the same rewriting and dumping unchanged, so the three
    // passes differ in letter case alone.
    for (auto change : {Same, Lower, Upper}) {
        const std::string text = JsonRecord::Dump(RenameMembers(canonical, change));
        auto config = JsonRecord::Parse<MonthlyPassConfig>(text);
        ASSERT_TRUE(config) << config.error() << "\n" << text;
        EXPECT_EQ(config->MinLevel, 12);
        EXPECT_EQ(config->Version, 3);
        EXPECT_EQ(config->MinGameVersion, 1002030);
        EXPECT_EQ(config->QuestResetTime, DateTime(2024, 1, 1, 4, 30, 0));
        ASSERT_EQ(config->QuestSystemConfig.Pool.size(), 2u);
        // Pool entry 0 gives its group as the name "A" and entry 1 as the number 5; both forms end
        // up as enumerators.
        EXPECT_EQ(config->QuestSystemConfig.Pool[0].Group, QuestGroup::A);
        EXPECT_EQ(config->QuestSystemConfig.Pool[1].Group, QuestGroup::E);
        EXPECT_EQ(config->QuestSystemConfig.Pool[1].TierGoals[QuestTier::Silver], 250);
        EXPECT_EQ(config->QuestSystemConfig.TierXpRewards[QuestTier::Gold], 40);
        const auto& milestones = config->MilestoneTrackConfig.Milestones;
        ASSERT_EQ(milestones.size(), 2u);
        EXPECT_EQ(milestones[0].XpGoal, 50);
        ASSERT_EQ(milestones[0].PremiumRewardConfig.Rewards.size(), 2u);
        // The extra parentheses keep the comma inside the braces from splitting the macro's
        // arguments.
        EXPECT_EQ(milestones[0].PremiumRewardConfig.Rewards[0], (MonthlyPassReward{RewardType::MonthlyPassCreature3, 1}));
        EXPECT_EQ(milestones[0].RegularRewardConfig.Rewards[0], (MonthlyPassReward{RewardType::gold, 100}));
        EXPECT_EQ(milestones[1].PremiumRewardConfig.Rewards[0].Type, RewardType::Gem);
        const auto& seasons = config->SeasonsConfig.Seasons;
        ASSERT_EQ(seasons.size(), 2u);
        EXPECT_EQ(seasons[0].SkinSeason, SkinSeason::Christmas);
        EXPECT_EQ(seasons[1].SkinSeason, SkinSeason::Halloween);
        EXPECT_EQ(seasons[0].StartTime, DateTime(2024, 12, 1, 0, 0, 0, 0, DateTimeKind::Utc));
        EXPECT_EQ(seasons[0].EndTime.Kind(), DateTimeKind::Utc);
    }
}

TEST(MonthlyPassRecordsTest, TheConfigurationWritesNumbersButRewardKindsByName) {
    auto config = JsonRecord::Parse<MonthlyPassConfig>(kConfig);
    ASSERT_TRUE(config) << config.error();
    const Json written = JsonRecord::ToJson(*config);
    // Christmas was read from a name and comes out as 3, and group 5 stays a number. Reward kinds
    // go the other way: the dumped reward below has its Type as a name, placed before Amount and
    // without spaces.
    EXPECT_EQ(written["SeasonsConfig"]["Seasons"][0]["SkinSeason"], 3);
    EXPECT_EQ(written["QuestSystemConfig"]["Pool"][1]["Group"], 5);
    EXPECT_EQ(written["SeasonsConfig"]["Seasons"][0]["StartTime"], "2024-12-01T00:00:00Z");
    const Json& reward = written["MilestoneTrackConfig"]["Milestones"][0]["PremiumRewardConfig"]["Rewards"][0];
    EXPECT_EQ(JsonRecord::Dump(reward), R"({"Type":"MonthlyPassCreature3","Amount":1})");
    // What is written reads back to the same text.
    auto again = JsonRecord::Parse<MonthlyPassConfig>(JsonRecord::Dump(written));
    ASSERT_TRUE(again) << again.error();
    // The comparison is with the first written text, not with kConfig, because the sample mixes
    // names, numbers and letter cases that writing evens out.
    EXPECT_EQ(JsonRecord::ToText(*again), JsonRecord::Dump(written));
}

TEST(MonthlyPassRecordsTest, AnUnknownRewardKindMakesTheWholeConfigurationUnreadable) {
    std::string text = kConfig;
    // The 5 covers Gem with its two quotes, so the replacement brings its own. The kind sits in
    // the last milestone, yet the parse as a whole fails and the error names the offending value.
    text.replace(text.find("\"Gem\""), 5, "\"Diamonds\"");
    auto config = JsonRecord::Parse<MonthlyPassConfig>(text);
    ASSERT_FALSE(config);
    EXPECT_NE(config.error().find("Diamonds"), std::string::npos) << config.error();
}

TEST(MonthlyPassRecordsTest, PlayerDataIsWrittenBackExactlyAsItWasRead) {
    MonthlyPassData data;
    data.SaveTime = 7;
    data.CumulativeXp = 130;
    // The list repeats 2 and contains 0, so reading that sorted it, dropped duplicates or took
    // zero as absent would fail the comparison.
    data.UnlockedCreatures = {2, 0, 2};
    data.LastSeasonSeen = 4;
    data.PremiumActivated = true;
    data.LastQuestResetTime = DateTime(2024, 12, 3, 4, 30, 0, 0, DateTimeKind::Local);
    data.QuestSystemData.CurrentQuests = {{"UseGoldQuest", QuestGroup::E, QuestTier::Silver, 40},
                                          {"PlayLevelsQuest", QuestGroup::A, QuestTier::Gold, 8}};
    data.MilestoneTrackPlayerData.Milestones = {{1, true, false}, {2, false, true}};

    const std::string text = JsonRecord::ToText(data);
    auto read = JsonRecord::Parse<MonthlyPassData>(text);
    ASSERT_TRUE(read) << read.error();
    EXPECT_EQ(*read, data);
    EXPECT_EQ(JsonRecord::ToText(*read), text);
    // LastDaySeen was not set above, and the unset time is still written, as year 1 with no zone
    // suffix.
    EXPECT_EQ(JsonRecord::ToJson(data)["LastDaySeen"], "0001-01-01T00:00:00");

    // Capitals and quest enumerations by name read the same.
    auto shouted = JsonRecord::Parse<MonthlyPassData>(
        JsonRecord::Dump(RenameMembers(*JsonRecord::ParseText(text), Upper)));
    ASSERT_TRUE(shouted) << shouted.error();
    EXPECT_EQ(*shouted, data);
    // Members left out of the text don't stop the parse. The group is given as a lower-case "e"
    // and still matches QuestGroup::E.
    auto named = JsonRecord::Parse<MonthlyPassData>(
        R"({"questsystemdata":{"currentquests":[{"type":"UseGoldQuest","group":"e","tier":"Silver","progress":40}]}})");
    ASSERT_TRUE(named) << named.error();
    EXPECT_EQ(named->QuestSystemData.CurrentQuests[0], data.QuestSystemData.CurrentQuests[0]);
}

TEST(MonthlyPassRecordsTest, StartingDataHoldsOneUnclaimedEntryPerConfiguredMilestone) {
    MonthlyPassConfig none;
    MonthlyPassData empty = MonthlyPassData::CreateStartingData(none);
    EXPECT_TRUE(empty.MilestoneTrackPlayerData.Milestones.empty());
    EXPECT_EQ(empty, MonthlyPassData{});
    EXPECT_EQ(empty.LastQuestResetTime, DateTime::MinValue);

    MonthlyPassConfig config;
    // Numbers starting at 3 tell the configured number apart from the list position: entry 0 must
    // carry 3, not 0 or 1.
    for (int32_t number : {3, 4, 5}) config.MilestoneTrackConfig.Milestones.push_back({number, 10, {}, {}});
    MonthlyPassData data = MonthlyPassData::CreateStartingData(config);
    ASSERT_EQ(data.MilestoneTrackPlayerData.Milestones.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(data.MilestoneTrackPlayerData.Milestones[i],
                  (MonthlyPassMilestonePlayerData{static_cast<int32_t>(3 + i), false, false}));
    }
    EXPECT_EQ(data.CumulativeXp, 0);
    EXPECT_EQ(data.LastSeasonSeen, 0);
    EXPECT_FALSE(data.PremiumActivated);
    EXPECT_TRUE(data.QuestSystemData.CurrentQuests.empty());
    EXPECT_TRUE(data.UnlockedCreatures.empty());
}

TEST(MonthlyPassRecordsTest, CreaturesAndXpChangeTheRecordTheWayTheirRollbacksNeed) {
    MonthlyPassData data;
    // Unlocking appends even when the index is already there, and reverting removes the first
    // match: {2, 4, 2} becomes {4, 2}. A creature unlocked twice therefore stays unlocked after
    // one revert. Reverting an index that isn't in the list, such as 5, changes nothing.
    data.UnlockCreature(2);
    data.UnlockCreature(4);
    data.UnlockCreature(2);
    EXPECT_EQ(data.UnlockedCreatures, (std::vector<int32_t>{2, 4, 2}));
    data.RevertUnlockCreature(2);
    EXPECT_EQ(data.UnlockedCreatures, (std::vector<int32_t>{4, 2}));
    data.RevertUnlockCreature(5);
    EXPECT_EQ(data.UnlockedCreatures, (std::vector<int32_t>{4, 2}));

    data.AddXp(40);
    // XP is taken back with a negative amount: 40 - 15 = 25.
    data.AddXp(-15);
    EXPECT_EQ(data.CumulativeXp, 25);
}

TEST(MonthlyPassRecordsTest, CreatureIndicesComeOnlyFromTheSixCreatureRewards) {
    EXPECT_EQ(MonthlyPassUtils::GetCreatureIndexFromRewardType(static_cast<RewardType>(20028)), 5);
    try {
        MonthlyPassUtils::GetCreatureIndexFromRewardType(RewardType::gold);
        // Reached when no exception is thrown. An exception of another type isn't caught here, so
        // the framework reports it as a failure.
        FAIL() << "gold gave an index";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "RewardType creatureRewardType is not a monthly pass creature reward type!");
    }
}

TEST(MonthlyPassRecordsTest, AMilestoneHandsOutAFreshRewardListOnEveryRead) {
    auto config = JsonRecord::Parse<MonthlyPassConfig>(kConfig);
    ASSERT_TRUE(config) << config.error();
    MonthlyPassMilestonePlayerData claims{1, true, false};
    MonthlyPassMilestone milestone(config->MilestoneTrackConfig.Milestones[0], claims);
    claims.ToggleRegularRewardClaimed(false);
    EXPECT_TRUE(milestone.RegularRewardClaimed);  // a copy taken when built

    std::vector<Reward> first = milestone.PremiumRewards();
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[1].type, RewardType::infinity_lives);
    EXPECT_EQ(first[1].amount, 30);
    // The list is returned by value, so writing 999 and then clearing it touches this copy alone;
    // the second read again gives two rewards, the second with an amount of 30.
    first[1].amount = 999;
    first.clear();
    std::vector<Reward> second = milestone.PremiumRewards();
    ASSERT_EQ(second.size(), 2u);
    EXPECT_EQ(second[1].amount, 30);
    EXPECT_EQ(milestone.RegularRewards()[0].type, RewardType::gold);
}

TEST(MonthlyPassRecordsTest, TheStoreRepliesReadWithOrWithoutData) {
    auto none = JsonRecord::Parse<MonthlyPassPlayerDataQueryResult>(R"({"HasData":false})");
    ASSERT_TRUE(none);
    EXPECT_FALSE(none->HasData);
    // Data tests as false when its member is missing. When present it is the stored JSON kept as a
    // string, "{}" here, not a parsed object.
    EXPECT_FALSE(none->Data);
    auto some = JsonRecord::Parse<MonthlyPassPlayerDataQueryResult>(R"({"data":"{}","hasdata":true})");
    ASSERT_TRUE(some);
    EXPECT_TRUE(some->HasData);
    EXPECT_EQ(some->Data, "{}");
}

}  // namespace
