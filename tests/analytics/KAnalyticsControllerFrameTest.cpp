#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "StandIn.h"
#include "analytics/GoogleAdsEventController.h"
#include "analytics/KAnalyticsAppsFlyer.h"
#include "analytics/KAnalyticsController.h"
#include "backend/api/KDBWebService.h"
#include "engine/GameObject.h"
#include "engine/JsonRecord.h"
#include "engine/Prefs.h"
#include "foundation/KGameSettings.h"
#include "foundation/TimeProvider.h"
#include "gameplay/KMetaData.h"
#include "platform/Attribution.h"
#include "platform/MobileAnalytics.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "player/KSaveLoad.h"
#include "ranking/KArenaData.h"
#include "ranking/KSceneArena.h"
#include "shell/KDebug.h"
#include "shop/TreasureMap.h"
#include "support/AnalyticsFixture.h"

namespace {

using Strings = std::vector<std::string>;

// Keys are compared as ordered lists, so the order here matters as much as the names.
const Strings kDefaultKeys = {"retentionDayServer", "daysPlayed",      "retentionDay", "hourOfDay",
                              "userCoins",          "userLevelPassed", "userLives",    "sessionCount",
                              "numberOfSessions",   "soundOff",        "musicOff"};

// Suits events whose own keys follow the defaults: two extra keys give 13 entries, the 11 defaults
// first.
Strings DefaultsPlus(const Strings& keys) {
    Strings all = kDefaultKeys;
    all.insert(all.end(), keys.begin(), keys.end());
    return all;
}

// The hub with consent, the attribution service faked (its conversion data as each test says),
// and the treasure map, the level's kind and the arena put back after.
class KAnalyticsControllerFrameTest : public testsupport::AnalyticsTest {
protected:
    KAnalyticsControllerFrameTest() {
        auto attribution = std::make_unique<platform::FakeAttribution>();
        // Taken before the move, so that a test can still set the conversion answer after the
        // platform owns the fake.
        sdk = attribution.get();
        platform::InstallAttribution(std::move(attribution));
    }
    ~KAnalyticsControllerFrameTest() override {
        platform::InstallAttribution(nullptr);
        TreasureMap::Instance().Subscription = TreasureMapSubscription{};
        KGameSettings::treasureMapOfferEnabled = false;
        KMetaData::IsMasterLevel = false;
        KArenaData::arenaPlaying = false;
    }

    // Frames of game time with the device's clock moving along.
    void Run(double seconds) {
        // Adding a half rounds to the nearest frame, so a product that falls just short of a whole
        // number does not lose one: 1.1 s gives 66 frames.
        const int frames = static_cast<int>(seconds * 60 + 0.5);
        for (int i = 0; i < frames; ++i) {
            // The clock moves before the frame, so code run in that frame already reads the new
            // time.
            clock().Advance(1.0 / 60);
            Frames(1);
        }
    }

    // Stores an entered arena whose window is open now: it began at the earliest date and ends
    // tomorrow. The canDie flag then decides the state the hub reports, 3 when set and 1 when not.
    static void StoreArena(bool canDie) {
        KArenaData arena;
        arena.version = 1;
        arena.time = 60;  // entered
        arena.start = engine::DateTime::MinValue;
        arena.end = TimeProvider::Current().Now().AddDays(1);
        arena.canDie = canDie;
        KPlayerPrefs::SetArenaData(engine::JsonRecord::ToText(arena));
    }

