/*
 * Declares the steps KFacebookMobile supplies to the sign-in flow: starting a login, reacting to
 * its outcome and taking the profile answer.
 */
#pragma once

#include "social/network/KAFacebook.h"

// The social-network wrapper of every platform.
class KFacebookMobile : public KAFacebook {
public:
    void OnLoggedIn() override;
    void OnNotLoggedIn() override;
    void OnInitializationFailed() override;
    void SetProfileNameAndFriendData(const platform::SocialResult& result) override;
    void CallFBLogin() override;

private:
    void LogInWithPublishPermissions();
};
