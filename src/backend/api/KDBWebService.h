#pragma once

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "backend/api/FeedbackDto.h"
#include "engine/Routine.h"
#include "events/birthday/BirthdayData.h"
#include "foundation/ISelfInstantiatingMonoSingleton.h"
#include "foundation/PersistentMonoSingleton.h"
#include "integrations/DeepLinkData.h"
#include "integrations/SurveyManager.h"
#include "player/Player.h"
#include "player/UniqueIdResponse.h"
#include "ranking/KReLeaderboardEntry.h"
#include "shop/SegmentationData.h"
#include "shop/TreasureMap.h"
#include "social/tribes/Member.h"
#include "social/tribes/MemberLife.h"
#include "social/tribes/Team.h"
#include "social/tribes/TribeReward.h"

namespace engine {
struct HttpRequest;
}
class KArenaData;

// The game's client of its backend HTTP API. Every backend operation is one method here that
// builds a body and runs one request through UtilDoWWWRequest: a JSON object POSTed to the base
// address followed by the endpoint's name. The backend has no session or token; the player's
// identity travels inside each body. Nothing is retried and nothing is shown to the player:
// callers decide what a failure means.
class KDBWebService : public PersistentMonoSingleton<KDBWebService>, public ISelfInstantiatingMonoSingleton {
public:
    enum class HttpRequestType { POST = 0, GET = 1 };

    KDBWebService();

    // A body or a reply: members keep the order in which they were added.
    using Body = nlohmann::ordered_json;
    using StringDictionary = nlohmann::ordered_map<std::string, std::string>;
    // Called once when a request has ended: wwwError unless it completed at the HTTP level, with
    // whatever body text came back.
    using RequestDone = std::function<void(bool wwwError, const std::string& wwwData)>;
    struct Request {
        HttpRequestType requestType = HttpRequestType::POST;
        std::string wwwMethod;
        Body dataToSend;
        float limitTime = 0;
    };
    // What carries a request to the backend and reports its end on the main thread, at once or
    // in a later frame. None set (the default): the engine's HTTP client, to BaseAddress().
    using Transport = std::function<void(const Request& request, RequestDone done)>;
    static void SetTransport(Transport transport);
    // The default transport: the engine's HTTP client, to BaseAddress(). When no answer came
    // from the host (no network, or the backend unreachable), the error data begins with
    // NoConnectionError, followed by the transport's own words.
    static void SendOverHttp(const Request& request, RequestDone done);
    static constexpr const char* NoConnectionError = "Cannot resolve destination host";
    // Whether an error text from a request says the host could not be reached.
    static bool IsNoConnectionError(const std::string& message) {
        return message.find(NoConnectionError) != std::string::npos;
    }

    // Time limits in seconds.
    static constexpr float kRequestTimeLimit = 5;
    static constexpr float kReSyncTimeLimit = 10;
    static constexpr float kGoldSyncTimeLimit = 30;
    static constexpr float kLongTimeLimit = 60;

    // Base addresses (settings; each ends with "/"). The production and test hosts are not
    // reachable from here: ".invalid" never resolves, so a request to them fails at once.
    static inline std::string webServiceUrl = "https://backend.invalid/";
    static inline std::string debugWebServiceUrl = "https://test.backend.invalid/";
    // The developer's own service on this machine.
    static std::string localDebugWebServiceUrl();
    // The address a request goes to now, by the debug switches.
    static std::string BaseAddress();

    // ---- Transport ----

    // The request routine; start it on this component (StartCoroutine) and, when the outcome
    // is needed before going on, wait for it. `limitTime` counts in whole seconds.
    static engine::Routine UtilDoWWWRequest(HttpRequestType requestType, std::string wwwMethod,
                                            Body dataToSend, RequestDone actionToDo, float limitTime);
    // True when the reply is a backend envelope whose "Request" is true. `returnData` is the
    // reply dictionary then (and when "Request" is false); an empty object otherwise.
    static bool UtilIsRequestSuccsses(const std::string& data, Body& returnData);

    // ---- Identity and device data ----

