// The tribe calls of the backend client: the tribe screens' requests and the lives that tribe
// mates send each other.
#include <utility>

#include "backend/api/KDBWebService.h"
#include "engine/JsonRecord.h"
#include "foundation/DeviceInfo.h"
#include "foundation/KLocalization.h"
#include "player/KPlayer.h"
#include "shell/KDebug.h"
#include "shell/popups/KPopupInfo.h"
#include "shell/popups/KSingletonePopupController.h"

namespace {

// The reply read as the record; nothing for the JSON null and, with a warning, for anything
// that is not the record.
template <class T>
std::optional<T> ParsedReply(const std::string& endpoint, const std::string& wwwData) {
    // Parsing and conversion are separate steps so that null can be told from a misread: null
    // returns quietly, while broken JSON and JSON of the wrong shape each give a warning that
    // names the endpoint.
    auto json = engine::JsonRecord::ParseText(wwwData);
    if (!json) {
        KDebug::LogWarning("www " + endpoint + ": " + json.error());
        return std::nullopt;
    }
    if (json->is_null()) return std::nullopt;
    auto record = engine::JsonRecord::FromJson<T>(*json);
    if (!record) {
        KDebug::LogWarning("www " + endpoint + ": " + record.error());
        return std::nullopt;
    }
    return std::move(*record);
}

// Builds the handler that most record calls here hand to SendTribeRequest. The callback gets
// nothing for a failed request, a null and an unreadable reply alike; a call that must tell them
// apart needs its own handler, as the GetMyTeam with a failed callback has.
template <class T>
KDBWebService::RequestDone RecordReply(const std::string& endpoint,
                                       KDBWebService::RecordCallback<T> callback) {
    // endpoint is copied into the handler, since the caller's string is a local that may be gone
    // when the reply comes.
    return [endpoint, callback = std::move(callback)](bool wwwError, const std::string& wwwData) {
        std::optional<T> record;
        if (wwwError)
            KDebug::LogWarning("www " + endpoint + " error. error data: " + wwwData);
        else
            record = ParsedReply<T>(endpoint, wwwData);
        if (callback) callback(record);
    };
}

// For calls where only the request's success counts: the body is not read, so the flag says that
// the request went through, not what the backend answered.
KDBWebService::RequestDone FlagReply(const std::string& endpoint, KDBWebService::FlagCallback callback) {
    return [endpoint, callback = std::move(callback)](bool wwwError, const std::string& wwwData) {
        if (wwwError) KDebug::LogWarning("www " + endpoint + " error. error data: " + wwwData);
        if (callback) callback(!wwwError);
    };
}

KDBWebService::RequestDone LivesReply(const std::string& endpoint) {
    return [endpoint](bool wwwError, const std::string& wwwData) {
        if (wwwError) {
            KDebug::LogWarning("www " + endpoint + " error. error data: " + wwwData);
            return;
        }
        // An empty body leaves the waiting lives as they are, whereas the text null makes
        // SetTribeLives clear them.
        if (!wwwData.empty()) KDBWebService::SetTribeLives(wwwData);
    };
}

KDBWebService::Body TeamData(const Team& team) {
    KDBWebService::Body fields = KDBWebService::Body::object();
    // The backend wants the record's JSON text as a string, not a nested object.
    fields["teamData"] = engine::JsonRecord::ToText(team);
    return fields;
}

}  // namespace

// The common way out for the tribe calls: it puts the identity keys and the call's own fields into
// one body and starts the request without waiting. The result reaches the caller only through
// done.
void KDBWebService::SendTribeRequest(const std::string& endpoint, Body fields, RequestDone done,
                                     bool withIdentity) {
    Body body = Body::object();
    if (withIdentity) body["allKeys"] = GetMultiKeySetupForSyncingInDynamoDbFormat(true);
    // The fields go in after the identity, so a field named allKeys would replace it. The values
    // can be moved out because fields is this function's own copy.
    for (auto& [key, value] : fields.items()) body[key] = std::move(value);
    StartCoroutine(UtilDoWWWRequest(HttpRequestType::POST, endpoint, std::move(body), std::move(done),
                                    kRequestTimeLimit));
}

// Turns the game's language code into the one the tribe search is sent: "JA" gives "JP", and both
// "CH" and "CS" give "CN". The comparison is exact, so a code without a rule, "FR" or a lower-case
// "en" for instance, comes back unchanged.
std::string KDBWebService::TribeSearchLanguage(const std::string& languageCode) {
    if (languageCode == "EN") return "US";
    if (languageCode == "JA") return "JP";
    if (languageCode == "KO") return "KR";
    if (languageCode == "CH" || languageCode == "CS") return "CN";
    if (languageCode == "DA") return "DK";
    return languageCode;
}

void KDBWebService::GetTeamMemberData(RecordCallback<Member> callback) {
    const std::string endpoint = "GetTeamMemberDataMultikey";
    SendTribeRequest(endpoint, Body::object(), RecordReply(endpoint, std::move(callback)));
}

