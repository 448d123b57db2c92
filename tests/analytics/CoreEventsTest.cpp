// The hub's core-loop reports, one table per family: each row a call and what every sink gets.
#include <gtest/gtest.h>

#include "analytics/FPSdata.h"
#include "analytics/KAnalyticsAppsFlyer.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "foundation/ABTestingController.h"
#include "foundation/VersionInfo.h"
#include "gameplay/KMain.h"
#include "gameplay/KMetaData.h"
#include "levelflow/popups/KPopupLevelRewind.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "shop/KShopBundle.h"

#include "EventTable.h"

namespace {

using testsupport::EventRow;
using Strings = std::vector<std::string>;
using Hub = KAnalyticsController;

// Puts back the static state that the tests below switch on or fill, since it outlives a single
// test and would change the maps expected by the next one.
class CoreEventsTest : public testsupport::EventTableTest {
protected:
    ~CoreEventsTest() override {
        // The frame rate row turns this on, and a later test would then see a report where none is
        // expected.
        FPSdata::FPS_on = false;
        // Drops the UxUiAll variable, which adds an entry to the map of a played level.
        ABTestingController::ResetForTests();
        KShopBundle::Instance().ResetForTests();
        KPopupLevelRewind::accidentalClickCounter = 0;
    }

    // The level scene's controller with the counters a finished level reads.
    void EnterLevel() {
        // The hub is given no pointer to this controller. With it in place EvLevelPlayed reports
        // the counters; without it the map carries the entry "No level controller" instead, as the
        // Levels test expects.
        KMain* main = engine::GameObject::Create("Main")->AddComponent<KMain>();
        // The four values all differ, so a counter reported under another one's key fails the
        // comparison.
        main->boosterUsedCounter = 2;
        main->rewindCounter = 1;
        main->coinsUsedCounter = 90;
        main->LuckyCharmsHit = 4;
    }
};

// Each row gives a label, the call and the operations a sink must see, in order. The text after
// them names the operation whose map is compared; it is empty where the call yields just one. Rows
// run from top to bottom on the same static state, so what one row changes holds for the rows
// below it. An empty operation list, as for the frame rate while the report is off, means that no
// sink may hear of the call.
TEST_F(CoreEventsTest, ApplicationConsentAndServices) {
    // clang-format off
    Run({
        {"session", [](Hub& h) { h.EvStartSession(); }, {"EvStartSession"}},
        {"consent", [](Hub& h) { h.EvPrivacyConsent("Authorized"); }, {"EvPrivacyConsent"}, "", true,
         {{"authorizationStatus", "Authorized"}}},
        {"tracking denied", [](Hub& h) { h.EvATTDenied("Denied"); }, {"EvATTDenied"}, "", true,
         {{"authorizationStatus", "Denied"}}},
        {"tracking allowed", [](Hub& h) { h.EvATTAuthorized("Authorized"); }, {"EvATTAuthorized"}, "", true,
         {{"authorizationStatus", "Authorized"}}},
        {"terms accepted after a link", [](Hub& h) { h.EvAcceptTC(true); }, {"EvAcceptTC"}, "", false,
         {{"clickedOnLink", true}}},
        {"name", [](Hub& h) { h.EnterName("Mira"); }, {"EvEnterName"}, "", false, {{"name", "Mira"}}},
        {"intro", [](Hub& h) { h.EvIntroSkipped(engine::TimeSpan::FromSeconds(14), true, 4.5f, 2, "intro"); },
         {"EvIntroSkipped"}, "", true,
         {{"counter_timer", 4.5f},
          {"skip_scene", 2},
          {"skipped", true},
          {"total_time", engine::TimeSpan::FromSeconds(14)},
          {"animation", "intro"}}},
        {"frame rate while the report is off", [](Hub& h) { h.EvFPSCounter(55, "SceneMap", "Android"); }, {}},
        {"frame rate while it is on",
         [](Hub& h) {
             // Set inside the call and not before Run, because the whole table is built before its
             // first row runs; set earlier, it would also turn on the report for the row above.
             FPSdata::FPS_on = true;
             h.EvFPSCounter(55, "SceneMap", "Android");
         },
         {"EvFPSCounter"}, "", false,
         {{"framesPerSecond", 55}, {"activeScene", "SceneMap"}, {"runningPlatform", "Android"}}},
        {"retry", [](Hub& h) { h.EvRetryButtonClicked(true); }, {"EvRetryButtonClicked"}, "", true,
         {{"reconnected", true}}},
        {"what's new", [](Hub& h) { h.WhatsNewPopupOpen(true, false); }, {"WhatsNewPopupOpen"}, "", true,
         {{"version", VersionInfo::Current().ToInt()}, {"manual", true}, {"withReward", false}}},
        {"rate", [](Hub& h) { h.EvRatePopupClicked("rate"); }, {"EvRatePopupClicked"}, "", true,
         {{"buttonClicked", "rate"}}},
        {"deep link", [](Hub& h) { h.EvDeepLinkRewardClaimed("dl-9"); }, {"EvDeepLinkRewardClaimed"}, "", true,
         {{"deeplinkID", "dl-9"}}},
        {"social sign-in", [](Hub& h) { h.EvFacebookLogin("4711", 12); }, {"EvFacebookLogin"}, "", false,
         {{"fbid", "4711"}, {"numberOfFriends", 12}}},
        {"user id", [](Hub& h) { h.EVLogUserId("u-1"); }, {"EVLogUserId"}, "", true, {{"uid", "u-1"}}},
    });
    // clang-format on
}

// The row order matters, since the first entry to level 1 and the first failed level each send an
// extra event only once. The first EvLevelStart for level 1 gives EvEnterLevel1 as well, the
// second does not; EvLevelPlayed treats EvFirstLevelFail the same way. The later direct call to
// EvFirstLevelFail still goes out, so that method does not itself hold back a repeat.
TEST_F(CoreEventsTest, Levels) {
    // Feeds balanceLevel, which is 1 in the rows below whatever the call passes. The isEasier
    // entry follows the third argument instead, so the two can differ: the level 2 row has
    // isEasier "0" with balanceLevel 1.
    KMetaData::isLevelEasier = 1;
    // clang-format off
    Run({
        {"level 2 leaves the first-entry flag", [](Hub& h) { h.EvLevelStart(2, 40, 0); }, {"EvLevelStart"}, "", true,
         {{"lvl", 2}, {"coins", 40}, {"isEasier", "0"}, {"balanceLevel", 1}, {"orientation", "PORTRAIT"}}},
        {"level 1 the first time", [](Hub& h) { h.EvLevelStart(1, 40, 1); }, {"EvEnterLevel1", "EvLevelStart"},
         "EvLevelStart", true,
         {{"lvl", 1}, {"coins", 40}, {"isEasier", "1"}, {"balanceLevel", 1}, {"orientation", "PORTRAIT"}},
         {}, {"Enter Level 1"}},
        {"level 1 again", [](Hub& h) { h.EvLevelStart(1, 40, 0); }, {"EvLevelStart"}, "", true,
         {{"lvl", 1}, {"coins", 40}, {"isEasier", "0"}, {"balanceLevel", 1}, {"orientation", "PORTRAIT"}}},
        // A fresh install's first fail comes first and counts as a fail; no level scene is loaded.
        {"first fail without a level controller",
         [](Hub& h) { h.EvLevelPlayed(4, false, 1, 0, 800, false, 3); },
         {"EvFirstLevelFail", "EvLevelPlayed", "IncrementUserProperties", "IncrementUserProperties"},
         "EvLevelPlayed", true,
         {{"lvl", 4},
          {"passed", "False"},
          {"isEasier", "1"},
          {"balanceLevel", 1},
          {"type", "NONE"},
          {"arenaMode", "Map"},
          {"wonStars", "0"},
          {"score", "800"},
          {"exception", "No level controller"}},
         {}, {"First Level Fail"}},
        {"second fail", [](Hub& h) { h.EvLevelPlayed(4, false, 0, 0, 900, false, 3); },
         {"EvLevelPlayed", "IncrementUserProperties", "IncrementUserProperties"}, "EvLevelPlayed", true,
         {{"lvl", 4},
          {"passed", "False"},
          {"isEasier", "0"},
          {"balanceLevel", 1},
          {"type", "NONE"},
          {"arenaMode", "Map"},
          {"wonStars", "0"},
          {"score", "900"},
          {"exception", "No level controller"}}},
        {"first fail", [](Hub& h) { h.EvFirstLevelFail(6); }, {"EvFirstLevelFail"}, "", false, {{"level", 6}}},
        {"goal below the first star", [](Hub& h) { h.EvNotEnoughPoints(4); }, {"EvNotEnoughPoints"}},
        {"colour swaps", [](Hub& h) { h.FirstLevelColorSwapsAttempted(3); }, {"FirstLevelColorSwapsAttempted"}, "",
         true, {{"swaps", 3}}},
    });
    // clang-format on
    KMetaData::isLevelEasier = 0;
}

// Both rows make the same call, so the remote variable is the only thing that can add the click
// count.
TEST_F(CoreEventsTest, ALevelPlayedInTheLevelSceneCarriesItsCountersAndTheAccidentalClicksOnlyUnderUxUiAll) {
    EnterLevel();
    // Nonzero before the first row too, which shows that the entry is missing because of the
    // variable and not because there were no clicks.
    KPopupLevelRewind::accidentalClickCounter = 5;
    // The entries up to score come from the call and the static level data, the next three and
    // luckyCharmsHit from the controller, and ornamentCount from the last argument, 6. Stars and
    // score are expected as text while the counters are numbers, so a change of type counts as a
    // change of the report.
    const std::vector<AnalyticsParameters::Entry> counters = {{"lvl", 7},
                                                              {"passed", "True"},
                                                              {"isEasier", "0"},
                                                              {"balanceLevel", 0},
                                                              {"type", "NONE"},
                                                              {"arenaMode", "Map"},
                                                              {"wonStars", "3"},
                                                              {"score", "5200"},
                                                              {"boosterUsed", 2},
                                                              {"rewindUsed", 1},
                                                              {"coinsUsed", 90},
                                                              {"ornamentCount", 6},
                                                              {"luckyCharmsHit", 4},
                                                              {"orientation", "PORTRAIT"}};
    // A copy with one more entry, so the two expectations cannot drift apart in the rest.
    auto withClicks = counters;
    withClicks.push_back({"rewindPopupAccidentalClicks", 5});
    // A passed level ends with SetUserProperties, where a failed one in the Levels test increments
    // a second time.
    const Strings passed = {"EvLevelPlayed", "IncrementUserProperties", "SetUserProperties"};
    // clang-format off
    Run({
        {"without the variable", [](Hub& h) { h.EvLevelPlayed(7, true, 0, 3, 5200, false, 6); }, passed,
         "EvLevelPlayed", true, counters},
        {"under UxUiAll",
         [](Hub& h) {
             // Set within the second row, so the first still runs without it. It stays set until
             // the fixture's destructor resets the variables.
             ABTestingController::RemoteVars()["UxUiAll"] = "true";
             h.EvLevelPlayed(7, true, 0, 3, 5200, false, 6);
         },
         passed, "EvLevelPlayed", true, withClicks},
    });
    // clang-format on
}

// With two sinks on one journal, the order shows whether the hub finishes one sink before it turns
// to the next. The expected order is level, milestone, level, milestone; sending the level to both
// sinks first would give level, level, milestone, milestone.
TEST_F(CoreEventsTest, AFirstPassOfLevel24GivesEachSinkItsMilestoneRightAfterTheLevel) {
    // A third service in the same journal as the fixture's shows the order across sinks.
    hub().AddAnalytics(std::make_unique<testsupport::RecordingAnalytics>(calls));
    hub().EvLevelPlayed(24, true, 0, 2, 3000, true, 0);
    const Strings all = Operations();
    // Only the first four operations are compared; user property updates that a passed level also
    // brings are left out of this check.
    const Strings head(all.begin(), all.begin() + 4);
    EXPECT_EQ(head, (Strings{"EvLevelPlayed", "LevelPassed24", "EvLevelPlayed", "LevelPassed24"}));
    // Compares entries, so the milestone must repeat all that the level event carried for the same
    // sink.
    EXPECT_TRUE(calls[1].dictionary.Entries() == calls[0].dictionary.Entries()) << "the same map";

    calls.clear();
    // The sixth argument is now false. The level is still reported to both sinks, which gives the
    // two EvLevelPlayed calls, but the milestone is not sent again.
    hub().EvLevelPlayed(24, true, 0, 3, 3100, false, 0);
    EXPECT_TRUE(CallsOf("LevelPassed24").empty());
    EXPECT_EQ(CallsOf("EvLevelPlayed").size(), 2u);
}

// Covers the values that the hub works out itself. BoosterGet reports an amount of 0 as 1 and
// leaves 4 as it is, and a bought or used booster also raises its ad counter by 1.
TEST_F(CoreEventsTest, Boosters) {
    // EvBoosterBuy reports this balance plus its first argument: 50 + 30 gives the 80 coins in the
    // row.
    KPlayer::gold = 50;
    // clang-format off
    Run({
        {"bought", [](Hub& h) { h.EvBoosterBuy(30, 2); }, {"EvBoosterBuy"}, "", true, {{"type", 2}, {"coins", 80}},
         {{GoogleAdsEvent::UABoosterBuy, 1}}},
        {"used", [](Hub& h) { h.EvBoosterUse(3, 17); }, {"EvBoosterUse"}, "", true,
         {{"boosterNumber", 3}, {"lvl", 17}, {"arenaMode", "Map"}}, {{GoogleAdsEvent::UABoosteUsed, 1}}},
        {"got nothing counts as one", [](Hub& h) { h.BoosterGet(3, 0, "shop"); }, {"BoosterGet"}, "", true,
         {{"booster", 3}, {"amount", 1}, {"where", "shop"}, {"arenaMode", "Map"}}},
        {"got four", [](Hub& h) { h.BoosterGet(5, 4, "chest"); }, {"BoosterGet"}, "", true,
         {{"booster", 5}, {"amount", 4}, {"where", "chest"}, {"arenaMode", "Map"}}},
    });
    // clang-format on
}

// First-time events depend on the row order here as well. The free rewind is the first one and
// brings EvRewindFirstUse; the gold rewind after it does not. The keys ArenaMode and arenaMode
// differ only in case but are separate entries, one a number and one a text, and the refill and
// rewind maps need both.
TEST_F(CoreEventsTest, AdsLivesAndRewinds) {
    // The rewind rows expect this as lvl, since EvRewind is not given a level.
    KMetaData::CurrentLevel(23);
    // Gives the stored attribution status its default value before the rows, because rewinds count
    // towards a milestone there and a status left from before could change what is sent.
    KPlayerPrefs::SetUserAppsFlyerStatus({});
    // Zeros are listed so that a free rewind is checked for leaving both counters alone; an empty
    // list would state no expectation about them.
    const std::vector<std::pair<GoogleAdsEvent, int32_t>> noRewindCounter = {
        {GoogleAdsEvent::UARewindWithGold, 0}, {GoogleAdsEvent::UARewindWithAd, 0}};
    // clang-format off
    Run({
        {"first video", [](Hub& h) { h.EvAdWatched("refill", 0, "SceneMapRefill"); },
         {"EvFirstVideoAdWatched", "EvAdWatched", "AdsWatched"}, "EvAdWatched", true,
         {{"opendFrom", "refill"}, {"lvlPlayed", 0}, {"mediation", "SceneMapRefill"}, {"adType", "Rewarded"}},
         {{GoogleAdsEvent::UAAdWatched, 1}}},
        {"refill by ad", [](Hub& h) { h.EvRefill("ad", false); }, {"EvRefill"}, "", true,
         {{"type", "ad"}, {"openedFrom", false}, {"ArenaMode", 0}, {"arenaMode", "Map"}},
         {{GoogleAdsEvent::UARefillLivesAds, 1}}},
        // A free rewind counts the attribution milestone, but no milestone counter.
        {"free rewind", [](Hub& h) { h.EvRewind("free", 1, 0); }, {"LevelRewind", "EvRewindFirstUse", "EvRewind"},
         "EvRewind", true,
         {{"type", "free"},
          {"openedFrom", false},
          {"ArenaMode", 0},
          {"arenaMode", "Map"},
          {"lvl", 23},
          {"countInLevel", 1},
          {"coinsUsed", 0}},
         noRewindCounter},
        {"gold rewind", [](Hub& h) { h.EvRewind("gold", 2, 90); }, {"LevelRewind", "EvRewind"}, "EvRewind", true,
         {{"type", "gold"},
          {"openedFrom", false},
          {"ArenaMode", 0},
          {"arenaMode", "Map"},
          {"lvl", 23},
          {"countInLevel", 2},
          {"coinsUsed", 90}},
         {{GoogleAdsEvent::UARewindWithGold, 1}}},
        {"first use", [](Hub& h) { h.EvRewindFirstUse("ad"); }, {"EvRewindFirstUse"}, "", false, {{"type", "ad"}}},
        {"lives accepted", [](Hub& h) { h.EvLivesAccepted(3, "inbox"); }, {"EvLivesAccepted"}, "", true,
         {{"livesAccepted", 3}, {"where", "inbox"}}},
        {"life sent", [](Hub& h) { h.EvLifeSent("tribe"); }, {"EvLifeSent"}, "", true, {{"where", "tribe"}},
         {{GoogleAdsEvent::UASendLives, 1}}},
        {"lives sent", [](Hub& h) { h.EvSendLife(2); }, {"EvSendLife"}, "", true, {{"amount", 2}}},
    });
    // clang-format on
}

// Purchases mix values from the call with the player's state set up here, so each number below
// turns up in some expected map. The coins key has two meanings: in EvGoldSpend it is the amount
// spent, 25, while in the purchase events it is the balance with the bought gold added.
TEST_F(CoreEventsTest, GoldAndPurchases) {
    // The purchase rows add the 500 bought gold to this, which makes their 600 coins.
    KPlayer::gold = 100;
    // Appears twice in the purchase map, as segmentation and as userSegment.
    KPlayer::SetSegmentation(3);
    // Reported as upgrade when gold is spent.
    KPlayer::garden.totalUpgrades = 6;
    // Revenue of an unverified purchase comes from this table, not from the price in the call:
    // 599.0 RSD for gold_pack_2 is reported as 4.99, read past the dollar sign. Both a price that
    // is not a number and a product that is not listed fall back to 0.01. The unreadable price
    // also logs one warning, which is counted after the table.
    KShopBundle::Instance().webglUsdPrices = {{"gold_pack_2", "$4.99"}, {"gold_pack_3", "n/a"}};
    const std::string device = KPlayer::deviceID();
    // Without this check an empty id would make the signed-out row expect a bare "d" and still
    // pass.
    ASSERT_FALSE(device.empty());
    // clang-format off
    Run({
        {"first spend", [](Hub& h) { h.EvFirstGoldSpend(25, "rewind"); }, {"EvFirstGoldSpend"}, "", true,
         {{"itemBought", "rewind"}, {"goldAmount", 25}, {"arenaMode", "Map"}}},
        {"spend", [](Hub& h) { h.EvGoldSpend(25, "rewind", true); }, {"EvGoldSpend"}, "", true,
         {{"isfirst", "True"}, {"itemBought", "rewind"}, {"arenaMode", "Map"}, {"coins", 25}, {"upgrade", 6}},
         {{GoogleAdsEvent::UAGoldSpend, 1}}},
        {"first purchase", [](Hub& h) { h.EvFirstInAppPurchase(500, "gold_pack_2", "shop"); },
         {"EvFirstInAppPurchase"}, "", true,
         {{"openedFrom", "shop"}, {"package", "gold_pack_2"}, {"goldAmount", 500}, {"coins", 600},
          {"segmentation", 3}}},
        // The purchase's map is set as the player's properties before the event.
        {"purchase", [](Hub& h) { h.EvInAppPurchase(500, "gold_pack_2", "shop", false, 9.98f, 2); },
         {"SetUserProperties", "EvInAppPurchase"}, "SetUserProperties", true,
         {{"openedFrom", "shop"},
          {"package", "gold_pack_2"},
          {"goldAmount", 500},
          {"coins", 600},
          {"isfirst", "False"},
          {"segmentation", 3},
          {"count", 2},
          {"ltv", 9.98f},
          {"userSegment", 3}},
         {{GoogleAdsEvent::UAInAppPurchase, 1}}},
        {"unverified purchase carries the dollar price",
         [](Hub& h) { h.UnverifiedInAppPurchase(599.0, "consumable", "gold_pack_2", "RSD", "o-1"); },
         {"UnverifiedInAppPurchase"}, "", false,
         {{"revenue", 4.99}, {"type", "consumable"}, {"contentID", "gold_pack_2"}, {"currency", "RSD"},
          {"orderID", "o-1"}}},
        {"unknown product", [](Hub& h) { h.UnverifiedInAppPurchase(1.0, "consumable", "nope", "EUR", "o-2"); },
         {"UnverifiedInAppPurchase"}, "", false,
         {{"revenue", 0.01}, {"type", "consumable"}, {"contentID", "nope"}, {"currency", "EUR"},
          {"orderID", "o-2"}}},
        {"a price that does not read", [](Hub& h) { h.UnverifiedInAppPurchase(1.0, "consumable", "gold_pack_3", "EUR", "o-3"); },
         {"UnverifiedInAppPurchase"}, "", false,
         {{"revenue", 0.01}, {"type", "consumable"}, {"contentID", "gold_pack_3"}, {"currency", "EUR"}, {"orderID", "o-3"}}},
        {"payment failed while signed out", [](Hub& h) { h.EvPaymentFailed("GooglePlay", "cancelled", "{}"); },
         {"EvPaymentFailed"}, "", true,
         {{"platform", "GooglePlay"}, {"reason", "cancelled"}, {"data", "{}"}, {"playerID", "d" + device}}},
        {"payment failed while signed in",
         [](Hub& h) {
             // Signing in within the row keeps the row above signed out. The player is then named
             // by "f" and this id, where the signed-out player is "d" and the device id.
             KPlayer::myFBUser.fbID = "4711";
             h.EvPaymentFailed("GooglePlay", "declined", "");
         },
         {"EvPaymentFailed"}, "", true,
         {{"platform", "GooglePlay"}, {"reason", "declined"}, {"data", ""}, {"playerID", "f4711"}}},
        {"first shop", [](Hub& h) { h.EvFirstShopOpen("map"); }, {"EvFirstShopOpen"}, "", false,
         {{"openPlacement", "map"}}},
        {"first started purchase", [](Hub& h) { h.EvFirstInitiatedPurchase("gold_pack_2"); },
         {"EvFirstInitiatedPurchase"}, "", false, {{"package", "gold_pack_2"}}},
        {"potions", [](Hub& h) { h.EvPotionsGet(5, "shop"); }, {"EvPotionsGet"}, "", true,
         {{"amount", 5}, {"openedFrom", "shop"}}},
    });
    // clang-format on
    EXPECT_EQ(log.CountContaining("price of gold_pack_3 does not read", engine::LogLevel::Warning), 1);
    // The table compares the map of one operation per row, so the purchase is repeated here to
    // compare its two maps with each other.
    calls.clear();
    hub().EvInAppPurchase(500, "gold_pack_2", "shop", false, 9.98f, 2);
    ASSERT_EQ(Operations(), (Strings{"SetUserProperties", "EvInAppPurchase"}));
    EXPECT_TRUE(calls[0].dictionary.Entries() == calls[1].dictionary.Entries()) << "one map for both";
}

// Logs every call it gets, so its place among the attribution service's own lines shows.
class JournalSink : public testsupport::RecordingAnalytics {
public:
    // The journal still goes to the base class for operations not overridden below. The two
    // overridden ones go to the log and leave no entry in calls, which keeps the later check of
    // the fixture's own sink free of them.
    JournalSink(std::vector<Call>& calls, std::string name)
        : RecordingAnalytics(calls), name_(std::move(name)) {}
    using RecordingAnalytics::IncrementUserProperties;
    void EvIAPurchase(const AnalyticsParameters& d, float value, const std::string& currency) override {
        // The reader of these lines cuts them at the third space, so the sink name must not
        // contain one, and the name of the call has to come right after it.
        engine::Log::Info("Journal " + name_ + " EvIAPurchase " + AnalyticsParameters::TextForm(value) + " " +
                          currency + " " + d.ToText());
    }
    // Overriding one overload would hide the base's others of this name; the using declaration
    // above keeps them visible.
    void IncrementUserProperties(const std::string& property, double value) override {
        engine::Log::Info("Journal " + name_ + " " + property + " " + AnalyticsParameters::TextForm(value));
    }

private:
    std::string name_;
};

// The attribution service writes its events to the log and does not use the calls list, so the log
// is the one place where its order among the other sinks can be seen. One journal sink is placed
// on each side of it.
TEST_F(CoreEventsTest, APurchaseWithRevenueGoesSinkBySinkWithTheAttributionServicesOwnRevenueFirst) {
    KShopBundle::Instance().webglUsdPrices = {{"gold_pack_2", "4.99"}};
    // Has to be added before the frames run, since the list keeps the order in which sinks join.
    hub().AddAnalytics(std::make_unique<JournalSink>(calls, "before"));
    Frames(2);  // the attribution sink joins
    // Makes sure that the attribution sink has joined and is last, so that the next journal sink
    // really lands behind it.
    ASSERT_EQ(hub().AnalyticsList().back()->GetAnalyticsName(), "AppsFlyer");
    hub().AddAnalytics(std::make_unique<JournalSink>(calls, "after"));
    // Start-up and the joining of the sinks may have left lines and calls of their own; only the
    // purchase is to be read.
    log.Clear();
    calls.clear();

    hub().EvIAPurchase(599.0, "consumable", "gold_pack_2", "RSD", "o-1", "receipt", 500, true, "sig", "shop",
                       9.98f, 2);

    // Each journal line by its sink and call, each attribution revenue event by its name.
    Strings lines;
    // Reduces each entry to a short name, so that the order can be compared without the full maps
    // and prices. Other log lines are passed over.
    for (const auto& entry : log.Entries()) {
        const std::string& m = entry.message;
        if (m.find("SendEvent af_purchase") != std::string::npos) lines.push_back("af_purchase");
        // Searching backwards from position 0 can match only at the start, so this keeps just the
        // lines that begin with the prefix.
        if (m.rfind("Journal ", 0) != 0) continue;
        // The prefix is 8 characters long, so the inner search finds the space after the sink name
        // and the outer one the space after the call. In "Journal before moneySpend 4.99" these
        // are at 14 and 25, and the first 25 characters are kept.
        const size_t third = m.find(' ', m.find(' ', 8) + 1);
        lines.push_back(m.substr(0, third));
    }
    // Each sink gets its purchase and its moneySpend before the next sink gets anything, and the
    // attribution revenue falls between the two journals.
    EXPECT_EQ(lines, (Strings{"Journal before EvIAPurchase", "Journal before moneySpend", "af_purchase",
                              "Journal after EvIAPurchase", "Journal after moneySpend"}));

    // The fixture's service: the map with the revenue in single precision, then the dollar price.
    ASSERT_EQ(Operations(), (Strings{"EvIAPurchase", "IncrementUserProperties"}));
    const AnalyticsParameters& purchase = calls[0].dictionary;
    // The expected keys start with the hub's default ones and go on with the purchase's own. The
    // lists are compared in order, so revenue has to be the last key and no other may slip in.
    Strings keys = KAnalyticsController::DefaultParms().Keys();
    for (const char* key :
         {"value", "currency", "gold", "arenaMode", "segmentation", "openedFrom", "count", "ltv", "revenue"})
        keys.push_back(key);
    EXPECT_EQ(purchase.Keys(), keys);
    // Reading the value as a float also checks its type, because std::get throws when the variant
    // holds another one.
    EXPECT_EQ(std::get<float>(*purchase.Find("value")), 599.0f);
    EXPECT_EQ(std::get<float>(*purchase.Find("revenue")), 599.0f);
    // Currency and value stay as the store charged them, in RSD.
    EXPECT_EQ(std::get<std::string>(*purchase.Find("currency")), "RSD");
    // The spending total uses the listed dollar price, held as a double, and not the 599 of the
    // local currency.
    EXPECT_EQ(std::get<double>(*calls[1].dictionary.Find("moneySpend")), 4.99);
}

}  // namespace
