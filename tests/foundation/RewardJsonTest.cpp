/*
 * Checks that rewards and gifts read from JSON keep the type and amount they were stored with,
 * while a Reward built in code may be exchanged for another type. Expected values are therefore
 * made with AsStored, which skips the exchange.
 */
#include <gtest/gtest.h>

#include "engine/JsonRecord.h"
#include "foundation/LegacyHandler.h"
#include "foundation/PlayerGift.h"
#include "foundation/Reward.h"

namespace {

TEST(RewardJson, ReadRewardsAreTakenAsStored) {
    // The exchange checked at the end depends on this switch.
    ASSERT_TRUE(LegacyHandler::BlockPotions);
    auto reward = engine::JsonRecord::Parse<Reward>(R"({"type": 16, "amount": 5})");
    ASSERT_TRUE(reward.ok()) << reward.error();
    EXPECT_EQ(reward->type, RewardType::potion);
    EXPECT_EQ(reward->amount, 5);
    // Made in code, the same reward is exchanged.
    EXPECT_EQ(Reward(RewardType::potion, 5).type, RewardType::infinity_lives);
}

TEST(RewardJson, RoundTripAndBadRecords) {
    EXPECT_EQ(engine::JsonRecord::ToText(Reward::AsStored(RewardType::ShooterGunTime, 30)),
              R"({"type":20015,"amount":30})");
    auto missing = engine::JsonRecord::Parse<Reward>(R"({"amount": 7})");
    ASSERT_TRUE(missing.ok());
    // A missing type reads as none and is no error, whereas a type given as text makes the record
    // fail.
    EXPECT_EQ(*missing, Reward::AsStored(RewardType::none, 7));
    EXPECT_FALSE(engine::JsonRecord::Parse<Reward>(R"({"type": "gold", "amount": 7})").ok());
    EXPECT_FALSE(engine::JsonRecord::Parse<Reward>("{").ok());
}

TEST(RewardJson, PlayerGift) {
    auto gift = engine::JsonRecord::Parse<PlayerGift>(
        R"({"Title": "Welcome back", "Subtitle": "", "Rewards": [{"type": 64, "amount": 20}, {"type": 16, "amount": 100}]})");
    ASSERT_TRUE(gift.ok()) << gift.error();
    EXPECT_EQ(gift->Title, "Welcome back");
    // Type 16 inside the list stays a potion, so nested rewards are not exchanged either.
    EXPECT_EQ(gift->Rewards, (std::vector<Reward>{Reward::AsStored(RewardType::gold, 20),
                                                  Reward::AsStored(RewardType::potion, 100)}));
    auto again = engine::JsonRecord::Parse<PlayerGift>(engine::JsonRecord::ToText(*gift));
    ASSERT_TRUE(again.ok());
    EXPECT_EQ(again->Rewards, gift->Rewards);
}

}  // namespace
