// The data load after a profile answer (the player's identity and record, the friends lists,
// old app requests) and what the player sends to friends: lives, asks, invites and shares.
#include <memory>

#include "analytics/EvGiftSent.h"
#include "analytics/EvSocialNetworkLogin.h"
#include "analytics/KAnalyticsController.h"
#include "analytics/SnowPlowAnalyticsManager.h"
#include "backend/api/KDBWebService.h"
#include "engine/Scene.h"
#include "foundation/InfoPopupUtil.h"
#include "foundation/InternetConnectivity.h"
#include "foundation/KGameSettingsLogNames.h"
#include "foundation/KLocalization.h"
#include "foundation/PlatformInfo.h"
#include "map/chapters/KChapters.h"
#include "map/scene/KSceneMap.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "player/KSaveLoad.h"
#include "player/Player.h"
#include "shell/KDebug.h"
#include "shell/popups/KPopupInfo.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shell/startup/KLoadGameWeb.h"
#include "shell/startup/KSceneLoading.h"
#include "social/network/KAFacebook.h"
#include "social/network/KFBUser.h"
#include "social/network/KSingletoneFacebook.h"

namespace {

using engine::Json;
using Popups = KSingletonePopupController;

constexpr const char* kInviteTitle = "Marble";
constexpr const char* kInviteMessage = "Come and play Marble with me!";

// "picture" -> "data" of a profile or friend map; null when absent.
const Json* PictureData(const Json& map) {
    if (!map.is_object()) return nullptr;
    auto picture = map.find("picture");
    if (picture == map.end() || !picture->is_object()) return nullptr;
    auto data = picture->find("data");
    if (data == picture->end() || !data->is_object()) return nullptr;
    // The result points into the map that was passed in, so it is valid only while that map lives
    // unchanged.
    return &*data;
}

// A missing key, a value that is not a string and a map that is not an object all give an empty
// string, so callers have one case to test. An id sent as the number 123 instead of "123" counts
// as missing too.
std::string TextOf(const Json& map, const char* key) {
    if (!map.is_object()) return {};
    auto found = map.find(key);
    return found != map.end() && found->is_string() ? found->get<std::string>() : std::string();
}

// key -> "data" as a list; none when either is missing.
std::optional<std::vector<Json>> DataList(const std::map<std::string, Json>& profile, const char* key) {
    auto outer = profile.find(key);
    if (outer == profile.end() || !outer->second.is_object()) return std::nullopt;
    auto data = outer->second.find("data");
    if (data == outer->second.end() || !data->is_array()) return std::nullopt;
    // An empty array gives an empty list, not none, so the friends routine still runs for a player
    // without friends.
    return std::vector<Json>(data->begin(), data->end());
}

// The check for an open loading popup lets the data load call this at several points: once that
// popup is gone, a further call does nothing.
void PopLoadingPopup() {
    Popups* popups = Popups::Instance();
    if (popups && popups->IsPopupOpened(Popups::PopupType::PopupLoading)) popups->HidePopup();
}

// Takes two popups off, whatever they are, so callers must be reached from a place where both may
// go. A sender that closes its own popup uses SendLifeToFriendsKeepingPopups instead.
void PopTopPopupTwice() {
    Popups* popups = Popups::Instance();
    if (!popups) return;
    popups->HidePopup();
    popups->HidePopup();
}

void ShowConnected() {
    if (Popups* popups = Popups::Instance())
        popups->ShowPopupNow(Popups::PopupType::PopupInfo,
                             {KLocalization::Get("success"), KLocalization::Get("fb_connected"),
                              KPopupInfo::InfoType::GOOD});
}

void SaveWithDescription(std::string_view description) { KSaveLoad::SaveData(std::string(description), std::nullopt); }

// Sends one field whose name is the key and whose value is the joined id list. Without a backend
// nothing is sent, while the callers' local changes and save still take place.
void SaveToFriends(const char* key, const std::vector<std::string>& ids) {
    if (KDBWebService* backend = KDBWebService::Instance())
        backend->KSaveFBPlayerData({{key, KAFacebook::GetListInString(ids)}});
}

void LogGiftSent() {
    if (auto* pipeline = FHAnalytics::SnowPlowAnalyticsManager::Instance())
        pipeline->LogEvent(FHAnalytics::EvGiftSent("life", "facebook", pipeline->GetGroupId("", -1)));
}

}  // namespace