    // "deviceId" (the first-device id or the current one) and "facebookId" ("0" while signed
    // out), and "gpgsId" last when GamesServiceIdToSend gives one.
    static StringDictionary GetMultiKeySetupForSyncing(bool useFirstDeviceId);
    // The same as a Key/Value list: the value of "allKeys".
    static Body GetMultiKeySetupForSyncingInDynamoDbFormat(bool useFirstDeviceId);
    // [{"Key": k, "Value": v as text}, ...] in the dictionary's order.
    static Body DynamoDictionaryFormat(const StringDictionary& dictionary);
    static Body DynamoDictionaryFormat(const Body& dictionary);
    // The device and balance block (20 entries), for the caller to amend and send.
    static StringDictionary GetPlayerDeviceData();
    // The social id for the endpoints that need one; false when there is none.
    bool GetFacebookID(std::optional<std::string>& fbid) const;
    // GetFacebookID's id, or an empty text when it gives none.
    std::string CheckedSocialId() const;

    // ---- Player record ----

    using PlayerCallback = std::function<void(const Player& player, bool success)>;

    // Fire-and-forget: runs KSavePlayerData.
    void SavePlayerData(Player::UpdateDictionary dataToSave, const std::string& log);
    // Sends the change set with "LastSaveTime", "Platform", "Point", "Email" and "PlayerName"
    // added; whatever the reply, nothing on the device changes.
    engine::Routine KSavePlayerData(Player::UpdateDictionary dataToSave, std::string logActionDescription);
    // The backend's whole record merged into a copy of the live one; when the request or the
    // merge fails, the copy is the live record unchanged and success is false. The live state is
    // not touched.
    engine::Routine KGetPlayerData(PlayerCallback returnPlayerCallback);
    // Registers this device's new player; the reply's "NewGame" becomes KPlayer::newGame (never
    // true on the web build) and is saved on the device.
    engine::Routine KSetNewPlayer();
    // The backend player of a first social sign-in, made from this device's data, scores and
    // garden; the callback gets the live record with the backend's reply merged in.
    engine::Routine CreateUserWithFbId(std::string fbid,
                                       std::function<void(const Player& player)> returnPlayerCallback);
    // The same, telling whether the backend's reply came and read (else the record is this
    // device's own, unchanged).
    engine::Routine CreateUserWithFbIdAnswered(std::string fbid,
                                               std::function<void(const Player& player, bool answered)> returnPlayerCallback);

    // Queues the web build's key-value text; texts go out one at a time, in order, each once.
    void SaveWebData(const std::string& dataToSave);

    using UniqueIdCallback = std::function<void(const UniqueIdResponse& response)>;
    // `success` runs only when the backend answers "status" 0.
    void CheckLogAppVersion(std::function<void()> success);
    // The backend's id of the player: of the current identity, or of the first device's.
    engine::Routine FetchUserUniqueId(UniqueIdCallback callback, bool useFirstDeviceId);
    engine::Routine FetchUserUniqueIdCurrent(UniqueIdCallback callback);
    engine::Routine FetchUserUniqueIdOriginal(UniqueIdCallback callback);
    // Asks the backend to forget the player; the callback gets whether it did.
    engine::Routine DeleteData(std::function<void(bool)> callback);

    // ---- Live ops ----

    // Fire-and-forget: the live op's player data (JSON text) under its key; a failure is logged.
    // One save per key is under way at a time and a save asked meanwhile waits, replaced by any
    // later one, so the backend cannot end with an older copy that arrived last.
    void SaveLiveOpsPlayerData(const std::string& eventKey, const std::string& playerData);
    // The backend's copy of a live op's player data: the callback gets (text, success). A reply
    // with "Request" true gives success with its "PlayerData" text, or no text when that is
    // null or no text; a failed request, "Request" false or no "PlayerData" give ("", false).
    using LiveOpsPlayerDataCallback = std::function<void(const std::optional<std::string>& text, bool success)>;
    engine::Routine GetLiveOpsPlayerData(std::string eventKey, LiveOpsPlayerDataCallback callback);

    // ---- Start-up ----

