// Every record of the event pipeline: its name, version, priority and data as the collector gets
// them, and the values the records work out for themselves.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "analytics/EvAcceptTc.h"
#include "ranking/RuneRaceCollector.h"
#include "analytics/EvAdAvailable.h"
#include "analytics/EvAdClosed.h"
#include "analytics/EvAdStarted.h"
#include "analytics/EvAdWatched.h"
#include "analytics/EvCollectableChange.h"
#include "analytics/EvCollectableEquipped.h"
#include "analytics/EvCrosspromoInstall.h"
#include "analytics/EvCurrencyChange.h"
#include "analytics/EvDataDeletionRequest.h"
#include "analytics/EvError.h"
#include "analytics/EvEventCurrencyChange.h"
#include "analytics/EvEventEnded.h"
#include "analytics/EvEventQualified.h"
#include "analytics/EvEventStarted.h"
#include "analytics/EvFeedbackSent.h"
#include "analytics/EvFunnel.h"
#include "analytics/EvGiftSent.h"
#include "analytics/EvIDFATrackingAnswered.h"
#include "analytics/EvLevelData.h"
#include "analytics/EvLevelPlayed.h"
#include "analytics/EvLevelStarted.h"
#include "analytics/EvMiniGameLevelPlayed.h"
#include "analytics/EvNotification.h"
#include "analytics/EvPurchase.h"
#include "analytics/EvQuestCompleted.h"
#include "analytics/EvQuestInteraction.h"
#include "analytics/EvRateItClicked.h"
#include "analytics/EvReward.h"
#include "analytics/EvRewindUsed.h"
#include "analytics/EvShowPopup.h"
#include "analytics/EvSocialNetworkConnect.h"
#include "analytics/EvSocialNetworkLogin.h"
#include "analytics/EvTribeCreated.h"
#include "analytics/EvTribeInteraction.h"
#include "analytics/EvTribeJoined.h"
#include "analytics/EvTribeLeft.h"
#include "analytics/EvUnlimitedLivesActivated.h"
#include "analytics/EvUnlimitedPLBActivated.h"
#include "analytics/EvUserState.h"
#include "analytics/SetAppsFlyerIdEvent.h"
#include "analytics/SnowPlowAnalyticsManager.h"
#include "backend/economy/EconomyWrapper.h"
#include "engine/TimeSpan.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "ranking/RuneRace.h"
#include "shop/KShopBundle.h"
#include "social/tribes/Tribes.h"
#include "support/AnalyticsFixture.h"

