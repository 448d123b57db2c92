/*
 * Checks what the mobile backend's start-up sets off once the remote config helper's dependency
 * check has answered. FirebaseRemoteConfigHelper::Init starts the check, and on success collection
 * is switched on, waiting events are drained, notifications are initialised and the new_user
 * property is set, with the analytics id requested in a later frame. The tests steer the answers
 * through fakes, step frames by hand and read the order of effects from the fake service's call
 * list. A failed check skips all of this except the fetch.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "analytics/KAnalyticsController.h"
#include "engine/Engine.h"
#include "foundation/FirebaseRemoteConfigHelper.h"
#include "integrations/KSingletoneNotifications.h"
#include "platform/FakeMobileAnalytics.h"
#include "platform/FakeMobileRemoteConfig.h"
#include "player/KPlayerPrefs.h"
#include "support/AnalyticsFixture.h"
#include "support/ScopedPlatform.h"

namespace {

using Strings = std::vector<std::string>;

// The mobile backend's start-up on a phone, with the hub and its sinks already there.
class MobileBackendStartupTest : public testsupport::AnalyticsTest {
protected:
    // The platform is switched in the initialiser list, so everything created in the body already
    // sees Android. The helper keeps static state, hence the reset here and again in the
    // destructor.
    MobileBackendStartupTest() : android(PlatformInfo::Platform::Android) {
        FirebaseRemoteConfigHelper::ResetForTests();
        auto config = std::make_unique<platform::FakeMobileRemoteConfig>();
        remote = config.get();
        platform::InstallMobileRemoteConfig(std::move(config));
        auto analytics = std::make_unique<platform::FakeMobileAnalytics>();
        service = analytics.get();
        service->instanceId.value = "instance-1";
        platform::InstallMobileAnalytics(std::move(analytics));
        notifications = engine::GameObject::Create("Notifications")->AddComponent<KSingletoneNotifications>();
    }
    // The android member is destroyed only after this body, so the services are uninstalled while
    // the platform is still Android.
    ~MobileBackendStartupTest() override {
        platform::InstallMobileRemoteConfig(nullptr);
        platform::InstallMobileAnalytics(nullptr);
        FirebaseRemoteConfigHelper::ResetForTests();
    }

    // What reached the SDK: "collection", "event <name>", "property <name>=<text>". The
    // attribution's conversion data, which the desktop attribution answers with at once, are left
    // out.
    Strings ServiceCalls() const {
        Strings seen;
        for (const auto& call : service->calls) {
            // rfind with position 0 matches only at the start of the name, which makes it a prefix
            // test.
            if (call.name == "EvGetUAData" || call.name.rfind("af_", 0) == 0) continue;
            if (call.kind == "event")
                seen.push_back("event " + call.name);
            else if (call.kind == "property")
                seen.push_back("property " + call.name + "=" + call.value);
            else
                seen.push_back(call.kind);
        }
        return seen;
    }
    // Stores user data with levels 1 to count, each scored with 10 points. For 2 the text is
    // {"levelScores": {"1": {"pointsCollected": 10}, "2": {"pointsCollected": 10}}}; a count of 0
    // leaves the inner object empty.
    static void StoreScoredLevels(int count) {
        std::string scores;
        for (int level = 1; level <= count; ++level)
            scores += (level > 1 ? ", " : "") + ("\"" + std::to_string(level) + "\": {\"pointsCollected\": 10}");
        KPlayerPrefs::SetUserData("{\"levelScores\": {" + scores + "}}");
    }

    testsupport::ScopedPlatform android;
    platform::FakeMobileRemoteConfig* remote = nullptr;
    platform::FakeMobileAnalytics* service = nullptr;
    KSingletoneNotifications* notifications = nullptr;
};

TEST_F(MobileBackendStartupTest, ASuccessfulCheckRunsTheStartUpInOrderAndTheIdFollowsAFrameLater) {
    hub().EvPotionsGet(2, "shop");  // waits for the mobile backend
    // Holding the replies lets the test choose the moment of the answer, so the events queued
    // before it are certain to be waiting.
    remote->holdReplies = true;
    FirebaseRemoteConfigHelper::Init();
    remote->CompleteDependencyCheck();
    Frames(1);

    ASSERT_EQ(CallsOf("VerifiedNewUser").size(), 1u);
    // The new user's report came before readiness, so it went out in the drain, after the one
    // that waited longer; the property follows the push registration.
    EXPECT_EQ(ServiceCalls(), (Strings{"collection", "event EvPotionsGet", "event NewUser", "property new_user=0"}));
    EXPECT_TRUE(notifications->initialized());
    // The id is not requested in the frame that runs the start-up; the request shows up only after
    // further frames.
    EXPECT_EQ(service->instanceId.calls, 0);

    Frames(2);
    EXPECT_EQ(service->instanceId.calls, 1);
    EXPECT_EQ(KAnalyticsController::AnalyticsUserId(), "instance-1");
    EXPECT_EQ(store().GetString("analyticsUserId"), "instance-1");
    // The id is stored under the plain key and not under the one made for the current user, so it
    // is not tied to an account.
    EXPECT_FALSE(store().HasKey(KPlayerPrefs::UserSpecKey("analyticsUserId")));
}

TEST_F(MobileBackendStartupTest, APlayerWithAPassedLevelIsNoNewUserAndTheCountGoesAsText) {
    // Three scored levels make new_user "3" and suppress the new user's report, where a player
    // without scores gets "0" and the report.
    StoreScoredLevels(3);
    FirebaseRemoteConfigHelper::Init();
    Frames(3);
    EXPECT_TRUE(CallsOf("VerifiedNewUser").empty());
    EXPECT_EQ(ServiceCalls(), (Strings{"collection", "property new_user=3"}));
}

TEST_F(MobileBackendStartupTest, AFailedCheckRunsNoneOfItButTheFetch) {
    remote->dependenciesAvailable = false;
    // This event waits for the backend as in the successful case, and because the check fails it
    // never reaches the service.
    hub().EvPotionsGet(2, "shop");
    FirebaseRemoteConfigHelper::Init();
    Frames(5);
    EXPECT_TRUE(CallsOf("VerifiedNewUser").empty());
    EXPECT_TRUE(service->calls.empty());
    EXPECT_EQ(service->instanceId.calls, 0);
    EXPECT_FALSE(notifications->initialized());
    EXPECT_FALSE(store().HasKey("analyticsUserId"));
    EXPECT_EQ(remote->fetches, 1);
}

TEST_F(MobileBackendStartupTest, AFailedIdRequestKeepsTheStoredId) {
    KAnalyticsController::SetAnalyticsUserId("earlier");
    service->instanceId.answer = platform::FakeAnswer::Fails;
    FirebaseRemoteConfigHelper::Init();
    Frames(3);
    // Shows that the request was really made, so the kept id is the result of its failure and not
    // of a request that never started.
    EXPECT_EQ(service->instanceId.calls, 1);
    EXPECT_EQ(KAnalyticsController::AnalyticsUserId(), "earlier");
}

// The map is changed in place: the defaults are appended behind the caller's own entries, and the
// sink receives the same keys in the same order.
TEST_F(MobileBackendStartupTest, TheConversionDataGainTheDefaultParametersInTheCallersMap) {
    AnalyticsParameters conversion{{"af_status", "Organic"}};
    hub().EvGetUAData(conversion);
    EXPECT_EQ(conversion.Keys().front(), "af_status");
    EXPECT_TRUE(conversion.Contains("userLevelPassed"));
    ASSERT_EQ(CallsOf("EvGetUAData").size(), 1u);
    EXPECT_EQ(CallsOf("EvGetUAData")[0].dictionary.Keys(), conversion.Keys());
}

}  // namespace
