/*
 * Tests two separate milestone mechanisms that share a pair of faked services.
 * GoogleAdsEventController keeps one stored count per action, or takes a count from its caller,
 * and sends the action's name with the count appended whenever that count is a threshold. The
 * hub's AF operations keep their own counts in the AppsFlyerIOSUserStatus record and report a
 * threshold as the "value" of a recorded call. The tests seed the stored state, call either
 * mechanism and drain the fakes, so the checks depend on draining before the step under test. The
 * last test runs the hub operations that feed both mechanisms at once.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "analytics/GoogleAdsEventController.h"
#include "analytics/KAnalyticsAppsFlyer.h"
#include "engine/Prefs.h"
#include "platform/Attribution.h"
#include "platform/FakeMobileAnalytics.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "player/KSaveLoad.h"
#include "support/AnalyticsFixture.h"

namespace {

using Strings = std::vector<std::string>;

// The hub with its sinks on faked attribution and mobile-backend services.
class MilestonesTest : public testsupport::AnalyticsTest {
protected:
    // Each raw pointer is taken before the move, because the install call receives the unique_ptr
    // and the local one is null afterwards.
    MilestonesTest() {
        auto attribution = std::make_unique<platform::FakeAttribution>();
        sdk = attribution.get();
        platform::InstallAttribution(std::move(attribution));
        auto mobile = std::make_unique<platform::FakeMobileAnalytics>();
        backend = mobile.get();
        platform::InstallMobileAnalytics(std::move(mobile));
    }
    // Installing null takes the fakes out of the process-wide slots, so the next test does not
    // meet them. The raw pointers must not be used from here on.
    ~MilestonesTest() override {
        platform::InstallAttribution(nullptr);
        platform::InstallMobileAnalytics(nullptr);
    }

    // What each service got since the last call, by name.
    Strings TakeAttribution() {
        Strings names;
        for (const auto& event : sdk->events) names.push_back(event.name);
        sdk->events.clear();
        return names;
    }
    Strings TakeMobile() {
        Strings names;
        // Only calls of kind "event" are returned, but the clear below drops every kind, so
        // properties recorded in between are gone too.
        for (const auto& call : backend->CallsOf("event")) names.push_back(call.name);
        backend->calls.clear();
        return names;
    }
    // The values the recording sink got for one milestone operation.
    std::vector<int32_t> MilestoneValues(const std::string& operation) const {
        // Each matching call must hold an int32_t under "value": the result of Find is
        // dereferenced without a check, and std::get does not convert from another number type.
        std::vector<int32_t> values;
        for (const auto& call : CallsOf(operation))
            values.push_back(std::get<int32_t>(*call.dictionary.Find("value")));
        return values;
    }

    // Both pointers only observe; the services belong to the platform layer they were installed
    // in.
    platform::FakeAttribution* sdk = nullptr;
    platform::FakeMobileAnalytics* backend = nullptr;
};

// Pins the complete threshold table, so that a changed, added or dropped threshold shows up here
// by the name of its action.
TEST_F(MilestonesTest, EveryCountedActionHasItsThresholds) {
    const std::vector<int32_t> toFifty{1, 2, 3, 4, 5, 10, 25, 50};
    const std::vector<int32_t> toFive{1, 2, 3, 4, 5};
    const std::map<GoogleAdsEvent, std::pair<std::string, std::vector<int32_t>>> expected = {
        {GoogleAdsEvent::UALevelPass,
         {"UALevelPass", {1, 2, 3, 4, 5, 6, 8, 10, 12, 14, 16, 18, 20, 25, 30, 40, 50, 60, 70, 80, 90}}},
        {GoogleAdsEvent::UAAdWatched, {"UAAdWatched", toFifty}},
        {GoogleAdsEvent::UAGoldSpend, {"UAGoldSpend", toFifty}},
        {GoogleAdsEvent::UABoosterBuy, {"UABoosterBuy", toFifty}},
        {GoogleAdsEvent::UARewindWithGold, {"UARewindWithGold", toFifty}},
        {GoogleAdsEvent::UARewindWithAd, {"UARewindWithAd", toFifty}},
        {GoogleAdsEvent::UAAppinstall, {"UAAppinstall", {1}}},
        {GoogleAdsEvent::UAFBConnect, {"UAFBConnect", {1}}},
        {GoogleAdsEvent::UASessionStart, {"UASessionStart", {5, 10, 15, 20, 25, 50}}},
        {GoogleAdsEvent::UATotalMinutes, {"UATotalMinutes", {5, 10, 15, 20, 25, 30, 40, 60, 90, 180}}},
        {GoogleAdsEvent::UAUpgradeGarden, {"UAUpgradeGarden", toFifty}},
        {GoogleAdsEvent::UAQuestComplete, {"UAQuestComplete", toFifty}},
        {GoogleAdsEvent::UAShareGarden, {"UAShareGarden", toFive}},
        {GoogleAdsEvent::UASendLives, {"UASendLives", toFive}},
        {GoogleAdsEvent::UARefillLivesBuy, {"UARefillLivesBuy", toFifty}},
        {GoogleAdsEvent::UARefillLivesAds, {"UARefillLivesAds", toFifty}},
        {GoogleAdsEvent::UARefillArenaLivesAds, {"UARefillArenaLivesAds", toFifty}},
        {GoogleAdsEvent::UAShopOpen, {"UAShopOpen", toFifty}},
        {GoogleAdsEvent::UAInAppPurchase, {"UAInAppPurchase", toFive}},
        {GoogleAdsEvent::UABoosteUsed, {"UABoosteUsed", toFifty}},
    };
    // Equal sizes, together with finding each expected key below, prove that both maps have the
    // same keys. A counter that was added without a row here fails at this line.
    ASSERT_EQ(GoogleAdsEventController::Counters().size(), expected.size());
    for (const auto& [value, row] : expected) {
        EXPECT_EQ(GoogleAdsEventController::Name(value), row.first);
        EXPECT_EQ(GoogleAdsEventController::Counters().at(value), row.second) << row.first;
    }
}

// The attribution service gets only the first gold spend, while the mobile backend gets each
// threshold that the steps reach.
TEST_F(MilestonesTest, CountedGoldSpendsReachTheServicesAtTheirThresholds) {
    // The field spend is the running number of spends, not an amount of gold and not an increment.
    const struct {
        int spend;
        Strings attribution, mobile;
    } steps[] = {
        {1, {"UAGoldSpend1"}, {"UAGoldSpend1"}},
        {2, {}, {"UAGoldSpend2"}},
        {5, {}, {"UAGoldSpend5"}},
        {6, {}, {}},
        {10, {}, {"UAGoldSpend10"}},
    };
    int done = 0;
    for (const auto& step : steps) {
        // Brings the count to one below the step. For step 5 after step 2, this triggers spends 3
        // and 4, and the trigger after the draining is the fifth.
        while (done < step.spend - 1) {
            GoogleAdsEventController::Trigger(GoogleAdsEvent::UAGoldSpend);
            ++done;
        }
        // Drops what the catching up sent. Spends 3 and 4 are thresholds themselves and would
        // otherwise appear in the result of step 5.
        TakeAttribution();
        TakeMobile();
        GoogleAdsEventController::Trigger(GoogleAdsEvent::UAGoldSpend);
        ++done;
        EXPECT_EQ(TakeAttribution(), step.attribution) << "spend " << step.spend;
        EXPECT_EQ(TakeMobile(), step.mobile) << "spend " << step.spend;
        EXPECT_EQ(GoogleAdsEventController::Count(GoogleAdsEvent::UAGoldSpend), step.spend);
    }
}

TEST_F(MilestonesTest, AnExplicitCountIsSentEachTimeItIsAThresholdAndNeverStored) {
    // 7 lies between the thresholds 6 and 8, so nothing goes out: an explicit count has to match a
    // threshold exactly.
    GoogleAdsEventController::Trigger(GoogleAdsEvent::UALevelPass, 7);
    EXPECT_TRUE(TakeMobile().empty());
    for (int repeat = 0; repeat < 2; ++repeat) {
        GoogleAdsEventController::Trigger(GoogleAdsEvent::UALevelPass, 8);
        EXPECT_EQ(TakeMobile(), Strings{"UALevelPass8"});
        EXPECT_TRUE(TakeAttribution().empty());
    }
    // Neither the 7 nor the two 8s touched the stored count, which is why the second 8 could be
    // sent again.
    EXPECT_EQ(GoogleAdsEventController::Count(GoogleAdsEvent::UALevelPass), 0);
    GoogleAdsEventController::Trigger(GoogleAdsEvent::UATotalMinutes, 5);
    EXPECT_EQ(TakeMobile(), Strings{"UATotalMinutes5"});
    // Not even a zero is written for an action that was triggered with an explicit count only.
    EXPECT_FALSE(engine::Prefs::HasKey("UATotalMinutes"));
}

TEST_F(MilestonesTest, StoredCountsBelongToTheDeviceAndPassEachThresholdOnce) {
    // Starting at 49 makes the next trigger the fiftieth, the last threshold of both actions. The
    // plain key without any account in it is the one the controller reads.
    engine::Prefs::SetInt("UARefillArenaLivesAds", 49);
    engine::Prefs::SetInt("UAAdWatched", 49);
    // Another social account on the same device counts on.
    KPlayer::SetPlayerFBID("another-account");
    GoogleAdsEventController::Trigger(GoogleAdsEvent::UARefillArenaLivesAds);
    EXPECT_EQ(TakeAttribution(), Strings{"UARefillArenaLivesAds50"});
    EXPECT_EQ(TakeMobile(), Strings{"UARefillArenaLivesAds50"});

    // The same threshold of a different action reaches the mobile backend alone, so what
    // attribution receives is decided per action and not per number.
    GoogleAdsEventController::Trigger(GoogleAdsEvent::UAAdWatched);
    EXPECT_TRUE(TakeAttribution().empty());
    EXPECT_EQ(TakeMobile(), Strings{"UAAdWatched50"});
    // 51 to 60 lie past the last threshold: nothing more is sent, yet the stored count goes on to
    // 60.
    for (int ad = 51; ad <= 60; ++ad) GoogleAdsEventController::Trigger(GoogleAdsEvent::UAAdWatched);
    EXPECT_TRUE(TakeMobile().empty());
    EXPECT_EQ(engine::Prefs::GetInt("UAAdWatched", 0), 60);
}

// ---- The hub's attribution milestones ----

TEST_F(MilestonesTest, GoldSpentCrossesTenTwentyAndThirtyFiveOnce) {
    // A milestone goes out when a spend takes the total from below it to it or above, and it
    // carries the threshold, not the total. From 8, a spend of 5 gives 13 and sends 10; from 0, a
    // spend of 40 sends all three. From 34, a spend of 1 still counts, because only a stored total
    // above 34 ends the counting.
    const struct {
        int32_t stored;
        std::vector<int32_t> spends;
        std::vector<int32_t> sent;
        int32_t storedAfter;
    } cases[] = {
        {0, {40}, {10, 20, 35}, 40}, {0, {40, 5}, {10, 20, 35}, 40},  // above 34 nothing more is counted
        {8, {5}, {10}, 13},          {9, {0}, {}, 9},
        {34, {1}, {35}, 35},
    };
    for (const auto& c : cases) {
        // Both the recorded calls and the stored record start afresh, so no case sees the
        // milestones or the total of the one before.
        calls.clear();
        AppsFlyerIOSUserStatus status;
        status.GoldSpent = c.stored;
        KPlayerPrefs::SetUserAppsFlyerStatus(status);
        for (int32_t spend : c.spends) hub().AFGoldSpend(spend);
        EXPECT_EQ(MilestoneValues("GoldSpend"), c.sent) << "from " << c.stored;
        EXPECT_EQ(KPlayerPrefs::GetUserAppsFlyerStatus()->GoldSpent, c.storedAfter) << "from " << c.stored;
    }
}

TEST_F(MilestonesTest, CountedMilestonesStopAtTheirLastOne) {
    // The counting needs an existing record; without one the calls below would neither send nor
    // store anything.
    KPlayerPrefs::SetUserAppsFlyerStatus({});
    const struct {
        // Pointers to members let one loop drive five operations: call picks the hub's method and
        // count the field of the record that this method advances.
        void (KAnalyticsController::*call)();
        const char* operation;
        int calls;
        std::vector<int32_t> sent;
        int32_t AppsFlyerIOSUserStatus::*count;
    } cases[] = {
        {&KAnalyticsController::AFLevelsPlayed,
         "LevelsPlayed",
         30,
         {10, 15, 25},
         &AppsFlyerIOSUserStatus::LevelsPlayed},
        {&KAnalyticsController::AFBoosterUsed,
         "BoosterUsed",
         5,
         {1, 2, 3},
         &AppsFlyerIOSUserStatus::BoosterUsed},
        {&KAnalyticsController::AFAdsWatched,
         "AdsWatched",
         5,
         {1, 2, 3},
         &AppsFlyerIOSUserStatus::AdsWatched},
        {&KAnalyticsController::AFLivesRefill,
         "LivesRefill",
         5,
         {1, 2, 3},
         &AppsFlyerIOSUserStatus::RefillCount},
        {&KAnalyticsController::AFLevelRewind,
         "LevelRewind",
         5,
         {1, 2, 3, 4},
         &AppsFlyerIOSUserStatus::LevelRewind},
    };
    for (const auto& c : cases) {
        for (int i = 0; i < c.calls; ++i) (hub().*c.call)();
        EXPECT_EQ(MilestoneValues(c.operation), c.sent) << c.operation;
        // The stored count freezes at the last milestone instead of following the calls: 30 levels
        // played leave 25 in the record.
        EXPECT_EQ((*KPlayerPrefs::GetUserAppsFlyerStatus()).*c.count, c.sent.back()) << c.operation;
    }
    // Each milestone carries the default parameters.
    EXPECT_TRUE(CallsOf("LevelRewind")[0].dictionary.Contains("userLevelPassed"));
}

// Here the level passed in is compared, not a count, so the second round sends the same three
// again. 9, 24 and 26 are neighbours that must stay silent.
TEST_F(MilestonesTest, PassedLevelsTenFifteenAndTwentyFiveAreSentEveryTime) {
    KPlayerPrefs::SetUserAppsFlyerStatus({});
    for (int round = 0; round < 2; ++round)
        for (int32_t level : {9, 10, 15, 24, 25, 26}) hub().AFLevelsPassed(level);
    EXPECT_EQ(MilestoneValues("LevelsPassed"), (std::vector<int32_t>{10, 15, 25, 10, 15, 25}));
}

TEST_F(MilestonesTest, WithoutAStatusRecordNoMilestoneIsSentOrStored) {
    // 50 would cross all three gold milestones, and twelve rounds would reach the first milestone
    // of each counted operation, so the silence can only come from the absent record.
    hub().AFGoldSpend(50);
    for (int i = 0; i < 12; ++i) {
        hub().AFLevelsPlayed();
        hub().AFBoosterUsed();
        hub().AFAdsWatched();
        hub().AFLivesRefill();
        hub().AFLevelRewind();
    }
    hub().AFLevelsPassed(10);
    for (const char* operation : {"GoldSpend", "LevelsPlayed", "BoosterUsed", "AdsWatched", "LivesRefill",
                                  "LevelRewind", "LevelsPassed"})
        EXPECT_TRUE(CallsOf(operation).empty()) << operation;
    EXPECT_FALSE(KPlayerPrefs::GetUserAppsFlyerStatus().has_value());
}

TEST_F(MilestonesTest, BeforeConsentTheCountsAdvanceAndTheMilestoneIsLost) {
    // The old app is destroyed before the new one is built. A single assignment would construct
    // the second while the first still existed.
    app = nullptr;
    app = std::make_unique<engine::App>();
    KPlayerPrefs::SetPrivacyPolicyAccepted(false);
    KPlayerPrefs::SetUserAppsFlyerStatus({});
    // With no sink in the list, the milestone below has no receiver. The count still moves to 1,
    // so that milestone does not come back.
    ASSERT_TRUE(hub().AnalyticsList().empty());
    hub().AFBoosterUsed();
    EXPECT_EQ(KPlayerPrefs::GetUserAppsFlyerStatus()->BoosterUsed, 1);
    // The counters do not look at consent: the mobile backend still gets its milestone.
    GoogleAdsEventController::Trigger(GoogleAdsEvent::UABoosteUsed);
    EXPECT_EQ(TakeMobile(), Strings{"UABoosteUsed1"});

    KPlayerPrefs::SetPrivacyPolicyAccepted(true);
    Frames(70);
    ASSERT_FALSE(hub().AnalyticsList().empty());
    // Drops whatever the joining sinks sent, leaving only the next booster use to be checked.
    TakeAttribution();
    hub().AFBoosterUsed();
    EXPECT_EQ(TakeAttribution(), Strings{"BoosterUsed2"}) << "the first one is never sent";
}

TEST_F(MilestonesTest, TheFirstRunOfAnInstallStoresTheRecordOfZerosUnderItsDeviceKey) {
    // The check below compares the raw stored text, so it fixes the field names and their order as
    // well as the zeros.
    KSaveLoad::Instance()->LoadUserFromDevice();
    EXPECT_EQ(
        engine::Prefs::GetString(KPlayerPrefs::USERSTATUSAPPSFLYER, ""),
        R"({"GoldSpent":0,"RefillCount":0,"AdsWatched":0,"BoosterUsed":0,"LevelRewind":0,"LevelsPlayed":0})");
    // A later run finds the player's record and leaves the counts alone.
    AppsFlyerIOSUserStatus status;
    status.LevelsPlayed = 12;
    KPlayerPrefs::SetUserAppsFlyerStatus(status);
    KSaveLoad::Instance()->LoadUserFromDevice();
    EXPECT_EQ(KPlayerPrefs::GetUserAppsFlyerStatus()->LevelsPlayed, 12);
    // A record that does not read is no record.
    engine::Prefs::SetString(KPlayerPrefs::USERSTATUSAPPSFLYER, "{broken");
    EXPECT_FALSE(KPlayerPrefs::GetUserAppsFlyerStatus().has_value());
}

// ---- The hub's operations that count ----

TEST_F(MilestonesTest, GoldSpendsBoosterUsesAndRewindsCountBothKindsOfMilestones) {
    KPlayerPrefs::SetUserAppsFlyerStatus({});
    Frames(1);  // the attribution sink joins
    TakeAttribution();
    TakeMobile();

    // 25 gold in one spend crosses 10 and 20 but not 35. UAGoldSpend1 counts the number of spends,
    // while GoldSpend10 and GoldSpend20 follow the amount.
    hub().EvGoldSpend(25, "booster", false);
    EXPECT_EQ(TakeAttribution(), (Strings{"EvGoldSpend", "UAGoldSpend1", "GoldSpend10", "GoldSpend20"}));
    EXPECT_EQ(TakeMobile(), (Strings{"EvGoldSpend", "UAGoldSpend1"}));

    hub().EvBoosterUse(2, 14);
    EXPECT_EQ(TakeAttribution(), (Strings{"EvBoosterUse", "BoosterUsed1"}));
    EXPECT_EQ(TakeMobile(), (Strings{"EvBoosterUse", "UABoosteUsed1"}));

    // The rows build on each other, as LevelRewind keeps counting in one record and
    // EvRewindFirstUse comes with the first row only. A "free" rewind counts as a level rewind but
    // has no counter of its own. "chest" counts as neither: the milestone 4 was still open and is
    // not sent.
    const struct {
        const char* type;
        Strings attribution, mobile;
    } rewinds[] = {
        {"gold", {"LevelRewind1", "EvRewind"}, {"EvRewindFirstUse", "EvRewind", "UARewindWithGold1"}},
        {"ad", {"LevelRewind2", "EvRewind"}, {"EvRewind", "UARewindWithAd1"}},
        {"free", {"LevelRewind3", "EvRewind"}, {"EvRewind"}},
        {"chest", {"EvRewind"}, {"EvRewind"}},
    };
    for (const auto& r : rewinds) {
        hub().EvRewind(r.type, 1, 0);
        EXPECT_EQ(TakeAttribution(), r.attribution) << r.type;
        EXPECT_EQ(TakeMobile(), r.mobile) << r.type;
    }
}

}  // namespace
