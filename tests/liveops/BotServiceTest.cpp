// The simulated opponents: scores from curves and the player, dense placings, rewards by placing.
#include "liveops/bots/BotService.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>

#include "engine/JsonRecord.h"
#include "liveops/LiveOps.h"
#include "liveops/LiveOpsConfig.h"
#include "liveops/bots/RankingEventAnalyticsService.h"
#include "player/KPlayerPrefs.h"
#include "support/AnalyticsFixture.h"
#include "support/ManualTimeProvider.h"
#include "support/PlayerPrefsFixture.h"

namespace {

using Curve = SerializableAnimationCurve;
using Key = SerializableKeyframe;

// The window is ten days long, so a day is a tenth of it: day 5 gives a fraction of 0.5, day 13
// gives 1.3 and two days before the start give -0.2. The expected ramp scores below depend on that
// length.
const engine::DateTime kStart(2024, 3, 1, 0, 0, 0);
const engine::DateTime kEnd(2024, 3, 11, 0, 0, 0);

// A bot that scores `value` whatever the time.
BotConfig Flat(float value, float follow = 0) {
    // The one key makes the clock irrelevant. The follow factor multiplies the player's score and
    // the product is added to the curve's value: 5 with a factor of 1 and a player at 100 gives
    // 105.
    return BotConfig(Curve({Key(0, value)}), follow);
}

// From 0 at the start to 100 at the end, in a straight line.
Curve Ramp(Curve::WrapMode pre = Curve::WrapMode::Clamp, Curve::WrapMode post = Curve::WrapMode::Clamp) {
    // The tangents equal the slope of the line, 100 over a time of 1, so a fraction reads directly
    // as a score: 0.3 gives 30.
    return Curve({Key(0, 0, 100, 100), Key(1, 100, 100, 100)}, pre, post);
}

// Builds services on a clock that the tests move by hand. It rests on the player prefs fixture
// because a calculated placing is written to the prefs. The clock is shared with the services made
// here, so a test can move it after construction and recalculate.
class BotServiceTest : public testsupport::PlayerPrefsTest {
protected:
    // Half the window has passed unless a test moves the clock, so a ramp bot begins at 50.
    BotServiceTest() { clock->SetUtcNow(kStart.AddDays(5)); }

    BotService Make(std::vector<BotConfig> bots, int32_t playerScore = 0,
                    std::optional<std::vector<PlacingRewardsConfig>> placings = std::nullopt,
                    const std::string& name = "ChakraChamp", engine::DateTime start = kStart,
                    engine::DateTime end = kEnd) {
        // The size is read before the list is moved from: inside the call the order of evaluation
        // is unspecified, and the list could already be empty. As the count matches the list by
        // construction, Make cannot trigger the refusal of a wrong count; that test calls the
        // constructor itself.
        const auto count = static_cast<int32_t>(bots.size());
        return BotService(start, end, std::move(placings), std::move(bots), count, playerScore, name, clock);
    }