    // The start-up's backend configurations: the special-event requests (not awaited), then
    // online "GetRemoteConfig" and the routing of its reply; offline, the monthly pass starts
    // unconfigured. Ends in every case.
    engine::Routine GetConfig();
    // Fire-and-forget: the event-data requests the start-up sends beside the configurations.
    void GetSpecialEventsData();
    engine::Routine GetRemoteConfigData();
    // The keys the start-up asks "GetRemoteConfig" for, in the order sent.
    static std::vector<std::string> RemoteConfigKeys();
    // A "GetRemoteConfig" reply (an object or a JSON string of its text) as key and value text,
    // in the reply's member order; a null value counts as missing. None when it does not read.
    using RemoteConfigList = std::vector<std::pair<std::string, std::string>>;
    static std::optional<RemoteConfigList> ReadRemoteConfigReply(const std::string& wwwData);
    // Hands each start-up configuration to its owner, then the whole set to the live ops.
    static void RouteRemoteConfigs(const RemoteConfigList& configs);
    // Fire-and-forget fetch of any configurations (60 s); `OnSucess` gets the values in the
    // reply's order. Under the debug switch the keys asked for end in "_debug".
    void GetRemoteEventConfigs(const std::vector<std::string>& eventKeys,
                               std::function<void(const std::vector<std::string>&)> OnSucess,
                               std::function<void(const std::string&)> OnError);
    // The owners' intake of the configuration texts.
    static void SetDailyPrizeData(const std::string& data);
    static void SetTresureChestsData(const std::string& data);
    static void SetStarChestData(const std::string& data);
    static void SetCharmedChestData(const std::string& data);
    static void SetRazoRaviverData(const std::string& data);
    static void SetSeasonalTicketEventData(const std::string& data);
    static void SetMakeoverData(const std::string& data);
    static void SetTreasureMapConfigData(const std::string& data);
    static void SetSurveyConfigData(const std::string& data);
    static void SetMasterLevels(const std::string& data);
    // Hands the text of the remote "ShooterConfig" to the shooters' configuration.
    static void SetShooterConfigData(const std::string& data);

    // ---- Account deletion and what's new ----

    // The social id these calls name the player by: empty while signed out.
    static std::string SocialIdOrEmpty();
    // Records a deletion request made now; the callback gets (accepted, the ticks sent when
    // accepted, else 0). Fire-and-forget.
    void RequestDataDeletion(std::function<void(bool accepted, int64_t ticks)> callback);
    // Drops the request on the backend; the callback (may be empty) gets the answer, false on a
    // transport or parse failure.
    void RemoveDataDeletionRequest(std::function<void(bool accepted)> callback);
    // The backend's deletion status: (ticks, requested), (0, false) on any failure.
    engine::Routine GetDataDeletionInfo(std::function<void(int64_t ticks, bool requested)> callback);
    // Reads a "GetRequestedDataStatus" reply (bare object or a JSON string of its text).
    static std::pair<int64_t, bool> ParseDataDeletionStatus(const std::string& wwwData);
    // The player's what's-new record for WhatsNewController::Init. Fire-and-forget.
    void GetWhatsNewData();
    // Sends the what's-new record's JSON text; the answer is ignored.
    void SetWhatsNewData(const std::string& json);
    // Tells the backend the player is playing now, for the welcome-back gift's count of days
    // away. Fire-and-forget; the answer is ignored.
    void SetWelcomeBackLastTimePlayed();

    // ---- Event data ----
    // Per-player event records on the backend, each fire-and-forget with the 5 s limit. A failed
    // fetch keeps (or falls back to) the device's record; a failed save is logged and lost.

    // Whom an event-data request names: the social id when signed in, else the games-service
    // id; the raw social id; GetFacebookID's id; the same or JSON null; the raw social id
    // with the device id.
    enum class EventDataIdentity { SignedInElseGamesService, RawId, SignInId, SignInIdAlways, Plain };
    // The identity members of a body under the rule; nothing when no request is to be sent.
    std::optional<Body> EventDataIdentityBody(EventDataIdentity rule) const;

