#include "social/network/KSingletoneFacebook.h"

#include "engine/Log.h"
#include "platform/SocialNetwork.h"
#include "player/KPlayer.h"
#include "shell/startup/KLoadGameWeb.h"

void KSingletoneFacebook::StartInit() {
    engine::Task<void> init = platform::SocialNetwork().Init();
    auto ready = [this](const engine::Task<void>& task) { OnSdkReady(task.IsSuccessful()); };
    if (init.IsDone()) {
        ready(init);
    } else {
        init.ContinueWith(ready);
    }
}

void KSingletoneFacebook::OnSdkReady(bool started) {
    if (!started) {
        engine::Log::Warning("The social network's SDK did not start");
        // Nothing more will come: the loader must not wait for the social data.
        KLoadGameWeb::safeToLoadScene = true;
        return;
    }
    sdkInitialized = true;
    if (IsFbLoggedIn()) KPlayer::myFBUser.fbID = platform::SocialNetwork().UserId();
    KLoadGameWeb::safeToLoadScene = true;
}

void KSingletoneFacebook::CallFBLogIn() {
    if (!sdkInitialized) {
        engine::Log::Warning("Social network login asked for before its SDK is ready");
        return;
    }
    engine::Task<void> login = platform::SocialNetwork().LogIn();
    auto ended = [this](const engine::Task<void>& task) { OnLoggedIn(task.IsSuccessful()); };
    if (login.IsDone()) {
        ended(login);
    } else {
        login.ContinueWith(ended);
    }
}

void KSingletoneFacebook::OnLoggedIn(bool success) {
    if (!success || !IsFbLoggedIn()) {
        engine::Log::Warning("The social network login did not succeed");
        return;
    }
    KPlayer::myFBUser.fbID = platform::SocialNetwork().UserId();
}

void KSingletoneFacebook::CallFBLogOut() { platform::SocialNetwork().LogOut(); }

bool KSingletoneFacebook::IsFbLoggedIn() const {
    return sdkInitialized && platform::SocialNetwork().IsLoggedIn();
}

void KSingletoneFacebook::EventLog(const std::string& eventName, float value,
                                   const AnalyticsParameters& eventParameters) {
    if (sdkInitialized) platform::SocialNetwork().LogAppEvent(eventName, value, eventParameters);
}

void KSingletoneFacebook::EventPurchaseLog(float value, const std::string& currency,
                                           const AnalyticsParameters& eventParameters) {
    if (sdkInitialized) platform::SocialNetwork().LogPurchase(value, currency, eventParameters);
}

void KSingletoneFacebook::GetUserCurrency() {
    engine::Log::Info("No platform currency to read on this build");
}