namespace {

using namespace FHAnalytics;
using Record = std::shared_ptr<const SnowPlowAnalyticEvent>;
using Currency = EvCurrencyChange::CurrencyTypes;

// Builds the shared record as its concrete type and returns it as a pointer to the const base, so
// the table can hold unrelated record types and still reach their own overrides.
template <class T>
Record Make(T record) {
    return std::make_shared<T>(std::move(record));
}

// Lists the keys in the order in which the object iterates, null entries included. Data that is no
// object, such as null, gives an empty list.
std::vector<std::string> Keys(const engine::Json& data) {
    std::vector<std::string> keys;
    if (data.is_object())
        for (const auto& [key, value] : data.items()) keys.push_back(key);
    return keys;
}

// The entries the trackers send: the null ones are left out.
std::vector<std::string> SentKeys(const engine::Json& data) {
    // The data deletion record has null data and ends up with an empty list here, the same as an
    // object whose entries are all null.
    std::vector<std::string> keys;
    if (data.is_object())
        for (const auto& [key, value] : data.items())
            if (!value.is_null()) keys.push_back(key);
    return keys;
}

// Plain records need no preparation beyond the shared fixture; the tests that need a race, a shop
// package or a tribe put it into static state themselves.
class PipelineRecordsTest : public testsupport::AnalyticsTest {
protected:
    // These three are static or singleton state that outlives the fixture. A leftover tribe, for
    // instance, would give the next test's user state a tribe_id where null is expected.
    void TearDown() override {
        KPlayer::RankingEvent = nullptr;
        KShopBundle::ProductGifts.clear();
        Tribes::Instance().Player.reset();
    }
};

TEST_F(PipelineRecordsTest, EveryRecordHasItsNameVersionPriorityAndFieldsInOrder) {
    struct Case {
        // A factory instead of a finished record, so that each constructor runs inside the loop
        // under the trace of its own name and not while the table is being built.
        std::function<Record()> make;
        const char* name;
        const char* version;
        int32_t priority;
        std::vector<std::string> sent;  // the non-null entries in order
    };
    // The three ad records share one field list, and so do the tribe records created, joined and
    // left, and the two social network records. A field added to one record of a group needs a
    // list of its own.
    const std::vector<std::string> ad = {"group_id", "placement", "screen", "rewarded", "daily_count", "crosspromo"};
    const std::vector<std::string> tribe = {"tribe_name", "tribe_id", "is_public", "min_level_required", "group_id"};
    const std::vector<std::string> sn = {"sn_id", "email", "first_name", "last_name"};
    const Case cases[] = {
        {[] { return Make(EvAcceptTc(true)); }, "accept_tc", "1-0-0", 0, {"clicked_on_link"}},
        {[] { return Make(EvAdAvailable("yes")); }, "ad_available", "1-0-0", 0, {"play_ad"}},
        {[] { return Make(EvAdClosed("g", "MapRefill", true, "")); }, "ad_closed", "1-0-0", 100, ad},
        {[] { return Make(EvAdStarted("g", "MapRefill", true, "")); }, "ad_started", "1-0-0", 100, ad},
        {[] { return Make(EvAdWatched("g", "MapRefill", true, "")); }, "ad_watched", "1-0-0", 100, ad},
        {[] { return Make(::EvCollectableChange(1, 1, "s", "g", "r", true)); }, "collectable_change", "1-0-0", 100,
         {"stash", "amount", "collectable_id", "group_id", "reason", "equipped"}},
        {[] { return Make(::EvCollectableEquipped("default")); }, "collectable_equipped", "1-0-0", 0,
         {"equipped", "collectable_id"}},
        {[] { return Make(EvCrosspromoInstall("cp", true, "g")); }, "crosspromo_install", "1-0-0", 0,
         {"crosspromo", "install_clicked", "group_id"}},
        {[] { return Make(EvCurrencyChange(Currency::gold, 5, "g", "r")); }, "currency_change", "1-0-0", 100,
         {"stash", "amount", "currency_id", "group_id", "reason"}},
        {[] { return Make(EvError("Error", "o", "t")); }, "error", "1-0-0", 100,
         {"error", "screen", "origin", "stack_dump"}},
        {[] { return Make(::EvEventCurrencyChange("e", 1, 1, "c")); }, "event_currency_change", "1-0-0", 0,
         {"event_name", "stash", "amount", "collectable_id"}},
        {[] { return Make(EvEventEnded("t", "n", false, "l", 1, 2, 3, "g", 4)); }, "event_ended", "1-0-2", 100,
         {"event_type", "event_name", "user_journey", "league", "ranking", "movement", "peers", "group_id", "score"}},
        {[] { return Make(::EvEventQualified("t", "n", "g")); }, "event_qualified", "1-0-0", 0,
         {"event_type", "event_name", "group_id"}},
        {[] { return Make(EvEventStarted("t", "n", 2, 1, false, "l", "g")); }, "event_started", "1-0-1", 100,
         {"event_type", "event_name", "event_counter", "version", "user_journey", "skin", "league", "group_id"}},
        {[] { return Make(EvFeedbackSent("t", "c", "g")); }, "feedback_sent", "1-0-0", 0,
         {"feedback_type", "feedback_content", "group_id", "level"}},
        {[] { return Make(EvFunnel("s", "t", "f")); }, "funnel", "1-0-0", 100, {"step", "type", "funnel"}},
        {[] { return Make(EvGiftSent("g1", "r", "g")); }, "gift_sent", "1-0-0", 0, {"gift", "reason", "group_id"}},
        {[] { return Make(EvIDFATrackingAnswered("allow")); }, "idfa_tracking_answered", "1-0-0", 0, {"action"}},
        {[] { return Make(EvLevelData()); }, "level_data", "1-0-0", 0, {}},
        {[] { return Make(EvLevelPlayed(3, "g", true, 100, 2)); }, "level_played", "1-0-3", 100,
         {"level", "group_id", "is_unlimited_lives_active", "is_unlimited_plb_active", "replay", "easy_mode",
          "game_mode", "time_started", "time_played", "passed", "score", "stars", "rewinds_used", "rewinds_used_paid",
          "boosters_used", "live_ops_event_name", "lucky_charms", "chakras_used", "shooter", "gems_collected",
          "GemsCollected"}},
        {[] { return Make(EvLevelStarted(3, "g")); }, "level_started", "1-0-0", 100,
         {"level", "group_id", "is_unlimited_lives_active", "replay", "easy_mode", "game_mode"}},
        {[] { return Make(EvMiniGameLevelPlayed("m", 1, true, 2, 3, 4, 5, 6, 0)); }, "minigame_level_played", "1-0-1",
         0,
         {"minigame_name", "level", "passed", "gold_spent", "extra_moves_used_gold", "extra_moves_used_ads",
          "extra_vials_used_gold", "extra_vials_used_ads", "time_played"}},
        {[] { return Make(EvNotification("s", "id", "t", "st")); }, "notification", "1-0-0", 0,
         {"screen", "message_id", "message_type", "status"}},
        {[] { return Make(EvPurchase("t", "id", "unknown.pack", 10, "USD", 4.99, "s", "p", "Map", "ok", true)); },
         "purchase", "1-0-1", 100,
         {"transaction_type", "transaction_id", "package_name", "gold", "paid_currency", "paid_amount", "screen",
          "place_of_shop_opening", "game_mode", "status", "first", "segment_1", "segment_2", "balancy_segment"}},
        {[] { return Make(EvQuestCompleted("q", "Map", 1, 2, "g")); }, "quest_completed", "1-0-0", 0,
         {"group_id", "quest_name", "game_mode", "start_level", "end_level", "total_level"}},
        {[] { return Make(::EvQuestInteraction("q", "Clicked", "g")); }, "quest_interaction", "1-0-0", 0,
         {"quest_name", "game_mode", "type", "group_id"}},
        {[] { return Make(EvRateItClicked("g")); }, "rateit_clicked", "1-0-0", 0, {"group_id"}},
        {[] { return Make(EvReward("r", "why", "g")); }, "reward", "1-0-0", 100, {"reward_type", "reason", "group_id"}},
        {[] { return Make(EvRewindUsed(1, "g", 2, "gold", "s")); }, "rewind_used", "1-0-0", 100,
         {"level", "group_id", "gold_spent", "currency", "source"}},
        {[] { return Make(EvShowPopup("s", "p", "a")); }, "show_popup", "1-0-1", 0, {"screen", "popup", "action"}},
        {[] { return Make(::EvSocialNetworkConnect("1", "a@b.c", "A", "B")); }, "snconnect", "1-0-0", 0, sn},
        {[] { return Make(EvSocialNetworkLogin("1", "a@b.c", "A", "B")); }, "snlogin", "1-0-0", 0, sn},
        {[] { return Make(::EvTribeCreated("n", "id", true, 5, "g")); }, "tribe_created", "1-0-0", 0, tribe},
        {[] { return Make(::EvTribeInteraction("t", "g")); }, "tribe_interaction", "1-0-0", 0, {"type", "group_id"}},
        {[] { return Make(::EvTribeJoined("n", "id", true, 5, "g")); }, "tribe_joined", "1-0-0", 0, tribe},
        {[] { return Make(::EvTribeLeft("n", "id", true, 5, "g")); }, "tribe_left", "1-0-0", 0, tribe},
        {[] { return Make(EvUnlimitedLivesActivated("shop", 60, 7)); }, "unlimited_lives_activated", "1-0-0", 0,
         {"unlimited_lives_active", "seconds_added", "expiration_time"}},
        {[] { return Make(EvUnlimitedPLBActivated("shop", "b", 60, 7)); }, "unlimited_plb_activated", "1-0-0", 0,
         {"source", "booster_id", "seconds_added", "expiration_time"}},
        {[] { return Make(EvUserState("g", "Login")); }, "user_state", "1-0-1", 100,
         {"group_id", "registration_time", "levels_passed", "gold", "currencies_stash", "collectables_stash",
          "unlimited_lives_active", "lifetime_usd_spent", "lifetime_ads_watched", "trigger", "segment_1",
          "segment_2"}},
        {[] { return Make(SetAppsFlyerIdEvent("af")); }, "set_appsflyer_id", "1-0-0", 1000, {"appsflyer_id"}},
    };
    for (const Case& c : cases) {
        // Adds the record's name to each failure below, as the checks are the same lines for the
        // whole table.
        SCOPED_TRACE(c.name);
        const Record record = c.make();
        EXPECT_EQ(record->EventName(), c.name);
        EXPECT_EQ(record->SchemaVersion(), c.version);
        EXPECT_EQ(record->Priority(), c.priority);
        // The vectors are compared element by element, so a changed field order fails just like a
        // missing field. A field that is null in this setup must not be listed, which is why
        // event_ended has no skin here.
        EXPECT_EQ(SentKeys(record->Parameters()), c.sent);
    }
}

TEST_F(PipelineRecordsTest, UnsetValuesAreNullAndLeftOutOfTheSentData) {
    // The ended event's skin is never filled; no package contents are known; no tribe.
    EXPECT_TRUE(EvEventEnded("t", "n", false, "l", 1, 2, 3, "g", 4).Parameters().at("skin").is_null());
    // The keys exist with a null value, so at() finds them instead of throwing. Leaving them out
    // is the business of the sending side, checked further down.
    EXPECT_TRUE(EvPurchase("t", "id", "unknown.pack", 0, "USD", 0, "", "", "", "", false)
                    .Parameters()
                    .at("package_contents")
                    .is_null());
    EXPECT_TRUE(EvUserState("g", "Login").Parameters().at("tribe_id").is_null());
    // The data deletion request carries no data at all.
    EXPECT_TRUE(EvDataDeletionRequest().Parameters().is_null());

    // The same two records now take the whole way to the collector, where the null skin has to
    // vanish as a key and null data has to arrive as empty.
    auto* pipeline = SnowPlowAnalyticsManager::Instance();
    pipeline->LogEvent(EvEventEnded("t", "n", false, "l", 1, 2, 3, "g", 4));
    pipeline->LogEvent(EvDataDeletionRequest());
    const auto ended = SentRecords("event_ended");
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_FALSE(ended[0].data.contains("skin"));
    ASSERT_EQ(SentRecords("data_deletion_request").size(), 1u);
    // empty() holds for null as well as for an object without entries, so this does not tell the
    // two apart.
    EXPECT_TRUE(SentRecords("data_deletion_request")[0].data.empty());
}

TEST_F(PipelineRecordsTest, ConstructorsFillWhatTheRecordFindsItself) {
    // The equipped flag is derived from the id: the default skin counts as not equipped, and
    // another id as equipped.
    EXPECT_TRUE(::EvCollectableEquipped("skin_witch").equipped);
    EXPECT_FALSE(::EvCollectableEquipped("amazonian_princess").equipped) << "the default skin";
    // Ads before gold in the arguments, gold before ads in the data.
    const EvMiniGameLevelPlayed mini("ColorSort", 4, false, 30, 1, 2, 3, 4, 0);
    EXPECT_EQ(mini.extra_moves_used_ads, 1);
    EXPECT_EQ(mini.extra_moves_used_gold, 2);
    EXPECT_EQ(mini.extra_vials_used_ads, 3);
    EXPECT_EQ(mini.extra_vials_used_gold, 4);
    // Two scored levels make the expected level differ from the zero of a player without scores.
    KPlayer::SetLevelScores({{1, LevelStats(100, 1)}, {2, LevelStats(100, 2)}});
    EXPECT_EQ(EvFeedbackSent("t", "c", "g").level, KPlayer::GetLevelScoresCount());
    // Player is empty unless a test fills it; this is the counterpart of the null tribe_id in the
    // test before.
    Tribes::Instance().Player = Member{};
    Tribes::Instance().Player->teamID = "tribe-9";
    EXPECT_EQ(EvUserState("g", "Login").Parameters().at("tribe_id"), "tribe-9");
}

// Only the first letter is changed and later capitals stay, so "RewindUsed" passes through as it
// is. In "first-time_bonus" both separators go and the parts are joined without new capitals,
// giving "Firsttimebonus".
TEST_F(PipelineRecordsTest, AReasonLosesBlanksHyphensAndUnderscoresAndGetsOneCapital) {
    const std::pair<const char*, const char*> cases[] = {
        {"first-time_bonus", "Firsttimebonus"},
        {"gold purchased", "Goldpurchased"},
        {"RewindUsed", "RewindUsed"},
        {"", ""},
    };
    for (const auto& [given, sent] : cases)
        EXPECT_EQ(EvCurrencyChange(Currency::gold, 1, "g", given).reason, std::optional<std::string>(sent)) << given;
    // An absent reason stays absent, unlike the empty one above, which stays a present empty
    // string. The difference matters because null entries are not sent.
    EXPECT_EQ(EvCurrencyChange(Currency::gold, 1, "g", std::nullopt).reason, std::nullopt);
}

TEST_F(PipelineRecordsTest, ALevelPlayedWithoutAStartTimeCountsFromNineteenSeventy) {
    // Converts the fake clock's ticks to whole seconds since 1970. The division drops the
    // fraction, which is why the comparison below allows a second.
    const int64_t now = (clock().UtcNow().Ticks() - engine::DateTime::UnixEpochTicks) / engine::TimeSpan::TicksPerSecond;
    // Has to be built before any EvLevelStarted in this test: without a noted start, time_started
    // is "0" and the time played becomes the whole span since 1970.
    const EvLevelPlayed never(4, "g", false, 10, 0);
    EXPECT_EQ(never.time_started, "0");
    EXPECT_NEAR(never.time_played, static_cast<double>(now), 1.0);

    // Constructing this record is what notes the start time, and the later EvLevelPlayed finds it
    // without being handed the object. Advancing the clock by 95.5 seconds must then give exactly
    // that play time.
    EvLevelStarted started(4, "g");
    clock().Advance(95.5);
    EXPECT_NEAR(EvLevelPlayed(4, "g", true, 10, 1).time_played, 95.5, 1e-3);
}

TEST_F(PipelineRecordsTest, OtherCharmsOnlyInAnActiveRuneRaceAndGemsCollectedTwice) {
    // Taken before a race is set, as the comparison for the same level inside one.
    const engine::Json outside = EvLevelPlayed(4, "g", true, 10, 1).Parameters();
    EXPECT_TRUE(outside.at("other_charms").is_null());
    EXPECT_EQ(outside.at("GemsCollected"), outside.at("gems_collected"));

    // Type and state are both set for the race to count as active, which the assertion further
    // down confirms before the record is built.
    auto race = std::make_shared<RuneRace>();
    race->Type = KReType::MedalRace;
    race->State = KReCore::KReState::Rankings;
    KPlayer::RankingEvent = race;
    // The level's tally: the main rune, then 1 gold, 2 silver, 3 bronze and 4 wood minor runes.
    RuneRaceCollector::collectedInAtmLevel = {RuneRace::GetVizuvArOzudozCollectableData(RuneRace::CrownType::Gold)};
    // Four different counts, so that a mix-up between two kinds shows in the result.
    const std::pair<RuneRace::CrownType, int> kinds[] = {{RuneRace::CrownType::GoldMinor, 1},
                                                         {RuneRace::CrownType::SilverMinor, 2},
                                                         {RuneRace::CrownType::BronzeMinor, 3},
                                                         {RuneRace::CrownType::WoodMinor, 4}};
    for (const auto& [kind, count] : kinds)
        for (int i = 0; i < count; ++i) {
            // A fresh rune per round, marked as collected by hand.
            auto rune = RuneRace::GetVizuvArOzudozCollectableData(kind);
            rune.collected = true;
            RuneRaceCollector::collectedInAtmLevel.push_back(rune);
        }
    // If the race were not active, other_charms would be null for that reason alone and the checks
    // below would mislead.
    ASSERT_TRUE(race->IsActive());
    const engine::Json inside = EvLevelPlayed(4, "g", true, 10, 1).Parameters();
    EXPECT_EQ(inside.at("live_ops_event_name"), "RuneRace");
    // The 4 wood runes appear as Rune1, the 3 bronze as Rune2, the 2 silver as Rune5 and the
    // single gold one as Rune10. The main rune, first in the tally, adds to none of them.
    EXPECT_EQ(inside.at("other_charms"), engine::Json::parse(R"({"Rune1":4,"Rune2":3,"Rune5":2,"Rune10":1})"));
    const auto keys = Keys(inside);
    const auto charms = std::find(keys.begin(), keys.end(), "other_charms");
    // Stepping back from the first element would be undefined, so the position is checked before
    // the key in front of it is read.
    ASSERT_NE(charms, keys.begin());
    EXPECT_EQ(*(charms - 1), "lucky_charms");
    // The tally is static and TearDown does not reset it, so the test empties it itself.
    RuneRaceCollector::collectedInAtmLevel.clear();
}

TEST_F(PipelineRecordsTest, APurchaseNamesItsPackageContentsTheCollectorsWay) {
    // Covers renamed and unchanged names: booster1 becomes superstorm, Gem becomes gem,
    // infinitylives becomes infinity_lives, and gold stays. The amounts are carried over as they
    // are.
    KShopBundle::ProductGifts["com.marble.pack1"] = {{"booster1", 2}, {"Gem", 5}, {"gold", 500}, {"infinitylives", 1}};
    const engine::Json data = EvPurchase("t", "id", "com.marble.pack1", 500, "USD", 4.99, "", "", "", "", true)
                                  .Parameters();
    EXPECT_EQ(data.at("package_contents"),
              engine::Json::parse(R"({"gem":5,"gold":500,"infinity_lives":1,"superstorm":2})"));
    // The group table keeps the shop's own names.
    EXPECT_EQ(SnowPlowAnalyticsManager::PackageContents("com.marble.pack1").at("booster1"), 2);
    // An unknown package gives an empty table here, while the purchase record turns the same case
    // into null package_contents.
    EXPECT_TRUE(SnowPlowAnalyticsManager::PackageContents("unknown").empty());
}

TEST_F(PipelineRecordsTest, TheUserStateKeepsItsOwnGoldBeforeTheEconomysCurrencies) {
    // The player's own gold and the economy's differ on purpose, so the result tells which source
    // was used.
    KPlayer::gold = 70;
    PlayerBalanceMap balances;
    balances["gold"] = PlayerBalance{"gold", 9999};
    balances["Gem"] = PlayerBalance{"Gem", 12};
    EconomyWrapper::Instance().SetListOfPLayerBalances(balances);
    // The record's own entries come first and the economy's are added behind them. Gem is new and
    // goes to the end with 12; gold is already there, so its 9999 neither replaces the 70 nor adds
    // a second key.
    const engine::Json stash = EvUserState("g", "Login").Parameters().at("currencies_stash");
    EXPECT_EQ(Keys(stash), (std::vector<std::string>{"gold", "Lives", "LivesOO", "Potions", "Booster1", "Booster2",
                                                      "Booster3", "Booster4", "Booster5", "Booster6", "Gem"}));
    EXPECT_EQ(stash.at("gold"), 70);
    EXPECT_EQ(stash.at("Gem"), 12);
    // The wrapper is a singleton outside TearDown's care, so its balances are dropped here before
    // another test builds a user state.
    EconomyWrapper::Instance().ResetForTests();
}

}  // namespace