    // The collected dated gifts, fetched only while none are stored on the device.
    void CheckCollectedGifts();
    void SetCollectedGifts(const std::map<std::string, std::vector<int32_t>>& data);
    // Stores false at once, then whether the backend says the player has been away long enough.
    void CheckWelcomeBackCondition();
    // A waiting one-off gift is stored for the home screen.
    void CheckExtraGifts();
    // The backend's owned skins are merged into the player's.
    void GetMakeoverSkinsData();
    void SetMakeoverSkinsData();
    // Chooses between the device's and the backend's beast record (the later save wins, the
    // backend's on a tie) and saves the choice; with `overrideIfRemoteExists` the backend's
    // record wins when it holds beasts.
    void GetRazoRaviverBeastData(bool clearHatchery, bool overrideIfRemoteExists);
    void SetRazoRaviverBeastData(const std::string& beastDataString);
    // The same for the seasonal ticket, where the device's record wins a tie; an empty answer
    // gives the ticket a new record.
    void GetSeasonalTicketData(bool clearExistingData, bool overrideIfRemoteExists);
    void SetSeasonalTicketData(const std::string& seasonalTicketDataString);
    // The callback gets the days, or nothing.
    void GetBirthdayData(std::function<void(const std::optional<BirthdayDays>&)> callback);
    void SetBirthdayData(const BirthdayDays& data);
    // Without a player id nothing is sent and the callback never runs.
    void GetTreasureMapData(std::function<void(const std::optional<TreasureMapSubscription>&)> callback);
    void SetTreasureMapData();

    // ---- Deep links ----
    // Fire-and-forget, 5 s each. The two that read "resultNumber" need the backend's usual
    // string-wrapped reply.

    // Reports an older reward link's claim and asks whether it may be granted: the answer sets
    // the link's flags (1) or the deep-link info popup's choice (2 to 4).
    void InsertDeepLink(const std::string& deepLinkId, const std::string& deepLinksType, const std::string& reachNo);
    // The backend's reward status of a stored link; the link is stored again with it, which
    // ends the check, unless the backend turned the request down.
    void CheckDeepLinkDataForRewardType(const DeepLinkData& deepLinkData);
    // Records a link visit; the answer is not read.
    void RecordDeepLink(const std::string& deepLink);

    // ---- Tribes ----
    // Replies are bare records. A callback gets nothing (or false) when the request failed; a
    // reply that is not the record asked for also gives nothing, with a warning. The yes/no
    // calls report only whether the request went through: their reply is not read.

    template <class T>
    using RecordCallback = std::function<void(const std::optional<T>& record)>;
    using FlagCallback = std::function<void(bool success)>;

    void GetTeamMemberData(RecordCallback<Member> callback);
    void GetMyTeam(RecordCallback<Team> callback);
    // Tells a failed or unreadable reply (`failed`) from the JSON null (the callback gets nothing).
    void GetMyTeam(RecordCallback<Team> callback, std::function<void()> failed);
    // "language" is the backend's region code of the active language.
    void GetTeamsToJoin(RecordCallback<std::vector<Team>> callback, const std::string& searchParam);
    void TeamsCreateTeam(RecordCallback<Team> callback, const Team& team);
    void TeamsUpdateTeam(RecordCallback<Team> callback, const Team& team);
    void TeamsJoinTeam(RecordCallback<Team> callback, const std::string& teamID);
    void TeamsAskToJoin(FlagCallback callback, const std::string& teamId);
    void TeamsLeaveTeam(FlagCallback callback);
    // The players asking to join.
    void TeamsGetRequests(RecordCallback<std::vector<Member>> callback, const std::string& teamId);
    void TeamsAllowJoin(FlagCallback callback, const std::string& teamId, const std::string& memberId);
    void TeamsRejectJoin(FlagCallback callback, const std::string& teamId, const std::string& memberId);
    // Names only the tribe: the member list needs no identity.
    void GetTribeMembers(RecordCallback<std::vector<Member>> callback, const std::string& teamId);
    // Shows the loading popup while it waits; on failure the no-connection info popup.
    void KickPlayer(const std::string& playerToKick, std::function<void()> OnSuccess);
    void LifeSent(RecordCallback<TribeReward> callback, const std::string& memberToSend);
    // Both replace KPlayer::TribesLives from the answer; a failed or empty answer keeps it.
    void GetTribeLives();
    // Tells the backend which lives were taken (one giver id per life).
    void LivesUsedTribes(const std::vector<std::string>& livesUsed);
    // Each waiting entry adds its giver's id `count` times, in reply order; the JSON null makes
    // the list absent; text that is no list of lives leaves it as it was.
    static void SetTribeLives(const std::string& tribeLives);
    // The waiting lives kept at most; the lives popup offers only the first five.
    static constexpr size_t kMostWaitingTribeLives = 1000;
    // The region code a tribe search sends for a language code.
    static std::string TribeSearchLanguage(const std::string& languageCode);

