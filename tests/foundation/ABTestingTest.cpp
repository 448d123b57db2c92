/*
 * Follows configuration values from a remote source through FirebaseRemoteConfigHelper into
 * ABTestingController's variables, and checks how they read back as text, bool, float and int.
 * Init starts a dependency check and a fetch whose continuations run in later frames, so the tests
 * step frames before they look at results. A fake source with settable replies serves the first
 * group; the second reads a real file on a worker thread. The controller and the helper keep
 * static state, which has to be reset around the tests that touch it. A last test covers logging
 * settings stored per player.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <thread>

#include "engine/Engine.h"
#include "foundation/ABTestingComponent.h"
#include "foundation/ABTestingController.h"
#include "foundation/AnalyticsGameSettings.h"
#include "foundation/FirebaseRemoteConfigHelper.h"
#include "integrations/KSingletoneNotifications.h"
#include "platform/FakeMobileRemoteConfig.h"
#include "platform/LocalFileRemoteConfig.h"
#include "player/KPlayerPrefs.h"
#include "support/EngineFixture.h"
#include "support/PlayerPrefsFixture.h"

namespace {

using V = ABTestingVariable;

class ABTestingTest : public testsupport::PlayerPrefsTest {
protected:
    ABTestingTest() {
        ABTestingController::ResetForTests();
        FirebaseRemoteConfigHelper::ResetForTests();
        auto fake = std::make_unique<platform::FakeMobileRemoteConfig>();
        // The pointer is taken before ownership moves on with std::move; it is meant for use only
        // while this fake stays installed.
        remote = fake.get();
        platform::InstallMobileRemoteConfig(std::move(fake));
    }
    ~ABTestingTest() override {
        platform::InstallMobileRemoteConfig(nullptr);
        ABTestingController::ResetForTests();
        FirebaseRemoteConfigHelper::ResetForTests();
    }
    // Writes straight into the controller's map, past the fetch; the text goes in unchanged, so
    // any lower-casing seen by a test comes from the read.
    void Set(V variable, const std::string& value) {
        ABTestingController::RemoteVars()[std::string(ABTestingVariableName(variable))] = value;
    }
    platform::FakeMobileRemoteConfig* remote = nullptr;
};

TEST_F(ABTestingTest, InitialValuesBeforeAnyFetch) {
    EXPECT_EQ(ABTestingController::GetValue(V::IntegrationTest), "doesn't work");
    EXPECT_EQ(ABTestingController::GetValue(V::UxUiAll), "false");
    EXPECT_FALSE(ABTestingController::GetBoolValue(V::MatchmSegOverride));
    EXPECT_EQ(ABTestingController::GetValue(V::None), "");
    // The desktop does not wait for the fetch.
    EXPECT_TRUE(ABTestingController::InitFinished());
    // Two flags are kept apart: the desktop counts as ready at once, while the helper reports its
    // variables only after Init has run its course.
    EXPECT_FALSE(FirebaseRemoteConfigHelper::RemoteVarsInitialized());
}

// One stored text and what each typed getter should make of it; asFloat and asInt are 0 where the
// text does not parse as that type.
struct ValueCase {
    const char* stored;
    const char* text;
    bool asBool;
    float asFloat;
    int32_t asInt;
};

TEST_F(ABTestingTest, TypedReadsOfAValue) {
    // Only the word true, in any case, is a true bool; 1 and yes are not. Text is lower-cased but
    // keeps its spaces, while the number reads ignore them. An int takes no fraction, exponent or
    // comma, so 1.5 and 2E3 give 0. A float skips commas, so 1,5 is 15, and 2147483647 becomes
    // 2147483648 because a float holds 24 bits of precision.
    const ValueCase cases[] = {
        {"TRUE", "true", true, 0, 0},
        {" False ", " false ", false, 0, 0},
        {"yes", "yes", false, 0, 0},
        {"1", "1", false, 1, 1},
        {"-42", "-42", false, -42, -42},
        {"+7", "+7", false, 7, 7},
        {" 12 ", " 12 ", false, 12, 12},
        {"1.5", "1.5", false, 1.5f, 0},
        {"-0.25", "-0.25", false, -0.25f, 0},
        {"2E3", "2e3", false, 2000, 0},
        {"1,000.5", "1,000.5", false, 1000.5f, 0},  // the invariant group separator
        {".5", ".5", false, 0.5f, 0},
        {"1,5", "1,5", false, 15, 0},  // not a decimal comma
        {"2147483647", "2147483647", false, 2147483648.0f, 2147483647},
        {"2147483648", "2147483648", false, 2147483648.0f, 0},  // beyond a 32-bit integer
        {"", "", false, 0, 0},
        {"abc", "abc", false, 0, 0},
        {"12abc", "12abc", false, 0, 0},
        {"1.2.3", "1.2.3", false, 0, 0},
        {"0x10", "0x10", false, 0, 0},
    };
    for (const ValueCase& c : cases) {
        SCOPED_TRACE(std::string("value \"") + c.stored + "\"");
        Set(V::UxUiAll, c.stored);
        EXPECT_EQ(ABTestingController::GetValue(V::UxUiAll), c.text);
        EXPECT_EQ(ABTestingController::GetBoolValue(V::UxUiAll), c.asBool);
        EXPECT_FLOAT_EQ(ABTestingController::GetFloatValue(V::UxUiAll), c.asFloat);
        EXPECT_EQ(ABTestingController::GetIntValue(V::UxUiAll), c.asInt);
    }
}

TEST_F(ABTestingTest, FloatExtremes) {
    // Above the largest float, about 3.4e38, the result is infinity and not the 0 of unreadable
    // text.
    Set(V::UxUiAll, "1e39");
    EXPECT_TRUE(std::isinf(ABTestingController::GetFloatValue(V::UxUiAll)));
    Set(V::UxUiAll, "-Infinity");
    EXPECT_EQ(ABTestingController::GetFloatValue(V::UxUiAll), -INFINITY);
    Set(V::UxUiAll, "1e-400");
    EXPECT_EQ(ABTestingController::GetFloatValue(V::UxUiAll), 0.0f);
}

TEST_F(ABTestingTest, MissingVariableReadsAsEmptyAndZero) {
    // Removes the initial values as well, so the lookups find no entry at all.
    ABTestingController::RemoteVars().clear();
    EXPECT_EQ(ABTestingController::GetValue(V::MatchmSegOverride), "");
    EXPECT_FALSE(ABTestingController::GetBoolValue(V::MatchmSegOverride));
    EXPECT_EQ(ABTestingController::GetIntValue(V::MatchmSegOverride), 0);
    EXPECT_EQ(ABTestingController::GetFloatValue(V::MatchmSegOverride), 0.0f);
}

TEST_F(ABTestingTest, ComponentShowsItsObjectForTheLowerCaseValueOnly) {
    struct Case {
        const char* stored;
        // Compared as it stands, while the stored value is lower-cased first: a required True can
        // match nothing, and a stored B matches a required b.
        const char* required;
        bool shown;
    } cases[] = {{"True", "true", true}, {"true", "True", false}, {"false", "true", false}, {"B", "b", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.stored) + " / " + c.required);
        Set(V::UxUiAll, c.stored);
        auto* object = engine::GameObject::Create("Variant");
        // Kept inactive while the component is added and filled in, so that its check runs on the
        // later activation with both fields set; on a mismatch the object ends up inactive again.
        object->SetActive(false);
        auto* component = object->AddComponent<ABTestingComponent>();
        component->Variable = V::UxUiAll;
        component->RequiredValue = c.required;
        object->SetActive(true);
        EXPECT_EQ(object->activeSelf(), c.shown);
        engine::GameObject::Destroy(object);
        Frames(1);
    }
}

TEST_F(ABTestingTest, FetchCopiesEveryKeyAndRaisesTheEventOnce) {
    remote->serverValues = {{"UxUiAll", "TRUE"}, {"shop_layout", "b"}};
    int raised = 0;
    // The handler holds a reference to a local and the helper is static, so it is removed by its
    // token before the test ends.
    auto token = FirebaseRemoteConfigHelper::AddRemoteConfigVarsInitialized([&] { ++raised; });
    // The flag starts out true on the desktop; clearing it here makes the later true evidence that
    // the fetch set it.
    ABTestingController::SetInitFinished(false);

    FirebaseRemoteConfigHelper::Init();
    EXPECT_FALSE(FirebaseRemoteConfigHelper::RemoteVarsInitialized());  // continuations run in the frame
    Frames(3);

    EXPECT_TRUE(FirebaseRemoteConfigHelper::RemoteVarsInitialized());
    EXPECT_TRUE(ABTestingController::InitFinished());
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(ABTestingController::GetBoolValue(V::UxUiAll));
    EXPECT_EQ(ABTestingController::RemoteVars().at("shop_layout"), "b");
    EXPECT_EQ(ABTestingController::GetValue(V::IntegrationTest), "doesn't work");  // not in the configuration
    EXPECT_EQ(remote->fetches, 1);
    EXPECT_EQ(remote->cacheAges, std::vector<double>{0.0});
    EXPECT_EQ(remote->activations, 1);
    FirebaseRemoteConfigHelper::RemoveRemoteConfigVarsInitialized(token);
}

TEST_F(ABTestingTest, FailedFetchStillCopiesTheActiveConfiguration) {
    // A failed fetch is not activated, so the active true wins over the server's false, and the
    // helper still reports its variables as ready.
    remote->fetchSucceeds = false;
    remote->activeValues = {{"MatchmSegOverride", "true"}};
    remote->serverValues = {{"MatchmSegOverride", "false"}};
    FirebaseRemoteConfigHelper::Init();
    Frames(3);
    EXPECT_EQ(remote->activations, 0);
    EXPECT_TRUE(FirebaseRemoteConfigHelper::RemoteVarsInitialized());
    EXPECT_TRUE(ABTestingController::GetBoolValue(V::MatchmSegOverride));
}

TEST_F(ABTestingTest, AvailableDependenciesLatchThePushRegistration) {
    auto* notifications =
        engine::GameObject::Create("Notifications")->AddComponent<KSingletoneNotifications>();
    // Init alone marks the component as initialized but leaves the prompt flag off; that flag
    // changes with the registration call below.
    FirebaseRemoteConfigHelper::Init();
    Frames(3);
    EXPECT_TRUE(notifications->initialized());
    EXPECT_FALSE(notifications->shouldPrompt());
    notifications->RegisterForPushNotification(false, true);
    EXPECT_TRUE(notifications->initialized());
    EXPECT_TRUE(notifications->shouldPrompt());
}

TEST_F(ABTestingTest, NewUserCheckRunsOncePerDevice) {
    // The second argument picks the device-wide key, which the last two checks confirm: it is
    // stored without the player's 0 prefix.
    EXPECT_FALSE(KPlayerPrefs::GetBool(KPlayerPrefs::NEW_USER, true));
    KPlayerPrefs::SetUserData(R"({"levelScores": {"1": {"pointsCollected": 10, "starsCollected": 1},
                                  "2": {"pointsCollected": 20, "starsCollected": 2},
                                  "3": {"pointsCollected": 30, "starsCollected": 3}}})");
    EXPECT_EQ(FirebaseRemoteConfigHelper::GetUserPassedLevels(), 3);
    FirebaseRemoteConfigHelper::Init();
    Frames(3);
    // Not a new player, but the check is done all the same; device-wide, not per player.
    EXPECT_TRUE(KPlayerPrefs::GetBool(KPlayerPrefs::NEW_USER, true));
    EXPECT_TRUE(store().HasKey(KPlayerPrefs::NEW_USER));
    EXPECT_FALSE(store().HasKey(std::string("0") + KPlayerPrefs::NEW_USER));
}

TEST_F(ABTestingTest, PassedLevelsOfMissingOrBrokenRecords) {
    // An empty text, a missing or null levelScores and an empty one count as no levels without a
    // log entry. An entry counts even when it holds no scores. Broken JSON, or an array at the
    // root, gives 0 and one error.
    struct Case {
        const char* record;
        int32_t levels;
        bool logged;
    } cases[] = {
        {"", 0, false},
        {"{}", 0, false},
        {R"({"levelScores": null})", 0, false},
        {R"({"levelScores": {}})", 0, false},
        {R"({"levelScores": {"1": {}}})", 1, false},
        {"{ broken", 0, true},
        {"[1, 2]", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        log.Clear();
        KPlayerPrefs::SetUserData(c.record);
        EXPECT_EQ(FirebaseRemoteConfigHelper::GetUserPassedLevels(), c.levels);
        EXPECT_EQ(
            log.CountContaining("Can't get player levels in firebase config helper", engine::LogLevel::Error),
            c.logged ? 1 : 0);
    }
}

TEST_F(ABTestingTest, UnavailableDependenciesStillFetch) {
    auto* notifications =
        engine::GameObject::Create("Notifications")->AddComponent<KSingletoneNotifications>();
    remote->dependenciesAvailable = false;
    remote->serverValues = {{"UxUiAll", "true"}};
    FirebaseRemoteConfigHelper::Init();
    Frames(3);
    EXPECT_EQ(remote->fetches, 1);
    EXPECT_TRUE(ABTestingController::GetBoolValue(V::UxUiAll));
    EXPECT_FALSE(notifications->initialized());
}

TEST_F(ABTestingTest, ValuesReadBeforeTheFetchEndsAreTheInitialOnes) {
    // With replies held, the two stages are released by hand: first the dependency check, whose
    // continuation starts the fetch in a later frame, then the fetch itself.
    remote->holdReplies = true;
    remote->serverValues = {{"UxUiAll", "true"}};
    FirebaseRemoteConfigHelper::Init();
    remote->CompleteDependencyCheck();
    Frames(2);
    ASSERT_TRUE(remote->HasPendingFetch());
    EXPECT_FALSE(ABTestingController::GetBoolValue(V::UxUiAll));
    remote->CompleteFetch();
    Frames(2);
    EXPECT_TRUE(ABTestingController::GetBoolValue(V::UxUiAll));
}

class LocalFileRemoteConfigTest : public testsupport::PlayerPrefsTest {
protected:
    // The file is read on a worker: frames alone do not wait for it.
    template <class F>
    bool WaitFor(F done) {
        // Each turn sleeps a millisecond for the worker and steps a frame for the continuations;
        // after 2000 turns it gives up, and the closing call tells success from timeout.
        for (int i = 0; i < 2000 && !done(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            app->Step(1.0 / 60.0);
        }
        return done();
    }
    std::string Write(const std::string& text) {
        std::string path = data.str() + "/remote.json";
        std::ofstream(path) << text;
        return path;
    }
};

TEST_F(LocalFileRemoteConfigTest, ReadsValuesAsText) {
    // The second argument is the set active from the start, which stays in use until Activate.
    platform::LocalFileRemoteConfig config(
        Write(R"({"UxUiAll": true, "level": 12, "ratio": 1.5, "name": "b", "list": [1, 2]})"),
        {{"old", "x"}});
    EXPECT_EQ(config.ActiveValues(), (std::map<std::string, std::string>{{"old", "x"}}));
    auto fetch = config.Fetch(0);
    ASSERT_TRUE(WaitFor([&] { return fetch.IsDone(); }));
    EXPECT_TRUE(fetch.IsSuccessful());
    EXPECT_TRUE(config.LastFetchSucceeded());
    EXPECT_EQ(config.ActiveValues().count("UxUiAll"), 0u);  // fetched, not active yet
    // Activation replaces the whole set and does not merge: old is gone afterwards. Values that
    // are not strings become their JSON text, the list without spaces.
    config.Activate();
    auto values = config.ActiveValues();
    EXPECT_EQ(values.at("UxUiAll"), "true");
    EXPECT_EQ(values.at("level"), "12");
    EXPECT_EQ(values.at("ratio"), "1.5");
    EXPECT_EQ(values.at("name"), "b");
    EXPECT_EQ(values.at("list"), "[1,2]");
    EXPECT_EQ(values.count("old"), 0u);
}

TEST_F(LocalFileRemoteConfigTest, BrokenOrMissingFileFailsTheFetchAndKeepsTheActiveValues) {
    for (const std::string& path : {Write("{ not json"), Write("[1, 2]"), data.str() + "/absent.json"}) {
        SCOPED_TRACE(path);
        platform::LocalFileRemoteConfig config(path, {{"UxUiAll", "false"}});
        auto fetch = config.Fetch(0);
        ASSERT_TRUE(WaitFor([&] { return fetch.IsDone(); }));
        EXPECT_TRUE(fetch.IsFaulted());
        EXPECT_FALSE(config.LastFetchSucceeded());
        // Activating after a failed fetch changes nothing; the value passed at construction stays.
        config.Activate();
        EXPECT_EQ(config.ActiveValues().at("UxUiAll"), "false");
    }
    // The two broken files are faults; the missing one is only noted.
    EXPECT_EQ(log.CountContaining("Remote configuration fetch failed", engine::LogLevel::Warning), 2);
    EXPECT_EQ(log.CountContaining("Remote configuration fetch failed", engine::LogLevel::Info), 3);
}

TEST_F(LocalFileRemoteConfigTest, HelperOverTheDesktopFile) {
    // This fixture, unlike ABTestingTest, leaves the static controller and helper alone, so the
    // test resets them at both ends.
    ABTestingController::ResetForTests();
    FirebaseRemoteConfigHelper::ResetForTests();
    std::ofstream(data.str() + "/mobile_remote_config.json") << R"({"IntegrationTest": "Works"})";
    platform::InstallMobileRemoteConfig(nullptr);  // the default reads the data folder
    FirebaseRemoteConfigHelper::Init();
    ASSERT_TRUE(WaitFor([] { return FirebaseRemoteConfigHelper::RemoteVarsInitialized(); }));
    EXPECT_EQ(ABTestingController::GetValue(ABTestingVariable::IntegrationTest), "works");
    platform::InstallMobileRemoteConfig(nullptr);
    ABTestingController::ResetForTests();
    FirebaseRemoteConfigHelper::ResetForTests();
}

}  // namespace

namespace {

class AnalyticsGameSettingsTest : public testsupport::PlayerPrefsTest {};

TEST_F(AnalyticsGameSettingsTest, StoredPerPlayerWithTheirDefaults) {
    AnalyticsGameSettings settings;
    EXPECT_EQ(settings.GametunerLoggingLevel(), 3);
    EXPECT_FALSE(settings.GametunerLoggingEnabled());
    settings.SetGametunerLoggingLevel(1);
    settings.SetGametunerLoggingEnabled(true);
    // A second object holds nothing from the first, so what it reads must come from the store.
    AnalyticsGameSettings later;
    EXPECT_EQ(later.GametunerLoggingLevel(), 1);
    EXPECT_TRUE(later.GametunerLoggingEnabled());
    // The key carries the player's 0 prefix, which keeps one player's setting apart from
    // another's.
    EXPECT_TRUE(store().HasKey(std::string("0") + KPlayerPrefs::GAMETUNER_LOGGING_LEVEL));
}

}  // namespace