// {"12", "34"} becomes "12,34"; a single id gets no comma and an empty list gives an empty string.
// Nothing is escaped, so the ids must not contain commas themselves.
std::string KAFacebook::GetListInString(const std::vector<std::string>& ids) {
    std::string joined;
    for (size_t i = 0; i < ids.size(); ++i) {
        if (i) joined += ',';
        joined += ids[i];
    }
    return joined;
}

// Accepts 1 to 64 characters. "10_22" passes, "me/feed" fails on the slash. The ranges are spelled
// out so that the answer does not depend on the locale, as isalnum would.
bool KAFacebook::IsSafeSocialId(const std::string& id) {
    if (id.empty() || id.size() > 64) return false;
    for (char c : id) {
        const bool allowed = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                             c == '_' || c == '-';
        if (!allowed) return false;
    }
    return true;
}

// Absent fields become empty strings rather than errors, so a caller that needs an id has to check
// it. The random avatar gives the friend a picture before, or without, one from the address.
KFBUser KAFacebook::FriendFromMap(const Json& friendMap) {
    const Json* picture = PictureData(friendMap);
    return KFBUser(TextOf(friendMap, "id"), TextOf(friendMap, "first_name"), picture ? TextOf(*picture, "url") : "",
                   false, GetRandomAvatarImage(), std::nullopt, 0);
}

// ---- Data load ----

void KAFacebook::LoadAllFacebookData(std::optional<std::map<std::string, Json>> dataDict) {
    // Without a profile the stored one stays, so a repeated load works from the last answer.
    if (dataDict) facebookData = std::move(*dataDict);
    if (PlatformInfo::IsFbPlatform()) GetFacebookAppLinkData();
    KSingletoneFacebook::Instance().StartCoroutine(GetFBDataRoutine());
}

