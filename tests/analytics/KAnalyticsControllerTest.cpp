/*
 * Drives the analytics hub through its event methods and checks what arrives at the far end: the
 * calls kept by a recording sink, the log lines of the desktop services, the backend's funnel
 * records and the save requests. For many events the hub builds a map of default parameters
 * followed by the event's own and hands it to the sinks in its list. Player state such as KPlayer
 * and Homescreen is static, so a test sets it before the call that reads it. Late sinks, polls and
 * backend answers need frames to run before their effect can be checked.
 */
#include <gtest/gtest.h>

#include "analytics/GoogleAdsEventController.h"
#include "analytics/KAnalyticsController.h"
#include "platform/EngineAnalytics.h"
#include "platform/MobileAnalytics.h"
#include "engine/GameObject.h"
#include "gameplay/KMetaData.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "player/KSaveLoad.h"
#include "shell/startup/Homescreen.h"
#include "support/AnalyticsFixture.h"
#include "support/RecordingBackendTransport.h"

namespace {

using testsupport::AnalyticsTest;
using Strings = std::vector<std::string>;

// Compared as a vector, so the order counts as much as the names: a key added to or moved in
// DefaultParms has to change at the same place here. The two keys of the treasure map are absent
// because they are added only while it runs.
const Strings kDefaultKeys = {"retentionDayServer", "daysPlayed",      "retentionDay", "hourOfDay",
                              "userCoins",          "userLevelPassed", "userLives",    "sessionCount",
                              "numberOfSessions",   "soundOff",        "musicOff"};

// Gives the keys expected of a map that starts with the defaults and then takes the event's own,
// in the order they were set. With installDate and appVersion that makes 11 + 2 = 13 names. The
// shared list is copied and stays as it was.
Strings DefaultsPlus(const Strings& keys) {
    Strings all = kDefaultKeys;
    all.insert(all.end(), keys.begin(), keys.end());
    return all;
}

class KAnalyticsControllerTest : public AnalyticsTest {};

// Consent already stands when the fixture's hub wakes, so three sinks are present before any frame
// is run here. Their positions are part of the check, and the recording sink takes index 3.
TEST_F(KAnalyticsControllerTest, ConsentAtWakeGivesThreeSinksAtOnceAndTheDesktopServicesLogEachReport) {
    // The fixture's recording sink joined after them.
    ASSERT_EQ(hub().AnalyticsList().size(), 4u);
    EXPECT_EQ(hub().AnalyticsList()[0]->GetAnalyticsName(), "Facebook");
    EXPECT_EQ(hub().AnalyticsList()[1]->GetAnalyticsName(), "EngineAnalytics");
    EXPECT_EQ(hub().AnalyticsList()[2]->GetAnalyticsName(), "Firebase");
    hub().EvPotionsGet(5, "shop");
    // The fragment opens the map at numberOfSessions, the ninth of the default keys. It can match
    // only if the engine's sink has dropped the eight defaults that stand before it.
    EXPECT_EQ(log.CountContaining(std::string(platform::DesktopEngineAnalytics::kPrefix) +
                                  "custom event EvPotionsGet {\"numberOfSessions\""),
              1);
    // The amount has no quotes here, because this service was handed a number.
    EXPECT_EQ(log.CountContaining("\"amount\": 5, \"openedFrom\": \"shop\""), 1);
    EXPECT_EQ(log.CountContaining(std::string(platform::DesktopMobileAnalytics::kPrefix) + "event EvPotionsGet {"),
              1);
    // The same amount is quoted text for the mobile service, and the sink's own eventCounter
    // follows the hub's keys. It reads 1 because this is the player's first counted event.
    EXPECT_EQ(log.CountContaining("\"amount\": \"5\", \"openedFrom\": \"shop\", \"eventCounter\": \"1\""), 1);
}

// The attribution sink depends on a component that has to start first, so it cannot be in the list
// when the fixture is done. It then lands at index 4, behind the three sinks from waking and the
// recording sink.
TEST_F(KAnalyticsControllerTest, TheAttributionSinkJoinsLastOnceItsComponentHasStartedAndOnlyOnce) {
    ASSERT_NE(engine::GameObject::Find("AppsFlyerObject"), nullptr);
    EXPECT_EQ(hub().AnalyticsList().size(), 4u);  // the component starts a frame after it was asked for
    Frames(2);
    ASSERT_EQ(hub().AnalyticsList().size(), 5u);
    EXPECT_EQ(hub().AnalyticsList()[4]->GetAnalyticsName(), "AppsFlyer");
    // Asking again has to leave the list at five, as a second copy of the sink would report
    // everything to its service twice.
    hub().AddAppsflyerAnalytics();
    EXPECT_EQ(hub().AnalyticsList().size(), 5u);
}

// Checks both sides of consent on one hub: an event reported without it is dropped, and a hub that
// is already awake gains its sinks later without being created anew.
TEST_F(KAnalyticsControllerTest, ReportsBeforeConsentReachNobodyAndTheServiceJoinsWhenItIsGiven) {
    // A hub woken without consent: start from a world without one.
    app = nullptr;
    // The old App is released before this line; a single assignment would build the new one while
    // the old was still alive.
    app = std::make_unique<engine::App>();
    // Has to precede Instance(), which wakes the hub. With consent still given, the sinks would
    // join at once and the list would not be empty.
    KPlayerPrefs::SetPrivacyPolicyAccepted(false);
    KAnalyticsController* fresh = KAnalyticsController::Instance();
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->AnalyticsList().empty());
    fresh->EvPotionsGet(1, "before");
    KPlayerPrefs::SetPrivacyPolicyAccepted(true);
    Frames(70);  // the consent is asked once a second
    // The attribution sink joined last, once its component had started.
    ASSERT_EQ(fresh->AnalyticsList().size(), 4u);
    // This hub never got the fixture's recording sink, so the attribution sink stands at index 3,
    // one place lower than in the test above.
    EXPECT_EQ(fresh->AnalyticsList()[3]->GetAnalyticsName(), "AppsFlyer");
    fresh->EvPotionsGet(2, "after");
    // The early event stays lost even after consent: nothing queued it for the sinks that joined
    // later.
    EXPECT_EQ(log.CountContaining("\"openedFrom\": \"before\""), 0);
    // The engine's map keeps its values, the mobile backend's carries texts.
    EXPECT_EQ(log.CountContaining("\"amount\": 2, \"openedFrom\": \"after\""), 1);
    EXPECT_EQ(log.CountContaining("\"amount\": \"2\", \"openedFrom\": \"after\""), 1);
}

