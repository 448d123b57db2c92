/*
 * Checks the general helpers: rounding, seeded shuffles, typed reads from a list of std::any, text
 * tests, copies through JSON, random picks, node resets and the mapping of daily prizes to
 * rewards. Tests on plain values run without an app, while those that touch game objects use the
 * ExtensionsSceneTest fixture. Where randomness is involved, some tests run a second generator
 * with the same seed beside the helper, which pins how many numbers it draws and how it uses them.
 */
#include "foundation/Extensions.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <numeric>
#include <set>

#include "foundation/KRandomExtensions.h"
#include "foundation/LegacyHandler.h"
#include "foundation/MathUtils.h"
#include "support/EngineFixture.h"

namespace {

// Each value equals its index, so a shuffled result reads directly as the permutation. n must not
// be negative, as the cast would turn it into a huge size.
std::vector<int> Iota(int n) {
    std::vector<int> v(static_cast<size_t>(n));
    std::iota(v.begin(), v.end(), 0);
    return v;
}

struct Offer {
    std::string id;
    std::vector<int32_t> prices;
    // JsonFields does not name it, so a copy made through JSON has the default 1.5 whatever the
    // source holds.
    float notInJson = 1.5f;
    template <class F>
    void JsonFields(F& f) {
        f.field("id", id);
        f.field("prices", prices);
    }
};

struct Marker : engine::Component {};

}  // namespace

TEST(ExtensionsTest, RoundToDecHalvesToEven) {
    struct Case {
        float number;
        int decimals;
        float expected;
    } cases[] = {
        {2.5f, 0, 2.0f},
        {3.5f, 0, 4.0f},
        {-2.5f, 0, -2.0f},
        {-3.5f, 0, -4.0f},
        {0.5f, 0, 0.0f},
        {1.2345f, 2, 1.23f},
        {2.675f, 2, 2.68f},
        {-1.26f, 1, -1.3f},
        {-1.24f, 1, -1.2f},
        {0.25f, 1, 0.2f},
        {0.35f, 1, 0.4f},
        {-0.25f, 1, -0.2f},
        {7.0f, 3, 7.0f},
        {1250.0f, -2, 1200.0f},
        // Just below a half: the sum with 0.5 must not round up in float.
        {0.49999997f, 0, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.number) + " to " + std::to_string(c.decimals));
        EXPECT_FLOAT_EQ(Extensions::RoundToDec(c.number, c.decimals), c.expected);
    }
}

TEST(ExtensionsTest, SeededShufflesGiveTheSameOrderEverywhere) {
    // Fixed orders: a change of the generator or of the walk shows here.
    auto byInt = Iota(10);
    Extensions::Shuffle(byInt, 42);
    EXPECT_EQ(byInt, (std::vector<int>{9, 1, 4, 2, 8, 7, 6, 5, 3, 0}));
    auto byText = Iota(10);
    Extensions::Shuffle(byText, std::optional<std::string>("level-12"));
    EXPECT_EQ(byText, (std::vector<int>{0, 5, 2, 8, 9, 1, 7, 6, 3, 4}));
    // MD5("abc") begins 90 01 50 98: little-endian and signed.
    EXPECT_EQ(Extensions::SeedFromText("abc"), static_cast<int32_t>(0x98500190u));

    // A fresh list with the same text must give the same order, so no state may carry over from
    // one seeded shuffle to the next.
    auto again = Iota(10);
    Extensions::Shuffle(again, std::optional<std::string>("level-12"));
    EXPECT_EQ(again, byText);
    auto other = Iota(10);
    Extensions::Shuffle(other, std::optional<std::string>("level-13"));
    EXPECT_NE(other, byText);
}

TEST(ExtensionsTest, ShuffleKeepsTheElementsAndLeavesOneElementAlone) {
    auto v = Iota(50);
    Extensions::Shuffle(v);
    // Fifty distinct values in fifty places mean that none was lost or doubled.
    EXPECT_EQ(std::set<int>(v.begin(), v.end()).size(), 50u);

    std::vector<std::string> one = {"only"};
    Extensions::Shuffle(one, 7);
    EXPECT_EQ(one, std::vector<std::string>{"only"});
    std::vector<int> none;
    // An optional without text is accepted as a seed too.
    Extensions::Shuffle(none, std::optional<std::string>());
    EXPECT_TRUE(none.empty());

    // A one-element shuffle draws nothing: the generator is where it was.
    engine::Random a(5), b(5);
    KRandomExtensions::Shuffle(a, one);
    EXPECT_EQ(a.NextUInt64(), b.NextUInt64());
}

