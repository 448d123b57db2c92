/*
 * Checks how reward types are turned into icon sprites, first with the shipped table and then with
 * small tables read from JSON. Ordinary rewards are found by their key, while the monthly pass
 * creatures are taken by position from a list of their own, so the two groups are checked in
 * different ways. A type without an icon must give null, both as the result and through the output
 * parameter.
 */
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "foundation/RewardTypeExtensions.h"
#include "shell/ui/RewardTypeIconResources.h"
#include "support/EngineFixture.h"

namespace {

class RewardTypeIconResourcesTest : public testsupport::EngineTest {};

// The reward types a reward display shows: every item kind and special kind but none.
const RewardType kShown[] = {
    RewardType::superstorm,        RewardType::thunderbolt,         RewardType::shockwave,
    RewardType::potion,            RewardType::infinity_lives,      RewardType::gold,
    RewardType::life,              RewardType::MineField,           RewardType::RainbowRush,
    RewardType::ChakraCharge,      RewardType::RazoRaviver,         RewardType::EightLives,
    RewardType::SkinItem,          RewardType::Gem,                 RewardType::ShooterGunTime,
    RewardType::ShooterDefrostTime, RewardType::ShooterDegummyTime, RewardType::ShooterRicochetTime,
    RewardType::ShooterMostExpensiveTime, RewardType::InfiniteMineField, RewardType::InfiniteRainbowRush,
    RewardType::InfiniteChakraCharge,
};

TEST_F(RewardTypeIconResourcesTest, TheShippedTableHasAnIconForEveryShownRewardAndEachCreature) {
    const RewardTypeIconResources& table = RewardTypeIconResources::Shipped();
    for (RewardType type : kShown) {
        engine::SpritePtr out;
        engine::SpritePtr icon = table.GetRewardSprite(type, out);
        ASSERT_NE(icon, nullptr) << static_cast<int>(type);
        EXPECT_EQ(icon, out) << "returned and written";
        EXPECT_GT(icon->texture()->width(), 0);
    }
    ASSERT_EQ(table.monthlyPassCreatureResources.icons.size(), 6u);
    for (int i = 0; i < 6; ++i) {
        // The creature types have consecutive codes from 20023, and the distance from that start
        // is the position in the list: 20025 must give icons[2]. Reordering the enum or the list
        // breaks the pairing.
        auto type = static_cast<RewardType>(20023 + i);
        EXPECT_EQ(table.GetRewardSprite(type), table.monthlyPassCreatureResources.icons[static_cast<size_t>(i)]);
        EXPECT_NE(table.GetRewardSprite(type), nullptr);
    }
    EXPECT_EQ(table.GetRewardSprite(RewardType::MonthlyPassCreature3)->name(), "Resources/Sprites/MonthlyPass/creature3");
    // Starts as a real sprite, so the null check below proves that the lookup overwrites it and
    // leaves no old icon standing.
    engine::SpritePtr out = engine::Sprite::Square();
    EXPECT_EQ(table.GetRewardSprite(RewardType::none, out), nullptr);
    EXPECT_EQ(out, nullptr) << "none is written too";
}

TEST_F(RewardTypeIconResourcesTest, TheFirstPairOfATypeWinsAndAShortCreatureListGivesNone) {
    // Both pairs carry key 64 but different paths, so the name of the sprite found tells which
    // pair was kept.
    auto table = RewardTypeIconResources::Read(engine::Json::parse(R"({
        "rewards": [{"Key": 64, "Value": "Resources/Sprites/RewardIcons/gold"},
                    {"Key": 64, "Value": "Resources/Sprites/RewardIcons/life"}],
        "monthlyPassCreatureResources": {"icons": ["Resources/Sprites/MonthlyPass/creature1"]}})"));
    ASSERT_TRUE(table.has_value());
    EXPECT_EQ(table->GetRewardSprite(RewardType::gold)->name(), "Resources/Sprites/RewardIcons/gold");
    EXPECT_NE(table->GetRewardSprite(RewardType::MonthlyPassCreature1), nullptr);
    // The list has one icon, so the second creature's position, 1, is past its end and must give
    // null.
    EXPECT_EQ(table->GetRewardSprite(RewardType::MonthlyPassCreature2), nullptr);
    EXPECT_EQ(table->GetRewardSprite(RewardType::Gem), nullptr);

    // Well-formed JSON of the wrong shape, a number where the list belongs, fails the whole read.
    EXPECT_FALSE(RewardTypeIconResources::Read(engine::Json::parse(R"({"rewards": 3})")).has_value());
}

}  // namespace
