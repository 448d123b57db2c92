// The classic quests' queue: goals drawn for each kind on a seeded generator, the next quest and
// what it passes over, swapping and cycling, duplicates, completion, friends, tribes, rewards and
// the unlock gate.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "foundation/KGameSettings.h"
#include "foundation/KLocalization.h"
#include "map/quests/KQuests.h"
#include "map/quests/QuestUnlocker.h"
#include "platform/SocialNetwork.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "player/Quest.h"
#include "social/network/KSingletoneFacebook.h"
#include "support/AnalyticsFixture.h"

namespace {

using QuestType = KQuests::QuestType;
using QuestCondition = KQuests::QuestCondition;

// Fills in what the tests seldom vary. By default the quest waits in the queue, needs a count of
// 1, and is an ordinary one; QuestCondition::SPECIAL makes it a training quest, which the queue
// treats differently.
Quest MakeQuest(const std::string& title, QuestType type, bool active = false, int32_t required = 1,
                QuestCondition condition = QuestCondition::NORMAL) {
    return Quest(title, "", "", required, 0, 100, KQuests::RewardType::POTIONS, type, {}, active,
                 KBallType::any, KBallType::any, condition);
}

// KQuests is a single shared instance and the list, the pins and the social network are static, so
// the fixture sets them up before each test and puts them back afterwards. The first three quests
// of a list are the cards on show; the queue begins at index 3.
class ClassicQuestsTest : public testsupport::AnalyticsTest {
protected:
    // The game's 80 levels: parts end at 10, 25, 40, 60 and 80.
    ClassicQuestsTest() {
        chapters.SetLevelCount(80);
        KGameSettings::ClearMapParts();
        // With no texts loaded a localized word comes out as its key, which is why the expected
        // titles below are made of names such as quest_balls_destroy.
        KLocalization::SetTexts("EN", {});
        KPlayer::quests.reset();
        // The fixed seed makes the draws repeat from run to run, so a check that each entry turns
        // up within some hundred draws gives a stable result.
        quests()->random = engine::Random(46);
        quests()->currentQuestCard = {};
        // The unlock gate adds a level to this static list, so a copy is kept for the destructor
        // to restore.
        pins = KGameSettings::specialPinLevels();
    }
    ~ClassicQuestsTest() override {
        KPlayer::quests.reset();
        KGameSettings::specialPinLevels() = pins;
        platform::InstallSocialNetwork(nullptr);
        KGameSettings::ClearMapParts();
    }
    static KQuests* quests() { return KQuests::Instance(); }
    // Puts a logged-in fake network in place. The install takes ownership of the object, so the
    // last flag is set through the accessor; the cast holds because the fake was installed just
    // before.
    static void SignIn() {
        auto social = std::make_unique<platform::FakeSocialNetwork>();
        social->loggedIn = true;
        platform::InstallSocialNetwork(std::move(social));
        static_cast<platform::FakeSocialNetwork&>(platform::SocialNetwork()).initialized = true;
    }
    // Dereferences the player's list, so a test must assign one first. It returns a reference, and
    // later calls into KQuests change what it shows.
    static std::vector<Quest>& List() { return *KPlayer::quests; }