    // ---- Segmentation, survey, support form, games service ----
    // Replies are bare values; one that does not read gives the call's failure value, with a
    // warning.

    // The player's motive segments; `OnError` gets a text saying why there are none.
    void GetPlayerMotiveSegmentation(std::function<void(const std::map<std::string, bool>&)> OnSucess,
                                     std::function<void(const std::string&)> OnError);
    // `data` gets nothing when the request failed or the answer is not a segmentation.
    engine::Routine IGetSegmentation(std::string deviceModel, int32_t levelPassed,
                                     std::function<void(const std::optional<SegmentationData>&)> data);
    engine::Routine IUpdatePlayerSegmentationBehaviour(int32_t totalSessions, int32_t totalAdImpressions);
    // No callback when the request failed or the backend knows no counters.
    engine::Routine IGetPlayerSegmentationBehaviour(
        std::function<void(const SegmentationBehaviourData&)> callback);
    using SurveyRemoteStatus = SurveyManager::SurveyRemoteStatus;
    // Failed when the request failed or the answer is no number; other numbers are clamped.
    engine::Routine GetPlayerSurveyRemoteStatus(std::function<void(SurveyRemoteStatus)> callback);
    // The callback runs only when the backend took the status.
    engine::Routine SetPlayerSurveyRemoteStatus(SurveyRemoteStatus status, std::function<void()> callback);
    // True when the backend answered true; in the editor, true without sending anything.
    void SendFeedback(const FeedbackDto& feedback, std::function<void(bool)> callback);
    // Registers the games-service user with the backend; `onFinished` runs first in every case,
    // then a request that went through sets the stored mark.
    void AddGPGS(std::function<void()> onFinished);
    // The games-service id the backend is told of: Android outside the Amazon store, signed in.
    static std::optional<std::string> GamesServiceIdToSend();

    // ---- Friends, arena and friends' gardens ----
    // Fire-and-forget unless named a routine. A failed read keeps what the player state held; a
    // failed save is lost.

    // The lives friends sent and asked for become the player's lives lists.
    void KGetFBPlayerData();
    // Saves the player's social record ("LivesFromFriends", "AsksFromFriends" as id-list texts).
    void KSaveFBPlayerData(const StringDictionary& dataToSave);
    // The friends' scores of a chapter's levels (0: the chapter of the player's progress). The
    // chapter counts as loaded once the backend answered, even when the answer does not read.
    void KGetFriendsLevels(int32_t currentChapter);
    // The friends' arena scores, for the arena's friends list while the arena scene is open.
    void KGetArenaFriends();
    // The arena's version and the scores won so far.
    void SaveUserArena(const KArenaData& arenaData);
    // The friend's garden becomes the garden scene's loaded garden; the default friend garden
    // when the request fails or the answer does not read.
    engine::Routine KGetFriendGarden(std::string fbID);
    // The "arena" list: the version, then each level's score up to the first not above 0.
    static std::vector<int32_t> ArenaScoresToSave(const KArenaData& arenaData);
    // The ids "friendsList" names.
    static std::vector<std::string> FriendsListToSend(bool arena);

    // ---- Ranking-event re-sync ----
    // Each call ends in exactly one of its success delegate and `fail`, after the request has
    // ended (10 s at most). Nothing is logged and nothing is retried.

