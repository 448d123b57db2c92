/*
 * Brings the remote configuration into the A/B table in a chain of task continuations: dependency
 * check, fetch, activation, copy. Because of that chain a caller must not count on the values when
 * Init returns; it asks RemoteVarsInitialized or registers a handler. The flag, the handlers and
 * the token counter sit in one static State shared by the static methods. A failed check, fetch or
 * activation still leads to the copy, so waiting handlers are not left hanging by it.
 */
#include "foundation/FirebaseRemoteConfigHelper.h"

#include <exception>
#include <string>

#include "analytics/KAnalyticsController.h"
#include "analytics/KAnalyticsFirebase.h"
#include "engine/JsonRecord.h"
#include "engine/Log.h"
#include "foundation/ABTestingController.h"
#include "integrations/KSingletoneNotifications.h"
#include "platform/MobileAnalytics.h"
#include "platform/MobileRemoteConfig.h"
#include "player/KPlayerPrefs.h"
#include "shell/KDebug.h"

struct FirebaseRemoteConfigHelper::State {
    bool remoteVarsInitialized = false;
    std::map<uint64_t, std::function<void()>> initializedHandlers;
    // Starts at 1, so 0 is not the token of a handler.
    uint64_t nextToken = 1;
};

FirebaseRemoteConfigHelper::State& FirebaseRemoteConfigHelper::state() {
    static State s;
    return s;
}

bool FirebaseRemoteConfigHelper::RemoteVarsInitialized() {
    return state().remoteVarsInitialized;
}

uint64_t FirebaseRemoteConfigHelper::AddRemoteConfigVarsInitialized(std::function<void()> handler) {
    uint64_t token = state().nextToken++;
    // An empty handler uses up a token but is not stored, which lets CopyActiveValues call every
    // entry without testing it.
    if (handler) state().initializedHandlers.emplace(token, std::move(handler));
    return token;
}

void FirebaseRemoteConfigHelper::RemoveRemoteConfigVarsInitialized(uint64_t token) {
    // Erasing an unknown or already removed token does nothing.
    state().initializedHandlers.erase(token);
}

void FirebaseRemoteConfigHelper::ResetForTests() {
    // Token numbers start at 1 again, so a token kept from before the reset can match a new
    // handler.
    state() = State{};
}

void FirebaseRemoteConfigHelper::Init() {
    platform::MobileRemoteConfig().CheckAndFixDependencies().ContinueWith(
        [](const engine::Task<bool>& check) {
            // Result is read only after IsSuccessful, so a faulted check counts as not available.
            bool available = check.IsSuccessful() && check.Result();
            if (available) {
                CheckNewUser();
                KAnalyticsFirebase::DependencyCheckCompleted();
                if (auto* notifications = KSingletoneNotifications::instance())
                    notifications->RegisterForPushNotification(true, false);
                // The property carries the number of passed levels as text, such as "12", not a
                // true or false.
                platform::MobileAnalytics().SetUserProperty("new_user", std::to_string(GetUserPassedLevels()));
                if (auto* hub = KAnalyticsController::Instance()) hub->InitializeAnalyticsId();
            } else {
                KDebug::LogError("Mobile backend dependencies are not available " + check.ErrorMessage());
            }
            // The fetch is tried either way.
            InitRemoteConfig();
        });
}

void FirebaseRemoteConfigHelper::CheckNewUser() {
    if (KPlayerPrefs::GetBool(KPlayerPrefs::NEW_USER, true)) return;
    if (GetUserPassedLevels() < 1) {
        if (auto* hub = KAnalyticsController::Instance()) hub->VerifyNewUser();
    }
    // Stored even when nothing was reported, so that the test at the top ends later calls.
    KPlayerPrefs::SetBool(KPlayerPrefs::NEW_USER, true, true);
}

// Counts members, not points: a record with {"levelScores": {"1": 300, "2": 150}} gives 2.
int32_t FirebaseRemoteConfigHelper::GetUserPassedLevels() {
    std::string userData = KPlayerPrefs::GetUserData();
    if (userData.empty()) return 0;
    // Only the record's level scores are needed: the number of its members.
    auto record = engine::JsonRecord::ParseText(userData);
    // Text that does not parse and text that parses to something other than an object share one
    // log line and the result 0.
    std::string problem;
    if (!record)
        problem = record.error();
    else if (!record->is_object())
        problem = "the record is not a JSON object";
    if (!problem.empty()) {
        engine::Log::Error(
            "Can't get player levels in firebase config helper check for new user, exception: " + problem);
        return 0;
    }
    auto scores = record->find("levelScores");
    if (scores == record->end() || !scores->is_object()) return 0;
    return static_cast<int32_t>(scores->size());
}

void FirebaseRemoteConfigHelper::InitRemoteConfig() {
    platform::MobileRemoteConfig().Fetch(0.0).ContinueWith(
        [](const engine::Task<void>& fetch) { FetchComplete(fetch); });
}

void FirebaseRemoteConfigHelper::FetchComplete(const engine::Task<void>& /*fetch*/) {
    auto& service = platform::MobileRemoteConfig();
    // Success is asked of the service, not read from the task, which is why the parameter has no
    // name.
    if (!service.LastFetchSucceeded()) {
        // The configuration already active (the last one, or the defaults) still goes in.
        CopyActiveValues();
        return;
    }
    // A faulted activation is only logged; the copy then takes the values that are active at that
    // point.
    service.Activate().ContinueWith([](const engine::Task<void>& activation) {
        if (activation.IsFaulted())
            engine::Log::Error("Remote configuration activation failed: " + activation.ErrorMessage());
        CopyActiveValues();
    });
}

void FirebaseRemoteConfigHelper::CopyActiveValues() {
    std::map<std::string, std::string> userProperties;
    try {
        auto& vars = ABTestingController::RemoteVars();
        for (const auto& [key, value] : platform::MobileRemoteConfig().ActiveValues()) {
            // Merges into the table: a key already there is overwritten, and keys absent from the
            // active values stay as they were.
            vars[key] = value;
            userProperties[key] = value;
        }
    } catch (const std::exception& e) {
        // The flags stay unset; start-up stops waiting for them on its own.
        engine::Log::Error(std::string("Copying the remote configuration failed: ") + e.what());
        return;
    }
    // Set before the handlers run, so a handler that asks RemoteVarsInitialized gets true.
    state().remoteVarsInitialized = true;
    // Iterates over a copy because a handler may add or remove handlers. One removed during the
    // round is still called, one added is not. The map's order makes it the order of registration.
    auto handlers = state().initializedHandlers;
    for (auto& [token, handler] : handlers) handler();
    ABTestingController::SetInitFinished(true);
}