// With this form a player without a tribe and a failed call look the same to the callback; use the
// form with failed where that matters.
void KDBWebService::GetMyTeam(RecordCallback<Team> callback) {
    const std::string endpoint = "GetMyTeamMultiKey";
    SendTribeRequest(endpoint, Body::object(), RecordReply(endpoint, std::move(callback)));
}

// Keeps "no tribe" and "no answer" apart: a null reply calls callback with nothing, a tribe with
// an id calls it with the tribe, and everything else calls failed. One reply leads to only one of
// the two.
void KDBWebService::GetMyTeam(RecordCallback<Team> callback, std::function<void()> failed) {
    const std::string endpoint = "GetMyTeamMultiKey";
    auto done = [endpoint, callback = std::move(callback), failed = std::move(failed)](bool wwwError,
                                                                                      const std::string& wwwData) {
        if (wwwError) {
            KDebug::LogWarning("www " + endpoint + " error. error data: " + wwwData);
            if (failed) failed();
            return;
        }
        // Null has to be caught here, because ParsedReply returns nothing for it just as it does
        // for a misread.
        auto json = engine::JsonRecord::ParseText(wwwData);
        if (json && json->is_null()) {
            if (callback) callback(std::nullopt);
            return;
        }
        // ParsedReply parses the text again and warns by itself about a wrong shape. It is skipped
        // when the first parse failed, so that error is logged once, by the next line.
        std::optional<Team> team = json ? ParsedReply<Team>(endpoint, wwwData) : std::nullopt;
        if (!json) KDebug::LogWarning("www " + endpoint + ": " + json.error());
        // A tribe without an id is no tribe the player could be in: the reply was something else.
        if (team && !team->id) {
            KDebug::LogWarning("www " + endpoint + ": the reply names no tribe id");
            team.reset();
        }
        if (team) {
            if (callback) callback(team);
        } else if (failed) {
            failed();
        }
    };
    SendTribeRequest(endpoint, Body::object(), std::move(done));
}

void KDBWebService::GetTeamsToJoin(RecordCallback<std::vector<Team>> callback,
                                   const std::string& searchParam) {
    const std::string endpoint = "GetTeamsToJoinMultiKey";
    Body fields = Body::object();
    fields["search"] = searchParam;
    // The search follows the language active at the time of the call, not one stored with the
    // player or the tribe.
    fields["language"] = TribeSearchLanguage(KLocalization::activeLanguage());
    SendTribeRequest(endpoint, std::move(fields), RecordReply(endpoint, std::move(callback)));
}

void KDBWebService::TeamsCreateTeam(RecordCallback<Team> callback, const Team& team) {
    const std::string endpoint = "CreateTeamMultiKey";
    SendTribeRequest(endpoint, TeamData(team), RecordReply(endpoint, std::move(callback)));
}

void KDBWebService::TeamsUpdateTeam(RecordCallback<Team> callback, const Team& team) {
    const std::string endpoint = "UpdateTeamMultiKey";
    SendTribeRequest(endpoint, TeamData(team), RecordReply(endpoint, std::move(callback)));
}

void KDBWebService::TeamsJoinTeam(RecordCallback<Team> callback, const std::string& teamID) {
    const std::string endpoint = "JoinTeamMultiKey";
    // The key is spelled teamID here but teamId in the other calls that send a tribe's id, so it
    // cannot be copied from one to the other.
    SendTribeRequest(endpoint, Body{{"teamID", teamID}}, RecordReply(endpoint, std::move(callback)));
}

void KDBWebService::TeamsAskToJoin(FlagCallback callback, const std::string& teamId) {
    const std::string endpoint = "AskToJoinMultiKey";
    SendTribeRequest(endpoint, Body{{"teamId", teamId}}, FlagReply(endpoint, std::move(callback)));
}

void KDBWebService::TeamsLeaveTeam(FlagCallback callback) {
    const std::string endpoint = "LeaveTeamMultiKey";
    SendTribeRequest(endpoint, Body::object(), FlagReply(endpoint, std::move(callback)));
}

void KDBWebService::TeamsGetRequests(RecordCallback<std::vector<Member>> callback,
                                     const std::string& teamId) {
    const std::string endpoint = "TeamsGetRequestsMultiKey";
    SendTribeRequest(endpoint, Body{{"teamId", teamId}}, RecordReply(endpoint, std::move(callback)));
}

void KDBWebService::TeamsAllowJoin(FlagCallback callback, const std::string& teamId,
                                   const std::string& memberId) {
    const std::string endpoint = "TeamsAllowJoinMultiKey";
    Body fields = Body::object();
    fields["teamId"] = teamId;
    fields["memberId"] = memberId;
    SendTribeRequest(endpoint, std::move(fields), FlagReply(endpoint, std::move(callback)));
}