    std::vector<int32_t> pins;
};

// What one kind's table may give: the counts with their rewards, and a check of the title.
struct Draw {
    int32_t required;
    int32_t reward;
    KBallType primary;
    KBallType secondary;
    std::string title;
};

// Redraws the same plain quest n times and keeps what each draw chose. The generator runs on
// between draws and between calls, so results depend on the order of calls within a test.
std::vector<Draw> DrawMany(QuestType type, int32_t n) {
    std::vector<Draw> draws;
    for (int32_t i = 0; i < n; ++i) {
        const Quest q = KQuests::Instance()->RandomizeQuest(MakeQuest("quest1", type));
        // EXPECT and not ASSERT: a failed ASSERT returns without a value, which does not compile
        // in a function that returns a vector.
        EXPECT_EQ(q.questType, type);
        EXPECT_EQ(q.rewardType, KQuests::RewardType::POTIONS);
        draws.push_back({q.requiredCount, q.rewardAmount, q.ballPrimary, q.ballSecondary, q.title});
    }
    return draws;
}

TEST_F(ClassicQuestsTest, EachKindsTableGivesOnlyItsCountsRewardsAndTitles) {
    // 50 scored levels are enough for all three boosters to be on offer; the test of the growing
    // offer below shows the last one arriving at 37.
    CompleteLevels(50);
    struct Case {
        QuestType type;
        // count -> reward (0: any of several rewards for that count, checked below)
        std::map<int32_t, int32_t> counts;
        // Compared as a whole set, so a kind that is never drawn fails the test just as an
        // unexpected one does.
        std::set<KBallType> kinds;
        std::string titleStart;
    } cases[] = {
        {QuestType::GARDEN, {{1, 300}, {2, 500}}, {KBallType::any}, "quest_garden_upgrade "},
        {QuestType::FLOWERS, {{5, 100}, {10, 200}}, {KBallType::any}, "quest_flowers_collect "},
        {QuestType::VIZOZUD, {{2, 200}, {4, 500}}, {KBallType::any}, "quest_balls_destroy "},
        {QuestType::BOOSTERS,
         {{1, 300}, {2, 500}},
         {KBallType::any, KBallType::thunder_ball, KBallType::fire_ball, KBallType::light_ball},
         "quest_balls_use "},
        {QuestType::COMBOS,
         {{2, 300}, {3, 300}, {4, 300}, {6, 300}, {9, 300}, {12, 300}},
         {KBallType::colorBomb_ball, KBallType::megakumbafire_ball, KBallType::firechakra_ball},
         ""},
        {QuestType::SENDLIVES, {{5, 200}}, {KBallType::any}, "send 5 lives"},
        {QuestType::INVITEFRIENDS, {{5, 300}}, {KBallType::any}, "invite 5 friends"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(KQuests::QuestTypeName(c.type));
        std::set<int32_t> seenCounts;
        std::set<KBallType> seenKinds;
        for (const Draw& d : DrawMany(c.type, 400)) {
            // Has to stop the test on an unknown count, since at() in the next check would throw
            // for it.
            ASSERT_TRUE(c.counts.count(d.required)) << d.required;
            EXPECT_EQ(d.reward, c.counts.at(d.required));
            // Searching backwards from position 0 can only match at the very start, so this is a
            // test for a prefix.
            EXPECT_EQ(d.title.rfind(c.titleStart, 0), 0u) << d.title;
            // A booster goal of 1 reads quest_booster_once and has no digit in it. The titles of
            // combos are compared in full by the next test.
            if (c.type != QuestType::COMBOS && c.type != QuestType::BOOSTERS) {
                EXPECT_NE(d.title.find(std::to_string(d.required)), std::string::npos);
            }
            seenCounts.insert(d.required);
            seenKinds.insert(d.primary);
        }
        EXPECT_EQ(seenKinds, c.kinds) << "every kind of the table is offered, no other";
        // For these kinds each listed count also has to turn up at least once, so an entry that
        // can never be drawn is noticed.
        if (c.type != QuestType::COMBOS) {
            EXPECT_EQ(seenCounts.size(), c.counts.size());
        }
    }
}

TEST_F(ClassicQuestsTest, CombosNeedThreeTimesAsManyChakraFillsAsOtherCombos) {
    for (const Draw& d : DrawMany(QuestType::COMBOS, 300)) {
        if (d.primary == KBallType::firechakra_ball) {
            // The ordinary counts 2, 3 and 4 times three give 6, 9 and 12.
            EXPECT_TRUE(d.required == 6 || d.required == 9 || d.required == 12) << d.required;
            EXPECT_EQ(d.title,
                      "quest_combos_fill_chakra " + std::to_string(d.required) + " quest_balls_times");
        } else {
            EXPECT_TRUE(d.required >= 2 && d.required <= 4) << d.required;
            const char* noun = d.primary == KBallType::megakumbafire_ball ? "quest_combos_fireballs"
                                                                          : "quest_combos_color_bombs";
            EXPECT_EQ(d.title, "quest_combos_create " + std::to_string(d.required) + " " + noun);
        }
    }
}

// Thunder is there at 27 scored levels and fire has joined by 36. The cases 36 and 37 lie on both
// sides of the step that brings light, so a shift of that limit by one level fails. The goal for
// any booster is offered throughout.
TEST_F(ClassicQuestsTest, BoostersOfferedGrowWithTheScoredLevels) {
    const struct {
        int32_t scored;
        std::set<KBallType> kinds;
    } cases[] = {
        {27, {KBallType::any, KBallType::thunder_ball}},
        {36, {KBallType::any, KBallType::thunder_ball, KBallType::fire_ball}},
        {37, {KBallType::any, KBallType::thunder_ball, KBallType::fire_ball, KBallType::light_ball}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scored);
        CompleteLevels(c.scored);
        std::set<KBallType> seen;
        for (const Draw& d : DrawMany(QuestType::BOOSTERS, 200)) {
            seen.insert(d.primary);
            // The ending depends on the count: a goal of 1 is put into a word, a goal of 2 is
            // written as a number.
            const std::string tail = d.required == 1 ? "quest_booster_once" : "2 quest_balls_times";
            EXPECT_EQ(d.title.substr(d.title.size() - tail.size()), tail) << d.title;
        }
        EXPECT_EQ(seen, c.kinds);
    }
}

TEST_F(ClassicQuestsTest, MarbleGoalsFollowTheirKindsCountsAndWords) {
    // For each marble kind, the pairs of count and reward that were drawn for it.
    std::map<KBallType, std::set<std::pair<int32_t, int32_t>>> seen;
    for (const Draw& d : DrawMany(QuestType::BALLS, 3000)) seen[d.primary].insert({d.required, d.reward});
    // Six colours, four power-ups, four other marbles and the dragonfly make 15. The size is
    // checked before the lookups below, because operator[] on the map would add a missing kind and
    // change it.
    EXPECT_EQ(seen.size(), 15u) << "every entry but any";
    EXPECT_FALSE(seen.count(KBallType::any));
    for (KBallType colour : {KBallType::red, KBallType::green, KBallType::blue, KBallType::purple,
                             KBallType::yellow, KBallType::orange})
        EXPECT_EQ(seen[colour], (std::set<std::pair<int32_t, int32_t>>{{200, 200}}));
    for (KBallType power :
         {KBallType::red_stop, KBallType::red_slow, KBallType::red_reverse, KBallType::red_plus5})
        EXPECT_EQ(seen[power], (std::set<std::pair<int32_t, int32_t>>{{5, 100}, {10, 200}}));
    for (KBallType other :
         {KBallType::mine_ball, KBallType::pearl_ball, KBallType::firefly_ball, KBallType::skull_ball})
        EXPECT_EQ(seen[other], (std::set<std::pair<int32_t, int32_t>>{{50, 200}, {100, 300}}));
    // The dragonfly pays 300 for either count, unlike the other special marbles, where the larger
    // count pays more.
    EXPECT_EQ(seen[KBallType::ball_dragonFly],
              (std::set<std::pair<int32_t, int32_t>>{{50, 300}, {100, 300}}));

    // The words of each family.
    const struct {
        // One title for each wording: a colour is named by its color_ key, a power-up by its
        // effect, and the others by a verb and a noun of their own.
        KBallType kind;
        const char* title;
    } titles[] = {
        {KBallType::red, "quest_balls_destroy 200 color_red quest_balls_marbles"},
        {KBallType::red_stop, "quest_balls_use stop quest_balls_power_up 5 quest_balls_times"},
        {KBallType::mine_ball, "quest_balls_hit 50 quest_balls_mines"},
        {KBallType::firefly_ball, "quest_balls_release 50 quest_balls_fireflies"},
        {KBallType::ball_dragonFly, "quest_balls_release 50 quest_balls_dragonflies"},
        {KBallType::skull_ball, "quest_balls_destroy 50 quest_balls_skull quest_balls_marbles"},
        {KBallType::pearl_ball, "quest_balls_destroy 50 quest_balls_pearl quest_balls_marbles"},
    };
    std::set<std::string> made;
    // A new seed gives the titles their own sequence, whatever number of draws the checks above
    // have used up.
    quests()->random = engine::Random(7);
    for (const Draw& d : DrawMany(QuestType::BALLS, 3000)) made.insert(d.title);
    // Only the presence of each title is checked; the draws also produce other colours and counts.
    for (const auto& t : titles) EXPECT_TRUE(made.count(t.title)) << t.title;
}

TEST_F(ClassicQuestsTest, FireChakraGoalsNameTheirColourAndTakeTheirOwnCounts) {
    // Goals for one colour and goals for any marble are collected apart, because the same count
    // pays differently: 200 marbles bring 300 for a named colour but 200 for any.
    std::set<std::pair<int32_t, int32_t>> colourCounts, anyCounts;
    std::set<KBallType> colours;
    for (const Draw& d : DrawMany(QuestType::DESTROYEDWITH, 600)) {
        EXPECT_EQ(d.primary, KBallType::firechakra_ball);
        colours.insert(d.secondary);
        (d.secondary == KBallType::any ? anyCounts : colourCounts).insert({d.required, d.reward});
        // A goal for any marble leaves out the colour word, while a goal for one colour puts its
        // color_ key before the noun.
        const std::string noun = d.secondary == KBallType::any
                                     ? "quest_balls_marbles"
                                     : "color_" + ToString(d.secondary) + " quest_balls_marbles";
        EXPECT_EQ(d.title, "quest_balls_destroy " + std::to_string(d.required) + " " + noun +
                               " quest_balls_with_chakra");
    }
    EXPECT_EQ(colours.size(), 7u) << "any and the six colours";
    EXPECT_EQ(colourCounts, (std::set<std::pair<int32_t, int32_t>>{{100, 200}, {200, 300}}));
    EXPECT_EQ(anyCounts, (std::set<std::pair<int32_t, int32_t>>{{200, 200}, {350, 300}}));
}

// The first quest is of a kind that is normally redrawn, and its SPECIAL condition alone protects
// it. The other three are protected by their type.
TEST_F(ClassicQuestsTest, TrainingAndGoalLessQuestsAreNotRedrawn) {
    for (const Quest& q :
         {MakeQuest("training", QuestType::BALLS, false, 7, QuestCondition::SPECIAL),
          MakeQuest("stars", QuestType::STARS, false, 7), MakeQuest("tribe", QuestType::TRIBES, false, 7),
          MakeQuest("special", QuestType::SPECIAL, false, 7)}) {
        const Quest drawn = quests()->RandomizeQuest(q);
        EXPECT_EQ(drawn.title, q.title);
        // 7 is in none of the marble counts tested above, so a redraw of the first quest would
        // show here.
        EXPECT_EQ(drawn.requiredCount, 7);
    }
}

TEST_F(ClassicQuestsTest, ALevelGoalAt45AimsWithinItsPartAndSwapsAtThePartsEnd) {
    // 45 lies in the part from 41 to 60, so the next level is 46 and the part's last level is 60.
    CompleteLevels(45);
    // Three active cards come first, so the quest at index 3 is the one a swap has to bring.
    KPlayer::quests =
        std::vector<Quest>{MakeQuest("a", QuestType::GARDEN, true), MakeQuest("b", QuestType::FLOWERS, true),
                           MakeQuest("c", QuestType::COMBOS, true), MakeQuest("next", QuestType::BALLS)};
    std::set<int32_t> targets;
    int32_t swaps = 0;
    for (int32_t i = 0; i < 400; ++i) {
        // A draw that swaps takes a quest out of the queue and so changes the list. The copy is
        // put back after each round so that each draw starts from the same queue.
        std::vector<Quest> keep = List();
        const Quest drawn = quests()->RandomizeQuest(MakeQuest("quest3", QuestType::LEVELS));
        if (drawn.questType != QuestType::LEVELS) {
            ++swaps;
            EXPECT_EQ(drawn.questType, QuestType::BALLS) << "the next quest of the queue";
        } else {
            targets.insert(drawn.requiredCount);
            // As with the training quest for a level, progress is the number of levels already
            // scored and not 0.
            EXPECT_EQ(drawn.completedCount, 45);
            // The reward grows by 100 for each full five levels ahead. For 52 that is (52 - 45) /
            // 5 = 1 in whole numbers, so 200; for 59 it is 14 / 5 = 2, so 300.
            EXPECT_EQ(drawn.rewardAmount, std::min(100 + 100 * ((drawn.requiredCount - 45) / 5), 300));
            EXPECT_EQ(drawn.title, "quest_level_beat_level " + std::to_string(drawn.requiredCount));
            if (drawn.requiredCount == 52) {
                EXPECT_EQ(drawn.rewardAmount, 200);
            }
        }
        KPlayer::quests = keep;
    }
    EXPECT_EQ(*targets.begin(), 46);
    EXPECT_EQ(*targets.rbegin(), 59) << "60 ends the part: it swaps";
    // 46 to 59 are 14 levels, so none between the two ends is left out.
    EXPECT_EQ(targets.size(), 14u);
    EXPECT_GT(swaps, 0);
}

// Each case puts a quest that cannot be offered at the head of the queue and one that can right
// behind it. With 39 levels scored the next one is 40, the end of a part; with 80 there is no next
// level.
TEST_F(ClassicQuestsTest, TheNextQuestPassesOverWhatCannotBeOfferedNow) {
    const struct {
        const char* name;
        int32_t scored;
        bool signedIn;
        QuestType refused;
    } cases[] = {
        {"a level goal while the next level ends a part", 39, true, QuestType::LEVELS},
        {"a level goal once every level is scored", 80, true, QuestType::LEVELS},
        {"send lives while signed out", 30, false, QuestType::SENDLIVES},
        {"invite friends while signed out", 30, false, QuestType::INVITEFRIENDS},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CompleteLevels(c.scored);
        // The network is removed first, so that a sign-in from an earlier case does not reach the
        // signed-out ones.
        platform::InstallSocialNetwork(nullptr);
        if (c.signedIn) SignIn();
        KPlayer::quests = std::vector<Quest>{
            MakeQuest("a", QuestType::GARDEN, true), MakeQuest("b", QuestType::FLOWERS, true),
            MakeQuest("c", QuestType::COMBOS, true), MakeQuest("refused", c.refused),
            MakeQuest("ok", QuestType::VIZOZUD)};
        const Quest next = quests()->GetNextQuest();
        EXPECT_EQ(next.title, "ok");
        // Moving the refused quest to the back shifts the good one up from index 4 to 3, the first
        // place behind the cards. It is returned but also stays in the list.
        EXPECT_EQ(List()[3].title, "ok");
        EXPECT_EQ(List().back().title, "refused") << "passed over to the end";
    }
    // The same quests are fine otherwise.
    CompleteLevels(30);
    // With 30 levels scored the next one is 31, in the middle of the part from 26 to 40, and the
    // player is signed in, so none of the reasons for refusing applies.
    SignIn();
    for (QuestType kind : {QuestType::LEVELS, QuestType::SENDLIVES, QuestType::INVITEFRIENDS})
        EXPECT_TRUE(KQuests::IsQuestOK(MakeQuest("x", kind)));
}

TEST_F(ClassicQuestsTest, AQueueOfNothingOfferableFallsBackOnTheDefaultQuests) {
    CompleteLevels(80);
    std::vector<Quest> list = {MakeQuest("a", QuestType::GARDEN, true),
                               MakeQuest("b", QuestType::FLOWERS, true),
                               MakeQuest("c", QuestType::COMBOS, true)};
    // With all 80 levels scored each of these five is refused, so passing them over one by one can
    // never reach a quest to offer.
    for (int i = 0; i < 5; ++i) list.push_back(MakeQuest("level" + std::to_string(i), QuestType::LEVELS));
    KPlayer::quests = list;
    const Quest next = quests()->GetNextQuest();
    // The check goes by title, not by type, because the default quests bring a LEVELS quest of
    // their own, which stays in the list.
    EXPECT_TRUE(std::none_of(List().begin(), List().end(), [](const Quest& q) {
        return q.title.rfind("level", 0) == 0;
    })) << "the refused queue was cut away";
    // The defaults follow the cards, and the cards' kinds give way to them: one quest per kind.
    std::vector<QuestType> kinds;
    // Three cards and nine defaults would make 12 quests. Garden, flowers and combos then appear
    // twice, and the earlier ones, the cards, are dropped, which leaves nine.
    for (const Quest& q : List()) kinds.push_back(q.questType);
    EXPECT_EQ(kinds,
              (std::vector<QuestType>{QuestType::BALLS, QuestType::VIZOZUD, QuestType::COMBOS,
                                      QuestType::BOOSTERS, QuestType::FLOWERS, QuestType::LEVELS,
                                      QuestType::GARDEN, QuestType::DESTROYEDWITH, QuestType::SENDLIVES}));
    EXPECT_EQ(next.questType, QuestType::BOOSTERS) << "position 3 of the refilled list";
}

// One collected card and two that wait until 14:00 and 16:00. The replacement starts five hours
// after the latest waiting card, so it comes at 21:00, and the cards open one after another.
TEST_F(ClassicQuestsTest, ASwapWaitsBehindTheCardsStillWaiting) {
    CompleteLevels(30);
    const engine::DateTime noon = clock().Now();
    // The hours in the comments and messages of this test are counted from noon, so a fixture
    // clock set otherwise should stop it here.
    ASSERT_EQ(noon.Hour(), 12);
    Quest collected = MakeQuest("collected", QuestType::GARDEN, true);
    Quest second = MakeQuest("second", QuestType::FLOWERS);
    second.startTime = noon.AddHours(2);
    Quest third = MakeQuest("third", QuestType::COMBOS);
    third.startTime = noon.AddHours(4);
    KPlayer::quests = std::vector<Quest>{collected, second, third, MakeQuest("quest3", QuestType::BALLS),
                                         MakeQuest("later", QuestType::VIZOZUD)};
    const Quest next = quests()->SwapQuests(collected);
    EXPECT_EQ(next.questType, QuestType::BALLS);
    EXPECT_EQ(next.startTime, noon.AddHours(9)) << "16:00 + 5 h, not 17:00";
    EXPECT_FALSE(next.isActive);
    // The size stays at five: the queue gives up one quest to the cards, and the collected one
    // goes back into the queue.
    ASSERT_EQ(List().size(), 5u);
    // Taking out the collected card moves the two waiting cards up to 0 and 1, which frees index 2
    // for the new quest.
    EXPECT_EQ(List()[0].title, "second");
    EXPECT_EQ(List()[1].title, "third");
    EXPECT_EQ(List()[2].title, next.title) << "the new quest takes the freed card";
    EXPECT_EQ(List()[2].startTime, next.startTime);
    EXPECT_EQ(List().back().questType, QuestType::GARDEN) << "the old quest is cycled to the end";
    EXPECT_EQ(List().back().title, "");
    // The cycled quest carries no waiting time over from its turn as a card.
    EXPECT_EQ(List().back().startTime, engine::DateTime::MinValue);

    // With nobody waiting the swap waits five hours from now.
    KPlayer::quests =
        std::vector<Quest>{collected, MakeQuest("x", QuestType::FLOWERS, true),
                           MakeQuest("y", QuestType::COMBOS, true), MakeQuest("quest3", QuestType::BALLS)};
    // The other two cards are active, so they do not count as waiting, and the start is 12:00 + 5
    // h = 17:00.
    EXPECT_EQ(quests()->SwapQuests(collected).startTime, noon.AddHours(5));
}

// Same move as above, except that the SPECIAL condition keeps the old quest from being cycled to
// the end, so the list shrinks by one.
TEST_F(ClassicQuestsTest, ATrainingQuestLeavesTheListWhenItIsSwapped) {
    CompleteLevels(30);
    Quest training = MakeQuest("training", QuestType::LEVELS, true, 1, QuestCondition::SPECIAL);
    KPlayer::quests =
        std::vector<Quest>{training, MakeQuest("x", QuestType::FLOWERS, true),
                           MakeQuest("y", QuestType::COMBOS, true), MakeQuest("quest3", QuestType::BALLS)};
    quests()->SwapQuests(training);
    // What remains is the two other cards and the quest drawn from the queue.
    ASSERT_EQ(List().size(), 3u);
    EXPECT_TRUE(
        std::none_of(List().begin(), List().end(), [](const Quest& q) { return q.title == "training"; }));
}

// Of two ordinary quests of one type the later one stays, so among the six only the early marble
// quest goes. The level quest shares its type with both training quests, yet none of the three
// pushes out another.
TEST_F(ClassicQuestsTest, DuplicatesGiveWayToTheQuestNearestTheEndButTrainingStays) {
    KPlayer::quests =
        std::vector<Quest>{MakeQuest("balls early", QuestType::BALLS),
                           MakeQuest("train 1", QuestType::LEVELS, false, 1, QuestCondition::SPECIAL),
                           MakeQuest("garden", QuestType::GARDEN),
                           MakeQuest("train 2", QuestType::LEVELS, false, 1, QuestCondition::SPECIAL),
                           MakeQuest("levels", QuestType::LEVELS),
                           MakeQuest("balls late", QuestType::BALLS)};
    KQuests::ClearDuplicates();
    std::vector<std::string> titles;
    for (const Quest& q : List()) titles.push_back(q.title);
    // The order of the remaining quests is compared too, since positions decide which quest is a
    // card and which comes next.
    EXPECT_EQ(titles, (std::vector<std::string>{"train 1", "garden", "train 2", "levels", "balls late"}));
}

TEST_F(ClassicQuestsTest, CompletionCountsTheFirstAndSecondQuestsAndReplacesTheQuest) {
    CompleteLevels(30);
    // The same starting list serves each round, while the stored number of completed quests
    // carries on from one round to the next and selects the event.
    const std::vector<Quest> start = {
        MakeQuest("done", QuestType::GARDEN, true), MakeQuest("x", QuestType::FLOWERS, true),
        MakeQuest("y", QuestType::COMBOS, true), MakeQuest("quest3", QuestType::BALLS),
        MakeQuest("quest1", QuestType::VIZOZUD)};
    // The third completion has no event of its own, so neither count may change in that round.
    const char* expected[] = {"EvQuestFirstComplete", "EvQuestSecondComplete", nullptr};
    for (int32_t n = 0; n < 3; ++n) {
        SCOPED_TRACE(n);
        KPlayer::quests = start;
        // The recorded calls add up over the rounds, so each round compares with the numbers taken
        // before its own completion.
        const size_t first = CallsOf("EvQuestFirstComplete").size(),
                     second = CallsOf("EvQuestSecondComplete").size();
        const Quest next = quests()->CompleteQuest(start[0]);
        EXPECT_EQ(KPlayerPrefs::GetQuestCompletedCount(), n + 1);
        // The replacement is the quest at index 3, the first one behind the cards.
        EXPECT_EQ(next.questType, QuestType::BALLS);
        EXPECT_EQ(CallsOf("EvQuestFirstComplete").size() - first, expected[n] && n == 0 ? 1u : 0u);
        EXPECT_EQ(CallsOf("EvQuestSecondComplete").size() - second, expected[n] && n == 1 ? 1u : 0u);
    }
}

TEST_F(ClassicQuestsTest, LivesSentCountForActiveSendLivesQuestsAndSaveThePotions) {
    // A progress of 4 out of 5 lets the three lives sent below overshoot the goal.
    Quest sendLives = MakeQuest("send", QuestType::SENDLIVES, true, 5);
    sendLives.completedCount = 4;
    Quest waiting = MakeQuest("waiting", QuestType::SENDLIVES, false, 5);
    Quest invite = MakeQuest("invite", QuestType::INVITEFRIENDS, true, 5);
    KPlayer::quests = std::vector<Quest>{sendLives, waiting, invite};
    // False counts lives sent and true, further down, counts friends invited. The amount goes only
    // to active quests of the matching type, so the waiting quest and the invitation stay at 0.
    KQuests::AddFacebookData(false, 3);
    // 4 + 3 = 7 on a goal of 5. The cap belongs to CheckIfCompletedQuests, so code that reads the
    // progress before that check must allow for a value above the goal.
    EXPECT_EQ(List()[0].completedCount, 7) << "not clamped here";
    EXPECT_EQ(List()[1].completedCount, 0);
    EXPECT_EQ(List()[2].completedCount, 0);
    ASSERT_FALSE(saves.saves().empty());
    EXPECT_EQ(saves.last().description, "PotionUpdateQuestFB");
    EXPECT_EQ(saves.last().parts, (KSaveLoad::Parts{{DBSaveParameter::Potion}}));

    KQuests::AddFacebookData(true, 2);
    EXPECT_EQ(List()[2].completedCount, 2);

    // Nothing to count: no save.
    saves.clear();
    // The first call has a matching active quest but an amount of 0; the second has an amount but
    // no matching quest. Each alone is enough to leave out the save.
    KQuests::AddFacebookData(false, 0);
    KPlayer::quests = std::vector<Quest>{MakeQuest("garden", QuestType::GARDEN, true)};
    KQuests::AddFacebookData(false, 3);
    EXPECT_TRUE(saves.saves().empty());
}

TEST_F(ClassicQuestsTest, JoiningATribeCompletesAnActiveTribeQuestOrDropsAWaitingOne) {
    KPlayer::quests =
        std::vector<Quest>{MakeQuest("tribe", QuestType::TRIBES, true), MakeQuest("g", QuestType::GARDEN)};
    // The quest needs a count of 1, so this single step completes it. It stays in the list, unlike
    // the waiting one further down.
    KQuests::TribeJoined();
    EXPECT_EQ(List()[0].completedCount, 1);
    EXPECT_TRUE(KPlayerPrefs::GetQuestJoinTribesPassed());

    KPlayer::quests =
        std::vector<Quest>{MakeQuest("g", QuestType::GARDEN), MakeQuest("tribe", QuestType::TRIBES)};
    KQuests::TribeJoined();
    // A tribe quest that was still waiting could no longer be fulfilled by joining, so it is
    // removed and the queue closes up.
    ASSERT_EQ(List().size(), 1u);
    EXPECT_EQ(List()[0].title, "g");
}

// Being active and being of the garden type are both needed: the second quest lacks the first, the
// third lacks the other.
TEST_F(ClassicQuestsTest, AGardenUpgradeCountsForActiveGardenQuests) {
    KPlayer::quests =
        std::vector<Quest>{MakeQuest("a", QuestType::GARDEN, true), MakeQuest("b", QuestType::GARDEN),
                           MakeQuest("c", QuestType::FLOWERS, true)};
    KQuests::AddUpgradedGardenArea();
    EXPECT_EQ(List()[0].completedCount, 1);
    EXPECT_EQ(List()[1].completedCount, 0);
    EXPECT_EQ(List()[2].completedCount, 0);
}

TEST_F(ClassicQuestsTest, EachRewardTypeIsGrantedItsOwnWay) {
    // The later rewards are copies of this quest with another type and amount, so the reward type
    // is what selects the path.
    Quest potions = MakeQuest("p", QuestType::GARDEN);
    potions.rewardAmount = 300;
    const int32_t before = KPlayer::GetPlayerPotions();
    EXPECT_TRUE(KQuests::CollectReward(potions));
    EXPECT_EQ(KPlayer::GetPlayerPotions(), before + 300);

    Quest lives = potions;
    lives.rewardType = KQuests::RewardType::LIVES;
    lives.rewardAmount = 2;
    // Starting from one life, the reward of 2 gives 3, so the lives are added and do not replace
    // the old number.
    KPlayer::SetPlayerLives(1);
    EXPECT_TRUE(KQuests::CollectReward(lives));
    EXPECT_EQ(KPlayer::GetPlayerLives(), 3);

    Quest unlimited = potions;
    unlimited.rewardType = KQuests::RewardType::INFINITYLIVES;
    unlimited.rewardAmount = 2;
    EXPECT_TRUE(KQuests::CollectReward(unlimited));
    EXPECT_TRUE(KPlayer::InfinityLivesPlayON());
    // An amount of 2 means two minutes here, 2 * 60 = 120 seconds. The exact value relies on the
    // clock not moving between the grant and the check.
    EXPECT_EQ(KPlayer::InfinityLivesTimeLeftSeconds(), 120) << "minutes to seconds";
}

// The pin marks level 71 on the map. At 71 scored levels one call both opens the quests and still
// adds the pin; only a flag that was stored beforehand keeps the pin away.
TEST_F(ClassicQuestsTest, TheUnlockGateMarksTheQuestLevelUntilQuestsOpen) {
    const struct {
        const char* name;
        bool stored;
        int32_t scored;
        bool flagAfter;
        bool pinAdded;
    } cases[] = {
        {"before the unlock level", false, 70, false, true},
        {"past it", false, 71, true, true},
        {"already open", true, 75, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The list is restored for each case, otherwise the 71 added by an earlier case would be
        // counted again in the next.
        KGameSettings::specialPinLevels() = pins;
        KPlayerPrefs::SetQuestUnlocked(c.stored);
        CompleteLevels(c.scored);
        QuestUnlocker().SetUpUnlockLevel();
        EXPECT_EQ(KPlayerPrefs::GetQuestUnlocked(), c.flagAfter);
        const auto& levels = KGameSettings::specialPinLevels();
        // Counting the entries, not just looking for one, also catches a level that was added
        // twice.
        EXPECT_EQ(std::count(levels.begin(), levels.end(), 71), c.pinAdded ? 1 : 0);
    }
}

}  // namespace
