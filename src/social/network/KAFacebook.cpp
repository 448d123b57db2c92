/*
 * Starts the social network's SDK, reacts once it is ready, and carries events and deep links
 * between it and the game. StartInit leads to InitCallback, which activates the app, moves the
 * scene's event systems aside and then branches to OnLoggedIn or OnNotLoggedIn, both supplied by
 * the derived class. The event logs and IsFbLoggedIn first ask the SDK whether it is initialised,
 * so an early call logs nothing or answers false. App link answers end as JSON text in
 * KDeepLinksController.
 */
#include "social/network/KAFacebook.h"

#include <string_view>
#include <unordered_map>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/ui/EventSystem.h"
#include "foundation/InfoPopupUtil.h"
#include "foundation/PlatformInfo.h"
#include "integrations/KDeepLinksController.h"
#include "shell/KDebug.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shop/KShopBundle.h"

namespace {
constexpr const char* kEventSystemHolder = "EventSystemHolder";
}  // namespace

void KAFacebook::StartInit() {
    platform::ISocialNetwork& sdk = platform::SocialNetwork();
    if (sdk.IsInitialized()) {
        sdk.ActivateApp();
        return;
    }
    // The first callback keeps a bare pointer to this object, which therefore has to outlive the
    // SDK's answer.
    sdk.Init([this] { InitCallback(); }, [](bool isGameShown) { OnHideGame(isGameShown); });
}

void KAFacebook::InitCallback() {
    platform::ISocialNetwork& sdk = platform::SocialNetwork();
    // The callback carries no outcome of its own, so the SDK's state tells whether the start
    // succeeded.
    if (!sdk.IsInitialized()) {
        OnInitializationFailed();
        return;
    }
    sdk.ActivateApp();
    // The SDK's views come with their own input handling: the scene's event systems move under
    // a holder object of their own, out of the way of the SDK's.
    if (engine::World::HasCurrent()) {
        for (engine::EventSystem* system : engine::World::Current().FindObjectsOfType<engine::EventSystem>()) {
            engine::GameObject& object = system->gameObject();
            if (object.parent() && object.parent()->name() == kEventSystemHolder) continue;
            // One holder per event system, so that a persistent system and one bound to the scene
            // never share a holder.
            engine::GameObject* holder = engine::GameObject::Create(kEventSystemHolder);
            // A kept event system stays kept under its holder.
            if (object.IsPersistent()) engine::GameObject::DontDestroyOnLoad(holder);
            object.SetParent(holder);
        }
    }
    if (sdk.IsLoggedIn()) {
        OnLoggedIn();
    } else {
        OnNotLoggedIn();
    }
    if (!PlatformInfo::IsEditor())
        sdk.FetchDeferredAppLink([this](const platform::SocialResult& result) { GetDeferredAppAppLinkData(result); });
}

// Scale 0 freezes whatever runs on scaled time; showing the game again sets 1, whatever the scale
// was before.
void KAFacebook::OnHideGame(bool isGameShown) { engine::Time::SetTimeScale(isGameShown ? 1.0f : 0.0f); }

void KAFacebook::CallFbLogout() { platform::SocialNetwork().LogOut(); }

bool KAFacebook::IsFbLoggedIn() const {
    const platform::ISocialNetwork& sdk = platform::SocialNetwork();
    return sdk.IsInitialized() && sdk.IsLoggedIn();
}

void KAFacebook::EventLog(const std::string& eventName, float value, const AnalyticsParameters& eventParameters) {
    platform::ISocialNetwork& sdk = platform::SocialNetwork();
    // An event that comes before the SDK is initialised is dropped, not queued.
    if (sdk.IsInitialized()) sdk.LogAppEvent(eventName, value, eventParameters);
}

void KAFacebook::EventPurchaseLog(float value, const std::string& currency,
                                  const AnalyticsParameters& eventParameters) {
    platform::ISocialNetwork& sdk = platform::SocialNetwork();
    if (sdk.IsInitialized()) sdk.LogPurchase(value, currency, eventParameters);
}