TEST(ExtensionsTest, ShuffleWalksFromTheEndWithDrawsBelowN) {
    // Replays the walk by hand with the same generator.
    engine::Random replay(static_cast<uint32_t>(-3));
    auto expected = Iota(6);
    // Five draws for six elements: with n = 6 index 5 swaps with one of 0 to 5, and the last draw,
    // n = 2, swaps index 1 with 0 or 1. An element may swap with itself.
    for (int n = 6; n > 1; --n) std::swap(expected[static_cast<size_t>(n - 1)], expected[replay.Next(n)]);
    auto v = Iota(6);
    Extensions::Shuffle(v, -3);
    EXPECT_EQ(v, expected);
}

TEST(ExtensionsTest, TryGetElementAtIndexReadsOnlyTheAskedType) {
    auto shared = std::make_shared<Offer>();
    // The fourth element holds a const char*, not a std::string, and a string read has to accept
    // both. The last one is an empty std::any.
    Extensions::Parameters params = {std::any(7),         std::any(true),   std::any(std::string("booster4")),
                                     std::any("literal"), std::any(shared), std::any()};
    int32_t i = -1;
    bool b = true;
    std::string s;
    std::shared_ptr<Offer> o;

    EXPECT_TRUE(Extensions::TryGetElementAtIndex(params, 0, i));
    EXPECT_EQ(i, 7);
    EXPECT_TRUE(Extensions::TryGetElementAtIndex(params, 1, b));
    EXPECT_TRUE(b);
    EXPECT_TRUE(Extensions::TryGetElementAtIndex(params, 2, s));
    EXPECT_EQ(s, "booster4");
    EXPECT_TRUE(Extensions::TryGetElementAtIndex(params, 3, s));
    EXPECT_EQ(s, "literal");
    EXPECT_TRUE(Extensions::TryGetElementAtIndex(params, 4, o));
    EXPECT_EQ(o, shared);

    // Wrong type, empty element, outside the array, no array: false with the default.
    EXPECT_FALSE(Extensions::TryGetElementAtIndex(params, 0, b));
    // b was true from the read of index 1, so this shows that a failed read overwrites the target
    // instead of leaving the old value.
    EXPECT_FALSE(b);
    EXPECT_FALSE(Extensions::TryGetElementAtIndex(params, 1, i));
    EXPECT_EQ(i, 0);
    EXPECT_FALSE(Extensions::TryGetElementAtIndex(params, 5, s));
    EXPECT_EQ(s, "");
    EXPECT_FALSE(Extensions::TryGetElementAtIndex(params, 6, o));
    EXPECT_EQ(o, nullptr);
    EXPECT_FALSE(Extensions::TryGetElementAtIndex(params, -1, i));
    // The cast gives the null pointer a type, so that the overload taking a pointer is chosen.
    EXPECT_FALSE(Extensions::TryGetElementAtIndex(static_cast<const Extensions::Parameters*>(nullptr), 0, i));
    // The stored value is an int and is not widened to int64_t. The temporary only provides a
    // variable to write to and lives until the call is over.
    EXPECT_FALSE(Extensions::TryGetElementAtIndex(params, 0, *std::make_unique<int64_t>()));
}

TEST(ExtensionsTest, SmallTextHelpers) {
    EXPECT_EQ(Extensions::Repeat('*', 3), "***");
    EXPECT_EQ(Extensions::Repeat('*', 0), "");
    EXPECT_EQ(Extensions::Repeat('*', -2), "");

    EXPECT_TRUE(Extensions::IsNullOrWhiteSpace(""));
    EXPECT_TRUE(Extensions::IsNullOrWhiteSpace(" \t\r\n"));
    // Both spaces take several bytes in UTF-8, so the check has to decode characters. The no-break
    // space is C2 A0, and the lone C2 below is its first byte without the second.
    EXPECT_TRUE(Extensions::IsNullOrWhiteSpace("\u00A0\u3000"));
    EXPECT_FALSE(Extensions::IsNullOrWhiteSpace(" x "));
    EXPECT_FALSE(Extensions::IsNullOrWhiteSpace("\xC2"));  // a broken sequence is not a space
}

