/*
 * Carries a social sign-in from the login window to the loaded profile. A login answer that leaves
 * a session leads to OnLoggedIn, which empties the friend lists and requests the profile, and
 * SetProfileNameAndFriendData then repeats a failed request or hands the data on. The flag
 * automaticLogin runs through all of it: while it is set, connection errors stay silent.
 */
#include "social/network/KFacebookMobile.h"

#include "analytics/GoogleAdsEventController.h"
#include "engine/Routine.h"
#include "foundation/InternetConnectivity.h"
#include "foundation/PlatformInfo.h"
#include "player/KPlayer.h"
#include "shell/KDebug.h"
#include "shell/popups/KSingletonePopupController.h"
#include "social/network/KSingletoneFacebook.h"

namespace {

// The action is taken by value, so the coroutine frame keeps it alive through the wait after the
// caller has returned.
engine::Routine AfterRealSeconds(float seconds, std::function<void()> action) {
    co_await engine::WaitForSecondsRealtime(seconds);
    action();
}

}  // namespace

void KAFacebook::SendProfileRequest() {
    platform::SocialNetwork().GraphRequest(
        kProfileQuery, platform::GraphMethod::Get,
        [this](const platform::SocialResult& result) { SetProfileNameAndFriendData(result); });
}

// Picks nobody: it only empties the map of friends who use the app and leaves the invitable list
// alone.
void KAFacebook::SetRandomFriends() { KPlayer::listFBFriendsUsingApp = {}; }

void KFacebookMobile::OnLoggedIn() {
    if (InternetConnectivity::Check()) {
        KPlayer::listFBFriendsUsingApp = {};
        KPlayer::listInvitableFBUFriends = {};
        // Each sign-in gets the full number of repeats, whatever an earlier one used up.
        profileRetries_ = 0;
        SendProfileRequest();
        GoogleAdsEventController::Trigger(GoogleAdsEvent::UAFBConnect, -1);
        return;
    }
    if (!automaticLogin) ShowErrorConnectingToFacebook();
    SetRandomFriends();
}

void KFacebookMobile::OnNotLoggedIn() { SetRandomFriends(); }

void KFacebookMobile::OnInitializationFailed() { SetRandomFriends(); }

// Offline failures end at once, while others are repeated after a delay. With a limit of 3,
// failures at counts 0, 1 and 2 each schedule a repeat and the fourth gives up.
void KFacebookMobile::SetProfileNameAndFriendData(const platform::SocialResult& result) {
    if (result.HasError()) {
        if (!InternetConnectivity::Check()) {
            if (!automaticLogin) ShowErrorConnectingToFacebook();
            SetRandomFriends();
            return;
        }
        // Only the error text: the request's answer may carry the player's e-mail.
        KDebug::LogError("FB profile request failed: " + result.error);
        if (profileRetries_ >= kMaxRequestRetries) {
            KDebug::LogError("FB profile request given up after " + std::to_string(profileRetries_) + " repeats");
            profileRetries_ = 0;
            if (!automaticLogin) ShowErrorConnectingToFacebook();
            return;
        }
        ++profileRetries_;
        KSingletoneFacebook::Instance().StartCoroutine(AfterRealSeconds(kRetryDelaySeconds, [this] {
            SendProfileRequest();
        }));
        return;
    }
    if (!result.HasDictionary()) return;
    profileRetries_ = 0;
    std::map<std::string, engine::Json> copy;
    for (const auto& [key, value] : result.resultDictionary.items()) copy[key] = value;
    LoadAllFacebookData(std::move(copy));
}

// Without a popup controller the login still goes ahead, just with no loading window.
void KFacebookMobile::CallFBLogin() {
    if (KSingletonePopupController* popups = KSingletonePopupController::Instance())
        popups->ShowPopupNow(KSingletonePopupController::PopupType::PopupLoading);
    if (InternetConnectivity::Check() && platform::SocialNetwork().IsInitialized()) {
        LogInWithPublishPermissions();
    } else {
        ShowErrorConnectingToFacebook();
    }
}

void KFacebookMobile::LogInWithPublishPermissions() {
    platform::SocialNetwork().LogInWithReadPermissions(
        {"public_profile", "email", "user_friends"},
        [this](const platform::SocialResult& result) { LoginReadPermissionCallback(result); });
}

void KAFacebook::LoginReadPermissionCallback(const platform::SocialResult& result) {
    // Cleared before OnLoggedIn, which reads it to decide whether a lost connection is shown.
    automaticLogin = false;
    if (KDebug::isKumbaDebugActive && result.HasError()) KDebug::Log("FBBug result error " + result.error);
    // The session decides, not the result: an error is only logged, in debug mode, and the flow
    // continues if a session exists.
    if (IsFbLoggedIn()) {
        OnLoggedIn();
    } else if (!PlatformInfo::IsWebGLPlatform()) {
        ShowErrorConnectingToFacebook();
    }
}