// Settles the player's identity first: no id, another account than the device's, a first sign-in,
// or the id already in use. The shared tail then sets name and picture, starts the friends
// routines and clears old requests. A failed account switch leaves early and skips that tail.
engine::Routine KAFacebook::GetFBDataRoutine() {
    auto idEntry = facebookData.find("id");
    const bool hasId = idEntry != facebookData.end() && idEntry->second.is_string();
    // Copied out of facebookData because that map is static and a new profile can replace it while
    // this routine waits for the backend.
    const std::string id = hasId ? idEntry->second.get<std::string>() : std::string();
    // The web build's wrapper owns the player's id: its record arrives with the web loader.
    if (hasId && PlatformInfo::IsWebGLPlatform()) KPlayer::myFBUser.fbID = id;
    // Read after the web assignment, so there it equals the id and both account branches are
    // skipped. With "42" signing in, a device at "7" switches accounts, one at "0" or empty takes
    // the first sign-in, and one at "42" goes straight to the shared tail.
    const std::string current = KPlayer::myFBUser.fbID;

    if (!hasId) {
        PopLoadingPopup();
        KPlayer::SetPlayerFBID("default");
    } else if (current != id && current != "0" && !current.empty()) {
        // Another account than the device's: its record replaces the device's progress.
        const KFBUser previous = KPlayer::myFBUser;
        // "0" is what the condition above treats as no account. The copy in previous has to be
        // taken before this line, since it is what a failed fetch puts back.
        KPlayer::myFBUser = KFBUser("0", "", "", false, nullptr, std::nullopt, 0);
        KPlayer::myFBUser.fbName = KLocalization::Get("user_me");
        // Both results are on the heap and shared with the callback, so an answer that arrives
        // after this routine has ended still writes to valid memory. An empty optional means that
        // no player was delivered.
        auto fetched = std::make_shared<std::optional<Player>>();
        auto fetchedOk = std::make_shared<bool>(false);
        if (KDBWebService* backend = KDBWebService::Instance()) {
            // The backend is asked for the new account's record, not the device's.
            KPlayer::myFBUser.fbID = id;
            auto keep = [fetched, fetchedOk](const Player& player, bool success) {
                *fetched = player;
                *fetchedOk = success;
            };
            co_await backend->KGetPlayerData(keep);
            KPlayer::myFBUser.fbID = "0";
        }
        // Both tests are needed: without a backend neither value is set, and an answer may deliver
        // a player together with a success flag of false.
        if (!*fetchedOk || !*fetched) {
            // Installing the device's record under the new id would hand this account's
            // progress to the other one: the switch is undone until the next profile answer.
            KDebug::LogError("FB account switch: the record of the new account could not be fetched");
            KPlayer::myFBUser = previous;
            PopLoadingPopup();
            if (!automaticLogin) InfoPopupUtil::ShowConnectionProblem();
            // Leaving here keeps the other account's name, picture and friends from being applied
            // to the restored identity.
            co_return;
        }
        Player record = std::move(**fetched);
        record.fbID = id;
        // The first sign-in passes the device's copy as second argument; here a reset player takes
        // its place, so none of the device's progress is handed over.
        Player fresh;
        fresh.ResetPlayerData();
        Player::SetKPlayerClass(record, fresh, true);
        // Has to come before SetUserFBID and the save, so that both run under the new account's
        // id.
        KPlayer::myFBUser.fbID = id;
        KPlayer::newGame = false;
        KPlayerPrefs::SetUserFBID();
        SaveWithDescription(KGameSettingsLogNames::logFBSwitchPlayer);
        PopLoadingPopup();
        if (!PlatformInfo::IsFbPlatform() && !automaticLogin) {
            ShowConnected();
            // Worked out from the player's scores count, so it has to follow the installation of
            // the new record.
            KSceneMap::currentMapPart = KSceneMap::GetMapPart(KPlayer::GetLevelScoresCount());
        }
    } else if (current != id) {
        // The first sign-in on this device: the backend's player of this id becomes the record.
        KPlayer::SetPlayerFBID(id);
        KPlayerPrefs::SetUserFBID();
        const Player deviceCopy = Player::GetCurrentLoadedUser();
        // Starts as the device's own player: without a backend or an answer, the device's progress
        // is installed again instead of an empty record. That is why this branch, unlike the
        // account switch, needs no way back. It is shared with the callback for the same reason as
        // above.
        auto serverCopy = std::make_shared<Player>(deviceCopy);
        if (KDBWebService* backend = KDBWebService::Instance()) {
            auto keep = [serverCopy](const Player& player) { *serverCopy = player; };
            co_await backend->CreateUserWithFbId(id, keep);
        }
        Player::SetKPlayerClass(*serverCopy, deviceCopy, true);
        KPlayer::newGame = false;
        SaveWithDescription(KGameSettingsLogNames::logFBFirstLogin);
        PopLoadingPopup();
        if (!PlatformInfo::IsFbPlatform() && !automaticLogin) {
            // Unlike after an account switch, the confirmation is left out while the map scene is
            // active.
            if (engine::SceneManager::ActiveSceneName() != KSceneMap::kSceneName) ShowConnected();
            KSceneMap::currentMapPart = KSceneMap::GetMapPart(KPlayer::GetLevelScoresCount());
        }
        // Runs after the record is installed and saved, and just for a first sign-in; an account
        // switch or a returning player does not come here.
        if (KDBWebService* backend = KDBWebService::Instance()) co_await backend->OnFacebookSignIn();
    }

    KChapters::Chapters();
    // Needed for the player whose id was already in use, since that path has not closed the
    // loading popup yet.
    PopLoadingPopup();
    if (PlatformInfo::IsWebGLPlatform()) KLoadGameWeb::safeToLoadScene = true;
    auto name = facebookData.find("first_name");
    KPlayer::myFBUser.fbName =
        name != facebookData.end() && name->second.is_string() ? name->second.get<std::string>() : "default";

    // The picture points into this wrapper, so it must outlive the reads below.
    Json pictureHolder;
    const Json* picture = nullptr;
    if (auto entry = facebookData.find("picture"); entry != facebookData.end()) {
        // PictureData looks for a "picture" key inside an object, so the bare entry is wrapped
        // into one.
        pictureHolder = Json{{"picture", entry->second}};
        picture = PictureData(pictureHolder);
    }
    if (picture) {
        KPlayer::myFBUser.imageUrl = TextOf(*picture, "url");
        KSingletoneFacebook::Instance().StartCoroutine(KSingletoneFacebook::Instance().GetUserImage(nullptr));
    } else {
        KPlayer::myFBUser.profilePictureSprite = GetRandomAvatarImage();
    }
    if (std::optional<std::vector<Json>> friends = DataList(facebookData, "friends")) {
        kumbaFriendsLoaded = true;
        // The list moves into the coroutine's by-value parameter, which is kept in its frame and
        // so outlasts this block.
        KSingletoneFacebook::Instance().StartCoroutine(GetFacebookFriendData(std::move(*friends)));
    }
    if (std::optional<std::vector<Json>> invitable = DataList(facebookData, "invitable_friends"))
        KSingletoneFacebook::Instance().StartCoroutine(GetFacebookInvitableFriendsData(std::move(*invitable)));
    // Set without waiting for the friends routines, and also when the profile had no such list: it
    // marks the end of a load, not a filled list.
    invitableFriendsLoaded = true;
    // A new load gives the request listing its full number of repeats again.
    requestsRetries_ = 0;
    DeleteAllRequests();
    co_await engine::FixedStep();
}