TEST(ExtensionsTest, DeepCopyCopiesWhatTheJsonCarries) {
    Offer offer{"pack", {1, 2}, 9.0f};
    Offer copy = Extensions::DeepCopy(offer);
    EXPECT_EQ(copy.id, "pack");
    EXPECT_EQ(copy.prices, offer.prices);
    EXPECT_EQ(copy.notInJson, 1.5f);
    // Growing the copy's list must leave the source's at two, which shows that they share no
    // storage.
    copy.prices.push_back(3);
    EXPECT_EQ(offer.prices.size(), 2u);
}

TEST(ExtensionsTest, GetRandomElementOfEmptyIsTheDefault) {
    EXPECT_EQ(Extensions::GetRandomElement(std::vector<int32_t>{}), 0);
    EXPECT_EQ(Extensions::GetRandomElement(std::vector<std::shared_ptr<Offer>>{}), nullptr);
    std::vector<int32_t> one = {4};
    EXPECT_EQ(Extensions::GetRandomElement(one), 4);
    std::set<int32_t> seen;
    std::vector<int32_t> three = {1, 2, 3};
    // With even picks the chance that 200 draws miss one of three values is about 2 in 10^35, so
    // the test does not fail by luck.
    for (int i = 0; i < 200; ++i) seen.insert(Extensions::GetRandomElement(three));
    EXPECT_EQ(seen, (std::set<int32_t>{1, 2, 3}));
}

TEST(ExtensionsTest, RandomNumberAndRemap) {
    engine::Random a(11), b(11);
    float n = KRandomExtensions::GetRandomNumber(a, 2.0f, 4.0f);
    // One draw, scaled by the width 4 - 2 and shifted by the minimum. The sum is done in double
    // and narrowed to float at the end.
    EXPECT_FLOAT_EQ(n, static_cast<float>(2.0 * b.NextDouble() + 2.0));
    EXPECT_GE(n, 2.0f);
    EXPECT_LT(n, 4.0f);

    // 5 lies halfway through 0 to 10, so the result lies halfway through 100 to 200.
    EXPECT_FLOAT_EQ(MathUtils::ReMapValue(5, 0, 10, 100, 200), 150);
    EXPECT_FLOAT_EQ(MathUtils::ReMapValue(20, 0, 10, 0, 1), 2);  // no clamping
    // A source range of width 0 would mean a division by zero; the start of the target range is
    // returned instead.
    EXPECT_FLOAT_EQ(MathUtils::ReMapValue(3, 1, 1, 7, 9), 7);    // empty source range
}

class ExtensionsSceneTest : public testsupport::EngineTest {};

TEST_F(ExtensionsSceneTest, ResetZeroesScaleOnlyWhenAsked) {
    auto* parent = engine::GameObject::Create("Parent");
    parent->transform().SetLocalPosition({5, 5, 0});
    auto* node = engine::GameObject::Create("Node");
    node->transform().SetLocalPosition({1, 2, 3});
    node->transform().SetLocalRotation(45);
    node->transform().SetLocalScale({2, 2, 2});

    Extensions::ParentAndReset(*node, parent);
    EXPECT_EQ(node->parent(), parent);
    // The local position is zeroed, so the node lands on its parent at (5, 5, 0) and does not keep
    // its former place in the world.
    EXPECT_EQ(node->transform().localPosition(), engine::Vector3(0, 0, 0));
    EXPECT_EQ(node->transform().localRotation(), 0);
    EXPECT_EQ(node->transform().localScale(), engine::Vector3(2, 2, 2));

    // The flag sets the scale to 0, not 1, so a node reset this way has no size until a caller
    // scales it again.
    Extensions::Reset(*node, true);
    EXPECT_EQ(node->transform().localScale(), engine::Vector3(0, 0, 0));
}

