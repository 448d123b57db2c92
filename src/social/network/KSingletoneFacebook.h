#pragma once

#include <string>

#include "analytics/AnalyticsParameters.h"
#include "foundation/Singleton.h"

// The social-network wrapper of the start-up: the SDK's start and the login state.
class KSingletoneFacebook : public Singleton<KSingletoneFacebook> {
public:
    // The SDK has started (the title's social button waits for it).
    bool sdkInitialized = false;

    // Starts the SDK. Once it is ready, a signed-in user becomes the player's social user.
    void StartInit();
    // Takes the signed-in user's profile from the network and reads the social data from it;
    // on the web build that lets the web loader change scene.
    void LoadAllFacebookData();
    // The social data of the profile in KAFacebook::facebookData. The cases that install another
    // account's record (a switch of account, a first sign-in on this device) are not made here
    // yet: they are logged and the rest of the data is read.
    void GetFBDataRoutine();
    bool IsFbLoggedIn() const;
    // Starts the social network's login; a failure (offline, turned down) is logged and leaves
    // the player signed out. A login that succeeds makes the user the player's social user.
    void CallFBLogIn();
    // Signs the player out of the social network.
    void CallFBLogOut();
    // The app-event log: one event or purchase once the SDK has started; before that nothing
    // happens and nothing is kept.
    void EventLog(const std::string& eventName, float value, const AnalyticsParameters& eventParameters);
    void EventPurchaseLog(float value, const std::string& currency, const AnalyticsParameters& eventParameters);
    // The web platform's own currency; the builds here have none, so nothing is read.
    void GetUserCurrency();

    void ResetForTests() { sdkInitialized = false; }

private:
    void OnSdkReady(bool started);
    void OnLoggedIn(bool success);
};