// Merges the answer into the known friends by id. A new friend, or one whose picture address
// changed, is written anew and its image requested; an unchanged one just gets its current name.
// Friends absent from the answer are not removed.
engine::Routine KAFacebook::GetFacebookFriendData(std::vector<Json> friends) {
    for (const Json& friendMap : friends) {
        KFBUser user = FriendFromMap(friendMap);
        // A missing id arrives here as an empty string and fails the check, so no entry is made
        // under an empty key.
        if (!IsSafeSocialId(user.fbID)) {
            KDebug::LogWarning("FB friend without a usable id left out");
            continue;
        }
        auto known = KPlayer::listFBFriendsUsingApp.find(user.fbID);
        if (known != KPlayer::listFBFriendsUsingApp.end() && known->second.imageUrl == user.imageUrl) {
            // Built again without a new profile: the friend keeps its picture and scores.
            known->second.fbName = user.fbName;
            continue;
        }
        KFBUser& entry = KPlayer::listFBFriendsUsingApp[user.fbID] = std::move(user);
        // The loader gets the address of the stored entry, not of the local user, which has been
        // moved from and ends with this pass.
        KSingletoneFacebook::Instance().StartLoading1FriendImage(&entry);
    }
    kumbaFriendsLoaded = true;
    if (KDBWebService* backend = KDBWebService::Instance()) backend->KGetFriendsLevels(0);
    if (KPlayerPrefs::GetFirstFacebookLogin()) {
        // The number sent counts all entries of the answer, including those left out above for
        // their id.
        if (auto* analytics = KAnalyticsController::Instance())
            analytics->EvFacebookLogin(KPlayer::myFBUser.fbID, static_cast<int32_t>(friends.size()));
        if (auto* pipeline = FHAnalytics::SnowPlowAnalyticsManager::Instance())
            pipeline->LogEvent(
                FHAnalytics::EvSocialNetworkLogin(KPlayer::myFBUser.fbID, "", KPlayer::myFBUser.fbName, ""));
    }
    co_await engine::FixedStep();
}