TEST_F(KAnalyticsControllerTest, ASinkThatDoesNotSupportThePlatformIsSkipped) {
    std::vector<testsupport::RecordingAnalytics::Call> skipped;
    auto sink = std::make_unique<testsupport::RecordingAnalytics>(skipped);
    // Set while the local pointer still owns the sink; after the move into the hub the pointer is
    // empty.
    sink->supported = false;
    hub().AddAnalytics(std::move(sink));
    hub().EvBoosterUse(2, 17);
    EXPECT_TRUE(skipped.empty());
    // The fixture's own sink still got the event, which shows that the hub passed over one sink
    // and did not drop the report.
    ASSERT_EQ(CallsOf("EvBoosterUse").size(), 1u);
    EXPECT_EQ(CallsOf("EvBoosterUse")[0].dictionary.Keys(),
              DefaultsPlus({"boosterNumber", "lvl", "arenaMode"}));
}

// Builds the map straight from the static player state, with no event involved. The values are all
// different from one another where they are set by hand, so a mixed-up source would show.
TEST_F(KAnalyticsControllerTest, TheDefaultParametersReadThePlayerStateWhenTheEventIsBuilt) {
    KPlayer::gold = 70;
    CompleteLevels(12);
    KPlayer::lives = 3;
    KPlayer::sessionCount = 4;
    // Two and a half days since the install must give a retentionDay of 2: the day count is cut
    // down to whole days, not rounded up to 3.
    KPlayer::installDate = clock().Now().AddDays(-2.5);
    const AnalyticsParameters d = KAnalyticsController::DefaultParms();
    EXPECT_EQ(d.Keys(), kDefaultKeys);
    EXPECT_EQ(std::get<int32_t>(*d.Find("userCoins")), 70);
    EXPECT_EQ(std::get<int32_t>(*d.Find("userLevelPassed")), 12);
    EXPECT_EQ(std::get<int32_t>(*d.Find("userLives")), 3);
    // This key is filled from KPlayer::sessionCount; the separate sessionCount key of the map is
    // not checked by value here.
    EXPECT_EQ(std::get<int32_t>(*d.Find("numberOfSessions")), 4);
    EXPECT_EQ(std::get<int32_t>(*d.Find("retentionDay")), 2);
    EXPECT_EQ(std::get<int32_t>(*d.Find("hourOfDay")), clock().Now().Hour());
}

