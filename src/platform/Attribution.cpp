/*
 * Implements the attribution service: the base class handles the receiver and the conversion data,
 * while the desktop and fake versions fill in the single steps. InitSDK stores the receiver that
 * StartSDK later uses, so InitSDK has to come first for conversion data to be delivered. The
 * desktop version logs calls and reports an organic install; the fake records what it was given so
 * that tests can inspect it.
 */
#include "platform/Attribution.h"

#include <cstdio>
#include <random>

#include "engine/Log.h"
#include "platform/ServiceSlot.h"

namespace platform {

void IAttribution::InitSDK(const std::string& devKey, const std::string& appID,
                           std::optional<AttributionReceiver> receiver) {
    // Stored before OnInit, whose last argument is read from receiver_ because the parameter has
    // been moved from.
    receiver_ = std::move(receiver);
    OnInit(devKey, appID, receiver_.has_value());
}

void IAttribution::StartSDK() {
    OnStart();
    // Without a receiver the service still starts, but conversion data is not requested.
    if (!receiver_) return;
    // A copy for the handler, which may run after StartSDK has returned and after another InitSDK
    // has replaced receiver_.
    const AttributionReceiver receiver = *receiver_;
    auto deliver = [receiver](const engine::Task<std::string>& answer) {
        if (answer.IsSuccessful()) {
            if (receiver.onConversionDataSuccess) receiver.onConversionDataSuccess(answer.Result());
        } else if (receiver.onConversionDataFail) {
            receiver.onConversionDataFail(answer.ErrorMessage());
        }
    };
    engine::Task<std::string> answer = ConversionData();
    // An answer already there is delivered before StartSDK returns.
    if (answer.IsDone())
        deliver(answer);
    else
        answer.ContinueWith(deliver);
}

// Reads text such as {"a":1} as an object. Broken JSON and valid JSON of another shape, such as
// [1,2], both log a warning and give an empty object, so callers can look up keys without checking
// the type first.
engine::Json IAttribution::CallbackStringToDictionary(const std::string& text) {
    auto parsed = engine::JsonRecord::ParseText(text);
    if (parsed.ok() && parsed.value().is_object()) return parsed.value();
    engine::Log::Warning("Attribution: a callback's data is not a JSON object and reads as empty: " +
                         (parsed.ok() ? std::string("not an object") : parsed.error()));
    return engine::Json::object();
}

// ---- Desktop ----

namespace {
void Line(const std::string& text) {
    engine::Log::Info(std::string(DesktopAttribution::kPrefix) + text);
}
}  // namespace

std::string DesktopAttribution::OrganicConversionData() {
    return R"({"af_status":"Organic","af_message":"organic install"})";
}

void DesktopAttribution::SetIsDebug(bool on) {
    Line(std::string("SetIsDebug ") + (on ? "True" : "False"));
}

void DesktopAttribution::OnInit(const std::string&, const std::string&, bool withReceiver) {
    Line(std::string("InitSDK with") + (withReceiver ? "" : "out") + " a conversion receiver");
}

void DesktopAttribution::OnStart() {
    Line("StartSDK");
}

engine::Task<std::string> DesktopAttribution::ConversionData() {
    // Already finished, so StartSDK delivers it before returning.
    return engine::Task<std::string>::FromResult(OrganicConversionData());
}

void DesktopAttribution::SetCustomerUserId(const std::string& id) {
    Line("SetCustomerUserId " + id);
}

void DesktopAttribution::SendEvent(const std::string& name, const AttributionValues& values) {
    engine::Json object = engine::Json::object();
    for (const auto& [key, value] : values) object[key] = value;
    Line("SendEvent " + name + " " + engine::JsonRecord::Dump(object));
}

void DesktopAttribution::SetAdditionalData(const AttributionValues& data) {
    std::string text;
    // The space goes in front of every pair but the first: a=1 and b=2 give "a=1 b=2".
    for (const auto& [key, value] : data) text += (text.empty() ? "" : " ") + key + "=" + value;
    Line("SetAdditionalData " + text);
}

std::string DesktopAttribution::GetAppsFlyerId() {
    // Built on the first call and kept for the life of the process; a new run draws a new one. The
    // text is 8 + 8 + 8 characters plus the terminator, 25 in all, and fits the 32.
    static const std::string id = [] {
        std::random_device seed;
        char text[32];
        std::snprintf(text, sizeof text, "desktop-%08x%08x", seed(), seed());
        return std::string(text);
    }();
    return id;
}

void DesktopAttribution::UpdateServerUninstallToken(const std::string&) {
    // The push token is a secret of the device: only that one arrived.
    Line("UpdateServerUninstallToken (a push token)");
}

void DesktopAttribution::AFLog(const std::string& method, const std::string& text) {
    Line("AFLog " + method + ": " + text);
}

// ---- Fake ----

void FakeAttribution::SetIsDebug(bool on) {
    calls.push_back("SetIsDebug");
    isDebug = on;
}

void FakeAttribution::OnInit(const std::string& key, const std::string& id, bool receiver) {
    calls.push_back("InitSDK");
    devKey = key;
    appID = id;
    withReceiver = receiver;
}

void FakeAttribution::SetCustomerUserId(const std::string& id) {
    calls.push_back("SetCustomerUserId");
    customerUserId = id;
}

void FakeAttribution::SendEvent(const std::string& name, const AttributionValues& values) {
    calls.push_back("SendEvent");
    // The call is listed before the throw, the event is not, so a test can tell a failed attempt
    // from a recorded event.
    if (sendFailure) throw std::runtime_error(*sendFailure);
    events.push_back({name, values});
}

void FakeAttribution::UpdateServerUninstallToken(const std::string& token) {
    calls.push_back("UpdateServerUninstallToken");
    uninstallToken = token;
}

void FakeAttribution::AFLog(const std::string& method, const std::string& text) {
    // Kept apart from calls, so log lines do not disturb checks on the call order.
    logLines.push_back(method + ": " + text);
}

// ---- The installed service ----

namespace {
std::unique_ptr<IAttribution> MakeDesktopAttribution() {
    return std::make_unique<DesktopAttribution>();
}
using AttributionSlot = ServiceSlot<IAttribution, &MakeDesktopAttribution>;
}  // namespace

IAttribution& Attribution() {
    return AttributionSlot::Get();
}
void InstallAttribution(std::unique_ptr<IAttribution> service) {
    AttributionSlot::Install(std::move(service));
}

}  // namespace platform
