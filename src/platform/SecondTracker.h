#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/JsonRecord.h"

namespace platform {

// The second analytics vendor's tracker: it speaks the same tracker protocol as the main one,
// with its own schemas, store and sender. The game initialises it after consent; every event
// call made before that is dropped by the SDK.
class ISecondTracker {
public:
    // "Not given" for a stash, a currency limit or an amount wasted.
    static constexpr int64_t kNotGiven = -2147483648LL;

    virtual ~ISecondTracker() = default;

    virtual void Init(const std::string& appId, const std::string& apiKey, bool sandbox,
                      const std::optional<std::string>& userId, const std::string& store) = 0;
    virtual bool IsInitialized() const = 0;
    virtual void SetUserId(const std::string& userId) = 0;
    // The SDK's id of this installation.
    virtual std::string InstallationId() = 0;
    // `parameters`: a JSON object in its order; null members are not sent.
    virtual void LogEvent(const std::string& eventName, const std::string& schemaVersion,
                          const engine::Json& parameters, int32_t priority) = 0;
    // A null reason is not sent.
    virtual void LogCurrencyChange(const std::string& currency, int64_t amountChange, const std::string& groupId,
                                   int64_t stashAfter, int64_t currencyLimit, int64_t amountWasted,
                                   const std::optional<std::string>& reason, const std::string& gameMode,
                                   const std::string& screen) = 0;
    virtual void EnableLogging() = 0;
    virtual void DisableLogging() = 0;
    virtual void SetLogLevel(int32_t level) = 0;
};

// The desktop has no second vendor: each call after Init is one line in the game's log
// ("SecondTracker event <name> <version> priority <n> <json>", "SecondTracker currency ..."),
// while its logging is on. The installation id is kept in the data folder; the API key is never
// written.
class DesktopSecondTracker : public ISecondTracker {
public:
    static constexpr const char* kPrefix = "SecondTracker ";
    static constexpr const char* kInstallationFile = "second_tracker_installation.txt";

    void Init(const std::string& appId, const std::string& apiKey, bool sandbox,
              const std::optional<std::string>& userId, const std::string& store) override;
    bool IsInitialized() const override { return initialized_; }
    void SetUserId(const std::string& userId) override;
    std::string InstallationId() override;
    void LogEvent(const std::string& eventName, const std::string& schemaVersion, const engine::Json& parameters,
                  int32_t priority) override;
    void LogCurrencyChange(const std::string& currency, int64_t amountChange, const std::string& groupId,
                           int64_t stashAfter, int64_t currencyLimit, int64_t amountWasted,
                           const std::optional<std::string>& reason, const std::string& gameMode,
                           const std::string& screen) override;
    void EnableLogging() override { logging_ = true; }
    void DisableLogging() override { logging_ = false; }
    void SetLogLevel(int32_t level) override { level_ = level; }

private:
    void Line(const std::string& text) const;
    bool initialized_ = false;
    bool logging_ = true;
    int32_t level_ = 0;
    std::string installationId_;
};

// Keeps every call the SDK would act on; event calls before Init are dropped, as the SDK does.
class RecordingSecondTracker : public ISecondTracker {
public:
    struct Event {
        std::string name, version;
        engine::Json parameters;
        int32_t priority = 0;
    };
    struct CurrencyChange {
        std::string currency;
        int64_t amountChange = 0;
        std::string groupId;
        int64_t stashAfter = 0, currencyLimit = 0, amountWasted = 0;
        std::optional<std::string> reason;
        std::string gameMode, screen;
    };
    struct InitCall {
        std::string appId, apiKey;
        bool sandbox = false;
        std::optional<std::string> userId;
        std::string store;
    };

    std::optional<InitCall> init;
    std::vector<std::string> calls;  // every operation in order, dropped ones too
    std::vector<Event> events;
    std::vector<CurrencyChange> currencyChanges;
    std::vector<std::string> userIds;
    std::optional<bool> loggingOn;
    std::optional<int32_t> logLevel;
    std::string installationId = "install-0001";

    void Init(const std::string& appId, const std::string& apiKey, bool sandbox,
              const std::optional<std::string>& userId, const std::string& store) override;
    bool IsInitialized() const override { return init.has_value(); }
    void SetUserId(const std::string& userId) override;
    std::string InstallationId() override { return installationId; }
    void LogEvent(const std::string& eventName, const std::string& schemaVersion, const engine::Json& parameters,
                  int32_t priority) override;
    void LogCurrencyChange(const std::string& currency, int64_t amountChange, const std::string& groupId,
                           int64_t stashAfter, int64_t currencyLimit, int64_t amountWasted,
                           const std::optional<std::string>& reason, const std::string& gameMode,
                           const std::string& screen) override;
    void EnableLogging() override;
    void DisableLogging() override;
    void SetLogLevel(int32_t level) override;

    std::vector<std::string> EventNames() const;
};

ISecondTracker& SecondTracker();
// nullptr puts the desktop tracker back.
void InstallSecondTracker(std::unique_ptr<ISecondTracker> tracker);

}  // namespace platform