// Level 2 comes first to show that it does not use up the one-time entry of level 1. The next call
// is the first for level 1 and sends EvEnterLevel1 ahead of its EvLevelStart; the last call finds
// the entry already reported. Three calls therefore give four operations.
TEST_F(KAnalyticsControllerTest, LevelOneSendsItsFirstEntryOnceAndOtherLevelsLeaveTheFlag) {
    hub().EvLevelStart(2, 40, 0);
    hub().EvLevelStart(1, 40, 1);
    hub().EvLevelStart(1, 40, 0);
    EXPECT_EQ(Operations(), (Strings{"EvLevelStart", "EvEnterLevel1", "EvLevelStart", "EvLevelStart"}));
    EXPECT_EQ(SentRecords("funnel").size(), 1u);
    // Both sides are compared as parsed JSON, so spacing in the sent text plays no part.
    EXPECT_EQ(SentRecords("funnel")[0].data,
              engine::Json::parse(R"({"step":"Enter Level 1","type":"step","funnel":"FTUE"})"));
    // Index 1 is the first start of level 1, the one call whose third argument is 1. That number
    // arrives in the map as the text "1".
    const AnalyticsParameters start = CallsOf("EvLevelStart")[1].dictionary;
    EXPECT_EQ(start.Keys(), DefaultsPlus({"lvl", "coins", "isEasier", "balanceLevel", "orientation"}));
    EXPECT_EQ(std::get<std::string>(*start.Find("isEasier")), "1");
    EXPECT_EQ(std::get<std::string>(*start.Find("orientation")), "PORTRAIT");
    // The entry event stands apart from the others: it carries no default parameters, just the
    // time.
    EXPECT_EQ(CallsOf("EvEnterLevel1")[0].dictionary.Keys(), Strings{"timeFromStart"});
}

TEST_F(KAnalyticsControllerTest, ALevelPlayedWithoutALevelControllerStillReportsWhatItKnows) {
    // The first fail of the device comes first, with its funnel step.
    hub().EvLevelPlayed(4, false, 1, 0, 800, false, -1);
    // The second fail repeats the report and the counting but not EvFirstLevelFail, which is sent
    // once per device.
    hub().EvLevelPlayed(4, false, 0, 0, 900, false, -1);
    EXPECT_EQ(Operations(), (Strings{"EvFirstLevelFail", "EvLevelPlayed", "IncrementUserProperties",
                                     "IncrementUserProperties", "EvLevelPlayed", "IncrementUserProperties",
                                     "IncrementUserProperties"}));
    // A failed level raises two counters in two separate calls, levelplayed before levelfail, so
    // two fails leave four entries here.
    const auto counted = CallsOf("IncrementUserProperties");
    EXPECT_EQ(counted[0].dictionary.Keys(), Strings{"levelplayed"});
    EXPECT_EQ(counted[1].dictionary.Keys(), Strings{"levelfail"});
    EXPECT_EQ(SentRecords("funnel").size(), 1u);
    const AnalyticsParameters played = CallsOf("EvLevelPlayed")[0].dictionary;
    EXPECT_EQ(played.Keys(), DefaultsPlus({"lvl", "passed", "isEasier", "balanceLevel", "type", "arenaMode",
                                           "wonStars", "score", "exception"}));
    // The score went in as the number 800 and travels as text, so reading it as int32_t would
    // throw.
    EXPECT_EQ(std::get<std::string>(*played.Find("score")), "800");
}

