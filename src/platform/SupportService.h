#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Task.h"
#include "platform/ScriptedReply.h"

namespace platform {

// The SDK's dictionaries of text keys to values of any kind, in the order they were written.
using SupportData = nlohmann::ordered_json;

// What the SDK reports back. It may call from a thread of its own.
class ISupportEventsListener {
public:
    virtual ~ISupportEventsListener() = default;
    virtual void HandleHelpshiftEvent(const std::string& eventName, const SupportData& eventData) = 0;
    virtual void AuthenticationFailedForUser(const std::string& reason) = 0;
};

// The customer-support SDK: FAQ and conversation screens, unread-message counts, push hand-over.
class ISupportService {
public:
    virtual ~ISupportService() = default;
    virtual void Install(const std::string& appId, const std::string& domain, const SupportData& config) = 0;
    virtual void SetHelpshiftEventsListener(std::shared_ptr<ISupportEventsListener> listener) = 0;
    // Ends once the SDK has taken (or refused) the user details.
    virtual engine::Task<void> Login(const SupportData& userDetails) = 0;
    virtual void Logout() = 0;
    // Opens the FAQ screen over the game.
    virtual void ShowFAQs(const SupportData& config) = 0;
    // The answer arrives as the event "receivedUnreadMessageCount".
    virtual void RequestUnreadMessageCount(bool shouldFetchFromServer) = 0;
    virtual void RegisterPushToken(const std::string& token) = 0;
    virtual void HandlePush(const SupportData& data) = 0;
};

// The desktop has no support SDK: sign-in fails at once, the FAQ is only logged, and the count
// answers 0, as a player with no conversation would see.
class DesktopSupportService : public ISupportService {
public:
    void Install(const std::string&, const std::string&, const SupportData&) override {}
    void SetHelpshiftEventsListener(std::shared_ptr<ISupportEventsListener> listener) override {
        listener_ = std::move(listener);
    }
    engine::Task<void> Login(const SupportData&) override {
        return engine::Task<void>::FromError("no customer-support service on the desktop");
    }
    void Logout() override {}
    void ShowFAQs(const SupportData& config) override;
    void RequestUnreadMessageCount(bool shouldFetchFromServer) override;
    void RegisterPushToken(const std::string&) override {}
    void HandlePush(const SupportData&) override {}

private:
    std::shared_ptr<ISupportEventsListener> listener_;
};

// Records every call; the test raises the SDK's events itself (from any thread) or lets the
// count request answer with `unreadCount`.
class FakeSupportService : public ISupportService {
public:
    ScriptedReply<> reply;

    struct Installation {
        std::string appId, domain;
        SupportData config;
    };
    std::vector<Installation> installs;
    std::shared_ptr<ISupportEventsListener> listener;
    std::vector<SupportData> logins;
    int logouts = 0;
    std::vector<SupportData> faqs;
    std::vector<bool> unreadRequests;
    // When set, a count request is answered at once with this value.
    std::optional<SupportData> unreadCount;
    std::vector<std::string> pushTokens;
    std::vector<SupportData> pushes;

    int faqsShown() const { return static_cast<int>(faqs.size()); }
    // The id of the last sign-in; empty before.
    std::string lastUserId() const {
        return logins.empty() ? "" : logins.back().value("userId", std::string());
    }
    void Raise(const std::string& eventName, const SupportData& eventData) const {
        if (listener) listener->HandleHelpshiftEvent(eventName, eventData);
    }

    void Install(const std::string& appId, const std::string& domain, const SupportData& config) override {
        installs.push_back({appId, domain, config});
    }
    void SetHelpshiftEventsListener(std::shared_ptr<ISupportEventsListener> l) override {
        listener = std::move(l);
    }
    engine::Task<void> Login(const SupportData& userDetails) override {
        logins.push_back(userDetails);
        return reply.Start();
    }
    void Logout() override { ++logouts; }
    void ShowFAQs(const SupportData& config) override { faqs.push_back(config); }
    void RequestUnreadMessageCount(bool shouldFetchFromServer) override {
        unreadRequests.push_back(shouldFetchFromServer);
        if (unreadCount) Raise("receivedUnreadMessageCount", {{"count", *unreadCount}});
    }
    void RegisterPushToken(const std::string& token) override { pushTokens.push_back(token); }
    void HandlePush(const SupportData& data) override { pushes.push_back(data); }
};

ISupportService& SupportService();
void InstallSupportService(std::unique_ptr<ISupportService> service);

}  // namespace platform
