/*
 * Brings up the attribution SDK from one lazily created component that outlives scene changes.
 * Init hands the SDK its settings and an optional receiver, asks for the player's id, starts the
 * SDK, subscribes to push tokens and finally tells the hub. The SDK later calls the receiver with
 * text; the success callback turns that text into hub parameters and marks attribution as
 * complete. Callbacks reach the component through a handle, so one that arrives after its
 * destruction does nothing.
 */
#include "analytics/AppsFlyerObjectScriptCustom.h"

#include <cstdint>

#include "analytics/KAnalyticsAppsFlyer.h"
#include "analytics/KAnalyticsController.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "platform/Attribution.h"
#include "platform/PushMessaging.h"
#include "player/KPlayerPrefs.h"
#include "player/UserOriginalId.h"

namespace {

// A value of the SDK's conversion map as the hub takes it; an absent one becomes the empty text.
AnalyticsParameters::Value HubValue(const engine::Json& value) {
    if (value.is_null()) return std::string();
    if (value.is_string()) return value.get<std::string>();
    if (value.is_boolean()) return value.get<bool>();
    // The hub's whole-number type is 32 bits wide, so larger values go as doubles: 2147483647
    // stays an int32_t, while 3000000000 becomes 3000000000.0.
    if (value.is_number_integer()) {
        const int64_t whole = value.get<int64_t>();
        if (whole >= INT32_MIN && whole <= INT32_MAX) return static_cast<int32_t>(whole);
        return static_cast<double>(whole);
    }
    if (value.is_number()) return value.get<double>();
    return engine::JsonRecord::Dump(value);  // nested objects and lists keep their JSON text
}

}  // namespace

// Returns a reference, so a caller can assign the setting. The component copies it into devKey
// when it is constructed; a later assignment does not reach a component that already exists.
std::string& AppsFlyerObjectScriptCustom::DevKeySetting() {
    static std::string key = "PlaceholderDevKey00000";
    return key;
}

std::string& AppsFlyerObjectScriptCustom::AppIdSetting() {
    static std::string id = "0000000000";
    return id;
}

engine::Handle<AppsFlyerObjectScriptCustom>& AppsFlyerObjectScriptCustom::instance() {
    static engine::Handle<AppsFlyerObjectScriptCustom> kept;
    return kept;
}

// The kept handle is tried first. When it no longer leads to a component, a new object is made and
// the handle replaced, so callers should ask again rather than keep the pointer.
AppsFlyerObjectScriptCustom* AppsFlyerObjectScriptCustom::Instance() {
    if (AppsFlyerObjectScriptCustom* live = instance().get()) return live;
    if (!engine::World::HasCurrent()) return nullptr;
    engine::GameObject* object = engine::GameObject::Create(kObjectName);
    engine::GameObject::DontDestroyOnLoad(object);
    AppsFlyerObjectScriptCustom* component = object->AddComponent<AppsFlyerObjectScriptCustom>();
    instance() = component->handle<AppsFlyerObjectScriptCustom>();
    return component;
}

// Init has no guard of its own. This check keeps the SDK from being set up twice when Init was
// called by hand before Start.
void AppsFlyerObjectScriptCustom::Start() {
    if (!isInitialized) Init();
}

void AppsFlyerObjectScriptCustom::OnDestroy() {
    // Only from the service it joined: a replaced service may hand out the same listener ids.
    if (tokenListener_ && &platform::PushMessaging() == tokenService_)
        platform::PushMessaging().UnsubscribeTokenReceived(tokenListener_);
    // Clearing both fields makes a second call do nothing.
    tokenListener_ = 0;
    tokenService_ = nullptr;
}

void AppsFlyerObjectScriptCustom::Init() {
    platform::IAttribution& sdk = platform::Attribution();
    isDebug = false;
    sdk.SetIsDebug(isDebug);

    std::optional<platform::AttributionReceiver> receiver;
    if (getConversionData) {
        // The receiver may be called after this component is gone, so the lambdas hold a handle
        // and look the component up on each call instead of capturing this.
        const auto self = handle<AppsFlyerObjectScriptCustom>();
        auto forward = [self](void (AppsFlyerObjectScriptCustom::*callback)(const std::string&)) {
            return [self, callback](const std::string& text) {
                if (AppsFlyerObjectScriptCustom* live = self.get()) (live->*callback)(text);
            };
        };
        // The four callbacks are told apart by position alone. They share one signature, so a
        // swapped pair would still compile.
        receiver =
            platform::AttributionReceiver{forward(&AppsFlyerObjectScriptCustom::onConversionDataSuccess),
                                          forward(&AppsFlyerObjectScriptCustom::onConversionDataFail),
                                          forward(&AppsFlyerObjectScriptCustom::onAppOpenAttribution),
                                          forward(&AppsFlyerObjectScriptCustom::onAppOpenAttributionFailure)};
    }
    sdk.InitSDK(devKey, appID, std::move(receiver));

    // The id arrives at once when stored, or once the backend answers; its status is not looked at.
    UserOriginalId::Fetch([](const UniqueIdResponse& response) {
        // Looks the service up when the answer comes and captures nothing, so a late answer does
        // not depend on this component. Asking before StartSDK lets a stored id be set before the
        // SDK starts.
        platform::Attribution().SetCustomerUserId(response.uniqueId());
    });

    sdk.StartSDK();

    try {
        platform::IPushMessaging& push = platform::PushMessaging();
        // Set before subscribing. If the subscription throws, tokenListener_ stays 0 and OnDestroy
        // has nothing to remove.
        tokenService_ = &push;
        tokenListener_ = push.SubscribeTokenReceived(
            [](const std::string& token) { platform::Attribution().UpdateServerUninstallToken(token); });
    } catch (...) {
        // Attribution works without uninstall tracking.
    }

    // Reached even when the push subscription failed, so the hub still gets its attribution sink.
    isInitialized = true;
    if (KAnalyticsController* hub = KAnalyticsController::Instance()) hub->AddAppsflyerAnalytics();
}

void AppsFlyerObjectScriptCustom::onConversionDataSuccess(const std::string& conversionData) {
    const engine::Json read = platform::IAttribution::CallbackStringToDictionary(conversionData);
    AnalyticsParameters data;
    for (const auto& [key, value] : read.items()) data.Set(key, HubValue(value));

    KAnalyticsController* hub = KAnalyticsController::Instance();
    if (hub) hub->SetUserProperties(data, false);
    // The user properties above were given the full map. These two keys are taken out afterwards,
    // so the event below goes without them.
    data.Remove("lat");
    data.Remove("af_ip");
    if (hub) hub->EvGetUAData(data);
    // Set even when there is no hub; the failure callback leaves it untouched.
    KAnalyticsAppsFlyer::isInitCompleted = true;
}

void AppsFlyerObjectScriptCustom::onConversionDataFail(const std::string& error) {
    platform::Attribution().AFLog("didReceiveConversionDataWithError", error);
}

void AppsFlyerObjectScriptCustom::onAppOpenAttribution(const std::string& attributionData) {
    platform::Attribution().AFLog("onAppOpenAttribution", attributionData);
    (void)platform::IAttribution::CallbackStringToDictionary(attributionData);
}

void AppsFlyerObjectScriptCustom::onAppOpenAttributionFailure(const std::string& error) {
    platform::Attribution().AFLog("onAppOpenAttributionFailure", error);
}

bool AppsFlyerObjectScriptCustom::CheckIfCampaignNameIsSaved() {
    return !KPlayerPrefs::GetCampaignName().empty();
}