TEST_F(KAnalyticsControllerTest, ARewindReportsItsFirstUseOnceAndCarriesTheCurrentLevel) {
    // EvRewind has no level argument; the 23 found in the map below can only come from this stored
    // current level.
    KMetaData::CurrentLevel(23);
    hub().EvRewind("free", 1, 0);
    hub().EvRewind("gold", 2, 90);
    hub().EvRewind("promo", 3, 0);
    // The first-use event goes out ahead of the rewind that caused it, and later rewinds do not
    // repeat it even though their types differ.
    EXPECT_EQ(Operations(), (Strings{"EvRewindFirstUse", "EvRewind", "EvRewind", "EvRewind"}));
    const AnalyticsParameters gold = CallsOf("EvRewind")[1].dictionary;
    // Keys are case-sensitive: ArenaMode and arenaMode are two entries of the same map, and both
    // are expected.
    EXPECT_EQ(gold.Keys(), DefaultsPlus({"type", "openedFrom", "ArenaMode", "arenaMode", "lvl",
                                         "countInLevel", "coinsUsed"}));
    EXPECT_EQ(std::get<int32_t>(*gold.Find("lvl")), 23);
    EXPECT_EQ(std::get<int32_t>(*gold.Find("coinsUsed")), 90);
    EXPECT_EQ(std::get<std::string>(*gold.Find("arenaMode")), "Map");
}

// Two one-time and counting rules meet here: the first-video event is sent for the first video
// alone, while the ads milestone rises with both.
TEST_F(KAnalyticsControllerTest, AWatchedVideoReportsTheFirstOnceAndARefillCountsItsKindOfMilestone) {
    hub().EvAdWatched("refill", 0, "SceneMapRefill");
    hub().EvAdWatched("rewind", 12, "");
    EXPECT_EQ(Operations(), (Strings{"EvFirstVideoAdWatched", "EvAdWatched", "EvAdWatched"}));
    const AnalyticsParameters watched = CallsOf("EvAdWatched")[0].dictionary;
    EXPECT_EQ(watched.Keys(), DefaultsPlus({"opendFrom", "lvlPlayed", "mediation", "adType"}));
    EXPECT_EQ(std::get<std::string>(*watched.Find("adType")), "Rewarded");
    EXPECT_EQ(std::get<std::string>(*CallsOf("EvFirstVideoAdWatched")[0].dictionary.Find("openedFrom")), "refill");
    // Both videos are counted, whatever they were watched for and although the second one names no
    // place.
    EXPECT_EQ(GoogleAdsEventController::Count(GoogleAdsEvent::UAAdWatched), 2);

    struct Case {
        const char* type;
        GoogleAdsEvent milestone;
    };
    // Pairs a refill's type with the milestone it raises: ad, gold and ArenaLife lead to three
    // different counters.
    for (const Case& c : {Case{"ad", GoogleAdsEvent::UARefillLivesAds}, Case{"gold", GoogleAdsEvent::UARefillLivesBuy},
                          Case{"ArenaLife", GoogleAdsEvent::UARefillArenaLivesAds}}) {
        SCOPED_TRACE(c.type);
        // The counters add up over time, so the check is on the step of one and not on an absolute
        // value.
        const int32_t before = GoogleAdsEventController::Count(c.milestone);
        hub().EvRefill(c.type, true);
        EXPECT_EQ(GoogleAdsEventController::Count(c.milestone), before + 1);
    }
    // A refused offer is reported and counts nothing.
    const int32_t ads = GoogleAdsEventController::Count(GoogleAdsEvent::UARefillLivesAds);
    hub().EvRefill("x", false);
    EXPECT_EQ(GoogleAdsEventController::Count(GoogleAdsEvent::UARefillLivesAds), ads);
    const auto refills = CallsOf("EvRefill");
    ASSERT_EQ(refills.size(), 4u);
    // Index 3 is the refused offer, after the three accepted ones of the loop. It is reported with
    // the full set of keys even though no milestone moved.
    EXPECT_EQ(refills[3].dictionary.Keys(), DefaultsPlus({"type", "openedFrom", "ArenaMode", "arenaMode"}));
}

