/*
 * Produces the JSON of a filled-in configuration for one live-op class and time window.
 * GetTestConfig looks the class up in a map of builder functions; the builder found fills its own
 * configuration type with fixed limits, rewards and bots, then passes it to Written, which stamps
 * the common fields and dumps the text. The map and the configurations are made anew for each
 * request, so nothing is shared between calls. A new live op needs both a builder and an entry in
 * Factories.
 */
#include "liveops/LiveOpsTestFactory.h"

#include <cxxabi.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <typeinfo>
#include <vector>

#include "engine/JsonRecord.h"
#include "foundation/Reward.h"
#include "foundation/SerializableAnimationCurve.h"
#include "liveops/Calendar.h"
#include "liveops/chakrachamp/ChakraChamp.h"
#include "liveops/colorchase/ColorChase.h"
#include "liveops/flowerdash/FlowerDash.h"
#include "liveops/minesluckystreak/MinesLuckyStreak.h"

namespace {

using Factory = std::function<std::string(engine::DateTime, engine::DateTime)>;

// The MinVersion of the builders below except the calendar's, which sets a lower one of its own.
constexpr int32_t kTestVersion = 3080000;

Reward R(RewardType type, int32_t amount) {
    return Reward::AsStored(type, amount);
}

// Keys at the given fractions of the window, each a share of `final`.
BotConfig RisingBot(float final, const std::vector<float>& fractions, float followFactor) {
    std::vector<SerializableKeyframe> keys;
    // The value depends on a key's position in the list, not on its fraction. A final of 900 with
    // fractions 0.2, 0.4, 0.6 and 0.8 gives 225, 450, 675 and 900, so the bot reaches its final
    // score at 0.8. An empty list gives no keys and never reaches the division.
    for (size_t i = 0; i < fractions.size(); ++i)
        keys.emplace_back(fractions[i], final * static_cast<float>(i + 1) / static_cast<float>(fractions.size()));
    return BotConfig(SerializableAnimationCurve(std::move(keys)), followFactor);
}

// Fits any configuration type that has these fields and a ToJson. It overwrites them on its own
// copy, so a value a builder sets for one of them is lost.
template <class C>
std::string Written(C config, engine::DateTime start, engine::DateTime end) {
    config.Version = LiveOpsConfig::kAlwaysReplaceVersion;
    config.IsDebug = true;
    config.HasStarted = false;
    config.HasEnded = false;
    config.Start = start;
    config.End = end;
    return engine::JsonRecord::Dump(config.ToJson());
}

std::string CalendarTest(engine::DateTime start, engine::DateTime end) {
    using T = RewardType;
    // Each inner list is one day, 24 in all, and their order becomes the order of RewardsData.
    // Days 16, 21, 22 and 23 hold two rewards; SkinItem falls on days 6, 12, 18 and 24 with the
    // numbers 0 to 3.
    const std::vector<std::vector<Reward>> days = {
        {R(T::infinity_lives, 30)}, {R(T::MineField, 1)},    {R(T::potion, 200)},          {R(T::infinity_lives, 15)},
        {R(T::RainbowRush, 1)},     {R(T::SkinItem, 0)},     {R(T::ChakraCharge, 1)},      {R(T::thunderbolt, 1)},
        {R(T::RainbowRush, 1)},     {R(T::infinity_lives, 20)}, {R(T::MineField, 1)},      {R(T::SkinItem, 1)},
        {R(T::shockwave, 1)},       {R(T::thunderbolt, 1)},  {R(T::RainbowRush, 1)},
        {R(T::potion, 200), R(T::infinity_lives, 15)},       {R(T::infinity_lives, 30)},   {R(T::SkinItem, 2)},
        {R(T::thunderbolt, 1)},     {R(T::infinity_lives, 30)}, {R(T::shockwave, 1), R(T::infinity_lives, 15)},
        {R(T::infinity_lives, 30), R(T::MineField, 1)},      {R(T::RainbowRush, 1), R(T::infinity_lives, 60)},
        {R(T::SkinItem, 3)},
    };
    CalendarConfig c;
    c.MinLevel = 15;
    c.MinVersion = 3000000;
    c.SkinId = "christmas";
    for (const auto& items : days) {
        CalendarRewardsUnlockData day;
        day.RewardItems = items;
        c.RewardsData.push_back(std::move(day));
    }
    return Written(std::move(c), start, end);
}

std::string ColorChaseTest(engine::DateTime start, engine::DateTime end) {
    using T = RewardType;
    ColorChaseConfig c;
    c.MinLevel = 0;
    c.MinVersion = kTestVersion;
    c.MaxMarbleCount = 1000;
    c.MaxWinStreak = 5;
    c.BenchmarkRewards = std::vector<ColorChaseConfig::BenchmarkReward>{
        {250, {R(T::shockwave, 1)}}, {500, {R(T::shockwave, 2)}}, {750, {R(T::shockwave, 3)}}};
    // The first entry holds nine separate thunderbolt rewards of 15 each; the second and third
    // hold a single reward.
    c.PlacingRewards = {std::vector<Reward>(9, R(T::thunderbolt, 15)), {R(T::thunderbolt, 10)}, {R(T::thunderbolt, 5)}};
    const std::vector<float> fractions{0.2f, 0.4f, 0.6f, 0.8f};
    const float finals[] = {900, 700, 550, 400, 250};
    const float follow[] = {0.2f, 0, 0, 0.5f, 0};
    // Finals and follow factors pair up by index, so both arrays must keep as many entries as the
    // loop counts.
    for (int i = 0; i < 5; ++i) c.BotConfigs.push_back(RisingBot(finals[i], fractions, follow[i]));
    return Written(std::move(c), start, end);
}

std::string ChakraChampTest(engine::DateTime start, engine::DateTime end) {
    using T = RewardType;
    ChakraChampConfig c;
    c.MinLevel = 0;
    c.MinVersion = kTestVersion;
    const float finals[] = {80, 70, 62, 55, 48, 40, 32, 25, 18};
    const float follow[] = {0.705f, 0.81f, 0.5f, 0.3f, 0.65f, 0.5f, 0.6f, 0.5f, 0.5f};
    // These bots rise from 0 at the start to their final score at the very end of the curve,
    // without RisingBot's intermediate keys. The count of 9 must match both arrays.
    for (int i = 0; i < 9; ++i)
        c.BotConfigs.push_back(BotConfig(
            SerializableAnimationCurve({SerializableKeyframe(0, 0), SerializableKeyframe(1, finals[i])}), follow[i]));
    c.PlacingConfigs = {
        {1, {R(T::thunderbolt, 1), R(T::shockwave, 1), R(T::superstorm, 1), R(T::infinity_lives, 60)}},
        {2, {R(T::thunderbolt, 1), R(T::shockwave, 1), R(T::infinity_lives, 45)}},
        {3, {R(T::shockwave, 1), R(T::infinity_lives, 30)}},
    };
    // The second number serves both rewards: a score of 40 gives InfiniteChakraCharge 20 and
    // infinity_lives 20.
    for (const auto& [score, minutes] : std::vector<std::pair<int32_t, int32_t>>{{10, 10}, {20, 15}, {40, 20}, {60, 30}})
        c.BenchmarkRewards.push_back({score, {R(T::InfiniteChakraCharge, minutes), R(T::infinity_lives, minutes)}});
    return Written(std::move(c), start, end);
}

std::string MinesLuckyStreakTest(engine::DateTime start, engine::DateTime end) {
    MinesLuckyStreakConfig c;
    c.MinLevel = 35;
    c.MinVersion = kTestVersion;
    c.MaxMineStreak = 8;
    // Nine prices, one more than MaxMineStreak, so index 8 still has an entry. The price at index
    // i is 2 * i.
    c.BuyPrices = std::vector<int32_t>{0, 2, 4, 6, 8, 10, 12, 14, 16};
    return Written(std::move(c), start, end);
}

std::string FlowerDashTest(engine::DateTime start, engine::DateTime end) {
    using T = RewardType;
    FlowerDashConfig c;
    c.MinLevel = 0;
    c.MinVersion = kTestVersion;
    c.MaxScore = 15;
    const std::vector<float> fractions{0.2f, 0.4f, 0.6f, 0.8f};
    const float finals[] = {14, 12, 10, 8, 6, 4};
    const float follow[] = {0.2f, 0, 0, 0.5f, 0, 0};
    // The top bot ends at 14, one below MaxScore, with keys at 3.5, 7, 10.5 and 14.
    for (int i = 0; i < 6; ++i) c.BotConfigs.push_back(RisingBot(finals[i], fractions, follow[i]));
    std::vector<PlacingRewardsConfig> placings = {
        {1, {R(T::thunderbolt, 15), R(T::InfiniteMineField, 60), R(T::gold, 30), R(T::Gem, 10)}},
        {2, {R(T::thunderbolt, 10), R(T::infinity_lives, 30), R(T::gold, 20)}},
        {3, {R(T::thunderbolt, 5), R(T::shockwave, 1)}},
    };
    // Places 4 to 7 share one reward, which makes seven rewarded places, one more than there are
    // bots.
    for (int32_t placing = 4; placing <= 7; ++placing) placings.push_back({placing, {R(T::thunderbolt, 5)}});
    c.PlacingConfigs = std::move(placings);
    return Written(std::move(c), start, end);
}

// Built on each call; a class without an entry is the caller's error.
std::map<std::type_index, Factory> Factories() {
    // The keys are the live-op classes, not their configuration types; asking for ColorChaseConfig
    // would find nothing.
    return {
        {std::type_index(typeid(::Calendar)), CalendarTest},
        {std::type_index(typeid(ColorChase)), ColorChaseTest},
        {std::type_index(typeid(ChakraChamp)), ChakraChampTest},
        {std::type_index(typeid(MinesLuckyStreak)), MinesLuckyStreakTest},
        {std::type_index(typeid(FlowerDash)), FlowerDashTest},
    };
}

}  // namespace

std::string LiveOpsTestFactory::GetTestConfig(std::type_index liveOpsType, engine::DateTime startTime,
                                              engine::DateTime endTime) {
    // Kept in a local because the iterator below points into this map, and find and end must come
    // from the same one.
    const auto factories = Factories();
    auto found = factories.find(liveOpsType);
    if (found == factories.end())
        throw std::out_of_range("No test configuration for the live-op class " + ClassName(liveOpsType));
    return found->second(startTime, endTime);
}

std::string LiveOpsTestFactory::ClassName(std::type_index type) {
    int status = 0;
    // __cxa_demangle returns a buffer allocated with malloc, so it has to be released with free
    // rather than delete.
    std::unique_ptr<char, void (*)(void*)> readable(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    // When demangling fails, the raw type name is returned, so the error text still names the
    // class.
    return status == 0 && readable ? std::string(readable.get()) : std::string(type.name());
}
