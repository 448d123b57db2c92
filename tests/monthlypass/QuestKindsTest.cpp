/*
 * Holds the quest kinds against two tables: one with each kind's name, texts and level
 * requirement, the other with game events and what they count. Quests are made through
 * QuestSystemService and listen on the process-wide Notifier from then on, so a posted message
 * reaches them without a direct call. Most tests watch bare quests; the gold test adds a service
 * with saved data, which is what moves a quest on through its tiers. Player scores and texts are
 * static state too, which is why the fixture resets them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/KLocalization.h"
#include "foundation/LevelDataProvider.h"
#include "foundation/Notifier.h"
#include "foundation/messages/ChakraChargeActivatedMessage.h"
#include "foundation/messages/ComboMadeMessage.h"
#include "foundation/messages/GemsCollectedMessage.h"
#include "foundation/messages/GoldSpentMessage.h"
#include "foundation/messages/LevelFailedMessage.h"
#include "foundation/messages/LevelPassedMessage.h"
#include "foundation/messages/LevelRewindUsedMessage.h"
#include "foundation/messages/MarbleDestroyedMessage.h"
#include "foundation/messages/MineFieldActivatedMessage.h"
#include "foundation/messages/RainbowRushShotMessage.h"
#include "foundation/messages/ReversePowerUpActivatedMessage.h"
#include "foundation/messages/ShockwaveShotMessage.h"
#include "foundation/messages/SlowPowerUpActivatedMessage.h"
#include "foundation/messages/StopPowerUpActivatedMessage.h"
#include "foundation/messages/SuperstormShotMessage.h"
#include "foundation/messages/ThunderboltShotMessage.h"
#include "gameplay/LevelType.h"
#include "monthlypass/quests/QuestSystemService.h"
#include "player/KPlayer.h"
#include "support/ChapterDataFixture.h"
#include "support/ScopedAssetsFolder.h"
#include "SourceDirs.h"

namespace {

using namespace MonthlyPass::Logic;
using MonthlyPass::Logic::Quest;
namespace ces = CustomEventSystem;

// Each kind with its texts as the shipped English table shows them (goal 1, then goal 7) and
// the fewest completed levels at which it may be drawn.
struct KindRow {
    const char* name;
    const char* singular;
    const char* plural;
    // Zero means that no completed level is needed. Any other value is an exact threshold: one
    // level fewer must still refuse the kind.
    int32_t drawnFrom;
};
// Shooters unlock at 40 completed levels.
constexpr int32_t kShooters = 40;
// A new kind needs a row in this table, since its size is compared with that of AllQuestKinds. The
// mine field row, for example, says that a player with 8 completed levels is refused and one with
// 9 is accepted.
const KindRow kKinds[] = {
    {"PassClearAllLevelsQuest", "Win 1 clear-all level", "Win 7 clear-all levels", 0},
    {"PassDragonflyLevelsQuest", "Win 1 dragonfly level", "Win 7 dragonfly levels", 0},
    {"PassTimedLevelsQuest", "Win 1 timed level", "Win 7 timed levels", 0},
    {"PlayLevelsQuest", "Play 1 level", "Play 7 levels", 0},
    {"WinLevelsQuest", "Win 1 level", "Win 7 levels", 0},
    {"Make1ChainComboQuest", "Make 1 combo", "Make 7 combos", 0},
    {"Make2ChainComboQuest", "Make 1 double combo", "Make 7 double combos", 0},
    {"Make3ChainComboQuest", "Make 1 triple combo", "Make 7 triple combos", 0},
    {"Make4ChainComboQuest", "Make 1 quadruple combo", "Make 7 quadruple combos", 0},
    {"DestroyRedMarblesQuest", "Destroy 1 red marble", "Destroy 7 red marbles", 0},
    {"DestroyBlueMarblesQuest", "Destroy 1 blue marble", "Destroy 7 blue marbles", 0},
    {"DestroyGreenMarblesQuest", "Destroy 1 green marble", "Destroy 7 green marbles", 0},
    {"DestroyYellowMarblesQuest", "Destroy 1 yellow marble", "Destroy 7 yellow marbles", 0},
    {"DestroyPurpleMarblesQuest", "Destroy 1 purple marble", "Destroy 7 purple marbles", 0},
    {"DestroyOrangeMarblesQuest", "Destroy 1 orange marble", "Destroy 7 orange marbles", 0},
    {"HitReversePowerUpQuest", "Hit 1 reverse power-up", "Hit 7 reverse power-ups", 0},
    {"HitSlowPowerUpQuest", "Hit 1 slow power-up", "Hit 7 slow power-ups", 0},
    {"HitStopPowerUpQuest", "Hit 1 stop power-up", "Hit 7 stop power-ups", 0},
    {"UseChakraChargeQuest", "Use 1 chakra charge", "Use 7 chakra charges", 30},
    {"UseMineFieldQuest", "Use 1 mine field", "Use 7 mine fields", 9},
    {"UseRainbowRushQuest", "Use 1 rainbow rush", "Use 7 rainbow rushes", 15},
    {"UseThunderboltBoosterQuest", "Use 1 thunderbolt", "Use 7 thunderbolts", 19},
    {"UseShockwaveBoosterQuest", "Use 1 shockwave", "Use 7 shockwaves", 28},
    {"UseSuperstormBoosterQuest", "Use 1 superstorm", "Use 7 superstorms", 37},
    {"CollectGemsQuest", "Collect 1 gem", "Collect 7 gems", kShooters},
    {"UseGoldQuest", "Use 1 gold", "Use 7 gold", 0},
    {"UseRewindQuest", "Use 1 rewind", "Use 7 rewinds", 0},
};

// One event of the game and what each kind counts for it (kinds not named count nothing).
struct EventRow {
    const char* event;
    // Kept as a function rather than sent at once, so that the same event can be posted while the
    // quests live and again after they are disposed.
    std::function<void()> post;
    // Keys must match the names in kKinds. A misspelled key is never looked up, and the kind that
    // was meant would then be expected to count nothing.
    std::map<std::string, int32_t> counts;
};

// The message is captured by value, so each call sends the same content however late it comes. The
// template keeps the concrete message type, by which subscribers are addressed.
template <class M>
std::function<void()> Post(M message) {
    return [message] { ces::Notifier::Instance().Notify(message); };
}
// Only the level type varies between the won levels; the other arguments are the same for each, so
// a difference in the counts comes from the type.
std::function<void()> Won(LevelType type) {
    return Post(ces::LevelPassedMessage(nullptr, 12, type, false, true, false));
}
std::function<void()> Burst(KBallType type) {
    return Post(ces::MarbleDestroyedMessage(type));
}

std::vector<EventRow> Events() {
    const std::map<std::string, int32_t> won = {{"WinLevelsQuest", 1}, {"PlayLevelsQuest", 1}};
    // Each call works on its own copy of the base map. For the dragonfly kind the result has three
    // entries of 1: won, played and dragonfly, while the base stays at two for the boss level.
    auto wonAnd = [&](const char* kind) {
        auto counts = won;
        counts[kind] = 1;
        return counts;
    };
    // A combo adds one to each chain kind up to its length: 3 moves the first three kinds and
    // leaves the fourth, 5 moves all four. Gems and gold add their amount instead, so 7 gems count
    // 7, and an amount of zero counts nothing. The empty maps matter as much as the filled ones: a
    // red firefly must not pass for a red marble, nor a boss win for one of the special level
    // types.
    return {
        {"won dragonfly level", Won(LevelType::DRAGONFLY), wonAnd("PassDragonflyLevelsQuest")},
        {"won clear-all level", Won(LevelType::DESTROY_ALL), wonAnd("PassClearAllLevelsQuest")},
        {"won timed level", Won(LevelType::TIMED), wonAnd("PassTimedLevelsQuest")},
        {"won boss level", Won(LevelType::VIZOZUD), won},
        {"lost level", Post(ces::LevelFailedMessage(900, 1, false)), {{"PlayLevelsQuest", 1}}},
        {"combo 1", Post(ces::ComboMadeMessage(1)), {{"Make1ChainComboQuest", 1}}},
        {"combo 3",
         Post(ces::ComboMadeMessage(3)),
         {{"Make1ChainComboQuest", 1}, {"Make2ChainComboQuest", 1}, {"Make3ChainComboQuest", 1}}},
        {"combo 5",
         Post(ces::ComboMadeMessage(5)),
         {{"Make1ChainComboQuest", 1},
          {"Make2ChainComboQuest", 1},
          {"Make3ChainComboQuest", 1},
          {"Make4ChainComboQuest", 1}}},
        {"red marble", Burst(KBallType::red), {{"DestroyRedMarblesQuest", 1}}},
        {"blue marble", Burst(KBallType::blue), {{"DestroyBlueMarblesQuest", 1}}},
        {"green marble", Burst(KBallType::green), {{"DestroyGreenMarblesQuest", 1}}},
        {"yellow marble", Burst(KBallType::yellow), {{"DestroyYellowMarblesQuest", 1}}},
        {"purple marble", Burst(KBallType::purple), {{"DestroyPurpleMarblesQuest", 1}}},
        {"orange marble", Burst(KBallType::orange), {{"DestroyOrangeMarblesQuest", 1}}},
        {"red firefly", Burst(KBallType::red_firefly), {}},
        {"reverse power-up", Post(ces::ReversePowerUpActivatedMessage{}), {{"HitReversePowerUpQuest", 1}}},
        {"slow power-up", Post(ces::SlowPowerUpActivatedMessage{}), {{"HitSlowPowerUpQuest", 1}}},
        {"stop power-up", Post(ces::StopPowerUpActivatedMessage{}), {{"HitStopPowerUpQuest", 1}}},
        {"chakra charge", Post(ces::ChakraChargeActivatedMessage{}), {{"UseChakraChargeQuest", 1}}},
        {"mine field", Post(MineFieldActivatedMessage{}), {{"UseMineFieldQuest", 1}}},
        {"rainbow rush shot", Post(ces::RainbowRushShotMessage{}), {{"UseRainbowRushQuest", 1}}},
        {"thunderbolt shot", Post(ces::ThunderboltShotMessage{}), {{"UseThunderboltBoosterQuest", 1}}},
        {"shockwave shot", Post(ces::ShockwaveShotMessage{}), {{"UseShockwaveBoosterQuest", 1}}},
        {"superstorm shot", Post(ces::SuperstormShotMessage{}), {{"UseSuperstormBoosterQuest", 1}}},
        {"rewind", Post(ces::LevelRewindUsedMessage{}), {{"UseRewindQuest", 1}}},
        {"7 gems", Post(ces::GemsCollectedMessage(7)), {{"CollectGemsQuest", 7}}},
        {"no gems", Post(ces::GemsCollectedMessage(0)), {}},
        {"250 gold in one purchase", Post(ces::GoldSpentMessage(250)), {{"UseGoldQuest", 250}}},
        {"no gold", Post(ces::GoldSpentMessage(0)), {}},
    };
}

class QuestKindsTest : public ::testing::Test {
protected:
    // Scores left by an earlier test would change which kinds may be drawn, so the player is reset
    // before each test as well as after it.
    QuestKindsTest() { KPlayer::ResetForTests(); }
    ~QuestKindsTest() override {
        KPlayer::ResetForTests();
        KLocalization::ResetForTests();
    }

    // One live quest of every kind, Bronze at 0.
    static std::map<std::string, std::shared_ptr<Quest>> EveryKind(QuestTierGoals goals) {
        std::map<std::string, std::shared_ptr<Quest>> quests;
        for (const auto& row : kKinds) {
            // The map is keyed by name, so loops over it run in alphabetical order and not in
            // table order. It also holds the quests alive while events are posted.
            quests[row.name] = QuestSystemService::CreateQuestFromConfig({row.name, QuestGroup::A, goals});
        }
        return quests;
    }

    testsupport::ChapterDataFixture chapters{100};
};

TEST_F(QuestKindsTest, TheTableHoldsTheKindsByTheirOwnNames) {
    // Equal sizes, together with a successful lookup for each distinct row name, make the two
    // tables match in both directions.
    ASSERT_EQ(AllQuestKinds().size(), std::size(kKinds));
    for (const auto& row : kKinds) {
        const QuestKind* kind = QuestSystemService::FindQuestTypeByName(row.name);
        ASSERT_TRUE(kind) << row.name;
        EXPECT_EQ(kind->Name, row.name);
        // Group, tier and progress all differ from a fresh quest's usual start, so a constructor
        // that dropped one of them would be noticed.
        auto quest = kind->Create(QuestGroup::B, QuestTierGoals(1, 2, 3), QuestTier::Silver, 1);
        EXPECT_EQ(quest->Type(), row.name);
        EXPECT_EQ(quest->Group(), QuestGroup::B);
        EXPECT_EQ(quest->Tier(), QuestTier::Silver);
        EXPECT_EQ(quest->Progress(), 1);
    }
    // Near misses: the lookup is exact, with no trimming, no case folding and no namespace prefix.
    for (const char* name : {"", "Quest", "playlevelsquest", "PlayLevelsQuest ",
                             "MonthlyPass::Logic::PlayLevelsQuest", "Make5ChainComboQuest"}) {
        EXPECT_EQ(QuestSystemService::FindQuestTypeByName(name), nullptr) << name;
    }
}

TEST_F(QuestKindsTest, EachEventCountsForItsKindsOnly) {
    // The goals lie far above what the events add up to, the largest amount being 250, so no goal
    // is reached and progress is a plain running total.
    auto quests = EveryKind(QuestTierGoals(1000, 1000, 1000));
    for (const auto& event : Events()) {
        std::map<std::string, int32_t> before;
        // The same quests serve all events and keep their totals, so each event is judged by the
        // difference it makes.
        for (const auto& [name, quest] : quests) before[name] = quest->Progress();
        int progressMessages = 0;
        // The lambda refers to a counter local to this pass of the loop. The subscription is
        // declared after the counter and so is destroyed before it.
        auto counter = ces::Notifier::Instance().Subscribe<ces::QuestProgressChangedMessage>(
            [&](const ces::QuestProgressChangedMessage&) { ++progressMessages; });
        event.post();
        int expectedMessages = 0;
        for (const auto& [name, quest] : quests) {
            auto expected = event.counts.count(name) ? event.counts.at(name) : 0;
            EXPECT_EQ(quest->Progress() - before[name], expected) << event.event << ": " << name;
            // One message is due for each kind that moved, whatever the amount: a won dragonfly
            // level gives three, a purchase of 250 gold gives one.
            if (expected > 0) ++expectedMessages;
        }
        // An amount is counted in one step, never as many steps of one.
        EXPECT_EQ(progressMessages, expectedMessages) << event.event;
    }

    // Disposed quests count nothing more.
    std::map<std::string, int32_t> counted;
    for (auto& [name, quest] : quests) {
        // Progress stays readable after Dispose, so the value noted at this point can be compared
        // once all the events have been posted again.
        counted[name] = quest->Progress();
        quest->Dispose();
    }
    for (const auto& event : Events()) event.post();
    for (const auto& [name, quest] : quests) EXPECT_EQ(quest->Progress(), counted[name]) << name;
}

TEST_F(QuestKindsTest, GoldSpentInOnePurchaseMayFinishSeveralTiers) {
    QuestConfig config("UseGoldQuest", QuestGroup::E, QuestTierGoals(50, 100, 200));
    auto data = std::make_shared<QuestSystemData>();
    auto quest = QuestSystemService::CreateQuestFromConfig(config);
    // The service advances a quest only when its data lists it as current, so the quest has to be
    // added before anything is spent.
    data->AddQuest(*quest);
    QuestSystemService service({{config}, QuestTierGoals(5, 10, 20)}, data);
    std::vector<QuestTier> tiers;
    auto sub = ces::Notifier::Instance().Subscribe<ces::QuestTierCompleteMessage>(
        [&](const ces::QuestTierCompleteMessage& m) { tiers.push_back(m.CompletedTier); });

    // The 250 is used up tier by tier: Bronze takes 50 and leaves 200, Silver takes 100 and leaves
    // 100. That is short of Gold's 200, so two tiers are announced and the rest stays as Gold
    // progress.
    ces::Notifier::Instance().Notify(ces::GoldSpentMessage(250));
    EXPECT_EQ(tiers, (std::vector{QuestTier::Bronze, QuestTier::Silver}));
    EXPECT_EQ(quest->Tier(), QuestTier::Gold);
    EXPECT_EQ(quest->Progress(), 100);
    // The saved entry must follow the live quest, or the tiers just finished would be lost from
    // the player's data.
    EXPECT_EQ(data->CurrentQuests[0], QuestData("UseGoldQuest", QuestGroup::E, QuestTier::Gold, 100));
}

TEST_F(QuestKindsTest, TextsComeFromTheShippedEnglishTable) {
    {
        // The assets folder is needed during the load alone. The texts stay in KLocalization after
        // the block has put the folder back.
        testsupport::ScopedAssetsFolder shipped(MARBLE_ASSETS_DIR);
        KLocalization::LoadLanguage("EN");
    }
    for (const auto& row : kKinds) {
        auto quest =
            QuestSystemService::CreateQuestFromConfig({row.name, QuestGroup::A, QuestTierGoals(1, 7, 7)});
        // Goals of 1 and 7 select the singular and the plural form of the same quest.
        EXPECT_EQ(quest->GetDisplayText(QuestTier::Bronze), row.singular) << row.name;
        EXPECT_EQ(quest->GetDisplayText(QuestTier::Gold), row.plural) << row.name;
    }
}

TEST_F(QuestKindsTest, EnglishSingularTextsAreShownAsTheyStand) {
    // Whatever the language: these eight are no keys of any table.
    KLocalization::ResetForTests();
    KLocalization::SetTexts("DE", {{"quest_destroy_red_marbles_plural", "Zerstöre {0} rote Murmeln"}});
    int englishTexts = 0;
    for (const auto& row : kKinds) {
        auto quest =
            QuestSystemService::CreateQuestFromConfig({row.name, QuestGroup::A, QuestTierGoals(1, 7, 7)});
        // For these kinds the singular key is itself the English sentence, and a key without an
        // entry is shown as it is. Kinds with a real table key are skipped.
        if (quest->DisplayFormatSingularKey() != row.singular) continue;
        ++englishTexts;
        EXPECT_EQ(quest->GetDisplayText(QuestTier::Bronze), row.singular);
    }
    // Without this count the loop would also pass if no kind matched at all.
    EXPECT_EQ(englishTexts, 8);
    auto red = QuestSystemService::CreateQuestFromConfig(
        {"DestroyRedMarblesQuest", QuestGroup::A, QuestTierGoals(1, 7, 7)});
    // The plural does have a key, so the German text is used and {0} becomes the Silver goal of 7.
    EXPECT_EQ(red->GetDisplayText(QuestTier::Silver), "Zerstöre 7 rote Murmeln");
}

TEST_F(QuestKindsTest, KindsMayBeDrawnOnceThePlayerHasGotFarEnough) {
    LevelDataProvider provider;
    auto quests = EveryKind(QuestTierGoals(1, 2, 3));
    for (const auto& row : kKinds) {
        const auto& quest = quests.at(row.name);
        if (row.drawnFrom > 0) {
            std::map<int32_t, LevelStats> scores;
            // Both sides of the threshold are tried. For the chakra charge, levels 1 to 29 are
            // completed first and the quest is refused; adding level 30 makes it completable.
            for (int32_t level = 1; level < row.drawnFrom; ++level) scores[level] = LevelStats(1000, 3);
            KPlayer::SetLevelScores(scores);
            EXPECT_FALSE(quest->CanBeCompleted(provider)) << row.name << " at " << row.drawnFrom - 1;
            scores[row.drawnFrom] = LevelStats(1000, 3);
            KPlayer::SetLevelScores(scores);
        } else {
            // An empty score table also removes the levels set for the previous row.
            KPlayer::SetLevelScores({});
        }
        EXPECT_TRUE(quest->CanBeCompleted(provider)) << row.name << " at " << row.drawnFrom;
    }
}

}  // namespace