    std::shared_ptr<testsupport::ManualTimeProvider> clock =
        std::make_shared<testsupport::ManualTimeProvider>();
};

TEST_F(BotServiceTest, OwnAndFollowTermsRoundHalfToEvenInSinglePrecision) {
    struct Case {
        float curveValue;
        int32_t playerScore;
        float follow;
        int32_t expected;
    } cases[] = {
        {2.5f, 0, 0, 2},
        {3.5f, 0, 0, 4},
        {-2.5f, 0, 0, -2},
        {0, 10, 0.25f, 2},  // 2.5
        {0, 10, 0.35f, 4},  // 3.5 in single precision (3.4999999 in double)
        {2.5f, 10, 0.35f, 6},
        {18, 40, 0.705f, 46},  // 28.2
        {3e9f, 0, 0, std::numeric_limits<int32_t>::max()},
        {-3e9f, 0, 0, std::numeric_limits<int32_t>::min()},
        {2e9f, 2000000000, 1, std::numeric_limits<int32_t>::max()},
    };
    for (const auto& c : cases) {
        // The constructor already computes the bots' progress from the player's score, so it can
        // be read without a call to CalculateBotProgress.
        BotService service = Make({Flat(c.curveValue, c.follow)}, c.playerScore);
        EXPECT_EQ(service.BotProgress().at(0), c.expected)
            << c.curveValue << " " << c.playerScore << " " << c.follow;
    }
    // Converting a NaN to an integer is undefined in C++, so the rounding has to settle on a value
    // itself.
    EXPECT_EQ(BotService::RoundToInt(std::numeric_limits<float>::quiet_NaN()), 0);
}

TEST_F(BotServiceTest, ABotWithoutACurveScoresNothingNotEvenThePlayersShare) {
    // Both bots follow the player fully. The second shows that the share of 100 does count when
    // there is a curve, which makes the first bot's 0 the effect of its missing curve.
    BotService service = Make({BotConfig(std::nullopt, 1.0f), Flat(5, 1.0f)}, 100);
    EXPECT_EQ(service.BotProgress(), (std::vector<int32_t>{0, 105}));
}

TEST_F(BotServiceTest, TheFractionIsNotClampedSoTheCurvesWrapApplies) {
    // The second bot uses a different mode on each side, so the checks also show that the mode
    // before the first key and the one after the last are not swapped.
    BotService clamped =
        Make({BotConfig(Ramp(), 0), BotConfig(Ramp(Curve::WrapMode::PingPong, Curve::WrapMode::Loop), 0)});
    EXPECT_EQ(clamped.BotProgress(), (std::vector<int32_t>{50, 50}));

    clock->SetUtcNow(kStart.AddDays(13));  // 1.3 of the window
    clamped.CalculateBotProgress(0);
    // At 1.3 the clamped curve holds its last value, while the looping side wraps to 0.3 and gives
    // 30. PingPong would have given 70.
    EXPECT_EQ(clamped.BotProgress(), (std::vector<int32_t>{100, 30}));

    clock->SetUtcNow(kStart.AddDays(-2));  // -0.2
    clamped.CalculateBotProgress(0);
    // At -0.2 the clamped curve holds its first value, while PingPong mirrors to 0.2 and gives 20.
    // Loop would have given 80.
    EXPECT_EQ(clamped.BotProgress(), (std::vector<int32_t>{0, 20}));
}

// A window of no length has passed at its instant: the curves' start before it, their end from it.
TEST_F(BotServiceTest, AWindowOfNoLengthShowsTheCurvesStartBeforeAndItsEndFromItsInstant) {
    const engine::DateTime instant = kStart.AddDays(5);
    // Start and end are the same instant, so dividing elapsed time by length would divide by zero.
    // The curve loops on both sides, so a fraction outside 0 to 1 would wrap around instead of
    // resting on an end value. The bot follows half of the player's 10, which adds 5 to the
    // curve's 0 or 100.
    BotService service = Make({BotConfig(Ramp(Curve::WrapMode::Loop, Curve::WrapMode::Loop), 0.5f)}, 10, {},
                              "ChakraChamp", instant, instant);
    EXPECT_EQ(service.BotProgress().at(0), 105);  // at the instant: 100 + 5

    clock->SetUtcNow(instant.AddSeconds(-1));
    service.CalculateBotProgress(10);
    EXPECT_EQ(service.BotProgress().at(0), 5);
    clock->SetUtcNow(instant.AddDays(3));
    service.CalculateBotProgress(10);
    EXPECT_EQ(service.BotProgress().at(0), 105);

    // The instant itself is the critical case, as zero elapsed over zero length is NaN in floating
    // point.
    for (auto now : {instant.AddSeconds(-1), instant, instant.AddDays(1)})
        EXPECT_FALSE(std::isnan(BotService::ElapsedFraction(instant, instant, now)));
}

// A placing is one plus the number of different bot scores above the player's. Against 50, 40 and
// 40 a player with 39 is third, not fourth, because the two 40s share second place. A tie shares
// the bot's placing, and without bots the player is first.
TEST_F(BotServiceTest, PlacingsAreDense) {
    struct Case {
        std::vector<float> bots;
        int32_t player;
        int32_t placing;
    } cases[] = {
        {{50, 40, 40}, 40, 2}, {{50, 40, 40}, 45, 2}, {{50, 40, 40}, 50, 1}, {{50, 40, 40}, 60, 1},
        {{50, 40, 40}, 39, 3}, {{0, 0, 0}, 0, 1},     {{30, 30, 20}, 20, 2}, {{}, 7, 1},
    };
    for (const auto& c : cases) {
        std::vector<BotConfig> bots;
        for (float score : c.bots) bots.push_back(Flat(score));
        BotService service = Make(bots);
        // The placing is stored under the event's name, which these services share, so each case
        // calculates its own before reading it.
        service.CalculatePlacing(c.player);
        EXPECT_EQ(service.Placing(), c.placing) << "player " << c.player;
    }
}

TEST_F(BotServiceTest, RewardsFollowEachParticipantsPlacing) {
    const Reward gold = Reward::AsStored(RewardType::gold, 100);
    const Reward bolt = Reward::AsStored(RewardType::thunderbolt, 1);
    // Only the first two placings have an entry, which leaves the third for the check at the end.
    std::vector<PlacingRewardsConfig> placings = {{1, {gold}}, {2, {bolt}}};
    BotService service = Make({Flat(30), Flat(30), Flat(20)}, 0, placings);

    // The result holds one entry for each bot in the bots' order, then the player's. Scores of 30,
    // 30, 20 and the player's 20 place as 1, 1, 2, 2.
    auto rewards = service.CalculatePlacingRewards(20);
    ASSERT_EQ(rewards.size(), 4u);
    EXPECT_EQ(rewards[0], placings[0]);
    EXPECT_EQ(rewards[1], placings[0]);
    EXPECT_EQ(rewards[2], placings[1]);
    EXPECT_EQ(rewards[3], placings[1]);  // the player, last

    // A placing without an entry earns an empty one.
    rewards = service.CalculatePlacingRewards(10);
    // With 10 the player has two different scores above, 30 and 20. The placing of 3 is kept in
    // the entry although there is nothing to win for it.
    EXPECT_EQ(rewards[3], PlacingRewardsConfig(3, {}));
}

TEST_F(BotServiceTest, ThePlayerCanBeInsertedAmongTheBots) {
    std::vector<PlacingRewardsConfig> placings;
    // Six bots and the player can fill seven placings, so each has an entry of its own.
    for (int32_t p = 1; p <= 7; ++p) placings.push_back({p, {Reward::AsStored(RewardType::gold, 10 * p)}});
    BotService service = Make({Flat(60), Flat(50), Flat(40), Flat(30), Flat(20), Flat(10)}, 0, placings);

    // The index chooses only where the player's entry goes; the placing still comes from the
    // score. With 45 only 60 and 50 are above, so the placing is 3, and the bots with 40 and 30
    // become fourth and fifth. The entry at index 3 pushes the bot with 30 to index 4.
    const auto rewards = service.CalculatePlacingRewardsAddingPlayerToIndex(3, 45);
    ASSERT_EQ(rewards.size(), 7u);
    EXPECT_EQ(rewards[3].placing, 3);  // the player's entry at position 3, ahead of the 40 before it
    EXPECT_EQ(rewards[2].placing, 4);
    EXPECT_EQ(rewards[4].placing, 5);
    // An index equal to the number of bots is still valid and appends the player. The accepted
    // range is therefore 0 to 6 here.
    EXPECT_EQ(service.CalculatePlacingRewardsAddingPlayerToIndex(6, 0).back().placing, 7);
    EXPECT_THROW(service.CalculatePlacingRewardsAddingPlayerToIndex(7, 0), std::out_of_range);
    EXPECT_THROW(service.CalculatePlacingRewardsAddingPlayerToIndex(-1, 0), std::out_of_range);
}

TEST_F(BotServiceTest, ThePlacingIsKeptPerPlayerUnderTheEventsName) {
    BotService champ = Make({Flat(10)});
    // Before any calculation the placing is -1, and asking for its reward gives an empty entry
    // that keeps the -1.
    EXPECT_EQ(champ.Placing(), -1);
    EXPECT_TRUE(champ.GetPlacingReward(champ.Placing()).rewards.empty());
    EXPECT_EQ(champ.GetPlacingReward(-1).placing, -1);

    champ.CalculatePlacing(5);
    EXPECT_EQ(champ.Placing(), 2);
    EXPECT_EQ(KPlayerPrefs::GetInt(KPlayerPrefs::UserSpecKey("ChakraChampLastPlacing"), 0, true), 2);

    // Survives the service; another event keeps its own.
    EXPECT_EQ(Make({Flat(0)}).Placing(), 2);
    EXPECT_EQ(Make({Flat(0)}, 0, {}, "ColorChase").Placing(), -1);
}

TEST_F(BotServiceTest, AWrongBotCountIsRefusedWithTheEventsName) {
    std::vector<BotConfig> eight(8, Flat(1));
    try {
        // The expected count is a separate argument, so a list of the wrong length is caught on
        // construction. The exception's text carries the event's name and that count.
        BotService(kStart, kEnd, {}, eight, 9, 0, "ChakraChamp", clock);
        FAIL() << "accepted 8 bots";
    } catch (const std::out_of_range& error) {
        EXPECT_STREQ(error.what(), "ChakraChamp must have exactly 9 bot configs defined!");
    }
    std::vector<BotConfig> nine(9, Flat(1));
    EXPECT_NO_THROW(BotService(kStart, kEnd, {}, nine, 9, 0, "ChakraChamp", clock));
}

// A race whose services are its bots, built as a racing live op builds them.
class RaceConfig : public LiveOpsConfig {
public:
    static constexpr const char* kLiveOpsKey = "ChakraChamp";
    std::vector<BotConfig> Bots;
    std::string LiveOpsKey() const override { return kLiveOpsKey; }
    engine::Json ToJson() const override { return engine::JsonRecord::ToJson(*this); }
    // The bots must be listed here beside the base fields, since the record is written through
    // this list and a race loaded from the text needs them to pass the count check.
    template <class F>
    void JsonFields(F& f) {
        BaseFields(f);
        f.field("Bots", Bots);
    }
    static std::string Json(size_t bots, int32_t version) {
        RaceConfig config;
        config.Bots.assign(bots, Flat(3));
        config.Version = version;
        config.End = kEnd;
        return engine::JsonRecord::Dump(config.ToJson());
    }
};

class Race : public LiveOps<RaceConfig> {
public:
    // The two ways in treat a failed build differently. Here, with a stored configuration, the
    // error is logged and kept for ServicesError, and the race exists without its bots.
    // LoadNewConfig lets the exception reach its caller.
    Race() {
        TryBuildServices([this] { Build(); });
    }
    void LoadNewConfig(RaceConfig config) override {
        // The base has to take the configuration first, because Build reads it back through
        // Config().
        LiveOps::LoadNewConfig(std::move(config));
        BuildServices([this] { Build(); });
    }
    void Dispose() override {}
    std::unique_ptr<BotService> bots;

private:
    void Build() {
        // The old bots go before the new ones are built. If the constructor throws, the pointer
        // stays null and does not keep bots of an earlier configuration.
        bots.reset();
        if (Config())
            bots = std::make_unique<BotService>(Config()->Start, Config()->End, std::nullopt, Config()->Bots,
                                                9, 0, Key);
    }
};

TEST_F(BotServiceTest, AStoredRaceWithTheWrongBotCountStartsWithoutItsBotsAndANewOneRaisesToItsCaller) {
    testsupport::InstalledClock installed;
    // The text must be stored before the race is constructed, since the constructor builds from
    // the stored configuration.
    KPlayerPrefs::SetString(LiveOpsConfig::GetKey("ChakraChamp"), RaceConfig::Json(8, 1), true);
    Race stored;
    EXPECT_FALSE(stored.HasServices());
    EXPECT_EQ(stored.ServicesError(), "ChakraChamp must have exactly 9 bot configs defined!");
    EXPECT_EQ(stored.bots, nullptr);
    EXPECT_EQ(
        log.CountContaining("ChakraChamp must have exactly 9 bot configs defined!", engine::LogLevel::Error),
        1);

    EXPECT_THROW(stored.TryLoadConfig(RaceConfig::Json(8, 2)), std::out_of_range);
    // A refused configuration does not block the live op: a later one with nine bots builds them.
    EXPECT_TRUE(stored.TryLoadConfig(RaceConfig::Json(9, 3)));
    EXPECT_TRUE(stored.HasServices());
    ASSERT_NE(stored.bots, nullptr);
    EXPECT_EQ(stored.bots->BotProgress().size(), 9u);
}

TEST(BotRecordsTest, ReadFromJsonInAnyLetterCase) {
    auto bot = engine::JsonRecord::Parse<BotConfig>(
        R"({"progresscurve":{"_keysSerialized":[{"Time":0,"Value":3},{"Time":1,"Value":9}]},"FOLLOWFACTOR":0.705})");
    ASSERT_TRUE(bot.ok()) << bot.error();
    ASSERT_TRUE(bot->ProgressCurve.has_value());
    EXPECT_EQ(bot->ProgressCurve->Evaluate(1), 9);
    EXPECT_FLOAT_EQ(bot->FollowFactor, 0.705f);

    // A missing curve is read as absent, not as an empty curve. That is the case in which a bot
    // scores 0 whatever its follow factor.
    auto noCurve = engine::JsonRecord::Parse<BotConfig>(R"({"FollowFactor":1})");
    ASSERT_TRUE(noCurve.ok());
    EXPECT_FALSE(noCurve->ProgressCurve.has_value());

    auto placing = engine::JsonRecord::Parse<PlacingRewardsConfig>(
        R"({"Placing":2,"Rewards":[{"type":64,"amount":50}]})");
    ASSERT_TRUE(placing.ok()) << placing.error();
    EXPECT_EQ(*placing, PlacingRewardsConfig(2, {Reward::AsStored(RewardType::gold, 50)}));
}

class RankingEventAnalyticsServiceTest : public testsupport::AnalyticsTest {};

TEST_F(RankingEventAnalyticsServiceTest, TheThreeRecordsCarryTheRankingTypeAndThePlacing) {
    RankingEventAnalyticsService analytics("ChakraChamp", 7);
    analytics.LogStartEvent();
    analytics.LogEndEvent(2, 340);
    analytics.LogReward(2);
    Frames(3);

    std::vector<SentRecord> sent;
    // Other records may be sent in the same frames, so only the three names of interest are kept.
    // Their order is preserved, which lets the checks below go by the order of the calls.
    for (auto& record : SentRecords())
        if (record.name == "event_started" || record.name == "event_ended" || record.name == "reward")
            sent.push_back(record);
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0].data["event_type"], "Ranking");
    EXPECT_EQ(sent[0].data["event_name"], "ChakraChamp");
    EXPECT_EQ(sent[0].data["version"], 7);
    EXPECT_EQ(sent[1].data["event_type"], "Ranking");
    EXPECT_EQ(sent[1].data["ranking"], 2);
    EXPECT_EQ(sent[1].data["score"], 340);
    EXPECT_EQ(sent[2].data["reward_type"], "ChakraChamp_placement_2");
    EXPECT_EQ(sent[2].data["reason"], "ChakraChampPlacingReward");
    // The fallback is an empty string, so a missing group_id fails the check just as an empty one
    // does.
    for (const auto& record : sent)
        EXPECT_FALSE(record.data.value("group_id", std::string()).empty()) << record.name;
}

}  // namespace
