#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "analytics/AnalyticsParameters.h"
#include "engine/JsonRecord.h"
#include "platform/ScriptedReply.h"

namespace platform {

// One answer of the social network's SDK: an error text, or a result dictionary; a dialogue the
// user closed says so with `cancelled`.
struct SocialResult {
    std::string error;
    bool cancelled = false;
    // An object when the answer carried a dictionary; null otherwise.
    engine::Json resultDictionary;
    std::string rawResult;

    bool HasError() const { return !error.empty(); }
    bool HasDictionary() const { return resultDictionary.is_object(); }
    static SocialResult Ok(engine::Json dictionary) {
        SocialResult result;
        result.rawResult = dictionary.dump();
        result.resultDictionary = std::move(dictionary);
        return result;
    }
    static SocialResult Failed(std::string error) {
        SocialResult result;
        result.error = std::move(error);
        return result;
    }
    static SocialResult Cancelled() {
        SocialResult result = Ok(engine::Json{{"cancelled", true}});
        result.cancelled = true;
        return result;
    }
};
using SocialCallback = std::function<void(const SocialResult&)>;

enum class GraphMethod { Get, Delete };

// An app request: an invitation sent through the network to the recipients.
struct SocialAppRequest {
    std::string message;
    std::vector<std::string> to;
    std::vector<std::string> filters;
    std::vector<std::string> excludeIds;
    std::optional<int32_t> maxRecipients;
    std::string data;
    std::string title;
};

// A link shared on the player's feed.
struct SocialFeedShare {
    std::string toId;
    std::string link;
    std::string linkName;
    std::string linkCaption;
    std::string linkDescription;
    std::string picture;
    std::string mediaSource;
};

// The social network's SDK. Every answer arrives through its callback on the main thread, at
// once or later; the SDK's state (initialised, logged in) is read after it.
class ISocialNetwork {
public:
    virtual ~ISocialNetwork() = default;
    // `onInitComplete` runs once the SDK is ready or has failed (IsInitialized tells which);
    // `onHideGame` runs with false while the SDK's own views cover the game, true afterwards.
    virtual void Init(std::function<void()> onInitComplete, std::function<void(bool isGameShown)> onHideGame) = 0;
    virtual bool IsInitialized() const = 0;
    // Whether the SDK holds a session (it may hold one before it is initialised).
    virtual bool IsLoggedIn() const = 0;
    virtual void ActivateApp() = 0;
    // Runs after the network's login dialogue, successful or not.
    virtual void LogInWithReadPermissions(const std::vector<std::string>& permissions, SocialCallback done) = 0;
    // Drops the session; nothing when nobody is signed in.
    virtual void LogOut() = 0;
    // `query` is a graph path with its query ("/me?fields=id"); the answer is the parsed JSON.
    virtual void GraphRequest(const std::string& query, GraphMethod method, SocialCallback done) = 0;
    virtual void GetAppLink(SocialCallback done) = 0;
    virtual void FetchDeferredAppLink(SocialCallback done) = 0;
    // The answer holds "request" when a request was sent and "cancelled" when the user cancelled.
    virtual void AppRequest(const SocialAppRequest& request, SocialCallback done) = 0;
    virtual void FeedShare(const SocialFeedShare& share, SocialCallback done) = 0;
    // Fire and forget; the parameter values reach the SDK in their own types.
    virtual void LogAppEvent(const std::string& name, float valueToSum, const AnalyticsParameters& parameters) = 0;
    virtual void LogPurchase(float amount, const std::string& currency, const AnalyticsParameters& parameters) = 0;
};

// The desktop's social network, so that a developer can sign in by hand: a profile with its
// friends read from "social-network.json" in the data folder. Logging in with that file present
// holds a session, written back to the file, so the next start signs in by itself; without the
// file a login fails. App requests and shares succeed and are logged.
class DesktopSocialNetwork : public ISocialNetwork {
public:
    static constexpr const char* kFileName = "social-network.json";
    static constexpr const char* kPrefix = "Social network: ";

    // Reads the file of the data folder.
    DesktopSocialNetwork();
    // The desktop answering as the web build, whose start waits for a login: this local user
    // is signed in from the start, and nothing is read or written.
    explicit DesktopSocialNetwork(std::string localUser);

    void Init(std::function<void()> onInitComplete, std::function<void(bool)> onHideGame) override;
    bool IsInitialized() const override { return initialized_; }
    bool IsLoggedIn() const override { return session_; }
    void ActivateApp() override {}
    void LogInWithReadPermissions(const std::vector<std::string>& permissions, SocialCallback done) override;
    void LogOut() override;
    void GraphRequest(const std::string& query, GraphMethod method, SocialCallback done) override;
    void GetAppLink(SocialCallback done) override;
    void FetchDeferredAppLink(SocialCallback done) override;
    void AppRequest(const SocialAppRequest& request, SocialCallback done) override;
    void FeedShare(const SocialFeedShare& share, SocialCallback done) override;
    void LogAppEvent(const std::string& name, float valueToSum, const AnalyticsParameters& parameters) override;
    void LogPurchase(float amount, const std::string& currency, const AnalyticsParameters& parameters) override;

