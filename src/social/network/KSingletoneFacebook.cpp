#include "social/network/KSingletoneFacebook.h"

#include <optional>

#include "backend/api/KDBWebService.h"
#include "engine/Log.h"
#include "foundation/KGameSettingsLogNames.h"
#include "foundation/PlatformInfo.h"
#include "map/chapters/KChapters.h"
#include "platform/SocialNetwork.h"
#include "player/KPlayer.h"
#include "player/KSaveLoad.h"
#include "player/Player.h"
#include "social/network/KAFacebook.h"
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
}

void KSingletoneFacebook::LoadAllFacebookData() {
    engine::Json profile = platform::SocialNetwork().Profile();
    if (profile.is_object() && !profile.empty()) {
        KAFacebook::facebookData.clear();
        for (const auto& [key, value] : profile.items()) KAFacebook::facebookData[key] = value;
    }
    GetFBDataRoutine();
}

void KSingletoneFacebook::GetFBDataRoutine() {
    auto text = [](const char* key) -> std::optional<std::string> {
        auto found = KAFacebook::facebookData.find(key);
        if (found == KAFacebook::facebookData.end() || !found->second.is_string()) return std::nullopt;
        return found->second.get<std::string>();
    };
    const std::optional<std::string> id = text("id");
    const std::string& current = KPlayer::myFBUser.fbID;
    if (!id) {
        KPlayer::SetPlayerFBID("default");
    } else if (*id != current) {
        engine::Log::Warning("Social data of another account (" + *id + ") than the player's (" + current +
                             "): its record is not installed");
    }
    KChapters::Chapters();
    if (PlatformInfo::IsWebGLPlatform()) KLoadGameWeb::safeToLoadScene = true;
    KPlayer::myFBUser.fbName = text("first_name").value_or("default");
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

namespace {

// A device without a social id signs in: the backend's player of that id becomes the record,
// and then what the backend keeps per social id is fetched again.
engine::Routine FirstSignIn(std::string fbid) {
    KDBWebService* backend = KDBWebService::Instance();
    if (!backend) co_return;
    co_await backend->CreateUserWithFbId(fbid, [](const Player& merged) {
        Player::SetKPlayerClass(merged, merged, false);
        KSaveLoad::SaveData(std::string(KGameSettingsLogNames::logFBFirstLogin), {});
    });
    co_await backend->OnFacebookSignIn();
}

}  // namespace

void KSingletoneFacebook::OnLoggedIn(bool success) {
    if (!success || !IsFbLoggedIn()) {
        engine::Log::Warning("The social network login did not succeed");
        return;
    }
    const std::string before = KPlayer::myFBUser.fbID;
    KPlayer::myFBUser.fbID = platform::SocialNetwork().UserId();
    // The web build names its player at load; a switch between two accounts keeps the record.
    const bool firstSignIn = (before.empty() || before == "0") && !KPlayer::myFBUser.fbID.empty() &&
                             KPlayer::myFBUser.fbID != "0" && !PlatformInfo::IsWebGLPlatform();
    if (!firstSignIn) return;
    if (KDBWebService* backend = KDBWebService::Instance())
        backend->StartCoroutine(FirstSignIn(KPlayer::myFBUser.fbID));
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