engine::Routine KAFacebook::GetFacebookInvitableFriendsData(std::vector<Json> friends) {
    for (const Json& friendMap : friends) KPlayer::listInvitableFBUFriends.push_back(FriendFromMap(friendMap));
    co_await engine::FixedStep();
}

// ---- Pending app requests ----

void KAFacebook::DeleteAllRequests() {
    platform::SocialNetwork().GraphRequest(kRequestsQuery, platform::GraphMethod::Get,
                                           [this](const platform::SocialResult& result) { DeleteRequestsCallback(result); });
}

void KAFacebook::DeleteRequestsCallback(const platform::SocialResult& result) {
    if (result.HasError()) {
        KDebug::LogError("FB app requests listing failed: " + result.error);
        // The first request and three repeats make four attempts: errors at counts 0, 1 and 2
        // schedule another, the fourth finds 3 and stops. The count then stays at 3 until a new
        // load or a success clears it.
        if (requestsRetries_ >= kMaxRequestRetries) {
            KDebug::LogError("FB app requests listing given up until the next sign-in");
            return;
        }
        ++requestsRetries_;
        // The object is passed as a parameter, not captured: parameters are copied into the
        // coroutine's frame, while captures would live in the lambda, which is gone once this
        // callback returns.
        auto again = [](KAFacebook* self) -> engine::Routine {
            // Real time, so the pause also runs out while OnHideGame holds the time scale at 0.
            co_await engine::WaitForSecondsRealtime(kRetryDelaySeconds);
            self->DeleteAllRequests();
        };
        KSingletoneFacebook::Instance().StartCoroutine(again(this));
        return;
    }
    requestsRetries_ = 0;
    if (!result.HasDictionary()) return;
    auto data = result.resultDictionary.find("data");
    if (data == result.resultDictionary.end() || !data->is_array()) return;
    for (const Json& entry : *data) {
        const std::string requestId = TextOf(entry, "id");
        // Skipped here so that an entry without an id does not cause the warning in
        // DeleteOneRequest.
        if (requestId.empty()) continue;
        DeleteOneRequest(requestId);
    }
}

void KAFacebook::DeleteOneRequest(const std::string& requestID) {
    // The id comes from the network's answer and becomes a path: anything but an id's own
    // characters could name another resource.
    if (!IsSafeSocialId(requestID)) {
        KDebug::LogWarning("FB app request with an unusable id not deleted");
        return;
    }
    // The answer is ignored: the next data load lists the pending requests afresh.
    platform::SocialNetwork().GraphRequest("/" + requestID, platform::GraphMethod::Delete,
                                           [](const platform::SocialResult&) {});
}

// ---- Lives and asks ----

void KAFacebook::SendLifeToFriends(const std::vector<std::string>& friendsIDs, bool ask) {
    PopTopPopupTwice();
    if (ask) {
        SendLifeToFriendsWhoAskedCallback(friendsIDs);
    } else {
        SendLifeToFriendsCallback(friendsIDs);
    }
}

void KAFacebook::SendLifeToFriendsCallback(const std::vector<std::string>& friendsIDs) {
    // The local lists change before SaveWithDescription runs, so the save comes after the change;
    // the other senders keep the same order.
    KPlayer::BannedSendLivesAdd(friendsIDs);
    SaveToFriends("LivesFromFriends", friendsIDs);
    SaveWithDescription(KGameSettingsLogNames::logFBSendLives);
    if (auto* analytics = KAnalyticsController::Instance())
        analytics->EvSendLife(static_cast<int32_t>(friendsIDs.size()));
    LogGiftSent();
}

// Differs from SendLifeToFriendsCallback in two points: the answered asks are removed, and
// EvSendLife is not logged.
void KAFacebook::SendLifeToFriendsWhoAskedCallback(const std::vector<std::string>& friendsIDs) {
    KPlayer::BannedSendLivesAdd(friendsIDs);
    KPlayer::AsksFromFriendsRemove(friendsIDs);
    SaveToFriends("LivesFromFriends", friendsIDs);
    SaveWithDescription(KGameSettingsLogNames::logFBSendLives);
    LogGiftSent();
}