    platform::FakeAttribution* sdk = nullptr;
};

TEST_F(KAnalyticsControllerFrameTest, TheTreasureMapKeysJoinTheDefaultsOnlyForARunningMapOfItsGroups) {
    // Builds chapters with one reached beyond the collected ones. For 5 and 2, chapters 0 and 1
    // are reached and collected, chapter 2 is only reached, and 3 and 4 are neither; the first
    // values run from 10 to 50. When all are collected, no extra one is left to reach.
    const auto chapters = [](int count, int collected) {
        std::vector<TreasureMapChapter> all(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) all[static_cast<size_t>(i)] = {10 * (i + 1), i <= collected, i < collected};
        return all;
    };
    // The keys need the switch on, the Active state and a map of five or ten chapters. Each
    // refused row breaks one of these conditions, and the seven-chapter row shows that being
    // active is not enough.
    const struct {
        const char* name;
        bool enabled;
        int32_t state;
        int chapterCount;
        int collected;
        bool keys;
    } cases[] = {
        {"switched off", false, TreasureMapSubscription::Active, 5, 2, false},
        {"never bought", true, TreasureMapSubscription::None, 0, 0, false},
        {"offered only", true, TreasureMapSubscription::Offered, 5, 0, false},
        {"five chapters", true, TreasureMapSubscription::Active, 5, 2, true},
        {"ten chapters", true, TreasureMapSubscription::Active, 10, 7, true},
        {"seven chapters", true, TreasureMapSubscription::Active, 7, 3, false},
        {"finished", true, TreasureMapSubscription::Completed, 5, 5, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        KGameSettings::treasureMapOfferEnabled = c.enabled;
        TreasureMapSubscription& subscription = TreasureMap::Instance().Subscription;
        subscription.state = c.state;
        subscription.chapters = chapters(c.chapterCount, c.collected);
        const AnalyticsParameters d = KAnalyticsController::DefaultParms();
        if (!c.keys) {
            EXPECT_EQ(d.Keys(), kDefaultKeys);
            continue;
        }
        // The two map keys sit before soundOff and not at the end, so DefaultsPlus cannot build
        // this list.
        EXPECT_EQ(d.Keys(), (Strings{"retentionDayServer", "daysPlayed", "retentionDay", "hourOfDay", "userCoins",
                                     "userLevelPassed", "userLives", "sessionCount", "numberOfSessions",
                                     "treasureMapActive", "treasureMapCollected", "soundOff", "musicOff"}));
        // Reading with std::get also pins the stored type, since it throws when the value holds
        // another one.
        EXPECT_EQ(std::get<bool>(*d.Find("treasureMapActive")), true);
        // The chapter reached but not yet collected does not count.
        EXPECT_EQ(std::get<int32_t>(*d.Find("treasureMapCollected")), c.collected);
    }
}

TEST_F(KAnalyticsControllerFrameTest, ThePlayingModeAndTheArenaStateFollowTheLevelAndTheArena) {
    // An empty sceneCanDie means no arena scene, an empty storedCanDie no record on the device.
    // The mode takes the master level first, then asks whether an arena is played, then whether
    // the player can die. The state comes from the record alone, so a stored arena gives 3 even on
    // the map, and an arena level without a record gives 0.
    const struct {
        const char* name;
        bool master, playing;
        std::optional<bool> sceneCanDie, storedCanDie;
        const char* mode;
        int32_t state;
    } cases[] = {
        {"map", false, false, std::nullopt, std::nullopt, "Map", 0},
        {"arena stored but not played", false, false, std::nullopt, true, "Map", 3},
        {"arena scene", false, true, true, true, "Arena", 3},
        {"challenge scene", false, true, false, false, "Challenge", 1},
        // In the level the arena scene is gone and the device's record tells.
        {"challenge level", false, true, std::nullopt, false, "Challenge", 1},
        {"arena level without a record", false, true, std::nullopt, std::nullopt, "Arena", 0},
        {"master level during an arena", true, true, true, true, "MasterLevel", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        KMetaData::IsMasterLevel = c.master;
        KArenaData::arenaPlaying = c.playing;
        KPlayerPrefs::SetArenaData("");
        if (c.storedCanDie) StoreArena(*c.storedCanDie);
        engine::GameObject* scene = nullptr;
        if (c.sceneCanDie) {
            scene = engine::GameObject::Create("SceneArena");
            scene->AddComponent<KSceneArena>()->arenaData.canDie = *c.sceneCanDie;
        }
        EXPECT_EQ(KAnalyticsController::GetPlayingMode(), c.mode);
        EXPECT_EQ(KAnalyticsController::GetArenaState(), c.state);
        if (scene) {
            engine::GameObject::Destroy(scene);
            // The frame lets the destroyed scene go before the next row, which may depend on there
            // being none.
            Frames(1);
        }
    }
    // An arena whose window has closed is not active.
    KArenaData ended;
    // The arena counts as entered, but its window ran from three days ago to yesterday, and that
    // alone must bring the state to 0.
    ended.version = 2;
    ended.time = 60;
    ended.start = clock().Now().AddDays(-3);
    ended.end = clock().Now().AddDays(-1);
    KPlayerPrefs::SetArenaData(engine::JsonRecord::ToText(ended));
    EXPECT_EQ(KAnalyticsController::GetArenaState(), 0);
}

TEST_F(KAnalyticsControllerFrameTest, TheAnalyticsIdIsStoredUnderItsOwnKeyForEveryUser) {
    // A signed-in player: the key has no user prefix all the same.
    KPlayer::myFBUser.fbID = "555";
    KPlayerPrefs::SetUserFBID();
    KAnalyticsController::SetAnalyticsUserId("instance-9");
    // Read through the engine's raw store and not through KPlayerPrefs: a value saved under a
    // prefixed key would not be found here.
    EXPECT_EQ(engine::Prefs::GetString("analyticsUserId"), "instance-9");
    EXPECT_EQ(KAnalyticsController::AnalyticsUserId(), "instance-9");
}

TEST_F(KAnalyticsControllerFrameTest, TheFirstOpenIsLostBeforeConsentAndTheInstallIsDatedWhenItGoes) {
    // A process whose player has not accepted the privacy policy yet.
    app = nullptr;
    // The old app is released in a step of its own, because a plain assignment would build the new
    // one while the old still lives.
    app = std::make_unique<engine::App>();
    KPlayerPrefs::SetPrivacyPolicyAccepted(false);
    sdk->conversion.answer = platform::FakeAnswer::Late;
    sdk->conversion.lateSeconds = 3.0f;
    // Drops what the fixture's first app recorded, so that the indices below start at this
    // process.
    calls.clear();
    KAnalyticsController* hub = KAnalyticsController::Instance();
    // Without consent the first open is neither sent nor kept for later, while the install waits
    // and goes out once the conversion data are there.
    hub->EvAppInstall();
    Run(2);
    KPlayerPrefs::SetPrivacyPolicyAccepted(true);
    Run(1.1);  // consent is asked once a second
    // The hub has its four services only once it has seen the consent. The recorder joins after
    // them, in time for the conversion data.
    ASSERT_EQ(hub->AnalyticsList().size(), 4u);
    hub->AddAnalytics(std::make_unique<testsupport::RecordingAnalytics>(calls));
    // Consent is now 3.1 s old, but the 3 s of waiting run from the start of the service, which
    // came later.
    Run(2);
    EXPECT_TRUE(CallsOf("EvAppInstall").empty()) << "the conversion data have not come yet";
    Run(2);
    EXPECT_EQ(log.CountContaining("EvFirstOpen"), 0);
    ASSERT_EQ(CallsOf("EvAppInstall").size(), 1u);
    const AnalyticsParameters install = CallsOf("EvAppInstall")[0].dictionary;
    EXPECT_EQ(install.Keys(), DefaultsPlus({"installDate", "appVersion"}));
    // Dated at the moment it went: after the conversion data came, 3 s after the service started.
    const engine::DateTime dated = std::get<engine::DateTime>(*install.Find("installDate"));
    // The install call itself was made 7.1 s ago, so a date taken then would fail this bound.
    EXPECT_GE(dated, clock().Now().AddSeconds(-1.6));
    EXPECT_LE(dated, clock().Now());
    const Strings after = Operations();
    // The conversion data are written as user properties first, then reported, and only then does
    // the install follow with its own properties. Those are the fourth call, checked next.
    const Strings expected = {"SetUserProperties", "EvGetUAData", "EvAppInstall", "SetUserProperties"};
    EXPECT_EQ(after, expected);
    EXPECT_EQ(calls[3].dictionary.Keys(), (Strings{"installDate", "installAppVersion"}));
    // One of the hub's own services received the event too, seen by its log line, and received it
    // once.
    EXPECT_EQ(log.CountContaining(std::string(platform::DesktopMobileAnalytics::kPrefix) + "event EvAppInstall"), 1);
}

TEST_F(KAnalyticsControllerFrameTest, TheFirstOpenGoesAtOnceWithConsent) {
    clock().SetUtcNow(engine::DateTime(2026, 5, 4, 8, 30, 0, 0, engine::DateTimeKind::Utc));
    // No frame runs between this reading and the event, so the date can be compared exactly.
    const engine::DateTime now = clock().Now();
    hub().EvAppInstall();
    // Nothing else may be recorded yet: the install event waits for later frames even with consent
    // given.
    ASSERT_EQ(Operations(), Strings{"EvFirstOpen"});
    const AnalyticsParameters open = calls[0].dictionary;
    EXPECT_EQ(open.Keys(), DefaultsPlus({"installDate", "appVersion"}));
    EXPECT_EQ(std::get<engine::DateTime>(*open.Find("installDate")), now);
}

TEST_F(KAnalyticsControllerFrameTest, OnlyADeviceWithoutAPlayerRecordReportsTheInstall) {
    // With no record on the device, the load reports the first open at once and leaves the install
    // pending. No frame has run by the time the calls are cleared, so the install still shows up
    // after the second load.
    KSaveLoad::Instance()->LoadUserFromDevice();
    EXPECT_EQ(CallsOf("EvFirstOpen").size(), 1u);
    // The next launch finds the record the first one saved.
    calls.clear();
    KSaveLoad::Instance()->LoadUserFromDevice();
    Run(2);
    EXPECT_TRUE(CallsOf("EvFirstOpen").empty());
    EXPECT_EQ(CallsOf("EvAppInstall").size(), 1u) << "the first launch's, once the conversion data came";
}

TEST_F(KAnalyticsControllerFrameTest, TheStartCountsTheSessionOnlyWhenTheConversionDataComeAndSendsOneMap) {
    sdk->conversion.answer = platform::FakeAnswer::Late;
    sdk->conversion.lateSeconds = 3.0f;
    KPlayer::sessionCount = 4;
    KPlayer::myFBUser.fbID = "7788";
    hub().EvStartApp();
    // 2.9 s stay just under the 3 s delay, so neither the count nor an event may have moved; 0.7 s
    // more pass it.
    Run(2.9);
    EXPECT_EQ(KPlayer::sessionCount, 4);
    EXPECT_TRUE(calls.empty());
    Run(0.7);
    EXPECT_EQ(KPlayer::sessionCount, 5);
    const Strings expected = {"SetUserProperties",                              // the conversion data
                              "EvGetUAData",       "EvStartApp",        "AppOpen", "EvStartSession",
                              "SetUserProperties",                              // the wardrobe
                              "IncrementUserProperties", "IncrementUserProperties",
                              "SetUserProperties",                              // the last session's levels
                              "SetUserProperties",                              // the player
                              "SetUserProperties"};                             // the events running
    // Fatal on a mismatch, because the checks below pick calls by position: 2 is the start, 3 the
    // app open, 4 the session and 9 the player's properties.
    ASSERT_EQ(Operations(), expected);
    const AnalyticsParameters start = calls[2].dictionary;
    EXPECT_EQ(start.Keys(), DefaultsPlus({"installDate", "fbid"}));
    EXPECT_EQ(start.Entries(), calls[3].dictionary.Entries()) << "the app open carries the same map";
    // The start event already carries the raised count, so the session is counted before the map
    // is built.
    EXPECT_EQ(std::get<int32_t>(*start.Find("sessionCount")), 5);
    EXPECT_EQ(std::get<std::string>(*start.Find("fbid")), "7788");
    EXPECT_EQ(calls[4].dictionary.Keys(), kDefaultKeys);
    EXPECT_TRUE(calls[9].dictionary.Contains("lastDateOpen"));
    Run(5);
    EXPECT_EQ(KPlayer::sessionCount, 5) << "one start, one session";
}

// Lists the counts by enum value, from 0 up to and including UABoosteUsed, so a milestone's value
// is its index in the result. An event placed after UABoosteUsed in the enum would be left out
// until this bound moves.
std::vector<int32_t> AllCounts() {
    std::vector<int32_t> counts;
    for (int32_t ev = 0; ev <= static_cast<int32_t>(GoogleAdsEvent::UABoosteUsed); ++ev)
        counts.push_back(GoogleAdsEventController::Count(static_cast<GoogleAdsEvent>(ev)));
    return counts;
}

// Keeps, with each call it gets, every milestone count at that moment.
class CountingSink : public testsupport::RecordingAnalytics {
public:
    using RecordingAnalytics::RecordingAnalytics;
    // The operation, and every count when it came.
    std::vector<std::pair<std::string, std::vector<int32_t>>> countsAtCall;
    void IncrementUserProperties(const std::string& name, int32_t value) override {
        // The counts are copied as the call arrives, so a milestone raised after the report still
        // shows its old value here.
        countsAtCall.emplace_back("IncrementUserProperties", AllCounts());
        RecordingAnalytics::IncrementUserProperties(name, value);
    }

protected:
    void Event(KIAnalyticsOperation operation, const AnalyticsParameters& d) override {
        // Operations that arrive through Event get the same snapshot, kept under the name the test
        // searches for.
        countsAtCall.emplace_back(std::string(OperationName(operation)), AllCounts());
        RecordingAnalytics::Event(operation, d);
    }
};

TEST_F(KAnalyticsControllerFrameTest, EachCountedOperationCountsItsMilestoneOnceAfterItsReport) {
    // This sink records into a list of its own, apart from the fixture's calls, and each row
    // clears it.
    std::vector<testsupport::RecordingAnalytics::Call> counted;
    auto owned = std::make_unique<CountingSink>(counted);
    CountingSink* sink = owned.get();
    hub().AddAnalytics(std::move(owned));
    using E = GoogleAdsEvent;
    // A row without a milestone expects every count to stay put. Refill and rewind choose their
    // counter by the text they are given: gold and ad have one each, while free and x have none.
    // The free gift shares its counter with the watched ad.
    const struct {
        const char* name;
        std::function<void()> call;
        std::optional<GoogleAdsEvent> milestone;
        const char* operation;  // the call the count is compared at
        bool countedBefore;
    } cases[] = {
        {"install", [&] {
             // Unlike the other rows, the install goes out on a later frame, so a second of frames
             // runs before the counts are read.
             hub().EvAppInstall();
             Run(1);
         }, E::UAAppinstall, "EvAppInstall", false},
        {"gold spend", [&] { hub().EvGoldSpend(25, "rewind", false); }, E::UAGoldSpend, "EvGoldSpend", false},
        {"booster buy", [&] { hub().EvBoosterBuy(100, 2); }, E::UABoosterBuy, "EvBoosterBuy", false},
        {"booster use", [&] { hub().EvBoosterUse(1, 12); }, E::UABoosteUsed, "EvBoosterUse", false},
        {"ad watched", [&] { hub().EvAdWatched("refill", 3, ""); }, E::UAAdWatched, "EvAdWatched", false},
        {"refill ad", [&] { hub().EvRefill("ad", false); }, E::UARefillLivesAds, "EvRefill", false},
        {"refill gold", [&] { hub().EvRefill("gold", false); }, E::UARefillLivesBuy, "EvRefill", false},
        {"refill arena", [&] { hub().EvRefill("ArenaLife", false); }, E::UARefillArenaLivesAds, "EvRefill", false},
        {"refill refused", [&] { hub().EvRefill("x", false); }, std::nullopt, "EvRefill", false},
        {"rewind gold", [&] { hub().EvRewind("gold", 1, 90); }, E::UARewindWithGold, "EvRewind", false},
        {"rewind ad", [&] { hub().EvRewind("ad", 2, 0); }, E::UARewindWithAd, "EvRewind", false},
        {"rewind free", [&] { hub().EvRewind("free", 3, 0); }, std::nullopt, "EvRewind", false},
        {"quest", [&] { hub().EvQuestComplete("q3"); }, E::UAQuestComplete, "EvQuestComplete", false},
        {"purchase", [&] { hub().EvInAppPurchase(500, "gold_pack", "shop", true, 4.99f, 1); }, E::UAInAppPurchase,
         "EvInAppPurchase", false},
        {"free gift", [&] { hub().EvFreeGiftCollected("gold", 20, 2); }, E::UAAdWatched, "EvFreeGiftCollected",
         false},
        {"garden upgrade", [&] { hub().EvGardenUpgrade("fountain", 2, true, 30, 90, 4); }, E::UAUpgradeGarden,
         "EvGardenUpgrade", false},
        {"life sent", [&] { hub().EvLifeSent("map"); }, E::UASendLives, "EvLifeSent", false},
        {"session", [&] { hub().UserPropertiesSession(); }, E::UASessionStart, "IncrementUserProperties", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        counted.clear();
        sink->countsAtCall.clear();
        const std::vector<int32_t> before = AllCounts();
        c.call();
        std::vector<int32_t> expected = before;
        // The whole list is compared, so a second counter moving by mistake fails the row as well.
        if (c.milestone) ++expected[static_cast<size_t>(*c.milestone)];
        EXPECT_EQ(AllCounts(), expected);
        const auto& seen = sink->countsAtCall;
        // Takes the first call of that name, since an operation may send others around it. The
        // session row looks at the first IncrementUserProperties.
        auto at = std::find_if(seen.begin(), seen.end(), [&](const auto& call) { return call.first == c.operation; });
        ASSERT_NE(at, seen.end());
        // For most rows the snapshot must equal the counts from before the call, which proves the
        // report went first. The session is the exception: its milestone is already up when the
        // properties are written.
        EXPECT_EQ(at->second, c.countedBefore ? expected : before);
    }
}

// The hub against the backend stand-in on 127.0.0.1, every request given up after one second.
class VersionGateTest : public testsupport::AnalyticsTest {
protected:
    VersionGateTest() : savedUrl_(KDBWebService::webServiceUrl), savedDebugUrl_(KDBWebService::debugWebServiceUrl) {
        KDebug::isLocalServerTestingActive = false;
        if (backend.Start() > 0)
            KDBWebService::webServiceUrl = KDBWebService::debugWebServiceUrl = backend.BaseUrl();
        else
            ADD_FAILURE() << "the backend stand-in could not listen on 127.0.0.1";
        backend.SetHoldTime(std::chrono::seconds(3));
        KDBWebService::SetTransport([this](const KDBWebService::Request& request, KDBWebService::RequestDone done) {
            KDBWebService::Request shortened = request;
            shortened.limitTime = 1;
            // Worked out now and captured by value, because the request is only a reference and
            // may be gone when the answer comes. Other requests, such as the one for the customer
            // id, must not raise the count.
            const bool gate = request.wwwMethod == "CheckLogAppVersion";
            KDBWebService::SendOverHttp(shortened, [this, done, gate](bool wwwError, const std::string& wwwData) {
                // The count rises before done has run, so a test that sees it still has to let
                // frames pass for the answer to take effect.
                if (gate) ++ended;
                done(wwwError, wwwData);
            });
        });
        // The attribution service starts (and asks the backend for the customer id) first.
        if (!RunUntilReal([] { return KAnalyticsAppsFlyer::isInitCompleted; })) ADD_FAILURE();
        // Starting the services records calls of its own, which would upset the comparisons in the
        // tests.
        calls.clear();
    }

    // Counts on the backend's side what arrived, whereas ended counts on the client's side what
    // finished, whether answered, failed or timed out.
    size_t GateRequests() const {
        size_t count = 0;
        for (const auto& request : backend.Requests()) count += request.endpoint == "CheckLogAppVersion";
        return count;
    }
    ~VersionGateTest() override {
        // The transport captures this fixture, so it is taken out before the members it uses go
        // away.
        KDBWebService::SetTransport(nullptr);
        backend.Stop();
        KDBWebService::webServiceUrl = savedUrl_;
        KDBWebService::debugWebServiceUrl = savedDebugUrl_;
    }

    // Runs until `count` requests have ended, then a frame for their answers.
    void AwaitRequests(int count) {
        // Waits in real time, since the answers come over HTTP. A failure here leaves only this
        // helper, and the calling test goes on.
        ASSERT_TRUE(RunUntilReal([&] { return ended >= count; }));
        Frames(2);
    }

    struct Gated {
        const char* operation;
        std::function<void(KAnalyticsController&)> call;
        Strings keys;
    };
    // The six events that wait for the version check, each with the full ordered keys it must
    // carry. The two chest events send the defaults alone.
    static std::vector<Gated> SixGated() {
        return {
            {"EvTresureChestsStart", [](KAnalyticsController& h) { h.EvTresureChestsStart(); }, kDefaultKeys},
            {"EvTresureChestPass", [](KAnalyticsController& h) { h.EvTresureChestPass(); }, kDefaultKeys},
            {"EvArenaLevelStart", [](KAnalyticsController& h) { h.EvArenaLevelStart(5, 10, 0); },
             DefaultsPlus({"lvl", "coins", "isEasier", "balanceLevel", "orientation"})},
            {"EvArenaLevelPlayed", [](KAnalyticsController& h) { h.EvArenaLevelPlayed(5, 2, true, 3, 2, 0); },
             DefaultsPlus({"lvl", "passed", "arenaLevelIndex", "arenaMode", "snowFlakes", "wonStars", "isEasier",
                           "LuckyCharmsHit", "orientation"})},
            {"EvLevelCrusherOffer", [](KAnalyticsController& h) { h.EvLevelCrusherOffer(); },
             DefaultsPlus({"arenaMode"})},
            {"EvSuperSale", [](KAnalyticsController& h) { h.EvSuperSale(2, "gold", 500); },
             DefaultsPlus({"arenaMode", "ordernumber", "type", "coins"})},
        };
    }

    standin::StandIn backend;
    std::atomic<int> ended{0};

private:
    std::string savedUrl_, savedDebugUrl_;
};

TEST_F(VersionGateTest, EachGatedEventAsksAnewAndGoesOnStatusZeroWithTheDefaultsOfThatMoment) {
    const auto gated = SixGated();
    for (const Gated& g : gated) {
        SCOPED_TRACE(g.operation);
        calls.clear();
        const size_t asked = GateRequests();
        // The gold is 10 at the call and 99 before the reply is handled, so userCoins tells when
        // the map was built: 10 would mean at the call, 99 at the answer.
        KPlayer::gold = 10;
        g.call(hub());
        // The second call must send a request of its own even though the first is still
        // unanswered.
        g.call(hub());
        // The reply comes on a later frame: the map is built then.
        KPlayer::gold = 99;
        AwaitRequests(ended + 2);
        EXPECT_EQ(GateRequests(), asked + 2) << "nothing is kept from the last answer";
        ASSERT_EQ(CallsOf(g.operation).size(), 2u);
        const AnalyticsParameters map = CallsOf(g.operation)[0].dictionary;
        EXPECT_EQ(map.Keys(), g.keys);
        EXPECT_EQ(std::get<int32_t>(*map.Find("userCoins")), 99);
    }
    EXPECT_EQ(backend.Requests().back().endpoint, "CheckLogAppVersion");
    EXPECT_TRUE(backend.Requests().back().Json().contains("appVersion"));
    const auto super = CallsOf("EvSuperSale")[0].dictionary;
    EXPECT_EQ(std::get<int32_t>(*super.Find("ordernumber")), 2);
    EXPECT_EQ(std::get<std::string>(*super.Find("type")), "gold");
}

TEST_F(VersionGateTest, ARefusalOrAFailedAnswerSendsNothing) {
    // Each row makes the version check fail in a different way: a well-formed refusal, an
    // unreadable body, an empty one, an HTTP error and no answer in time. The outcome for the
    // gated events is the same in all five.
    const struct {
        const char* name;
        std::function<void(standin::StandIn&)> answer;
    } answers[] = {
        {"status 1",
         [](standin::StandIn& b) {
             b.AddEndpoint("CheckLogAppVersion", [](const nlohmann::json&, standin::PlayerStore&) {
                 return standin::Reply::Envelope({{"Request", true}, {"status", 1}});
             });
         }},
        {"garbled", [](standin::StandIn& b) { b.InjectFault("CheckLogAppVersion", standin::Fault::Garbled, -1); }},
        {"empty", [](standin::StandIn& b) { b.InjectFault("CheckLogAppVersion", standin::Fault::EmptyBody, -1); }},
        {"HTTP error",
         [](standin::StandIn& b) { b.InjectFault("CheckLogAppVersion", standin::Fault::HttpError, -1); }},
        {"time-out", [](standin::StandIn& b) { b.InjectFault("CheckLogAppVersion", standin::Fault::Timeout, -1); }},
    };
    const auto gated = SixGated();
    for (const auto& a : answers) {
        SCOPED_TRACE(a.name);
        backend.ClearFaults();
        a.answer(backend);
        calls.clear();
        // Read ahead of the calls, so that a request ending early still counts towards the six
        // awaited.
        const int before = ended;
        for (const Gated& g : gated) g.call(hub());
        AwaitRequests(before + static_cast<int>(gated.size()));
        // The first live event of the player is not gated, and goes once.
        if (&a != &answers[0]) {
            // The player's first live event went out in the first row and is sent once per player,
            // so from the second row on nothing at all may be recorded.
            EXPECT_TRUE(calls.empty());
            continue;
        }
        ASSERT_EQ(Operations(), Strings{"EvFirstLiveOpsEvent"});
        // This event carries its own key and none of the defaults.
        EXPECT_EQ(calls[0].dictionary.Keys(), Strings{"event"});
        EXPECT_EQ(std::get<std::string>(*calls[0].dictionary.Find("event")), "TreasureChests");
    }
}

TEST_F(VersionGateTest, AStarChestMetFirstIsThePlayersFirstLiveEventAndTheTreasureChestsLaterAreNot) {
    hub().EvStarChestStart(12, 3600, 4);
    hub().EvTresureChestsStart();
    // The star chest's events do not wait for a version check, so they stand ahead of the treasure
    // chests in the list; the one request awaited is the latter's.
    AwaitRequests(1);
    EXPECT_EQ(Operations(), (Strings{"EvFirstLiveOpsEvent", "EvStarChestStart", "EvTresureChestsStart"}));
    // The star chest claimed the first live event under this name, so the treasure chests that
    // follow add no second one.
    EXPECT_EQ(std::get<std::string>(*calls[0].dictionary.Find("event")), "ShootForTheStars");
}

}  // namespace