    // The profile as the graph answers "/me": "id", "first_name", "picture" and "friends".
    const engine::Json& profile() const { return profile_; }

private:
    void Read();
    void WriteSession() const;

    bool fromFile_ = true;
    bool initialized_ = false;
    bool session_ = false;
    engine::Json profile_ = engine::Json::object();
    int32_t nextRequest_ = 1;
};

// How a scripted call of the fake social network answers.
struct FakeSocialScript {
    FakeAnswer answer = FakeAnswer::AtOnce;
    float lateSeconds = 1.0f;
    // A success answers this dictionary (null: the fake's own default for the call).
    engine::Json result;
    // Fails answers this error; cancelled answers a cancellation instead of a success.
    std::string error = "the social network failed (scripted)";
    bool cancelled = false;
};

// A scriptable SDK for tests: every call is recorded, and each answers at once, late, with an
// error, cancelled, or never (until the test calls Answer on its record).
class FakeSocialNetwork : public ISocialNetwork {
public:
    struct Call {
        std::string name;  // "Init", "ActivateApp", "LogIn", "LogOut", "Graph", "AppLink", ...
        std::string path;  // the graph query
        GraphMethod method = GraphMethod::Get;
        std::vector<std::string> permissions;
        SocialAppRequest appRequest;
        SocialFeedShare share;
        SocialCallback done;
        bool answered = false;
    };

    // The init's answer: a success initialises the SDK, a failure leaves it uninitialised;
    // both run the init-complete callback.
    ScriptedReply<> reply;
    bool initialized = false;
    bool loggedIn = false;
    std::string userId;
    // The "/me" answer; null builds {"id": userId} while logged in.
    engine::Json profile;
    // What "/me/apprequests" lists; a DELETE of "/<id>" removes the entry.
    std::vector<std::string> pendingRequests;

    // A login that succeeds signs the user in; a cancelled or failed one does not.
    FakeSocialScript loginReply;
    FakeSocialScript appLinkReply;
    FakeSocialScript deferredAppLinkReply;
    FakeSocialScript appRequestReply;
    FakeSocialScript shareReply;
    // By graph path (the query included); paths not named here answer at once.
    std::map<std::string, FakeSocialScript> graphReplies;
    std::function<void(bool)> hideGame;

    std::vector<Call> calls;
    int activations = 0;

    struct AppEvent {
        std::string name;  // empty for a purchase
        float value = 0;   // the value to sum, or the purchase's amount
        std::string currency;
        AnalyticsParameters parameters;
    };
    std::vector<AppEvent> appEvents;
    std::vector<AppEvent> purchases;

    void Init(std::function<void()> onInitComplete, std::function<void(bool)> onHideGame) override;
    bool IsInitialized() const override { return initialized; }
    bool IsLoggedIn() const override { return loggedIn; }
    void ActivateApp() override;
    void LogInWithReadPermissions(const std::vector<std::string>& permissions, SocialCallback done) override;
    void LogOut() override;
    void GraphRequest(const std::string& query, GraphMethod method, SocialCallback done) override;
    void GetAppLink(SocialCallback done) override;
    void FetchDeferredAppLink(SocialCallback done) override;
    void AppRequest(const SocialAppRequest& request, SocialCallback done) override;
    void FeedShare(const SocialFeedShare& share, SocialCallback done) override;
    void LogAppEvent(const std::string& name, float valueToSum, const AnalyticsParameters& parameters) override {
        appEvents.push_back({name, valueToSum, "", parameters});
    }
    void LogPurchase(float amount, const std::string& currency, const AnalyticsParameters& parameters) override {
        purchases.push_back({"", amount, currency, parameters});
    }

    // The recorded calls of that name (graph calls: of that path when given).
    std::vector<const Call*> CallsOf(const std::string& name, const std::string& path = "") const;
    // Answers the call recorded at `index` now (a Never answer); false when it was answered.
    bool Answer(size_t index, const SocialResult& result);
    // The default answer of a graph call that no script names.
    engine::Json GraphDefault(const std::string& query, GraphMethod method);

private:
    // Late answers of a fake that is gone are dropped.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    void Run(size_t index, const FakeSocialScript& script, engine::Json defaultResult,
             std::function<void(const SocialResult&)> before = {});
};

ISocialNetwork& SocialNetwork();
void InstallSocialNetwork(std::unique_ptr<ISocialNetwork> service);

}  // namespace platform
