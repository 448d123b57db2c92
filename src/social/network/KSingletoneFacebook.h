#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "analytics/AnalyticsParameters.h"
#include "engine/JsonRecord.h"
#include "engine/Routine.h"
#include "foundation/Singleton.h"
#include "social/network/KAFacebook.h"

class KFBUser;

// The one entry into the social network for the rest of the game. It lives for the whole run
// (its routines survive scene loads) and owns one wrapper, never replaced.
class KSingletoneFacebook : public Singleton<KSingletoneFacebook> {
public:
    KSingletoneFacebook();

    std::unique_ptr<KAFacebook> facebook;

    void StartInit() { facebook->StartInit(); }
    void CallFBLogIn() { facebook->CallFBLogin(); }
    void CallFBLogOut() { facebook->CallFbLogout(); }
    bool IsFbLoggedIn() const { return facebook->IsFbLoggedIn(); }
    // The SDK has started (the title's social button waits for it).
    bool IsSdkInitialized() const;
    void EventLog(const std::string& eventName, float value, const AnalyticsParameters& eventParameters) {
        facebook->EventLog(eventName, value, eventParameters);
    }
    void EventPurchaseLog(float value, const std::string& currency, const AnalyticsParameters& eventParameters) {
        facebook->EventPurchaseLog(value, currency, eventParameters);
    }
    void GetUserCurrency();
    // The data load again with the last profile answer.
    void LoadAllFacebookData() { facebook->LoadAllFacebookData(); }
    void GetFBData();
    void LoadFacebookFriendsData(std::vector<engine::Json> friends);
    void LoadFacebookInvitableFriendsData(std::vector<engine::Json> friends);

    void InviteFriends(const std::vector<std::string>& ids) { facebook->InviteFriends(ids); }
    void SendLifeToFriends(const std::vector<std::string>& ids, bool ask) { facebook->SendLifeToFriends(ids, ask); }
    void SendLifeToFriendsKeepingPopups(const std::vector<std::string>& ids) {
        facebook->SendLifeToFriendsKeepingPopups(ids);
    }
    void SendAskForLifeToFriends(const std::vector<std::string>& ids) { facebook->SendAskForLifeToFriends(ids); }
    void DeleteAllRequests() { facebook->DeleteAllRequests(); }
    void ShareOnFb(const std::string& url, const std::string& Title, const std::string& Description,
                   const std::string& URLImage) {
        facebook->ShareOnFb(url, Title, Description, URLImage);
    }

    // ---- Pictures ----
    // Downloads the user's picture into the record; none means the player's own.
    engine::Routine GetUserImage(KFBUser* fbuser = nullptr);
    // Runs GetUserImage for the user unless its picture is loaded.
    void StartLoading1FriendImage(KFBUser* fbuser);
    // The missing pictures of the list, one after the other.
    engine::Routine StartLoadingInvitableFriendImages(std::vector<KFBUser>* friends);

    // Starts a routine that outlives scene loads.
    void StartCoroutine(engine::Routine routine);

    // A fresh wrapper and cleared statics.
    void ResetForTests();

    // ---- Test hooks of the developer tools (only with the debug switch) ----
    // The fixed test account, a social id of 17 digits.
    static constexpr const char* kTestAccount = "10000000000000017";
    static std::string GetListInString(const std::vector<std::string>& ids);
    // Fills the player's social state with the test account and twelve test friends.
    void StartTestFb();
    void TestSendLives();
    void TestGetLives();
    // Asks the backend for the test account's player and installs it; an answer that does not
    // come or does not read installs nothing.
    engine::Routine TestGetFBData();
    void TestLoadFacebookInvitableFriends();
};
