/*
 * Checks how rewards are built, exchanged, named, printed and read from deep link queries. The
 * constructor may swap one kind for another according to LegacyHandler::BlockPotions, the player's
 * inventory and the shooter roster, while Reward::AsStored keeps kind and amount as given and so
 * supplies the expected values. Those three inputs are process-wide, so the fixture sets up the
 * inventory and roster before a test and restores all three afterwards. The exchange happens
 * inside the constructor, so a test must change the inventory or roster before it builds the
 * reward.
 */
#include <gtest/gtest.h>

#include "backend/economy/EconomyWrapper.h"
#include "engine/Log.h"
#include "foundation/GameResource.h"
#include "foundation/LegacyHandler.h"
#include "foundation/Reward.h"
#include "foundation/RewardTypeExtensions.h"
#include "gameplay/specials/shooters/ShooterManager.h"
#include "support/ScopedAssetsFolder.h"

// Readable failures: "gold 30" rather than bytes.
void PrintTo(const Reward& r, std::ostream* os) {
    *os << Reward::GetRewardName(r.type) << " " << r.amount;
}

namespace {

using RT = RewardType;

// The roster and the inventory are process-wide; each test starts from a known pair. The roster
// fixture holds Default 0, Defrost 500, Degummy 500, Gun 300 and Ricochet 400 gems, in that order.
class RewardTest : public ::testing::Test {
protected:
    // Members are built before this body runs, so the assets folder already points at the shooter
    // fixture when the roster loads. The empty list after the reset matters too: it turns
    // "inventory not loaded" into "loaded, owning nothing".
    RewardTest() {
        ShooterManager::Instance().LoadRoster();
        EconomyWrapper::Instance().ResetForTests();
        EconomyWrapper::Instance().SetListOfPlayerItems({});
    }
    // BlockPotions goes back to true because the tests that rely on it do not all set it
    // themselves. This body runs before the members are destroyed, so the fixture folder is still
    // in place while the shared state is cleared.
    ~RewardTest() override {
        LegacyHandler::BlockPotions = true;
        EconomyWrapper::Instance().ResetForTests();
        ShooterManager::Instance().shooters.clear();
    }
    testsupport::ScopedAssetsFolder assets{testsupport::FixturePath("shooters")};
    // Replaces the whole inventory instead of adding to it, so a loop can call it once per case
    // without items from the previous case leaking in.
    static void Own(std::vector<PlayerInventoryItem> items) {
        EconomyWrapper::Instance().SetListOfPlayerItems(std::move(items));
    }
    engine::LogCapture log;
};

// An item owned for good, the form that blocks timed rewards for its shooter. The instance id
// derives from the name, "Gun" giving "Gun-1", so different shooters never share one.
PlayerInventoryItem Unlimited(const char* shooter) {
    return {.ItemGUID = shooter, .InstanceGUID = std::string(shooter) + "-1", .Unlimited = true};
}
// The same item held only for a while. It does not count as owned, so a timed reward for its
// shooter is kept.
PlayerInventoryItem TryOut(const char* shooter) {
    return {.ItemGUID = shooter, .InstanceGUID = std::string(shooter) + "-1", .Unlimited = false};
}

// The exchanged amount does not scale with the potions: 5 potions give 10 here, and 100 potions
// give 10 in DeepLinkQueries.
TEST_F(RewardTest, PotionsBecomeInfiniteLivesWhileBlocked) {
    EXPECT_EQ(Reward(RT::potion, 5), Reward::AsStored(RT::infinity_lives, 10));
    // The flag is read when a reward is constructed, so flipping it affects the next reward and
    // leaves existing ones alone.
    LegacyHandler::BlockPotions = false;
    EXPECT_EQ(Reward(RT::potion, 5), Reward::AsStored(RT::potion, 5));
    // Stored rewards are never exchanged.
    LegacyHandler::BlockPotions = true;
    EXPECT_EQ(Reward::AsStored(RT::potion, 5).type, RT::potion);
}

// The amount carries over unchanged, so 30 minutes with an owned Gun become 30 gold. Defrost is
// only held for a while and Ricochet is missing from the inventory, and both cases keep the timed
// reward.
TEST_F(RewardTest, TimedShooterOwnedForGoodBecomesGold) {
    Own({Unlimited("Gun"), TryOut("Defrost")});
    EXPECT_EQ(Reward(RT::ShooterGunTime, 30), Reward::AsStored(RT::gold, 30));
    EXPECT_EQ(Reward(RT::ShooterDefrostTime, 30), Reward::AsStored(RT::ShooterDefrostTime, 30));
    EXPECT_EQ(Reward(RT::ShooterRicochetTime, 15), Reward::AsStored(RT::ShooterRicochetTime, 15));
}

// The regular list is still the empty one from the fixture, so the offline entry alone makes
// Degummy count as owned.
TEST_F(RewardTest, ItemsQueuedOfflineCountAsOwned) {
    EconomyWrapper::Instance().AddOfflineInventory(Unlimited("Degummy"));
    EXPECT_EQ(Reward(RT::ShooterDegummyTime, 20).type, RT::gold);
}

// Undoes the empty list set by the fixture. Without a loaded inventory the constructor treats the
// shooter as not owned and keeps the timed kind instead of failing.
TEST_F(RewardTest, InventoryNotYetLoadedOwnsNothing) {
    EconomyWrapper::Instance().ResetForTests();
    EXPECT_EQ(Reward(RT::ShooterGunTime, 30).type, RT::ShooterGunTime);
}

// The placeholder kind resolves to the timed kind of the dearest shooter without an unlimited
// item. As items are added the answer moves down the prices: Defrost 500, Degummy 500, Ricochet
// 400, Gun 300, and gold once no candidate remains. The amount stays 60 throughout.
TEST_F(RewardTest, MostExpensiveShooterIsTheDearestNotOwned) {
    struct Case {
        std::vector<PlayerInventoryItem> owned;
        Reward expected;
    };
    // The table may be built before any inventory is set, because AsStored does not look at it.
    // The reward under test must be built after Own.
    const Case cases[] = {
        // Defrost and Degummy share the top price; the roster order decides.
        {{}, Reward::AsStored(RT::ShooterDefrostTime, 60)},
        {{Unlimited("Defrost")}, Reward::AsStored(RT::ShooterDegummyTime, 60)},
        {{TryOut("Defrost")}, Reward::AsStored(RT::ShooterDefrostTime, 60)},
        {{Unlimited("Defrost"), Unlimited("Degummy")}, Reward::AsStored(RT::ShooterRicochetTime, 60)},
        {{Unlimited("Defrost"), Unlimited("Degummy"), Unlimited("Ricochet")},
         Reward::AsStored(RT::ShooterGunTime, 60)},
        // "Default" is never offered, whatever its price.
        {{Unlimited("Defrost"), Unlimited("Degummy"), Unlimited("Ricochet"), Unlimited("Gun")},
         Reward::AsStored(RT::gold, 60)},
    };
    for (const auto& c : cases) {
        Own(c.owned);
        const Reward reward(RT::ShooterMostExpensiveTime, 60);
        EXPECT_EQ(reward, c.expected) << Reward::GetRewardName(reward.type) << " " << c.owned.size();
    }
}

// Two different dead ends. With Default skipped despite its 9999, Laser is the pick, but it has no
// timed kind and so gives none. An empty roster has no candidate to pick, which gives gold, as
// when everything is owned. The amount of 45 survives both.
TEST_F(RewardTest, MostExpensiveSkipsDefaultAndUnknownShootersGiveNone) {
    ShooterManager::Instance().shooters = {{"Default", {.name = "Default", .price = 9999, .hidden = false}},
                                           {"Laser", {.name = "Laser", .price = 800, .hidden = false}}};
    EXPECT_EQ(Reward(RT::ShooterMostExpensiveTime, 45), Reward::AsStored(RT::none, 45));
    ShooterManager::Instance().shooters.clear();
    EXPECT_EQ(Reward(RT::ShooterMostExpensiveTime, 45), Reward::AsStored(RT::gold, 45));
}

// Kinds outside the exchange rules pass through the constructor unchanged, including none with a
// non-zero amount. Potion and the timed shooter kinds are absent because the constructor may
// replace them.
TEST_F(RewardTest, OtherKindsAreKept) {
    for (RT type : {RT::none, RT::superstorm, RT::gold, RT::Gem, RT::infinity_lives, RT::InfiniteMineField,
                    RT::MonthlyPassCreature3}) {
        EXPECT_EQ(Reward(type, 7), Reward::AsStored(type, 7));
    }
}

// Timed kinds count minutes: below 60 they print as minutes, from 60 on as whole hours rounded
// down. So 150 / 60 gives "2h" and the other 30 minutes are not shown, while 1440 / 60 gives
// "24h". Other kinds print the bare number, which is why life 60 is "60" and not "1h".
TEST_F(RewardTest, AmountStrings) {
    struct Case {
        Reward reward;
        const char* text;
    };
    const Case cases[] = {
        {Reward::AsStored(RT::infinity_lives, 59), "59m"},
        {Reward::AsStored(RT::infinity_lives, 60), "1h"},
        {Reward::AsStored(RT::infinity_lives, 150), "2h"},
        {Reward::AsStored(RT::ShooterMostExpensiveTime, 0), "0m"},
        {Reward::AsStored(RT::InfiniteChakraCharge, 1440), "24h"},
        {Reward::AsStored(RT::gold, 150), "150"},
        {Reward::AsStored(RT::life, 60), "60"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.reward.GetAmountString(), c.text) << c.reward.amount;
}

// Each setter overwrites both kind and amount, so the second call leaves nothing of the first.
// SetInfiniteLives takes no argument and always stores 120 minutes.
TEST_F(RewardTest, SettersAndEmptyReward) {
    Reward r;
    EXPECT_EQ(r, Reward::AsStored(RT::none, 0));
    r.SetInfiniteLives();
    EXPECT_EQ(r, Reward::AsStored(RT::infinity_lives, 120));
    r.SetRazoRaviver(3);
    EXPECT_EQ(r, Reward::AsStored(RT::RazoRaviver, 3));
}

// The lookups use separate vocabularies and are not interchangeable. GetRewardName prints
// "minefield" but deep links expect "mine_field", so a printed name need not read back. Deep link
// names ignore case ("GEM" works), whereas GetRewardItemTypeFrom does not accept "Booster4" for
// "booster4". Unknown text gives none, and a kind without a name gives "other".
TEST_F(RewardTest, NameTables) {
    EXPECT_EQ(Reward::GetRewardName(RT::MineField), "minefield");
    EXPECT_EQ(Reward::GetRewardName(RT::EightLives), "other");
    EXPECT_EQ(Reward::GetRewardName(RT::MonthlyPassCreature1), "other");
    EXPECT_EQ(Reward::GetRewardName(static_cast<RT>(3)), "other");
    EXPECT_EQ(Reward::GetRewardTypeForDeepLink("mine_field"), RT::MineField);
    EXPECT_EQ(Reward::GetRewardTypeForDeepLink("GEM"), RT::Gem);
    EXPECT_EQ(Reward::GetRewardTypeForDeepLink("minefield"), RT::none);
    EXPECT_EQ(Reward::GetRewardTypeForDeepLink("RazoRaviver"), RT::none);
    EXPECT_EQ(Reward::GetRewardTypeForDeepLink(""), RT::none);
    EXPECT_EQ(Reward::GetRewardItemTypeFrom("booster4"), RT::ChakraCharge);
    EXPECT_EQ(Reward::GetRewardItemTypeFrom("refill"), RT::life);
    EXPECT_EQ(Reward::GetRewardItemTypeFrom("Booster4"), RT::none);
    EXPECT_EQ(Reward::GetRewardItemTypeFrom("life"), RT::none);
    EXPECT_EQ(Reward::GetRewardItemType("RazoRaviver"), RT::RazoRaviver);
    EXPECT_EQ(Reward::GetRewardItemType("gem"), RT::none);
    EXPECT_EQ(Reward::GetRewardItemType("infinite_rainbow_rush"), RT::InfiniteRainbowRush);
    // The two shooter functions must stay inverse to each other: a shooter added to only one of
    // them would break this round trip.
    for (const char* shooter : {"Gun", "Defrost", "Degummy", "Ricochet"}) {
        EXPECT_EQ(Reward::ShooterRewardTimedToGuidName(Reward::ShooterGuidNameToTimedReward(shooter)),
                  shooter);
    }
    EXPECT_EQ(Reward::ShooterGuidNameToTimedReward("Default"), RT::none);
    EXPECT_EQ(Reward::ShooterRewardTimedToGuidName(RT::ShooterMostExpensiveTime), "");
    EXPECT_TRUE(RewardTypeExtensions::IsMonthlyPassCreature(RT::MonthlyPassCreature1));
    EXPECT_TRUE(RewardTypeExtensions::IsMonthlyPassCreature(RT::MonthlyPassCreature6));
    EXPECT_FALSE(RewardTypeExtensions::IsMonthlyPassCreature(RT::InfiniteChakraCharge));
    EXPECT_FALSE(RewardTypeExtensions::IsMonthlyPassCreature(static_cast<RT>(20029)));
}

// A query splits at "&", "/" and "\". A rewardtype piece leaves a kind waiting, and the next
// rewardamount uses it up and adds a reward. In "rewardtype=gold&rewardamount=4&rewardamount=5"
// the 4 consumes gold and the 5 finds nothing waiting, so one reward results. Rewards go through
// the exchanging constructor, so 100 magic potions come out as 10 infinity_lives.
TEST_F(RewardTest, DeepLinkQueries) {
    // Needed by the first case, where shooter_gun_time 30 must turn into gold 30.
    Own({Unlimited("Gun")});
    struct Case {
        const char* query;
        std::vector<Reward> rewards;
        int errors;
    };
    // 2147483648 is one more than a 32-bit int can hold and is refused like text, with one logged
    // error. A negative amount parses and is kept.
    const Case cases[] = {
        {"deeplinkid=7&rewardtype=Gold&rewardamount=50&rewardtype=shooter_gun_time&rewardamount=30",
         {Reward::AsStored(RT::gold, 50), Reward::AsStored(RT::gold, 30)},
         0},
        {"rewardtype=gem/rewardamount=5\\rewardtype=thunderbolt&&rewardamount=2",
         {Reward::AsStored(RT::Gem, 5), Reward::AsStored(RT::thunderbolt, 2)},
         0},
        // An amount before its kind is ignored, and so is the kind left waiting.
        {"rewardamount=50&rewardtype=gold", {}, 0},
        // Pair names are exact; kind names are not.
        {"RewardType=gold&rewardamount=50", {}, 0},
        {"rewardtype=GEM&rewardamount=3", {Reward::AsStored(RT::Gem, 3)}, 0},
        // An unknown kind clears the waiting one.
        {"rewardtype=gold&rewardtype=diamonds&rewardamount=9", {}, 0},
        {"rewardtype=gold&rewardamount=4&rewardamount=5", {Reward::AsStored(RT::gold, 4)}, 0},
        // Pieces without exactly one "=" drop out.
        {"rewardtype=gold=x&rewardtype=life&x&rewardamount=1", {Reward::AsStored(RT::life, 1)}, 0},
        // A bad amount stops the walk: what came before stays.
        {"rewardtype=gold&rewardamount=lots&rewardtype=gem&rewardamount=5", {}, 1},
        {"rewardtype=gem&rewardamount=5&rewardtype=gold&rewardamount=", {Reward::AsStored(RT::Gem, 5)}, 1},
        {"rewardtype=gold&rewardamount=2147483648", {}, 1},
        {"rewardtype=gold&rewardamount=-3", {Reward::AsStored(RT::gold, -3)}, 0},
        {"rewardtype=magic_potion&rewardamount=100", {Reward::AsStored(RT::infinity_lives, 10)}, 0},
        {"", {}, 0},
    };
    for (const auto& c : cases) {
        // The capture lasts for the whole test, so without clearing it errors of earlier cases
        // would add to this count.
        log.Clear();
        EXPECT_EQ(Reward::GetRewardsFromDeepLinkString(c.query), c.rewards) << c.query;
        EXPECT_EQ(log.Count(engine::LogLevel::Error), c.errors) << c.query;
    }
}

// The unlimited flag decides which number is used: Amount (4) without it, AvailabilityTimeLength
// (90) with it. For life it also changes the kind to infinity_lives, while gold stays gold.
// Potions remain potions even though BlockPotions is up, so the conversion bypasses the exchange.
// An unknown type gives none but keeps its amount.
TEST_F(RewardTest, GameResourceConvertsWithoutTheOverride) {
    struct Case {
        ResourceType type;
        bool unlimited;
        Reward expected;
    };
    const Case cases[] = {
        {ResourceType::Potion, false, Reward::AsStored(RT::potion, 4)},
        {ResourceType::Life, false, Reward::AsStored(RT::life, 4)},
        {ResourceType::Life, true, Reward::AsStored(RT::infinity_lives, 90)},
        {ResourceType::Gold, true, Reward::AsStored(RT::gold, 90)},
        {ResourceType::ChakraCharge, false, Reward::AsStored(RT::ChakraCharge, 4)},
        {ResourceType::Gem, false, Reward::AsStored(RT::Gem, 4)},
        {static_cast<ResourceType>(12), false, Reward::AsStored(RT::none, 4)},
    };
    for (const auto& c : cases) {
        GameResource resource;
        resource.Type = c.type;
        resource.Amount = 4;
        resource.UnlimitedAmountAvailable = c.unlimited;
        resource.AvailabilityTimeLength = 90;
        EXPECT_EQ(resource.ToReward(), c.expected) << static_cast<int>(c.type);
    }
}

}  // namespace