void KAFacebook::ShowErrorConnectingToFacebook() {
    if (KSingletonePopupController* popups = KSingletonePopupController::Instance()) popups->HidePopup();
    InfoPopupUtil::ShowConnectionProblem();
}

// ---- Deep links and currency ----

void KAFacebook::GetFacebookAppLinkData() {
    platform::SocialNetwork().GetAppLink([this](const platform::SocialResult& result) { GetAppLinkData(result); });
}

void KAFacebook::GetAppLinkData(const platform::SocialResult& result) {
    if (result.HasError()) {
        KDebug::LogError("FB app link: " + result.error);
        return;
    }
    if (!result.HasDictionary()) return;
    const std::string text = result.resultDictionary.dump();
    KDebug::LogWarning("FB appData: " + text);
    KDeepLinksController::DeserializeDeepLink(text);
}

// Unlike GetAppLinkData, this stays silent on an error: no link and a failed fetch are treated
// alike.
void KAFacebook::GetDeferredAppAppLinkData(const platform::SocialResult& result) {
    if (result.HasError() || !result.HasDictionary()) return;
    KDeepLinksController::DeserializeDeepLink(result.resultDictionary.dump());
}

engine::Routine KAFacebook::GetUserCurrency() { co_return; }

// Follows payment_mobile_pricepoints to user_currency and checks the type at each step, so an
// answer of another shape leaves the shop as it is. "USD" switches the currency; "EUR", for
// example, changes nothing.
void KAFacebook::GetUserCurrencyCallback(const platform::SocialResult& result) {
    if (!result.HasDictionary()) return;
    auto points = result.resultDictionary.find("payment_mobile_pricepoints");
    if (points == result.resultDictionary.end() || !points->is_object()) return;
    auto currency = points->find("user_currency");
    if (currency != points->end() && currency->is_string() && currency->get<std::string>() == "USD")
        KShopBundle::Instance().WebglSwitchCurrency();
}

SystemLanguage KAFacebook::GetLanguageFromFB(const std::string& locale) {
    // Built once, on the first call. The keys are views of string literals, which live as long as
    // the program.
    static const std::unordered_map<std::string_view, SystemLanguage> kLocales = {
        {"en_US", SystemLanguage::English},    {"en_GB", SystemLanguage::English},
        {"en_IN", SystemLanguage::English},    {"en_PI", SystemLanguage::English},
        {"en_UD", SystemLanguage::English},    {"ko_KR", SystemLanguage::Korean},
        {"da_DK", SystemLanguage::Danish},     {"it_IT", SystemLanguage::Italian},
        {"es_LA", SystemLanguage::Spanish},    {"es_ES", SystemLanguage::Spanish},
        {"es_MX", SystemLanguage::Spanish},    {"es_CO", SystemLanguage::Spanish},
        {"es_CL", SystemLanguage::Spanish},    {"es_VE", SystemLanguage::Spanish},
        {"ja_JP", SystemLanguage::Japanese},   {"ja_KS", SystemLanguage::Japanese},
        {"pt_PT", SystemLanguage::Portuguese}, {"pt_BR", SystemLanguage::Portuguese},
        {"fr_FR", SystemLanguage::French},     {"fr_CA", SystemLanguage::French},
        {"ru_RU", SystemLanguage::Russian},    {"sr_RS", SystemLanguage::SerboCroatian},
        {"de_DE", SystemLanguage::German},     {"nl_NL", SystemLanguage::Dutch},
        {"nl_BE", SystemLanguage::Dutch},      {"id_ID", SystemLanguage::Indonesian},
        {"sv_SE", SystemLanguage::Swedish},    {"uk_UA", SystemLanguage::Ukrainian},
        {"be_BY", SystemLanguage::Belarusian},
    };
    // The match is exact and case-sensitive: "fr_CA" gives French, while "fr" or "fr_BE" is not in
    // the table and falls back to English.
    auto found = kLocales.find(locale);
    return found == kLocales.end() ? SystemLanguage::English : found->second;
}