// A gain of 0 is raised to 1 on its way into the map, so the amount sent is not always the amount
// passed in.
TEST_F(KAnalyticsControllerTest, BoosterGainOfNothingIsSentAsOne) {
    hub().BoosterGet(3, 0, "shop");
    EXPECT_EQ(std::get<int32_t>(*CallsOf("BoosterGet")[0].dictionary.Find("amount")), 1);
}

// The flag is turned into the text "True" with a capital letter, while the garden's upgrade total
// stays a number. Reading either as the other type would throw.
TEST_F(KAnalyticsControllerTest, GoldSpendCarriesWhetherItIsTheFirstAsText) {
    KPlayer::garden.totalUpgrades = 6;
    hub().EvGoldSpend(25, "rewind", true);
    const AnalyticsParameters spend = CallsOf("EvGoldSpend")[0].dictionary;
    EXPECT_EQ(spend.Keys(), DefaultsPlus({"isfirst", "itemBought", "arenaMode", "coins", "upgrade"}));
    EXPECT_EQ(std::get<std::string>(*spend.Find("isfirst")), "True");
    EXPECT_EQ(std::get<int32_t>(*spend.Find("upgrade")), 6);
}

// The milestones lie at days 1, 3 and 7. A call sends those that have been reached and are later
// than LastRetEvSent, lowest first, then moves LastRetEvSent to the last one sent. With 8.0 days
// and 1 already sent, D3 and D7 go and the value becomes 7.
TEST_F(KAnalyticsControllerTest, RetentionMilestonesAreSentOnceEachInOrder) {
    struct Case {
        double daysSinceInstall;
        int32_t lastSent;
        Strings sent;
        int32_t lastAfter;
    };
    // Covers both edges of a milestone: exactly 3.0 days is enough for D3, while 2.5 days after D1
    // sends nothing. When nothing is due, the last column equals lastSent.
    const Case cases[] = {
        {2.5, 0, {"RetensionD1"}, 1},
        {3.0, 1, {"RetensionD3"}, 3},
        {7.0, 3, {"RetensionD7"}, 7},
        {0.9, 0, {}, 0},
        {8.0, 0, {"RetensionD1", "RetensionD3", "RetensionD7"}, 7},
        {8.0, 7, {}, 7},
        {0.9, 1, {}, 1},
        {0.9, 3, {}, 3},
        {2.5, 1, {}, 1},
        {2.5, 3, {}, 3},
        {3.0, 0, {"RetensionD1", "RetensionD3"}, 3},
        {3.0, 3, {}, 3},
        {7.0, 0, {"RetensionD1", "RetensionD3", "RetensionD7"}, 7},
        {7.0, 1, {"RetensionD3", "RetensionD7"}, 7},
        {8.0, 1, {"RetensionD3", "RetensionD7"}, 7},
        {8.0, 3, {"RetensionD7"}, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.daysSinceInstall << " days, last " << c.lastSent);
        // The recorder keeps adding to one list, so without this the operations of earlier cases
        // would be counted again.
        calls.clear();
        KPlayer::installDate = clock().Now().AddDays(-c.daysSinceInstall);
        KPlayer::LastRetEvSent = c.lastSent;
        hub().SetRetensionDayUA();
        EXPECT_EQ(Operations(), c.sent);
        EXPECT_EQ(KPlayer::LastRetEvSent, c.lastAfter);
        // Each milestone sent went with the same map.
        for (const auto& call : calls) EXPECT_EQ(call.dictionary.Entries(), calls[0].dictionary.Entries());
        calls.clear();
        // LastRetEvSent now stands at the highest milestone reached, which leaves nothing due for
        // the same install date.
        hub().SetRetensionDayUA();
        EXPECT_TRUE(calls.empty()) << "a second call the same day";
    }
}