void KDBWebService::TeamsRejectJoin(FlagCallback callback, const std::string& teamId,
                                    const std::string& memberId) {
    const std::string endpoint = "TeamsRejectJoinMultiKey";
    Body fields = Body::object();
    fields["teamId"] = teamId;
    fields["memberId"] = memberId;
    SendTribeRequest(endpoint, std::move(fields), FlagReply(endpoint, std::move(callback)));
}

void KDBWebService::GetTribeMembers(RecordCallback<std::vector<Member>> callback, const std::string& teamId) {
    const std::string endpoint = "GetTeamMembers";
    // The one call here that passes false for withIdentity: its body holds teamId alone, without
    // allKeys.
    SendTribeRequest(endpoint, Body{{"teamId", teamId}}, RecordReply(endpoint, std::move(callback)), false);
}

// Covers the screen with the loading popup until the reply comes. OnSuccess runs only after a
// request that went through; a failure is shown to the player and not reported to the caller.
void KDBWebService::KickPlayer(const std::string& playerToKick, std::function<void()> OnSuccess) {
    using PopupType = KSingletonePopupController::PopupType;
    if (auto* popups = KSingletonePopupController::Instance())
        popups->ShowPopupOver(PopupType::PopupLoading, {}, true);
    auto done = [OnSuccess = std::move(OnSuccess)](bool wwwError, const std::string& wwwData) {
        // The controller is fetched again rather than captured, as it may have changed or gone
        // while the request ran. The loading popup closes before the outcome is judged, so neither
        // path leaves it open.
        auto* popups = KSingletonePopupController::Instance();
        if (popups) popups->ClosePopupByType(PopupType::PopupLoading);
        if (!wwwError) {
            if (OnSuccess) OnSuccess();
            return;
        }
        KDebug::LogWarning("www KickPLayerMultiKey error. error data: " + wwwData);
        if (popups)
            popups->ShowPopupOver(PopupType::PopupInfo,
                                  {KLocalization::Get("failed"), KLocalization::Get("no_internet_connection"),
                                   KPopupInfo::InfoType::NETWORK});
    };
    SendTribeRequest("KickPLayerMultiKey", Body{{"playerId", playerToKick}}, std::move(done));
}

void KDBWebService::LifeSent(RecordCallback<TribeReward> callback, const std::string& memberToSend) {
    const std::string endpoint = "LifeSentMultiKey";
    Body fields = Body::object();
    fields["memberToSend"] = memberToSend;
    fields["deviceId"] = DeviceInfo::GetDeviceID();
    SendTribeRequest(endpoint, std::move(fields), RecordReply(endpoint, std::move(callback)));
}

void KDBWebService::GetTribeLives() {
    const std::string endpoint = "GetTribeLivesMultiKey";
    SendTribeRequest(endpoint, Body::object(), LivesReply(endpoint));
}

// The reply goes through LivesReply as in GetTribeLives, so a non-empty one that reads replaces
// the waiting lives.
void KDBWebService::LivesUsedTribes(const std::vector<std::string>& livesUsed) {
    const std::string endpoint = "LivesUsedTribesMultiKey";
    Body fields = Body::object();
    // Sent as JSON text inside a string, like teamData: the ids a and b become the string
    // ["a","b"].
    fields["livesUsed"] = engine::JsonRecord::ToText(livesUsed);
    SendTribeRequest(endpoint, std::move(fields), LivesReply(endpoint));
}

// Turns the backend's counts per member into one entry per life: a count of 2 for A and 1 for B
// gives A, A, B. A reply that does not read leaves the present lives alone.
void KDBWebService::SetTribeLives(const std::string& tribeLives) {
    auto json = engine::JsonRecord::ParseText(tribeLives);
    if (!json) {
        KDebug::LogWarning("www tribe lives: " + json.error());
        return;
    }
    // Null leaves no list at all, while an empty array ends below as a list without entries.
    if (json->is_null()) {
        KPlayer::TribesLives.reset();
        return;
    }
    auto lives = engine::JsonRecord::FromJson<std::vector<MemberLife>>(*json);
    if (!lives) {
        KDebug::LogWarning("www tribe lives: " + lives.error());
        return;
    }
    // Collected apart from KPlayer::TribesLives, which is then replaced in one step and never
    // holds a partly built list.
    std::vector<std::string> ids;
    for (const MemberLife& life : *lives) {
        // A count of zero or less adds nothing. The limit inside is tested before each entry
        // across all members, so a reply with exactly the limit passes without a warning.
        for (int32_t i = 0; i < life.count; ++i) {
            // A broken count must not fill the memory; no tribe sends nearly this many.
            if (ids.size() == kMostWaitingTribeLives) {
                KDebug::LogWarning("www tribe lives: more than " + std::to_string(kMostWaitingTribeLives) +
                                   " waiting lives, the rest is left out");
                // The lives gathered up to the limit still replace the old list.
                KPlayer::TribesLives = std::move(ids);
                return;
            }
            ids.push_back(life.playerId);
        }
    }
    KPlayer::TribesLives = std::move(ids);
}
