#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/JsonRecord.h"
#include "engine/Task.h"
#include "platform/ScriptedReply.h"

namespace platform {

// Event parameters as the attribution SDK takes them: texts, in order.
using AttributionValues = std::vector<std::pair<std::string, std::string>>;

// Where the attribution SDK delivers the install's attribution (each may be left empty).
struct AttributionReceiver {
    std::function<void(const std::string& conversionData)> onConversionDataSuccess;
    std::function<void(const std::string& error)> onConversionDataFail;
    std::function<void(const std::string& attributionData)> onAppOpenAttribution;
    std::function<void(const std::string& error)> onAppOpenAttributionFailure;
};

// The attribution service's SDK. It reports the install, in-app events and revenue; after
// StartSDK it hands the install's conversion data (a JSON object as text) to the receiver given
// at InitSDK, or the reason it has none.
class IAttribution {
public:
    virtual ~IAttribution() = default;

    virtual void SetIsDebug(bool on) = 0;
    // No receiver: the conversion data are not delivered.
    void InitSDK(const std::string& devKey, const std::string& appID,
                 std::optional<AttributionReceiver> receiver);
    void StartSDK();
    virtual void SetCustomerUserId(const std::string& id) = 0;
    virtual void SendEvent(const std::string& name, const AttributionValues& values) = 0;
    virtual void UpdateServerUninstallToken(const std::string& token) = 0;
    // Key/values the SDK sends along with the install's reports.
    virtual void SetAdditionalData(const AttributionValues& data) = 0;
    // The SDK's own id of this install.
    virtual std::string GetAppsFlyerId() = 0;
    // A line in the SDK's own log.
    virtual void AFLog(const std::string& method, const std::string& text) = 0;

    // The SDK's reading of its callback text: the members of a JSON object in their order; an
    // empty object for any other text.
    static engine::Json CallbackStringToDictionary(const std::string& text);

protected:
    virtual void OnInit(const std::string& devKey, const std::string& appID, bool withReceiver) = 0;
    virtual void OnStart() = 0;
    // The conversion data of this install, as the service answers them.
    virtual engine::Task<std::string> ConversionData() = 0;

private:
    std::optional<AttributionReceiver> receiver_;
};

// The desktop has no attribution service: each call is one line in the game's log
// ("Attribution SendEvent ..."), and the install is an organic one, told at once. The developer
// key and app id are never written.
class DesktopAttribution : public IAttribution {
public:
    static constexpr const char* kPrefix = "Attribution ";
    // The conversion data of an organic install.
    static std::string OrganicConversionData();

    void SetIsDebug(bool on) override;
    void SetCustomerUserId(const std::string& id) override;
    void SendEvent(const std::string& name, const AttributionValues& values) override;
    void UpdateServerUninstallToken(const std::string& token) override;
    void SetAdditionalData(const AttributionValues& data) override;
    // One id for the process: the desktop keeps no install of its own.
    std::string GetAppsFlyerId() override;
    void AFLog(const std::string& method, const std::string& text) override;

protected:
    void OnInit(const std::string& devKey, const std::string& appID, bool withReceiver) override;
    void OnStart() override;
    engine::Task<std::string> ConversionData() override;
};

// Records every call; the conversion data come as `conversion` is scripted (at once, late, a
// failure, or never until the test answers).
class FakeAttribution : public IAttribution {
public:
    struct Event {
        std::string name;
        AttributionValues values;
    };
    ScriptedReply<std::string> conversion;
    // A sent event throws this text, when set.
    std::optional<std::string> sendFailure;

    std::vector<std::string> calls;  // the operations in order: "InitSDK", "StartSDK", ...
    std::vector<Event> events;
    std::vector<std::string> logLines;
    std::optional<bool> isDebug;
    std::string devKey, appID, customerUserId, uninstallToken;
    AttributionValues additionalData;
    std::string appsFlyerId = "1700000000000-1234567";
    bool withReceiver = false;

    FakeAttribution() { conversion.value = R"({"af_status":"Organic"})"; }

    void SetIsDebug(bool on) override;
    void SetCustomerUserId(const std::string& id) override;
    void SendEvent(const std::string& name, const AttributionValues& values) override;
    void UpdateServerUninstallToken(const std::string& token) override;
    void SetAdditionalData(const AttributionValues& data) override {
        calls.push_back("SetAdditionalData");
        additionalData = data;
    }
    std::string GetAppsFlyerId() override { return appsFlyerId; }
    void AFLog(const std::string& method, const std::string& text) override;

protected:
    void OnInit(const std::string& key, const std::string& id, bool receiver) override;
    void OnStart() override { calls.push_back("StartSDK"); }
    engine::Task<std::string> ConversionData() override { return conversion.Start(); }
};

IAttribution& Attribution();
void InstallAttribution(std::unique_ptr<IAttribution> service);

}  // namespace platform
