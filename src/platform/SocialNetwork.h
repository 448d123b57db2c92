#pragma once

#include <memory>
#include <string>
#include <utility>

#include <vector>

#include "analytics/AnalyticsParameters.h"
#include "engine/JsonRecord.h"
#include "engine/Task.h"
#include "platform/ScriptedReply.h"

namespace platform {

// The social network's SDK. Init ends once the SDK is ready (faulted when it cannot start);
// the login state and the signed-in user's id are read after it.
class ISocialNetwork {
public:
    virtual ~ISocialNetwork() = default;
    virtual engine::Task<void> Init() = 0;
    virtual bool IsLoggedIn() const = 0;
    // The signed-in user's id; empty while signed out.
    virtual std::string UserId() const = 0;
    // The signed-in user's profile as the network's graph answers it ("id", "first_name", ...);
    // empty while signed out.
    virtual engine::Json Profile() const {
        if (!IsLoggedIn()) return engine::Json::object();
        return engine::Json{{"id", UserId()}};
    }
    // Asks the user to sign in; ends once the login has ended, faulted when it did not succeed.
    virtual engine::Task<void> LogIn() = 0;
    // Signs the user out; nothing when nobody is signed in.
    virtual void LogOut() {}
    // The app-event log: an event with its value to sum, and a purchase. The parameter values
    // reach the SDK in their own types; it converts them.
    virtual void LogAppEvent(const std::string& name, float valueToSum, const AnalyticsParameters& parameters) = 0;
    virtual void LogPurchase(float amount, const std::string& currency, const AnalyticsParameters& parameters) = 0;
};

// The desktop has no social network: the SDK is ready at once and nobody is signed in.
class DesktopSocialNetwork : public ISocialNetwork {
public:
    DesktopSocialNetwork() = default;
    // The desktop answering as the web build, whose start waits for a login, signs in this
    // local user from the start.
    explicit DesktopSocialNetwork(std::string localUser) : localUser_(std::move(localUser)) {}
    engine::Task<void> Init() override { return engine::Task<void>::FromResult({}); }
    bool IsLoggedIn() const override { return !localUser_.empty(); }
    std::string UserId() const override { return localUser_; }
    engine::Json Profile() const override {
        if (localUser_.empty()) return engine::Json::object();
        return engine::Json{{"id", localUser_}, {"first_name", "Player"}};
    }
    engine::Task<void> LogIn() override {
        if (!localUser_.empty()) return engine::Task<void>::FromResult({});
        return engine::Task<void>::FromError("there is no social network on the desktop");
    }
    // One line in the game's log per call.
    static constexpr const char* kPrefix = "Social network: ";
    void LogAppEvent(const std::string& name, float valueToSum, const AnalyticsParameters& parameters) override;
    void LogPurchase(float amount, const std::string& currency, const AnalyticsParameters& parameters) override;

private:
    std::string localUser_;
};

class FakeSocialNetwork : public ISocialNetwork {
public:
    ScriptedReply<> reply;
    bool loggedIn = false;
    std::string userId;

    engine::Task<void> Init() override { return reply.Start(); }
    bool IsLoggedIn() const override { return loggedIn; }
    std::string UserId() const override { return loggedIn ? userId : ""; }
    // A login that succeeds signs the user in.
    ScriptedReply<> loginReply;
    engine::Task<void> LogIn() override {
        engine::Task<void> login = loginReply.Start();
        auto signIn = [this](const engine::Task<void>& done) {
            if (done.IsSuccessful()) loggedIn = true;
        };
        if (login.IsDone())
            signIn(login);
        else
            login.ContinueWith(signIn);
        return login;
    }
    void LogOut() override { loggedIn = false; }

    struct AppEvent {
        std::string name;  // empty for a purchase
        float value = 0;   // the value to sum, or the purchase's amount
        std::string currency;
        AnalyticsParameters parameters;
    };
    std::vector<AppEvent> appEvents;
    std::vector<AppEvent> purchases;
    void LogAppEvent(const std::string& name, float valueToSum, const AnalyticsParameters& parameters) override {
        appEvents.push_back({name, valueToSum, "", parameters});
    }
    void LogPurchase(float amount, const std::string& currency, const AnalyticsParameters& parameters) override {
        purchases.push_back({"", amount, currency, parameters});
    }
};

ISocialNetwork& SocialNetwork();
void InstallSocialNetwork(std::unique_ptr<ISocialNetwork> service);

}  // namespace platform
