#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "analytics/AnalyticsParameters.h"
#include "engine/JsonRecord.h"
#include "engine/Routine.h"
#include "engine/render/Sprite.h"
#include "foundation/SystemLanguage.h"
#include "platform/SocialNetwork.h"

class KFBUser;

// Every call to the social network's SDK and the reactions to its answers; KFacebookMobile
// is the one implementation.
class KAFacebook {
public:
    virtual ~KAFacebook() = default;

    // The signed-in player's friends list has been built (the friends popup waits for it).
    static inline bool kumbaFriendsLoaded = false;
    // Set at the end of every data load.
    static inline bool invitableFriendsLoaded = false;
    // The network's last profile answer, kept for the data load.
    static inline std::map<std::string, engine::Json> facebookData;

    // True until the first answer to an explicit login: meanwhile a missing connection is not
    // reported and the "connected" confirmation is not shown.
    bool automaticLogin = true;

    // The profile request sent after a sign-in.
    static constexpr const char* kProfileQuery =
        "/me?fields=id,first_name,email,picture.type(square).width(100).height(100),"
        "friends.limit(100).fields(first_name,id,picture.type(square).width(100).height(100))";
    static constexpr const char* kRequestsQuery = "/me/apprequests?limit=1000";
    // Repeats of the profile request and of the request listing after an error, each after
    // a pause, before the load gives up until the next sign-in.
    static constexpr int32_t kMaxRequestRetries = 3;
    static constexpr float kRetryDelaySeconds = 2.0f;

    // ---- Sign-in (slots in the order of the SDK's answers) ----
    virtual void OnLoggedIn() = 0;
    virtual void OnNotLoggedIn() = 0;
    virtual void OnInitializationFailed() = 0;
    virtual void SetProfileNameAndFriendData(const platform::SocialResult& result) = 0;
    virtual void CallFBLogin() = 0;

    void StartInit();
    void InitCallback();
    // Stops the game behind the SDK's own views.
    static void OnHideGame(bool isGameShown);
    void CallFbLogout();
    // The SDK is initialised and holds a session.
    bool IsFbLoggedIn() const;
    void EventLog(const std::string& eventName, float value, const AnalyticsParameters& eventParameters);
    void EventPurchaseLog(float value, const std::string& currency, const AnalyticsParameters& eventParameters);
    void ShowErrorConnectingToFacebook();

    // ---- Deep links and currency ----
    void GetFacebookAppLinkData();
    void GetAppLinkData(const platform::SocialResult& result);
    void GetDeferredAppAppLinkData(const platform::SocialResult& result);
    engine::Routine GetUserCurrency();
    void GetUserCurrencyCallback(const platform::SocialResult& result);
    static SystemLanguage GetLanguageFromFB(const std::string& locale);

    // ---- Data load and requests between friends ----
    // A given profile replaces facebookData; then the data load runs on KSingletoneFacebook.
    void LoadAllFacebookData(std::optional<std::map<std::string, engine::Json>> dataDict = std::nullopt);
    engine::Routine GetFBDataRoutine();
    engine::Routine GetFacebookFriendData(std::vector<engine::Json> friends);
    engine::Routine GetFacebookInvitableFriendsData(std::vector<engine::Json> friends);
    void DeleteAllRequests();
    void DeleteRequestsCallback(const platform::SocialResult& result);
    void DeleteOneRequest(const std::string& requestID);
    // `ask`: an answer to the friends' asks.
    void SendLifeToFriends(const std::vector<std::string>& friendsIDs, bool ask);
    // The same for a sender that closes its own popup: the popup stack is left as it is.
    void SendLifeToFriendsKeepingPopups(const std::vector<std::string>& friendsIDs) {
        SendLifeToFriendsCallback(friendsIDs);
    }
    void SendAskForLifeToFriends(const std::vector<std::string>& friendsIDs);
    void InviteFriends(const std::vector<std::string>& friendsIDs);
    void ShareOnFb(const std::string& url, const std::string& Title, const std::string& Description,
                   const std::string& URLImage);
    static std::string GetListInString(const std::vector<std::string>& ids);
    // An id of a user or a request as the network makes them (letters, digits, '_' and '-'),
    // so that it can go into a graph path or a picture address.
    static bool IsSafeSocialId(const std::string& id);

    // ---- Pictures ----
    // One of the placeholder avatars at random; none without avatars.
    static engine::SpritePtr GetRandomAvatarImage();

    void ResetForTests() {
        automaticLogin = true;
        profileRetries_ = requestsRetries_ = 0;
    }

protected:
    void SendProfileRequest();
    void SetRandomFriends();
    void LoginReadPermissionCallback(const platform::SocialResult& result);
    void SendLifeToFriendsCallback(const std::vector<std::string>& friendsIDs);
    void SendLifeToFriendsWhoAskedCallback(const std::vector<std::string>& friendsIDs);
    void SendAskForLifeToFriendsCallback(const std::vector<std::string>& friendsIDs);
    void InviteFriendsCallback(const std::vector<std::string>& friendsIDs);
    void appRequestCallback(const platform::SocialResult& result,
                            void (KAFacebook::*followUp)(const std::vector<std::string>&),
                            const std::vector<std::string>& data);
    static KFBUser FriendFromMap(const engine::Json& friendMap);

    // Errors in a row of each repeated request; a success starts the count again.
    int32_t profileRetries_ = 0;
    int32_t requestsRetries_ = 0;
};