// At 1.5 days the first milestone is due, which asks for a save. That request has to wait, because
// the player data are not loaded yet.
TEST_F(KAnalyticsControllerTest, TheRetentionMilestoneIsSavedOnlyOnceThePlayerDataAreLoaded) {
    Homescreen::userDataLoaded = false;
    KPlayer::installDate = clock().Now().AddDays(-1.5);
    hub().SetRetensionDayUA();
    // Long enough to show that the wait goes on and neither gives up nor saves early.
    Frames(130);
    EXPECT_TRUE(saves.saves().empty());
    Homescreen::userDataLoaded = true;
    Frames(70);
    ASSERT_EQ(saves.saves().size(), 1u);
    EXPECT_EQ(saves.last().description, "SetRetensionDayUA");
    EXPECT_FALSE(saves.last().parts.has_value());
    // The flag is static and outlives the test, so it is put back for the ones that follow.
    Homescreen::userDataLoaded = false;
}

// Sending depends on an answer from the backend: status 1 holds the event back, status "0" lets it
// through. The status is a number in one reply and text in the other.
TEST_F(KAnalyticsControllerTest, TheArenaLevelStartWaitsForTheBackendsPermission) {
    testsupport::RecordingBackendTransport backend;
    backend.AnswerAtOnce(false, R"({"Request":true,"status":1})");
    hub().EvArenaLevelStart(5, 10, 0);
    Frames(2);
    EXPECT_TRUE(CallsOf("EvArenaLevelStart").empty());
    backend.AnswerAtOnce(false, R"({"Request":true,"status":"0"})");
    hub().EvArenaLevelStart(5, 10, 0);
    Frames(2);
    // Exactly one event shows that the refused start was dropped and not sent along with the
    // permitted one.
    ASSERT_EQ(CallsOf("EvArenaLevelStart").size(), 1u);
    EXPECT_EQ(backend.requests.back().wwwMethod, "CheckLogAppVersion");
    EXPECT_EQ(CallsOf("EvArenaLevelStart")[0].dictionary.Keys(),
              DefaultsPlus({"lvl", "coins", "isEasier", "balanceLevel", "orientation"}));
}

// The two counters go up first, in separate calls, and the levels follow in one SetUserProperties
// call. The indices below rely on that order.
TEST_F(KAnalyticsControllerTest, UserPropertiesOfTheSessionCountUpThenSetTheLevels) {
    KPlayer::lastSessionLastLevel = 9;
    hub().UserPropertiesSession();
    ASSERT_EQ(Operations(),
              (Strings{"IncrementUserProperties", "IncrementUserProperties", "SetUserProperties"}));
    EXPECT_EQ(calls[0].dictionary.Keys(), Strings{"sessionCount"});
    EXPECT_EQ(calls[1].dictionary.Keys(), Strings{"numberOfSessions"});
    EXPECT_EQ(std::get<int32_t>(*calls[2].dictionary.Find("lastSessionLastLevel")), 9);
    calls.clear();
    // Only the middle slot is filled, so the 4 reported for booster 5 must have been read from
    // index 1 of this array.
    KPlayer::preLevelboosters = {0, 4, 0};
    hub().UserPropertiesBooster(5);
    EXPECT_EQ(std::get<int32_t>(*calls[0].dictionary.Find("booster5")), 4);
}

TEST_F(KAnalyticsControllerTest, ANewUserCarriesTheUtcDateAsDigits) {
    // Half past eleven at night in UTC is already the next day in zones further east, so a local
    // date would give 20260310 there. Month and day are padded to two digits.
    clock().SetUtcNow(engine::DateTime(2026, 3, 9, 23, 30, 0, 0, engine::DateTimeKind::Utc));
    hub().VerifyNewUser();
    const AnalyticsParameters user = CallsOf("VerifiedNewUser")[0].dictionary;
    EXPECT_EQ(user.Keys(), DefaultsPlus({"installDate", "appVersion"}));
    EXPECT_EQ(std::get<std::string>(*user.Find("installDate")), "20260309");
}

}  // namespace
