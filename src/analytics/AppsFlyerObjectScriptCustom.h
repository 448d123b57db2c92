#pragma once

#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"

// Starts the attribution SDK once the player has accepted the privacy policy: registers the
// player's first-device id, hands push tokens on for uninstall tracking, receives the install's
// conversion data for the hub and then lets the hub add the attribution sink. One copy, on the
// persistent object "AppsFlyerObject".
class AppsFlyerObjectScriptCustom : public engine::Component {
public:
    static constexpr const char* kObjectName = "AppsFlyerObject";

    // The component, created with its object on first use; none while no world runs.
    static AppsFlyerObjectScriptCustom* Instance();

    // The attribution account's developer key (22 letters and digits) and the store's app id
    // (10 digits): settings, placeholders here. Never written to a log.
    static std::string& DevKeySetting();
    static std::string& AppIdSetting();

    std::string devKey = DevKeySetting();
    std::string appID = AppIdSetting();
    bool isDebug = false;
    bool getConversionData = true;
    bool isInitialized = false;

    void Init();

    // The conversion-data receiver the SDK calls back.
    void onConversionDataSuccess(const std::string& conversionData);
    void onConversionDataFail(const std::string& error);
    void onAppOpenAttribution(const std::string& attributionData);
    void onAppOpenAttributionFailure(const std::string& error);

    // A campaign name is stored for the player. Nothing calls it yet.
    static bool CheckIfCampaignNameIsSaved();

    void Start() override;
    void OnDestroy() override;

private:
    static engine::Handle<AppsFlyerObjectScriptCustom>& instance();
    uint64_t tokenListener_ = 0;
    // Compared, never used: the service may be gone.
    const void* tokenService_ = nullptr;
};