    using ReSyncStateDelegate = std::function<void(
        int32_t eventId, int32_t state, int32_t score, const std::string& passedLevels, int32_t startLevel,
        int32_t maxLevel, int32_t league, bool rewardCollected, int32_t leaderboardPosition, int32_t rankUps,
        int64_t doubleBoosterActivationTime, int32_t doubleBoosterState)>;
    using ReGetLeaderboardDelegate =
        std::function<void(int32_t nextRank, int32_t lowerRank, const std::vector<KReLeaderboardEntry>& rows)>;
    using ReSetCollectedRewardDelegate = std::function<void()>;

    // Sends the player's ranking event and hands the backend's copy to `success`.
    void ReSyncState(ReSyncStateDelegate success, std::function<void()> fail);
    void ReGetLeaderboard(ReGetLeaderboardDelegate success, std::function<void()> fail);
    void ReSetCollectedReward(ReSetCollectedRewardDelegate success, std::function<void()> fail);
    // The leaderboard's "MapSegment": under MatchmSegOverride the player's segment capped at 3,
    // else the map part of the event's start level.
    static int32_t LeaderboardMapSegment();

    // ---- Gold ----

    // (dbConnect, sync): the backend answered at the HTTP level; it applied the change.
    using GoldSyncDone = std::function<void(bool dbConnect, bool sync)>;
    // The gold request's time limit in seconds (a setting; tests shorten it).
    static inline float goldSyncTimeLimit = kGoldSyncTimeLimit;
    // Sends a gold change (negative to spend; with `syncGold` the device's total) and installs
    // the backend's total. Returns at once; one gold request is in flight at a time and the
    // others wait in 0.5 s steps. `actionToDo` (may be empty) runs when the request has ended;
    // then a synced spend is recorded and a player with a segment is marked as a payer.
    void SyncPlayerGold(int32_t gold, const std::string& product, GoldSyncDone actionToDo, bool syncGold);
    // The body of a gold request.
    static Body GoldSyncBody(int32_t gold, const std::string& product, bool syncGold);

    // ---- Social sign-in follow-up ----

    // After a first social sign-in: refetches what the backend keeps per social id, in a fixed
    // order, re-initialises the economy and posts FacebookSignInMessage once the live ops have
    // their player data; ends only when the economy's re-initialisation has ended.
    engine::Routine OnFacebookSignIn();
    // Set when the follow-up's economy re-initialisation has ended, successfully or not.
    bool asyncTasksDone = false;

    // ---- State ----

    std::deque<std::string> webDataToSaveQueue;
    bool webDataSaveInProgress = false;
    // One gold sync at a time.
    bool isGoldSyncing = false;
    // The machine's network name.
    const std::string& machineID() const { return machineID_; }

private:
    static engine::HttpRequest BuildHttpRequest(const Request& request);
    engine::Routine KSaveWebPlayerData(std::string webDataToSave);
    engine::Routine KSyncPlayerGold(int32_t gold, std::string product, bool syncGold,
                                    GoldSyncDone completion);
    // Installs what a successful reply with "Sync" carries; returns "Sync" (false without it).
    static bool ApplyGoldReply(const std::string& wwwData);
    // One fire-and-forget tribe request with the first-device "allKeys" ahead of `fields`.
    void SendTribeRequest(const std::string& endpoint, Body fields, RequestDone done,
                          bool withIdentity = true);

    engine::Routine SendLiveOpsPlayerData(std::string eventKey);
    void SendEventData(const std::string& endpoint, Body body, RequestDone done);

    struct LiveOpsSave {
        bool underWay = false;
        std::optional<std::string> waiting;
    };
    std::map<std::string, LiveOpsSave> liveOpsSaves_;
    // Runs one re-sync request to its end and then `fail` unless `read` took the reply: it gives
    // the delegate's call, or nothing when the reply does not read.
    engine::Routine ReRequest(std::string endpoint, Body body,
                              std::function<std::function<void()>(const Body& reply)> read,
                              std::function<void()> fail);

    std::string machineID_;
};
