/*
 * Exercises how quests advance through their tiers, how they are drawn from the pool and how their
 * records are read and written. LogProgress raises a quest's own number and announces the change;
 * a live QuestSystemService whose data lists that quest then takes off each finished goal, raises
 * the tier, announces it and updates the saved entry. Without such a service or entry the number
 * just grows. The notifier, texts and player scores are process-wide, so tests that set texts or
 * scores also reset them.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/JsonRecord.h"
#include "foundation/KLocalization.h"
#include "foundation/Notifier.h"
#include "monthlypass/quests/QuestSystemService.h"
#include "player/KPlayer.h"
#include "support/ChapterDataFixture.h"

namespace {

using namespace MonthlyPass::Logic;
using MonthlyPass::Logic::Quest;
namespace ces = CustomEventSystem;

QuestTierGoals Goals(int32_t bronze, int32_t silver, int32_t gold) {
    return QuestTierGoals(bronze, silver, gold);
}

// The tiers announced on the bus, with the quest each was announced for.
struct TierLog {
    // Both lambdas capture this, so a log must stay where it was built and not be copied or moved.
    TierLog()
        : sub(ces::Notifier::Instance().Subscribe<ces::QuestTierCompleteMessage>(
              [this](const ces::QuestTierCompleteMessage& m) {
                  tiers.push_back(m.CompletedTier);
                  // Only the address is kept, so a recorded quest must outlive every use of this
                  // list.
                  quests.push_back(&m.Quest);
              })),
          progressSub(ces::Notifier::Instance().Subscribe<ces::QuestProgressChangedMessage>(
              [this](const ces::QuestProgressChangedMessage&) { ++progressMessages; })) {}
    std::vector<QuestTier> tiers;
    std::vector<const Quest*> quests;
    int progressMessages = 0;
    // Declared last on purpose of order: the lists and the counter exist before the first message
    // can arrive, and the subscriptions are destroyed before them.
    ces::Subscription sub, progressSub;
};

// The order of the entries is kept, because the tests address them by position.
std::shared_ptr<QuestSystemData> DataWith(std::vector<QuestData> quests) {
    auto data = std::make_shared<QuestSystemData>();
    data->CurrentQuests = std::move(quests);
    return data;
}

TEST(TierEngineTest, OneBigStepFinishesTiersInOrderAndGoldOnlyOnce) {
    QuestConfig config("PlayLevelsQuest", QuestGroup::A, Goals(3, 5, 8));
    // The matching entry stands second, so an update that simply went to the first entry would be
    // caught.
    auto data = DataWith({QuestData("WinLevelsQuest", QuestGroup::B, QuestTier::Silver, 1),
                          QuestData("PlayLevelsQuest", QuestGroup::A, QuestTier::Bronze, 2)});
    QuestSystemService service({{config}, Goals(10, 20, 30)}, data);
    auto quest = QuestSystemService::CreateQuestFromPlayerData(config, data->CurrentQuests[1]);
    ASSERT_TRUE(quest);
    TierLog log;

    // Starting from 2, the total is 14. Bronze takes 3 and leaves 11, Silver takes 5 and leaves 6,
    // which is short of Gold's 8.
    quest->LogProgress(12);
    EXPECT_EQ(log.tiers, (std::vector{QuestTier::Bronze, QuestTier::Silver}));
    EXPECT_EQ(log.quests, (std::vector<const Quest*>{quest.get(), quest.get()}));
    EXPECT_EQ(quest->Tier(), QuestTier::Gold);
    EXPECT_EQ(quest->Progress(), 6);
    EXPECT_FALSE(quest->Complete());
    EXPECT_EQ(data->CurrentQuests[1], QuestData("PlayLevelsQuest", QuestGroup::A, QuestTier::Gold, 6));
    // The other saved quest is not touched.
    EXPECT_EQ(data->CurrentQuests[0], QuestData("WinLevelsQuest", QuestGroup::B, QuestTier::Silver, 1));

    // 6 and 10 make 16, but Gold is the last tier: progress stops at its goal of 8 instead of
    // carrying a rest over.
    quest->LogProgress(10);
    EXPECT_EQ(log.tiers, (std::vector{QuestTier::Bronze, QuestTier::Silver, QuestTier::Gold}));
    EXPECT_EQ(quest->Progress(), 8);
    EXPECT_TRUE(quest->Complete());
    EXPECT_FALSE(quest->ShouldUpgradeTier());
    EXPECT_EQ(data->CurrentQuests[1], QuestData("PlayLevelsQuest", QuestGroup::A, QuestTier::Gold, 8));

    // A complete quest ignores further progress, so Gold is not announced, and its reward not
    // triggered, a second time.
    quest->LogProgress(4);
    EXPECT_EQ(log.tiers.size(), 3u);
    EXPECT_EQ(quest->Progress(), 8);
    EXPECT_EQ(data->CurrentQuests[1].Progress, 8);
}

TEST(TierEngineTest, NothingMovesForZeroOrNegativeAmounts) {
    // With a Bronze goal of 1, a single unit counted by mistake would already finish a tier.
    QuestConfig config("PlayLevelsQuest", QuestGroup::A, Goals(1, 2, 3));
    auto data = DataWith({QuestData("PlayLevelsQuest", QuestGroup::A, QuestTier::Bronze, 0)});
    QuestSystemService service({{config}, Goals(1, 1, 1)}, data);
    auto quest = QuestSystemService::CreateQuestFromConfig(config);
    TierLog log;

    for (int32_t amount : {0, -1, -50}) quest->LogProgress(amount);
    // Not even a change message goes out, so listeners aren't woken for nothing.
    EXPECT_EQ(log.progressMessages, 0);
    EXPECT_TRUE(log.tiers.empty());
    EXPECT_EQ(quest->Progress(), 0);
    EXPECT_EQ(data->CurrentQuests[0].Progress, 0);
}

TEST(TierEngineTest, AQuestThatIsNotCurrentChangesOnlyItself) {
    QuestConfig config("PlayLevelsQuest", QuestGroup::A, Goals(3, 5, 8));
    // Same group but another kind: sharing the group is not enough to make the quest current.
    auto other = QuestData("WinLevelsQuest", QuestGroup::A, QuestTier::Bronze, 0);
    auto data = DataWith({other});
    QuestSystemService service({{config}, Goals(1, 1, 1)}, data);
    auto quest = QuestSystemService::CreateQuestFromConfig(config);
    TierLog log;

    quest->LogProgress(20);
    // 20 is past all three goals, yet tier and saved data stay as they were, and progress is not
    // capped either.
    EXPECT_EQ(quest->Progress(), 20);
    EXPECT_EQ(quest->Tier(), QuestTier::Bronze);
    EXPECT_TRUE(log.tiers.empty());
    EXPECT_EQ(data->CurrentQuests, std::vector<QuestData>{other});

    // No player data at all is the same.
    service.UpdateData(nullptr);
    quest->LogProgress(1);
    EXPECT_EQ(quest->Progress(), 21);
    EXPECT_TRUE(log.tiers.empty());
}

TEST(TierEngineTest, ReplacedDataTakesTheProgressAndADisposedServiceNone) {
    QuestConfig config("PlayLevelsQuest", QuestGroup::A, Goals(2, 5, 8));
    auto first = DataWith({QuestData("PlayLevelsQuest", QuestGroup::A, QuestTier::Bronze, 0)});
    QuestSystemService service({{config}, Goals(1, 1, 1)}, first);
    auto quest = QuestSystemService::CreateQuestFromConfig(config);

    auto fresh = std::make_shared<QuestSystemData>();
    // AddQuests records the quest's present state, Bronze at 0, in the new data before the service
    // switches over to it.
    fresh->AddQuests({quest});
    service.UpdateData(fresh);
    // Bronze takes 2 of the 3 and leaves 1 for Silver. The result lands in the new data, and the
    // replaced object keeps its 0.
    quest->LogProgress(3);
    EXPECT_EQ(fresh->CurrentQuests[0], QuestData("PlayLevelsQuest", QuestGroup::A, QuestTier::Silver, 1));
    EXPECT_EQ(first->CurrentQuests[0].Progress, 0);

    // The quest itself is still alive and counting. Ten more would carry it past Silver's goal of
    // 5, so an unchanged tier shows that the service has stopped listening.
    service.Dispose();
    quest->LogProgress(10);
    EXPECT_EQ(fresh->CurrentQuests[0].Progress, 1);
    EXPECT_EQ(quest->Tier(), QuestTier::Silver);
}

TEST(TierEngineTest, TierMapHasOnlyTheThreeTiers) {
    QuestTierGoals goals(3, 5, 8);
    EXPECT_EQ(goals[QuestTier::Bronze], 3);
    EXPECT_EQ(goals[QuestTier::Silver], 5);
    EXPECT_EQ(goals[QuestTier::Gold], 8);
    // The three tiers have the values 1 to 3, so these lie just outside on both sides, plus a
    // negative one.
    for (int32_t tier : {0, 4, -1})
        EXPECT_THROW(goals[static_cast<QuestTier>(tier)], std::out_of_range) << tier;

    // A saved state with a broken tier fails its goal lookups as well.
    QuestConfig config("PlayLevelsQuest", QuestGroup::A, goals);
    // Creating the quest does not check the tier. The error comes with the first goal lookup, so
    // code that loads saved states must expect it at that later point.
    auto quest = QuestSystemService::CreateQuestFromPlayerData(
        config, QuestData("PlayLevelsQuest", QuestGroup::A, QuestTier::Undefined, 1));
    EXPECT_THROW(quest->ShouldUpgradeTier(), std::out_of_range);
    EXPECT_THROW(quest->GetDisplayText(QuestTier::Undefined), std::out_of_range);
}

TEST(TierEngineTest, DisplayTextIsSingularForAGoalOfOneAndPluralWithTheNumberOtherwise) {
    KLocalization::ResetForTests();
    KLocalization::SetTexts("EN", {{"quest_play_levels_singular", "Play a level"},
                                   {"quest_play_levels_plural", "Play {0} levels ({0})"}});
    // The form depends on the goal, not on the tier: Bronze is singular because its goal is 1.
    // Each {0} in a plural text is replaced, so 12 appears twice in the last one.
    auto quest =
        QuestSystemService::CreateQuestFromConfig({"PlayLevelsQuest", QuestGroup::A, Goals(1, 2, 12)});
    EXPECT_EQ(quest->GetDisplayText(QuestTier::Bronze), "Play a level");
    EXPECT_EQ(quest->GetDisplayText(QuestTier::Silver), "Play 2 levels (2)");
    EXPECT_EQ(quest->GetDisplayText(QuestTier::Gold), "Play 12 levels (12)");
    // There is no fixture to clean up after this test, so it clears the shared texts itself.
    KLocalization::ResetForTests();
}

TEST(TierEngineTest, QuestsComeFromTheFirstPoolEntryOfTheirKindAndNotFromUnknownNames) {
    QuestSystemService service({{{"WinLevelsQuest", QuestGroup::C, Goals(1, 2, 3)},
                                 {"NoSuchQuest", QuestGroup::C, Goals(1, 2, 3)},
                                 {"WinLevelsQuest", QuestGroup::D, Goals(7, 8, 9)}},
                                Goals(1, 1, 1)},
                               nullptr);
    // The first and third entries share a name. The group C and the goals 1, 2, 3 show that the
    // first one wins.
    auto quest = service.CreateQuestFromType("WinLevelsQuest");
    ASSERT_TRUE(quest);
    EXPECT_EQ(quest->Type(), "WinLevelsQuest");
    EXPECT_EQ(quest->Group(), QuestGroup::C);
    EXPECT_EQ(quest->TierGoals(), Goals(1, 2, 3));
    EXPECT_EQ(quest->Tier(), QuestTier::Bronze);
    EXPECT_EQ(quest->Progress(), 0);
    EXPECT_FALSE(service.CreateQuestFromType("NoSuchQuest"));
    // A known kind still yields nothing when the pool has no entry for it.
    EXPECT_FALSE(service.CreateQuestFromType("PlayLevelsQuest"));

    // A saved state keeps its tier and progress; one at the Gold goal is complete at once.
    QuestConfig config("WinLevelsQuest", QuestGroup::C, Goals(1, 2, 3));
    // The saved record says group F but the configuration says C, and the configuration wins. Tier
    // and progress come from the saved record.
    auto saved = QuestSystemService::CreateQuestFromPlayerData(
        config, QuestData("WinLevelsQuest", QuestGroup::F, QuestTier::Gold, 3));
    EXPECT_EQ(saved->Group(), QuestGroup::C);
    EXPECT_EQ(saved->Tier(), QuestTier::Gold);
    EXPECT_EQ(saved->Progress(), 3);
    // Gold at 3 of 3 counts as complete straight after loading, without any further LogProgress.
    EXPECT_TRUE(saved->Complete());
    EXPECT_FALSE(QuestSystemService::CreateQuestFromPlayerData(
        {"NoSuchQuest", QuestGroup::C, Goals(1, 2, 3)},
        QuestData("NoSuchQuest", QuestGroup::C, QuestTier::Bronze, 0)));
}

class GroupDrawTest : public ::testing::Test {
protected:
    GroupDrawTest() { KPlayer::ResetForTests(); }
    ~GroupDrawTest() override { KPlayer::ResetForTests(); }

    // Completes levels 1 to count. Tests call it with smaller numbers after larger ones, so the
    // new scores have to replace the old ones, not add to them.
    static void CompleteLevels(int32_t count) {
        std::map<int32_t, LevelStats> scores;
        for (int32_t level = 1; level <= count; ++level) scores[level] = LevelStats(1000, 3);
        KPlayer::SetLevelScores(scores);
    }
    // The kinds drawn from the group over many seeded draws.
    static std::set<std::string> Drawn(const QuestSystemConfig& config, QuestGroup group) {
        std::set<std::string> kinds;
        // Fixed seeds make the result repeatable, and forty of them give each candidate ample
        // chance to turn up. A group that yields no quest leaves the set empty.
        for (uint64_t seed = 1; seed <= 40; ++seed) {
            QuestSystemService service(config, nullptr, [seed] { return engine::Random(seed); });
            auto quest = service.GenerateQuestFromGroup(group);
            if (quest) kinds.emplace(quest->Type());
        }
        return kinds;
    }

    testsupport::ChapterDataFixture chapters{100};
};

TEST_F(GroupDrawTest, DrawsAmongTheCompletableQuestsWhenThereIsOne) {
    QuestSystemConfig config{{{"UseChakraChargeQuest", QuestGroup::A, Goals(1, 2, 3)},
                              {"NoSuchQuest", QuestGroup::A, Goals(1, 2, 3)},
                              {"PlayLevelsQuest", QuestGroup::A, Goals(1, 2, 3)},
                              {"WinLevelsQuest", QuestGroup::B, Goals(1, 2, 3)},
                              {"UseSuperstormBoosterQuest", QuestGroup::E, Goals(1, 2, 3)},
                              {"UseShockwaveBoosterQuest", QuestGroup::E, Goals(1, 2, 3)},
                              {"NoSuchQuest", QuestGroup::F, Goals(1, 2, 3)}},
                             Goals(1, 1, 1)};
    // One level short of the 30 that the chakra charge needs, so group A is left with a single
    // candidate; the unknown name is passed over.
    CompleteLevels(29);
    EXPECT_EQ(Drawn(config, QuestGroup::A), (std::set<std::string>{"PlayLevelsQuest"}));
    // Nothing in E can be completed yet: it still yields its quests.
    CompleteLevels(20);
    EXPECT_EQ(Drawn(config, QuestGroup::E),
              (std::set<std::string>{"UseSuperstormBoosterQuest", "UseShockwaveBoosterQuest"}));
    // At 30 the chakra charge becomes completable and joins the draw.
    CompleteLevels(30);
    EXPECT_EQ(Drawn(config, QuestGroup::A),
              (std::set<std::string>{"PlayLevelsQuest", "UseChakraChargeQuest"}));
    // At 28 the shockwave alone is in reach, so the fallback ends and the superstorm drops out.
    CompleteLevels(28);
    EXPECT_EQ(Drawn(config, QuestGroup::E), (std::set<std::string>{"UseShockwaveBoosterQuest"}));

    // A group of unknown kinds only, or with no entry, yields none.
    QuestSystemService service(config, nullptr);
    EXPECT_FALSE(service.GenerateQuestFromGroup(QuestGroup::F));
    EXPECT_FALSE(service.GenerateQuestFromGroup(QuestGroup::C));
    // The draw's quest is a fresh one of the pool entry.
    auto drawn = service.GenerateQuestFromGroup(QuestGroup::B);
    ASSERT_TRUE(drawn);
    EXPECT_EQ(drawn->Group(), QuestGroup::B);
    EXPECT_EQ(drawn->Tier(), QuestTier::Bronze);
}

TEST_F(GroupDrawTest, TheInjectedGeneratorPicksTheQuest) {
    QuestSystemConfig config{{{"PlayLevelsQuest", QuestGroup::D, Goals(1, 2, 3)},
                              {"WinLevelsQuest", QuestGroup::D, Goals(1, 2, 3)},
                              {"UseGoldQuest", QuestGroup::D, Goals(1, 2, 3)}},
                             Goals(1, 1, 1)};
    const char* order[] = {"PlayLevelsQuest", "WinLevelsQuest", "UseGoldQuest"};
    for (uint64_t seed : {3u, 11u, 2024u}) {
        QuestSystemService service(config, nullptr, [seed] { return engine::Random(seed); });
        // A second generator with the same seed repeats the service's first number. The names
        // match only if the service draws once, among three candidates, and indexes them in pool
        // order; none of these kinds needs completed levels, so all three take part.
        engine::Random same(seed);
        EXPECT_EQ(service.GenerateQuestFromGroup(QuestGroup::D)->Type(), order[same.Next(3)]) << seed;
    }
}

TEST(QuestRecordsTest, ReadNamesOrNumbersInAnyLetterCaseAndWriteNumbers) {
    // Names and numbers are mixed on purpose: group "e" and group 2 are both accepted, and the
    // goal keys may be written in any case.
    auto config = engine::JsonRecord::Parse<QuestSystemConfig>(R"({
        "Pool": [{"Type": "UseGoldQuest", "Group": "e", "TierGoals": {"BRONZE": 50, "silver": 100, "Gold": 200}},
                 {"Type": "PlayLevelsQuest", "Group": 2, "TierGoals": {"bronze": 1, "silver": 2, "gold": 3}}],
        "TierXpRewards": {"bronze": 10, "silver": 20, "gold": 40}})");
    ASSERT_TRUE(config) << config.error();
    ASSERT_EQ(config->Pool.size(), 2u);
    EXPECT_EQ(config->Pool[0].Group, QuestGroup::E);
    EXPECT_EQ(config->Pool[0].TierGoals, Goals(50, 100, 200));
    EXPECT_EQ(config->Pool[1].Group, QuestGroup::B);
    EXPECT_EQ(config->TierXpRewards, Goals(10, 20, 40));
    // Writing settles on one form whatever was read: the group as the number 5 and the goal keys
    // in lower case.
    EXPECT_EQ(engine::JsonRecord::ToText(config->Pool[0]),
              R"({"Type":"UseGoldQuest","Group":5,"TierGoals":{"bronze":50,"silver":100,"gold":200}})");

    // Saved states go back exactly as they were read.
    const std::string saved = R"({"CurrentQuests":[{"Type":"UseGoldQuest","Group":5,"Tier":2,"Progress":17},)"
                              R"({"Type":"WinLevelsQuest","Group":1,"Tier":3,"Progress":9}]})";
    auto data = engine::JsonRecord::Parse<QuestSystemData>(saved);
    ASSERT_TRUE(data) << data.error();
    EXPECT_EQ(data->CurrentQuests[0], QuestData("UseGoldQuest", QuestGroup::E, QuestTier::Silver, 17));
    // Compared as text, so field order and spacing are part of the check.
    EXPECT_EQ(engine::JsonRecord::ToText(*data), saved);
    // The type "X" is no known kind, yet the record parses: names are checked when a quest is
    // created, not when its record is read.
    auto named =
        engine::JsonRecord::Parse<QuestData>(R"({"Type":"X","Group":"F","Tier":"gold","Progress":1})");
    ASSERT_TRUE(named);
    EXPECT_EQ(named->Tier, QuestTier::Gold);

    // Unknown names and a value of the wrong JSON type make the parse fail instead of falling back
    // to a default.
    for (const char* bad : {R"({"Group": "G"})", R"({"Tier": "Platinum"})", R"({"Tier": true})"}) {
        EXPECT_FALSE(engine::JsonRecord::Parse<QuestData>(bad)) << bad;
    }
    // An error deep inside the goals fails the whole record.
    EXPECT_FALSE(engine::JsonRecord::Parse<QuestConfig>(R"({"TierGoals": {"gold": "many"}})"));
}

}  // namespace
