/*
 * Exercises the AppsFlyer side of analytics against fakes: what the sink sends, how its component
 * starts, and how conversion data reach the hub and release the app start. Tests call the sink
 * directly or let Frames run the component, then read what the fakes and the recording sink have
 * stored. Answers and failures must be set on the fakes before the frame that starts the
 * component. isInitCompleted is static, so the tests that build several apps in a loop reset it
 * for each one. A second fixture covers a customer id that has to come from the backend.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "SinkOperations.h"
#include "analytics/AnalyticsOperationTable.h"
#include "analytics/AppsFlyerObjectScriptCustom.h"
#include "analytics/KAnalyticsAppsFlyer.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "platform/Attribution.h"
#include "platform/PushMessaging.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "support/AnalyticsFixture.h"
#include "support/BackendFixture.h"

namespace {

using platform::AttributionValues;
using Strings = std::vector<std::string>;

// The hub with consent given, the attribution and push services faked; the attribution
// component has been asked for but has not started (that takes a frame).
class AttributionTest : public testsupport::AnalyticsTest {
protected:
    // The raw pointers are taken before the move hands the fakes over to the platform layer. They
    // are good for use just as long as these fakes stay installed.
    AttributionTest() {
        auto attribution = std::make_unique<platform::FakeAttribution>();
        sdk = attribution.get();
        platform::InstallAttribution(std::move(attribution));
        auto push = std::make_unique<platform::FakePushMessaging>();
        pushService = push.get();
        platform::InstallPushMessaging(std::move(push));
    }
    // Null takes the fakes out, so a later test does not meet them; for attribution it brings back
    // the desktop service.
    ~AttributionTest() override {
        platform::InstallAttribution(nullptr);
        platform::InstallPushMessaging(nullptr);
    }

    Strings EventNames() const {
        Strings names;
        for (const auto& event : sdk->events) names.push_back(event.name);
        return names;
    }
    // The comparison adds 1 or 0. Counting, rather than looking for one, lets a test notice a sink
    // that was registered twice.
    size_t AttributionSinks() {
        size_t count = 0;
        for (const auto& sink : hub().AnalyticsList()) count += sink->GetAnalyticsName() == "AppsFlyer";
        return count;
    }

    platform::FakeAttribution* sdk = nullptr;
    platform::FakePushMessaging* pushService = nullptr;
};

// The calls are static, so no component and no frame is needed. Each name is put to the predicate
// and then to TrackEvent, which proves that the filter is also applied when sending. UAAdWatched5
// is held back, while UAAdWatched100 and XUAAdWatched5 go out, because a pattern has to cover the
// name from its first to its last character.
TEST_F(AttributionTest, MilestoneNamesAreHeldBackOnlyWhenAnExclusionPatternMatchesTheWholeName) {
    const struct {
        const char* name;
        bool excluded;
    } cases[] = {
        {"UAAdWatched5", true},
        {"UAGoldSpend2", true},
        {"UARefillArenaLivesAds25", true},
        {"UAGoldSpend1", false},
        {"UARefillArenaLivesAds50", false},
        {"UAAdWatched100", false},  // anchored: only begins like an excluded name
        {"XUAAdWatched5", false},
        {"UAAppinstall1", true},
        {"UAInAppPurchase1", false},
        {"UAInAppPurchase5", true},
        {"UAFBConnect1", false},
        {"UAShopOpen3", false},
        {"UALevelPass8", true},
        {"UALevelPass7", false},
        {"UASessionStart1", false},
        {"UATotalMinutes180", true},
        {"EvStarChestFull", true},
        {"EvStarChestFull2", false},
        {"uaadwatched5", false},  // case-sensitive
        {"LevelsPlayed10", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(KAnalyticsAppsFlyer::IsTrackingException(c.name), c.excluded) << c.name;
        // Without this the size below would also count the events of earlier names.
        sdk->events.clear();
        KAnalyticsAppsFlyer::TrackEvent(c.name, nullptr);
        EXPECT_EQ(sdk->events.size(), c.excluded ? 0u : 1u) << c.name;
    }
}

// A milestone joins its name and its number: LevelsPlayed with 10 goes out as LevelsPlayed10. The
// number travels in the name alone, so the values stay those of the map.
TEST_F(AttributionTest, EachOperationSendsItsEventItsRenamedEventAMilestoneOrNothing) {
    KAnalyticsAppsFlyer sink;
    const AnalyticsParameters map{{"lvl", 3}};
    const struct {
        std::function<void()> call;
        const char* sent;  // nullptr: nothing
    } cases[] = {
        {[&] { sink.EvLevelPlayed(map); }, "EvLevelPlayed"},
        {[&] { sink.VerifiedNewUser(map); }, "NewUser"},
        {[&] { sink.EvSuperSale(map); }, "v_supersale"},
        {[&] { sink.EvLevelCrusherOffer(map); }, "LevelCrusherOffer"},
        {[&] { sink.RetensionD7(map); }, "RetensionD7"},
        {[&] { sink.LevelsPlayed(map, 10); }, "LevelsPlayed10"},
        {[&] { sink.GoldSpend(map, 35); }, "GoldSpend35"},
        {[&] { sink.LevelRewind(map, 4); }, "LevelRewind4"},
        {[&] { sink.EvLevelStart(map); }, nullptr},
        {[&] { sink.EvGetUAData(map); }, nullptr},
        {[&] { sink.EvFirstOpen(map); }, nullptr},
        {[&] { sink.SetUserProperties(map); }, nullptr},
        {[&] { sink.IncrementUserProperties("levelplayed", 1); }, nullptr},
        {[&] { sink.SetUserID("u"); }, nullptr},
    };
    for (const auto& c : cases) {
        sdk->events.clear();
        c.call();
        if (!c.sent) {
            // The message is evaluated only when the check fails, so front() is not called on an
            // empty list.
            EXPECT_TRUE(sdk->events.empty()) << sdk->events.front().name;
            continue;
        }
        // Asserted and not just expected, because the lines below read the first event.
        ASSERT_EQ(sdk->events.size(), 1u) << c.sent;
        EXPECT_EQ(sdk->events[0].name, c.sent);
        EXPECT_EQ(sdk->events[0].values, (AttributionValues{{"lvl", "3"}})) << c.sent;
    }
    EXPECT_TRUE(sink.IsCurrentPlatformSupported());
    EXPECT_EQ(sink.GetAnalyticsName(), "AppsFlyer");
}

TEST_F(AttributionTest, EveryOneMapOperationForwardsExactlyWhenItsRowSays) {
    KAnalyticsAppsFlyer sink;
    const AnalyticsParameters map{{"lvl", 3}};
    int forwarded = 0;
    // MapOperations pairs an operation with a pointer to the sink method that takes a single map,
    // so what the sink does is compared with what the table says, one operation at a time.
    for (const auto& [operation, call] : testsupport::MapOperations()) {
        SCOPED_TRACE(std::string(OperationName(operation)));
        sdk->events.clear();
        (sink.*call)(map);
        // Milestones count as not forwarded here: called with a map alone they must send nothing
        // either.
        if (AnalyticsOperations::RowOf(operation).appsFlyer != AnalyticsOperations::AppsFlyer::Forwarded) {
            EXPECT_TRUE(sdk->events.empty());
            continue;
        }
        ++forwarded;
        ASSERT_EQ(sdk->events.size(), 1u);
        EXPECT_EQ(sdk->events[0].name, AnalyticsOperations::EventNameOf(operation));
    }
    // The purchase is the one forwarded operation with more arguments than the map.
    EXPECT_EQ(forwarded + 1, 73);
}

TEST_F(AttributionTest, ParametersGoAsTextsInTheirOrderAndAnAbsentMapAsAnEmptyOne) {
    AnalyticsParameters map;
    map.Set("count", 12)
        .Set("passed", true)
        .Set("where", "shop")
        .Set("ltv", 4.5f)
        .Set("none", AnalyticsParameters::None{})
        .Set("negative", -7);
    // A bool becomes True with a capital letter, a None an empty text, and numbers their plain
    // digits, with no quotes or padding added.
    EXPECT_EQ(KAnalyticsAppsFlyer::GetDictString(&map), (AttributionValues{{"count", "12"},
                                                                           {"passed", "True"},
                                                                           {"where", "shop"},
                                                                           {"ltv", "4.5"},
                                                                           {"none", ""},
                                                                           {"negative", "-7"}}));
    EXPECT_TRUE(KAnalyticsAppsFlyer::GetDictString(nullptr).empty());
    // A null map does not hold the event back; it goes out with no values.
    KAnalyticsAppsFlyer::TrackEvent("EvLevelPlayed", nullptr);
    ASSERT_EQ(sdk->events.size(), 1u);
    EXPECT_TRUE(sdk->events[0].values.empty());
}

// The amount 4.99 appears as both af_revenue and af_price, with a quantity of 1. The last two
// arguments, sig and the empty object, turn up in none of the values.
TEST_F(AttributionTest, APurchaseSendsTheRevenueEventThenTheHubsMapAndAFailureIsDropped) {
    KAnalyticsAppsFlyer sink;
    const AnalyticsParameters map{{"value", 4.99f}, {"currency", "USD"}};
    sink.AFInAppPurchase(4.99, "inapp", "gold_pack_1", "USD", "GPA.1234", "sig", "{}");
    sink.EvIAPurchase(map, 4.99f, "USD");
    EXPECT_EQ(EventNames(), (Strings{"af_purchase", "EvIAPurchase"}));
    EXPECT_EQ(sdk->events[0].values, (AttributionValues{{"af_revenue", "4.99"},
                                                        {"af_content_type", "inapp"},
                                                        {"af_content_id", "gold_pack_1"},
                                                        {"af_price", "4.99"},
                                                        {"af_quantity", "1"},
                                                        {"af_currency", "USD"},
                                                        {"af_order_id", "GPA.1234"}}));
    // The hub's map as it came, without the sink-interface's revenue arguments.
    EXPECT_EQ(sdk->events[1].values, (AttributionValues{{"value", "4.99"}, {"currency", "USD"}}));

    // From here on sending fails in the fake. The sink has to take that in and return normally, so
    // that a purchase is not interrupted by its own report.
    sdk->sendFailure = "the SDK is gone";
    EXPECT_NO_THROW(sink.AFInAppPurchase(1.0, "inapp", "x", "EUR", "o"));
}

TEST_F(AttributionTest, TheComponentStartsAFrameAfterConsentAndRunsItsStartUpInOrder) {
    // Stored before the first frame, because the start-up asks for the id then. With the answer at
    // hand SetCustomerUserId comes ahead of StartSDK; when the backend has to be asked it comes
    // after, as the last test shows.
    KPlayerPrefs::SetString(KPlayerPrefs::ANALYTICS_ID, "original-7");  // answered at once
    engine::GameObject* object = engine::GameObject::Find(AppsFlyerObjectScriptCustom::kObjectName);
    ASSERT_NE(object, nullptr);
    EXPECT_NE(object->GetComponent<AppsFlyerObjectScriptCustom>(), nullptr);
    EXPECT_TRUE(sdk->calls.empty()) << "the start-up waits for the component's first frame";
    EXPECT_EQ(AttributionSinks(), 0u);

    Frames(1);
    // The whole list is compared, so an extra, missing or swapped call fails.
    EXPECT_EQ(sdk->calls, (Strings{"SetIsDebug", "InitSDK", "SetCustomerUserId", "StartSDK"}));
    EXPECT_EQ(sdk->isDebug, false);
    EXPECT_EQ(sdk->devKey, AppsFlyerObjectScriptCustom::DevKeySetting());
    EXPECT_EQ(sdk->appID, AppsFlyerObjectScriptCustom::AppIdSetting());
    EXPECT_TRUE(sdk->withReceiver);
    EXPECT_EQ(sdk->customerUserId, "original-7");
    EXPECT_TRUE(AppsFlyerObjectScriptCustom::Instance()->isInitialized);
    ASSERT_EQ(AttributionSinks(), 1u);
    EXPECT_EQ(hub().AnalyticsList().back()->GetAnalyticsName(), "AppsFlyer");
    // A repeated request must leave one sink in the hub; a second one would send the same events
    // twice.
    hub().AddAppsflyerAnalytics();
    EXPECT_EQ(AttributionSinks(), 1u);

    // A new push token becomes the uninstall-tracking token.
    pushService->ReceiveToken("push-token-1");
    EXPECT_EQ(sdk->uninstallToken, "push-token-1");
    // The object outlives scene changes.
    EXPECT_TRUE(object->IsPersistent());
}

TEST_F(AttributionTest, APushServiceThatRefusesTheListenerStillLeavesAttributionRunning) {
    // Set before the frame, as the start-up subscribes during it. The refusal must not stop the
    // other steps: the sink is still added and the conversion data still arrive.
    pushService->failSubscribe = true;
    Frames(1);
    EXPECT_TRUE(AppsFlyerObjectScriptCustom::Instance()->isInitialized);
    EXPECT_EQ(AttributionSinks(), 1u);
    EXPECT_TRUE(KAnalyticsAppsFlyer::isInitCompleted);
}

TEST_F(AttributionTest, ConversionDataReachTheUserPropertiesWholeAndTheEventWithoutLatAndIp) {
    // The two literals join into one JSON object with seven keys. It has a null, a bool and a
    // number among its texts, and the checks below expect them as an empty text, a bool and an
    // int32_t.
    sdk->conversion.value =
        R"({"af_status":"Non-organic","media_source":"video_net","campaign_id":null,"lat":"0",)"
        R"("af_ip":"10.1.2.3","is_first_launch":true,"clicks":3})";
    Frames(1);
    const auto properties = CallsOf("SetUserProperties");
    ASSERT_EQ(properties.size(), 1u);
    EXPECT_EQ(properties[0].dictionary.Keys(), (Strings{"af_status", "media_source", "campaign_id", "lat",
                                                        "af_ip", "is_first_launch", "clicks"}));
    EXPECT_EQ(std::get<std::string>(*properties[0].dictionary.Find("campaign_id")), "");
    EXPECT_EQ(std::get<bool>(*properties[0].dictionary.Find("is_first_launch")), true);
    EXPECT_EQ(std::get<int32_t>(*properties[0].dictionary.Find("clicks")), 3);

    const auto uaData = CallsOf("EvGetUAData");
    ASSERT_EQ(uaData.size(), 1u);
    const Strings keys = uaData[0].dictionary.Keys();
    // Seven keys less lat and af_ip leave five, which must stand first and in their old order. The
    // hub's default parameters follow them, so just the front of the list is compared.
    EXPECT_EQ(Strings(keys.begin(), keys.begin() + 5),
              (Strings{"af_status", "media_source", "campaign_id", "is_first_launch", "clicks"}));
    EXPECT_TRUE(uaData[0].dictionary.Contains("retentionDay")) << "the default parameters follow";
    EXPECT_FALSE(uaData[0].dictionary.Contains("lat"));
    EXPECT_FALSE(uaData[0].dictionary.Contains("af_ip"));
    EXPECT_TRUE(KAnalyticsAppsFlyer::isInitCompleted);
}

TEST_F(AttributionTest, GarbledConversionDataAreLoggedAndReadAsEmptySoTheStartIsNotHeld) {
    // The first text does not parse at all; the other two are valid JSON but not objects, so a
    // parser's success alone is not enough.
    for (const char* text : {"{broken", "[1,2]", "\"Organic\""}) {
        // The old app goes first: assigning the new one directly would construct it while the old
        // one is still alive.
        app = nullptr;
        app = std::make_unique<engine::App>();
        // Left true by the previous text, the flag would pass the check below without any work by
        // the new app.
        KAnalyticsAppsFlyer::isInitCompleted = false;
        calls.clear();
        sdk->conversion.value = text;
        ASSERT_NE(KAnalyticsController::Instance(), nullptr);
        // The recording sink went away with the previous app, so the new hub gets its own, writing
        // to the same list.
        hub().AddAnalytics(std::make_unique<testsupport::RecordingAnalytics>(calls));
        Frames(1);
        ASSERT_EQ(CallsOf("SetUserProperties").size(), 1u) << text;
        EXPECT_TRUE(CallsOf("SetUserProperties")[0].dictionary.empty()) << text;
        // Even with nothing to tell, the event is still sent once.
        EXPECT_EQ(CallsOf("EvGetUAData").size(), 1u) << text;
        EXPECT_TRUE(KAnalyticsAppsFlyer::isInitCompleted) << text;
    }
    // One warning for each of the three texts, as the log is kept across the rebuilds.
    EXPECT_EQ(log.CountContaining("is not a JSON object", engine::LogLevel::Warning), 3);
}

TEST_F(AttributionTest, TheTestPurchaseReachesTheAttributionSinkAlone) {
    // The frame brings the attribution sink into the hub. Both recordings are cleared after it, so
    // that what the start-up sent is not taken for the purchase.
    Frames(1);
    calls.clear();
    sdk->events.clear();
    hub().TestAppsFlyerIAP(0.99, "inapp", "lives_pack", "EUR", "order-5", "", "");
    EXPECT_EQ(EventNames(), Strings{"af_purchase"});
    EXPECT_TRUE(calls.empty());
}

// Completion is looked at twice, after one frame and after five more seconds, which tells an
// immediate answer from a late one and a late one from none. A failed answer leaves the start
// waiting just like a missing one, but writes a line to the SDK's log.
TEST_F(AttributionTest, TheAppStartWaitsForConversionDataHoweverTheServiceAnswers) {
    const struct {
        platform::FakeAnswer answer;
        bool completedAfterFirstFrame;
        bool completedInTheEnd;
    } cases[] = {
        {platform::FakeAnswer::AtOnce, true, true},
        {platform::FakeAnswer::Late, false, true},
        {platform::FakeAnswer::Fails, false, false},
        {platform::FakeAnswer::Never, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.answer));
        // A fresh process for each answer.
        app = nullptr;
        app = std::make_unique<engine::App>();
        KAnalyticsAppsFlyer::isInitCompleted = false;
        calls.clear();
        sdk->logLines.clear();
        sdk->conversion.answer = c.answer;
        // At 300 frames for five seconds, three seconds are about 180 frames: past the first look
        // and well before the second.
        sdk->conversion.lateSeconds = 3.0f;
        KPlayer::sessionCount = 0;
        ASSERT_NE(KAnalyticsController::Instance(), nullptr);
        hub().AddAnalytics(std::make_unique<testsupport::RecordingAnalytics>(calls));
        // Called before the first frame, so the start is already waiting when an answer arrives.
        hub().EvStartApp();
        Frames(1);
        EXPECT_EQ(KAnalyticsAppsFlyer::isInitCompleted, c.completedAfterFirstFrame);
        Frames(300);  // five seconds
        EXPECT_EQ(KAnalyticsAppsFlyer::isInitCompleted, c.completedInTheEnd);
        // The session count shows whether the start went through: it was set to 0 above and
        // becomes 1 once the conversion data are in.
        EXPECT_EQ(KPlayer::sessionCount, c.completedInTheEnd ? 1 : 0);
        EXPECT_EQ(CallsOf("EvGetUAData").size(), c.completedInTheEnd ? 1u : 0u);
        const bool failed = c.answer == platform::FakeAnswer::Fails;
        EXPECT_EQ(sdk->logLines.size(), failed ? 1u : 0u);
        if (failed) {
            // Finding the prefix at position 0 means the line begins with it; the error text after
            // it is left open.
            EXPECT_EQ(sdk->logLines[0].rfind("didReceiveConversionDataWithError: ", 0), 0u);
        }
    }
    // A conversion that never came can still come later.
    ASSERT_TRUE(sdk->conversion.Answer(true));
    // The app of the last case, which had no answer, is still running and its start still waits.
    // At 60 frames a second this gives it a little over half a second to notice.
    Frames(31);
    EXPECT_TRUE(KAnalyticsAppsFlyer::isInitCompleted);
    EXPECT_EQ(KPlayer::sessionCount, 1);
}

TEST_F(AttributionTest, TheAppOpenCallbacksOnlyWriteTheSdksLog) {
    // Start-up comes first and its calls are dropped, so anything in the list afterwards would
    // stem from the two callbacks.
    Frames(1);
    calls.clear();
    auto* component = AppsFlyerObjectScriptCustom::Instance();
    component->onAppOpenAttribution(R"({"link":"x"})");
    component->onAppOpenAttributionFailure("timeout");
    EXPECT_EQ(sdk->logLines,
              (Strings{R"(onAppOpenAttribution: {"link":"x"})", "onAppOpenAttributionFailure: timeout"}));
    EXPECT_TRUE(calls.empty());
}

TEST_F(AttributionTest, TheDesktopServiceLogsEachCallAndNeverTheKeys) {
    // The fake is given up here, so the rest of the test reads the log and leaves sdk alone.
    platform::InstallAttribution(nullptr);  // the desktop's
    const std::string savedKey = AppsFlyerObjectScriptCustom::DevKeySetting();
    // The setting is handed out by reference and shared, so what is written here lasts until it is
    // put back.
    AppsFlyerObjectScriptCustom::DevKeySetting() = "SecretDevKey0123456789";
    // The component copies the settings when it is made, so this one is made after.
    app = nullptr;
    app = std::make_unique<engine::App>();
    ASSERT_NE(KAnalyticsController::Instance(), nullptr);
    hub().AddAnalytics(std::make_unique<testsupport::RecordingAnalytics>(calls));
    Frames(1);
    // The component holds its own copy by now, so the old value can return before the checks.
    AppsFlyerObjectScriptCustom::DevKeySetting() = savedKey;
    EXPECT_EQ(log.CountContaining("Attribution InitSDK with a conversion receiver"), 1);
    EXPECT_EQ(log.CountContaining("Attribution StartSDK"), 1);
    // Looking for just the front part of the key also catches a line that prints it cut short.
    EXPECT_EQ(log.CountContaining("SecretDevKey"), 0);
    EXPECT_EQ(log.CountContaining(AppsFlyerObjectScriptCustom::AppIdSetting()), 0);
    // The organic install is told at once, so the app start is not held.
    EXPECT_TRUE(KAnalyticsAppsFlyer::isInitCompleted);
    ASSERT_EQ(CallsOf("EvGetUAData").size(), 1u);
    EXPECT_EQ(std::get<std::string>(*CallsOf("EvGetUAData")[0].dictionary.Find("af_status")), "Organic");
    // The number 1 shows up in quotes, because values are turned into texts before they are sent.
    KAnalyticsAppsFlyer::TrackEvent("RetensionD1", AnalyticsParameters{{"day", 1}});
    EXPECT_EQ(log.CountContaining(R"(Attribution SendEvent RetensionD1 {"day":"1"})"), 1);
}

// The first-device id comes from the backend when none is stored.
class AttributionBackendTest : public testsupport::BackendTest {
protected:
    // The fake and the consent have to be in place before the test asks for the controller, as the
    // component's start-up follows from that.
    AttributionBackendTest() {
        auto attribution = std::make_unique<platform::FakeAttribution>();
        sdk = attribution.get();
        platform::InstallAttribution(std::move(attribution));
        KPlayerPrefs::SetPrivacyPolicyAccepted(true);
    }
    // The flag is static and would otherwise carry over into whatever test runs next.
    ~AttributionBackendTest() override {
        platform::InstallAttribution(nullptr);
        KAnalyticsAppsFlyer::isInitCompleted = false;
    }
    platform::FakeAttribution* sdk = nullptr;
};

TEST_F(AttributionBackendTest, TheCustomerUserIdIsTheBackendsIdForTheFirstDevice) {
    client();
    ASSERT_NE(KAnalyticsController::Instance(), nullptr);
    // customerUserId stays empty until the backend has answered, so it serves as the signal to
    // wait for.
    ASSERT_TRUE(RunUntilReal([&] { return !sdk->customerUserId.empty(); }));
    // The id is compared with the stored one, which shows that the answer was also saved on the
    // device.
    EXPECT_EQ(sdk->customerUserId, KPlayerPrefs::GetString(KPlayerPrefs::ANALYTICS_ID));
    // Started without waiting for the answer.
    const Strings expected{"SetIsDebug", "InitSDK", "StartSDK", "SetCustomerUserId"};
    EXPECT_EQ(sdk->calls, expected);
}

}  // namespace
