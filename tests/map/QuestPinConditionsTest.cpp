// Whether a hunt task can be progressed on a level, from the level's record and table entry.

#include <string>

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "map/quests/IQuestPinConditionMet.h"
#include "ranking/ScavangerHunt.h"

namespace {

// One row of the table below. The type picks the condition through ScavangerHunt::PinCondition,
// while record and data are the two sources it may read. The ball only matters for tasks of type
// Balls, so the other rows pass B::any. The text in what is printed when a row fails.
struct Case {
    const char* what;
    QuestType type;
    KBallType ball;
    KLevel record;
    LevelData data;
    bool met;
};

// The index stays at 1 unless a row passes another, which keeps a record below level five, where
// fire chakra starts to count.
KLevel Record(std::vector<KBallType> balls, int32_t index = 1) {
    KLevel level;
    level.typeOfballs = std::move(balls);
    level.levelIndex = index;
    return level;
}

LevelData Data(LevelType type) {
    LevelData data;
    data.levelType = type;
    return data;
}

}  // namespace

TEST(QuestPinConditionsTest, EachKindOfTaskAsksItsOwnOfTheLevel) {
    using B = KBallType;
    // This record and the next three list only red, so a true answer for skulls, flowers or
    // power-ups has to come from their own field and not from the list of balls.
    KLevel skulls = Record({B::red});
    skulls.skullAverageShow = 0.2f;
    KLevel flowers = Record({B::red});
    flowers.flowerAppearanceTimeInLevel = {12.5f};
    KLevel powerups = Record({B::red});
    // One number above zero in one entry is enough: "slow" is all zeros, yet the 4 under "stop"
    // makes the level count. With the "slow" entry alone, as in idlePowerups, the list is not
    // empty but the condition is still false.
    powerups.powerUpArray = {{"slow", {0, 0, 0}}, {"stop", {0, 4, 0}}};
    KLevel idlePowerups = Record({B::red});
    idlePowerups.powerUpArray = {{"slow", {0, 0, 0}}};
    const LevelData plain = Data(LevelType::DESTROY_ALL);

    const Case cases[] = {
        {"any marble, any level", QuestType::Balls, B::any, Record({}), plain, true},
        {"a colour the level has", QuestType::Balls, B::blue, Record({B::red, B::blue}), plain, true},
        {"a colour it lacks", QuestType::Balls, B::orange, Record({B::red, B::blue}), plain, false},
        {"fire chakra from level five", QuestType::Balls, B::firechakra_ball, Record({B::red}, 5), plain, true},
        {"no fire chakra before", QuestType::Balls, B::firechakra_ball, Record({B::red}, 4), plain, false},
        {"skulls where they show", QuestType::Balls, B::skull_ball, skulls, plain, true},
        {"no skulls elsewhere", QuestType::Balls, B::skull_ball, Record({B::red}), plain, false},
        {"dragonflies in their levels", QuestType::Balls, B::ball_dragonFly, Record({}), Data(LevelType::DRAGONFLY),
         true},
        {"no dragonflies elsewhere", QuestType::Balls, B::ball_dragonFly, Record({}), plain, false},
        {"a kind no level serves", QuestType::Balls, B::mine_ball, Record({B::red}), plain, false},
        {"the boss in its levels", QuestType::Vizozud, B::any, Record({}), Data(LevelType::VIZOZUD), true},
        {"no boss elsewhere", QuestType::Vizozud, B::any, Record({}), Data(LevelType::TIMED), false},
        {"flowers that bloom", QuestType::Flowers, B::any, flowers, plain, true},
        {"no flowers", QuestType::Flowers, B::any, Record({B::red}), plain, false},
        {"a power-up that appears", QuestType::Powerups, B::any, powerups, plain, true},
        {"power-ups that never do", QuestType::Powerups, B::any, idlePowerups, plain, false},
        {"no power-ups", QuestType::Powerups, B::any, Record({B::red}), plain, false},
    };
    for (const Case& c : cases) {
        const IQuestPinConditionMet* condition = ScavangerHunt::PinCondition(c.type);
        // An assertion that ends the test, because the pointer is dereferenced a few lines down.
        ASSERT_NE(condition, nullptr) << c.what;
        BaseQuestData quest;
        quest.questType = c.type;
        quest.ballType = c.ball;
        EXPECT_EQ(condition->IsConditionMet(c.record, c.data, quest), c.met) << c.what;
    }
    // These kinds of task have no condition object at all. A null result is therefore a regular
    // answer, and a caller has to test for it before calling IsConditionMet.
    for (QuestType open : {QuestType::Levels, QuestType::Stars, QuestType::MakeGaps})
        EXPECT_EQ(ScavangerHunt::PinCondition(open), nullptr) << static_cast<int>(open);
}

TEST(QuestPinConditionsTest, ShippedLevelsAreReadAndAMissingOneMeetsNothing) {
    BaseQuestData quest;
    quest.questType = QuestType::Balls;
    quest.ballType = KBallType::blue;
    const BallQuest balls;
    // This overload takes a level number instead of a record and a table entry, so the answer
    // rests on the level data that ships with the game.
    EXPECT_TRUE(balls.IsConditionMet(1, quest)) << "level 1 rolls red and blue";
    quest.ballType = KBallType::green;
    EXPECT_FALSE(balls.IsConditionMet(1, quest));
    engine::LogCapture log;
    // B::any was met even by an empty record in the table above, so a false here can only come
    // from the level being absent. The error is expected once for the one call.
    quest.ballType = KBallType::any;
    EXPECT_FALSE(balls.IsConditionMet(99999, quest));
    EXPECT_EQ(log.CountContaining("Task condition of level 99999", engine::LogLevel::Error), 1);
}
