/*
 * Checks the main analytics pipeline through the records it sends: that events queue until consent
 * and leave in order, which group id an event is given, and what data the events carry. Group ids
 * come from pending entries that a test queues under a level or purchase priority, and a fresh
 * GUID is made when none applies. Several tests set static player and level values first, because
 * events read them when they are built or logged. The fixture supplies a running App, and the
 * first test replaces it to get a run without consent.
 */
#include <gtest/gtest.h>

#include <set>

#include "analytics/EvCurrencyChange.h"
#include "analytics/EvFunnel.h"
#include "analytics/EvLevelStarted.h"
#include "analytics/EvRewindUsed.h"
#include "analytics/EvUserState.h"
#include "analytics/ClientTracker.h"
#include "analytics/SnowPlowAnalyticsManager.h"
#include "backend/api/KDBWebService.h"
#include "gameplay/KMetaData.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "support/AnalyticsFixture.h"

namespace {

using FHAnalytics::EvCurrencyChange;
using FHAnalytics::EvFunnel;
using FHAnalytics::SnowPlowAnalyticsManager;
using Priority = SnowPlowAnalyticsManager::GuidPriority;
using Currency = EvCurrencyChange::CurrencyTypes;

class SnowPlowAnalyticsManagerTest : public testsupport::AnalyticsTest {
protected:
    // Looked up on each call, so it follows the App when a test replaces it; a reference kept from
    // before would belong to the old run.
    SnowPlowAnalyticsManager& pipeline() { return *SnowPlowAnalyticsManager::Instance(); }
    std::vector<std::string> SentNames() const {
        std::vector<std::string> names;
        for (const auto& record : SentRecords()) names.push_back(record.name);
        return names;
    }
};

TEST_F(SnowPlowAnalyticsManagerTest, RecordsWaitForConsentAndThenGoOutInTheOrderLogged) {
    // A new run: the quit of the first stopped its tracker.
    app = nullptr;
    // Made only after the old App is gone, so that the two runs do not overlap. The tracker is
    // reset and consent withdrawn before the new pipeline's Init.
    app = std::make_unique<engine::App>();
    FHAnalytics::ClientTracker::ResetForTests();
    KPlayerPrefs::SetPrivacyPolicyAccepted(false);
    SnowPlowAnalyticsManager* fresh = SnowPlowAnalyticsManager::Instance();
    fresh->Init(false);
    fresh->LogEvent(EvFunnel("a", "step", "FTUE"));
    fresh->LogEvent(FHAnalytics::EvRewindUsed(4, "g", 90, "gold", "RewindUsed"));
    // Well past the time the start-up takes after consent, so the two events still queued are
    // waiting for consent and not for time.
    Frames(130);
    EXPECT_TRUE(SentRecords().empty());
    EXPECT_EQ(fresh->delayedEventCount(), 2u);
    KPlayerPrefs::SetPrivacyPolicyAccepted(true);
    // No backend: the unique id fails at once.
    KDBWebService::SetTransport([](const KDBWebService::Request&, KDBWebService::RequestDone done) {
        // Answers inside the call itself, with true marking the failure, so frames on the manual
        // clock are enough and no real wait is needed.
        done(true, "offline");
    });
    Frames(130);
    KDBWebService::SetTransport(nullptr);
    ASSERT_TRUE(fresh->initFinished());
    // Logged after the start-up, so it goes straight out and must land behind the two queued
    // records.
    fresh->LogEvent(EvFunnel("b", "step", "FTUE"));
    EXPECT_EQ(SentNames(), (std::vector<std::string>{"funnel", "rewind_used", "funnel"}));
    EXPECT_EQ(SentRecords()[1].data,
              engine::Json::parse(
                  R"({"level":4,"group_id":"g","gold_spent":90,"currency":"gold","source":"RewindUsed"})"));
    EXPECT_EQ(SentRecords()[2].data["step"], "b");
}

// A given id passes through unchanged; an empty one is replaced by a random GUID.
TEST_F(SnowPlowAnalyticsManagerTest, AnEmptyGroupIdBecomesAFreshLowerCaseGuid) {
    EXPECT_EQ(SnowPlowAnalyticsManager::SetGroupId("given"), "given");
    std::set<std::string> seen;
    for (int i = 0; i < 20; ++i) {
        const std::string guid = SnowPlowAnalyticsManager::SetGroupId("");
        // 32 hexadecimal digits and 4 hyphens make 36 characters. The character at index 14 is the
        // version digit of a version 4 GUID.
        ASSERT_EQ(guid.size(), 36u);
        for (size_t at : {8u, 13u, 18u, 23u}) EXPECT_EQ(guid[at], '-');
        EXPECT_EQ(guid[14], '4');
        EXPECT_EQ(guid.find_first_not_of("0123456789abcdef-"), std::string::npos);
        seen.insert(guid);
    }
    // The set drops duplicates, so a size of 20 means that no two calls gave the same id.
    EXPECT_EQ(seen.size(), 20u);
}

// Walks through the order of choice: a pending purchase comes first, then the level, then a fresh
// GUID.
TEST_F(SnowPlowAnalyticsManagerTest, GroupIdsFollowThePendingLevelAndPurchase) {
    // Nothing pending: a fresh GUID each time, with a warning.
    const std::string a = pipeline().GetGroupId("", -1);
    EXPECT_NE(a, pipeline().GetGroupId("", -1));
    EXPECT_EQ(log.CountContaining("Guid error: ", engine::LogLevel::Warning), 2);

    // Queued without contents, so the level's id answers whatever currency and amount is asked
    // for.
    pipeline().GuidQueue(Priority::level, "level-guid", std::nullopt);
    EXPECT_EQ(pipeline().GetGroupId("", -1), "level-guid");
    EXPECT_EQ(pipeline().GetGroupId("gold", -30), "level-guid");

    // A purchase is matched first, change by change, and goes with its last change.
    pipeline().GuidQueue(Priority::inapp, "buy",
                         SnowPlowAnalyticsManager::GuidContents{{"gold", 500}, {"booster1", 2}});
    // 400 does not match the purchase's 500. While a purchase is pending, an unmatched change gets
    // a fresh id and does not fall back to the level's.
    const std::string unmatched = pipeline().GetGroupId("gold", 400);
    EXPECT_NE(unmatched, "buy");
    EXPECT_NE(unmatched, "level-guid");
    EXPECT_EQ(pipeline().GetGroupId("gold", 500), "buy");
    // Each match uses up its entry, so asking for the same gold again finds only the booster entry
    // left and gets a fresh id.
    EXPECT_NE(pipeline().GetGroupId("gold", 500), "buy");  // already reported
    EXPECT_EQ(pipeline().GetGroupId("booster1", 2), "buy");
    // The booster was the last entry, so the purchase has been removed and the level's id applies
    // again.
    EXPECT_EQ(pipeline().GetGroupId("booster1", 2), "level-guid");  // the purchase is gone

    pipeline().ClearGuid(Priority::level);
    EXPECT_NE(pipeline().GetGroupId("", -1), "level-guid");
}

TEST_F(SnowPlowAnalyticsManagerTest, ACurrencyChangeReportsTheStashBeforeItAndTheUserStateFirst) {
    KPlayer::boosters = {0, 0, 3};  // booster 3 has just gone from 4 to 3
    // One logged change yields two records, and the user_state takes its group id from the change.
    pipeline().LogEvent(EvCurrencyChange(Currency::booster3, -1, "g1", "spent_in level"));
    ASSERT_EQ(SentNames(), (std::vector<std::string>{"user_state", "currency_change"}));
    EXPECT_EQ(SentRecords()[0].data["trigger"], "currency_change");
    EXPECT_EQ(SentRecords()[0].data["group_id"], "g1");
    // The stash is worked back from the current count: 3 - (-1) = 4. In the reason the underscore
    // and space are dropped and the first letter is raised, giving "Spentinlevel".
    EXPECT_EQ(
        SentRecords()[1].data,
        engine::Json::parse(
            R"({"stash":4,"amount":-1,"currency_id":"booster3","group_id":"g1","reason":"Spentinlevel"})"));
}

// The stash is what is held now less the change: gold 120 - 20 = 100, lives 2 - (-1) = 3, and
// booster4, the first pre-level booster, 5 - 1 = 4. The none currency counts as zero held, so it
// gives 0 - 7 = -7.
TEST_F(SnowPlowAnalyticsManagerTest, StashesOfEachCurrency) {
    KPlayer::gold = 120;
    KPlayer::lives = 2;
    KPlayer::potions = 30;
    KPlayer::preLevelboosters = {5, 0, 0};
    struct Case {
        Currency currency;
        int32_t amount;
        int64_t stash;
    };
    const Case cases[] = {
        {Currency::gold, 20, 100},  {Currency::lives, -1, 3}, {Currency::potions, 30, 0},
        {Currency::booster4, 1, 4}, {Currency::none, 7, -7},  {Currency::alchemist_tickets, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(EvCurrencyChange::Name(c.currency));
        EXPECT_EQ(EvCurrencyChange::GetBoosterStash(c.currency, c.amount), c.stash);
    }
    // Indices start at 1 and end at 6; one past the end gives none.
    EXPECT_EQ(EvCurrencyChange::GetBoosterTypeFromIndex(1), Currency::booster1);
    EXPECT_EQ(EvCurrencyChange::GetBoosterTypeFromIndex(6), Currency::booster6);
    EXPECT_EQ(EvCurrencyChange::GetBoosterTypeFromIndex(7), Currency::none);
}

TEST_F(SnowPlowAnalyticsManagerTest, TheUserStateSendsTheStashesAndLeavesOutAMissingTribe) {
    KPlayer::gold = 80;
    KPlayer::boosters = {1, 2, 3};
    pipeline().LogEvent(FHAnalytics::EvUserState("g", "Login"));
    const engine::Json data = SentRecords("user_state").at(0).data;
    // A missing tribe leaves the key out altogether; it is not sent as null.
    EXPECT_FALSE(data.contains("tribe_id"));
    EXPECT_EQ(data["unlimited_lives_active"], "None");
    // A map goes as a list of key/value pairs, in its order.
    std::vector<std::string> currencies;
    for (const auto& pair : data["currencies_stash"]) currencies.push_back(pair["key"]);
    EXPECT_EQ(currencies,
              (std::vector<std::string>{"gold", "Lives", "LivesOO", "Potions", "Booster1", "Booster2",
                                        "Booster3", "Booster4", "Booster5", "Booster6"}));
    // Index 6 follows gold, three kinds of entry and two boosters. Its value is the third element
    // of KPlayer::boosters.
    EXPECT_EQ(data["currencies_stash"][6], (engine::Json{{"key", "Booster3"}, {"value", 3}}));
    EXPECT_EQ(data["gold"], 80);
}

TEST_F(SnowPlowAnalyticsManagerTest, ALevelStartStoresItsStartTime) {
    // With 11 completed, level 12 is being played for the first time, so replay is expected to be
    // false.
    KMetaData::lastCompletedLevel = 11;
    pipeline().LogEvent(FHAnalytics::EvLevelStarted(12, "lv"));
    const engine::Json data = SentRecords("level_started").at(0).data;
    EXPECT_EQ(data["level"], 12);
    EXPECT_EQ(data["game_mode"], "Map");
    EXPECT_EQ(data["replay"], false);
    EXPECT_NE(KPlayerPrefs::GetSnowplowLevelStartTime(), "0");
    // Static, so it is put back for the tests that follow.
    KMetaData::lastCompletedLevel = 0;
}

TEST_F(SnowPlowAnalyticsManagerTest, ALevelsStartReportsOnceUnderOneGroupThatTheLevelsEventsShare) {
    // A group left over from a level that ended without its popup.
    pipeline().GuidQueue(Priority::level, "stale", std::nullopt);
    KMetaData::SetCurrentLevel(7);
    // Replaces the stale group with a new one, reports to the hub and logs both records under that
    // id.
    KMetaData::ReportLevelStart();
    EXPECT_EQ(CallsOf("EvLevelStart").size(), 1u);
    const auto started = SentRecords("level_started");
    const auto states = SentRecords("user_state");
    ASSERT_EQ(started.size(), 1u);
    ASSERT_EQ(states.size(), 1u);
    const std::string group = started[0].data.at("group_id");
    EXPECT_NE(group, "stale");
    EXPECT_EQ(started[0].data.at("level"), 7);
    EXPECT_EQ(states[0].data.at("trigger"), "LevelStart");
    EXPECT_EQ(states[0].data.at("group_id"), group);
    // Every event of the level asks for its group and gets the same one, until it is cleared.
    EXPECT_EQ(pipeline().GetGroupId("gold", -20), group);
    pipeline().ClearGuid(Priority::level);
    EXPECT_NE(pipeline().GetGroupId("", -1), group);
}

TEST_F(SnowPlowAnalyticsManagerTest, ASecondManagerDestroysItsObjectAndTheFirstStays) {
    SnowPlowAnalyticsManager* first = &pipeline();
    engine::GameObject* copy = engine::GameObject::Create("AnotherPipeline");
    copy->AddComponent<SnowPlowAnalyticsManager>();
    // A handle is kept because the raw pointer would dangle once the object is destroyed, whereas
    // the handle then gives null.
    engine::Handle<engine::GameObject> copyHandle = copy->handle();
    // The duplicate is checked after a frame, which gives its destruction time to take effect.
    Frames(1);
    EXPECT_EQ(copyHandle.get(), nullptr);
    EXPECT_EQ(SnowPlowAnalyticsManager::Instance(), first);
    EXPECT_TRUE(first->gameObject().IsPersistent());
}

}  // namespace