TEST_F(ExtensionsSceneTest, ComponentLookupsAndClearTransform) {
    auto* root = engine::GameObject::Create("Root");
    auto* hidden = engine::GameObject::Create("Hidden", root);
    hidden->AddComponent<Marker>();
    hidden->SetActive(false);
    engine::GameObject::Create("Plain", root);

    Marker* marker = nullptr;
    EXPECT_FALSE(Extensions::TryGetComponent(root, marker));
    EXPECT_TRUE(Extensions::TryGetComponentInChildren(root, marker));  // inactive children count
    EXPECT_EQ(marker, hidden->GetComponent<Marker>());
    std::vector<Marker*> markers;
    // True only means that there was an object to search; the list may still be empty. Just the
    // null object further down gives false.
    EXPECT_TRUE(Extensions::TryGetComponents(root, markers));
    EXPECT_TRUE(markers.empty());
    EXPECT_TRUE(Extensions::TryGetComponentsInChildren(root, markers));
    EXPECT_EQ(markers.size(), 1u);
    EXPECT_FALSE(Extensions::TryGetComponents(static_cast<engine::GameObject*>(nullptr), markers));

    Extensions::ClearTransform(*root);
    // The children are counted a frame after the call, while the root itself has to survive it.
    Frames(1);
    EXPECT_EQ(root->childCount(), 0);
    EXPECT_FALSE(root->IsDestroyed());
}

TEST(ExtensionsRewardTest, DailyPrizeItemsBecomeRewards) {
    using DP = KDailyPrizeData::DPItemType;
    struct Case {
        DP item;
        RewardType reward;
    } table[] = {
        {DP::none, RewardType::none},
        {DP::superstorm, RewardType::superstorm},
        {DP::thunderbolt, RewardType::thunderbolt},
        {DP::shockwave, RewardType::shockwave},
        {DP::gold, RewardType::gold},
        {DP::potion, RewardType::potion},
        {DP::infinity_lives, RewardType::infinity_lives},
        {DP::MineField, RewardType::MineField},
        {DP::rainbow_rush, RewardType::RainbowRush},
        {DP::ChakraCharge, RewardType::ChakraCharge},
        {DP::gem, RewardType::Gem},
    };
    for (const auto& c : table) EXPECT_EQ(Extensions::ToRewardType(c.item), c.reward);
    try {
        // 64 is none of the listed kinds. The error has to name the offending parameter, not fall
        // back to RewardType::none.
        Extensions::ToRewardType(static_cast<DP>(64));
        FAIL() << "no error for an unknown kind";
    } catch (const std::out_of_range& error) {
        EXPECT_NE(std::string(error.what()).find("dpItemType"), std::string::npos);
    }

    // The expected amounts fit the sum of the two numbers with the float cut toward zero: 0 and
    // 30.9 give 30, and 2 and -1.5 give 2 - 1 = 1, where rounding down would give 0.
    EXPECT_EQ(Extensions::ToReward({DP::gold, 100, 0}), Reward::AsStored(RewardType::gold, 100));
    EXPECT_EQ(Extensions::ToReward({DP::infinity_lives, 0, 30.9f}),
              Reward::AsStored(RewardType::infinity_lives, 30));
    EXPECT_EQ(Extensions::ToReward({DP::thunderbolt, 2, -1.5f}),
              Reward::AsStored(RewardType::thunderbolt, 1));
    // A NaN adds nothing, so the amount stays 5.
    EXPECT_EQ(Extensions::ToReward({DP::gem, 5, std::numeric_limits<float>::quiet_NaN()}).amount, 5);
    // Made in code, so the override rule applies: blocked potions become infinite lives.
    bool blocked = LegacyHandler::BlockPotions;
    LegacyHandler::BlockPotions = true;
    EXPECT_EQ(Extensions::ToReward({DP::potion, 500, 0}).type, RewardType::infinity_lives);
    // A failed EXPECT_EQ does not leave the test, so the shared switch is put back either way.
    LegacyHandler::BlockPotions = blocked;
}