void KAFacebook::SendAskForLifeToFriends(const std::vector<std::string>& friendsIDs) {
    PopTopPopupTwice();
    SendAskForLifeToFriendsCallback(friendsIDs);
    // An ask sent from the game scene ends the stay there. The scene is changed last, after the
    // ask has been recorded and saved.
    if (engine::SceneManager::ActiveSceneName() == "SceneGame") KSceneLoading::LoadScene("HomescreenScene");
}

void KAFacebook::SendAskForLifeToFriendsCallback(const std::vector<std::string>& friendsIDs) {
    KPlayer::BannedAskForLivesAdd(friendsIDs);
    // The key sets an ask apart from a gift, which goes out under "LivesFromFriends"; the list has
    // the same form.
    SaveToFriends("AsksFromFriends", friendsIDs);
    SaveWithDescription(KGameSettingsLogNames::logFBSendAsk);
}

// ---- Invites and sharing ----

void KAFacebook::InviteFriends(const std::vector<std::string>& friendsIDs) {
    platform::SocialAppRequest request;
    request.message = kInviteMessage;
    request.to = friendsIDs;
    request.title = kInviteTitle;
    // A copy for the callback, because the caller's list may be gone by the time the network
    // answers.
    const std::vector<std::string> ids = friendsIDs;
    platform::SocialNetwork().AppRequest(request, [this, ids](const platform::SocialResult& result) {
        appRequestCallback(result, &KAFacebook::InviteFriendsCallback, ids);
    });
    PopTopPopupTwice();
}

// Runs the follow-up once the answer shows that the request went out: no error, not cancelled, and
// a "request" entry present. An answer of {"cancelled": true} or {} ends here, so after a
// cancelled invite BannedInviteAdd is not called. A null follow-up is allowed.
void KAFacebook::appRequestCallback(const platform::SocialResult& result,
                                    void (KAFacebook::*followUp)(const std::vector<std::string>&),
                                    const std::vector<std::string>& data) {
    if (result.HasError()) {
        KDebug::LogError("FB app request failed: " + result.error);
        return;
    }
    if (!result.HasDictionary()) return;
    const Json& answer = result.resultDictionary;
    if (result.cancelled || answer.contains("cancelled") || !answer.contains("request")) return;
    // The follow-up's identity tells the kind of request: sending lives logs EvLifeSent, an invite
    // does not.
    if (followUp == &KAFacebook::SendLifeToFriendsCallback || followUp == &KAFacebook::SendLifeToFriendsWhoAskedCallback) {
        if (auto* analytics = KAnalyticsController::Instance()) analytics->EvLifeSent("fb");
    }
    if (followUp) (this->*followUp)(data);
}

void KAFacebook::InviteFriendsCallback(const std::vector<std::string>& friendsIDs) {
    KPlayer::BannedInviteAdd(friendsIDs);
}

// The connection is checked before the session: being offline brings up a notice, while a player
// who is not signed in gets no reaction.
void KAFacebook::ShareOnFb(const std::string& url, const std::string& Title, const std::string& Description,
                           const std::string& URLImage) {
    if (!InternetConnectivity::Check()) {
        if (Popups* popups = Popups::Instance())
            popups->ShowPopupLater(Popups::PopupType::PopupInfo,
                                   {KLocalization::Get("internet_issue"), KLocalization::Get("no_internet_connection"),
                                    KPopupInfo::InfoType::NETWORK});
        return;
    }
    if (!IsFbLoggedIn()) return;
    platform::SocialFeedShare share;
    share.link = url;
    share.linkName = Title;
    share.linkCaption = Title;
    share.linkDescription = Description;
    share.picture = URLImage;
    share.mediaSource = URLImage;
    platform::SocialNetwork().FeedShare(share, [](const platform::SocialResult& result) {
        if (!result.error.empty()) KDebug::Log("Share failed.");
    });
}
