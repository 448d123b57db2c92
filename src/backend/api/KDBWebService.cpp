/*
 * Sends the game's requests to its backend as JSON and applies the replies to the player state or
 * hands them to callbacks. Requests run through UtilDoWWWRequest, a coroutine that uses the
 * installed transport or HTTP, waits for the outcome and then runs a reply handler; most routines
 * let that handler fill shared state and call their own callback afterwards. Replies with a
 * "Request" flag are read by UtilIsRequestSuccsses, the others as bare values. Web saves and gold
 * syncs each take turns behind a flag, while other calls may overlap. Bodies are built from the
 * static KPlayer state at the time of building.
 */
#include "backend/api/KDBWebService.h"

#include <algorithm>
#include <charconv>
#include <cctype>
#include <cmath>
#include <exception>
#include <memory>
#include <stdexcept>

#include "engine/HttpClient.h"
#include "engine/JsonRecord.h"
#include "engine/Log.h"
#include "foundation/DeviceInfo.h"
#include "foundation/PlatformInfo.h"
#include "foundation/TimeProvider.h"
#include "foundation/VersionInfo.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "player/KSaveLoad.h"
#include "shell/KDebug.h"
#include "shell/popups/WhatsNewController.h"

namespace {

// "true"/"false" in any letter case, blanks around allowed.
std::optional<bool> ParseBooleanText(std::string text) {
    // The unsigned char parameter matters: std::isspace is undefined for negative values, which
    // bytes above 127 become where plain char is signed.
    auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
    text.erase(text.begin(), std::find_if_not(text.begin(), text.end(), blank));
    // base() of the reverse iterator points just past the last character that is not blank, so
    // "True  " is cut to "True". A text of blanks alone was already emptied by the line above.
    text.erase(std::find_if_not(text.rbegin(), text.rend(), blank).base(), text.end());
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    if (text == "true") return true;
    if (text == "false") return false;
    // Texts such as "1" or "yes" end here too; numbers count as flags only when RequestFlag meets
    // them as JSON numbers.
    return std::nullopt;
}

// "Request" read as a boolean: JSON booleans as they are, numbers by being non-zero, null as
// false, the texts true and false in any case. Anything else throws.
bool RequestFlag(const KDBWebService::Body& value) {
    if (value.is_boolean()) return value.get<bool>();
    // Read as double so that integers and fractions share one test: 0 and 0.0 are false, while 1,
    // -1 and 0.5 are true.
    if (value.is_number()) return value.get<double>() != 0.0;
    if (value.is_null()) return false;
    if (value.is_string()) {
        if (auto flag = ParseBooleanText(value.get<std::string>())) return *flag;
        // Both callers catch this: UtilIsRequestSuccsses turns it into a failed request, and
        // ApplyGoldReply into a reply that installs nothing.
        throw std::invalid_argument("String '" + value.get<std::string>() +
                                    "' was not recognized as a valid Boolean.");
    }
    throw std::invalid_argument("Request is not a boolean: " + value.dump());
}

// A value as the backend's Key/Value lists carry it.
std::string ValueText(const KDBWebService::Body& value) {
    if (value.is_string()) return value.get<std::string>();
    // Capitalised, unlike JSON's own true and false; GoldSyncBody writes its flags in the same
    // spelling.
    if (value.is_boolean()) return value.get<bool>() ? "True" : "False";
    if (value.is_null()) return "";
    // Numbers, arrays and objects travel as their compact JSON text, so 12 becomes "12". The
    // replace handler keeps text that is not UTF-8 from throwing here.
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

KDBWebService::Body Pair(const std::string& key, std::string value) {
    KDBWebService::Body pair = KDBWebService::Body::object();
    pair["Key"] = key;
    pair["Value"] = std::move(value);
    return pair;
}

// The end of a save (the web store's or the record's): the reply is read, its outcome changes
// nothing.
void SaveEnded(bool wwwError, const std::string& wwwData) {
    if (wwwError) {
        KDebug::LogWarning("www KSSaveUserData error. error data: " + wwwData);
        return;
    }
    KDBWebService::Body ignored;
    // Called for the warning it logs on an unreadable reply; the parsed body and the result are
    // both dropped.
    KDBWebService::UtilIsRequestSuccsses(wwwData, ignored);
}

// A local static is built on first use, so a transport can be installed at any point of start-up.
// While it is empty, requests go over HTTP.
KDBWebService::Transport& CurrentTransport() {
    static KDBWebService::Transport transport;
    return transport;
}

}  // namespace

KDBWebService::KDBWebService() : machineID_(DeviceInfo::GetDeviceName()) {}

// The transport is shared by every instance of the service. Passing an empty function goes back to
// HTTP.
void KDBWebService::SetTransport(Transport transport) {
    CurrentTransport() = std::move(transport);
}

// The time limit comes out between 1 and 3600 seconds: 12.7 becomes 12, 0.4 becomes 1 and 5000
// becomes 3600.
engine::HttpRequest KDBWebService::BuildHttpRequest(const Request& request) {
    engine::HttpRequest http;
    // Whole seconds, as the backend's limits are given; never below one, which would mean no
    // limit at all to the HTTP layer.
    http.timeoutSeconds = request.limitTime >= 1 ? std::floor(std::min(request.limitTime, 3600.0f)) : 1.0;
    // A GET does not carry dataToSend, and its address ends with a slash that the POST address
    // does not have.
    if (request.requestType == HttpRequestType::GET) {
        http.method = engine::HttpMethod::Get;
        http.url = BaseAddress() + request.wwwMethod + "/";
        return http;
    }
    // A request without data still posts the text {}, so the body agrees with the JSON content
    // type set below.
    http.method = engine::HttpMethod::Post;
    http.url = BaseAddress() + request.wwwMethod;
    // Text that is not UTF-8 goes out with replacement characters rather than failing the request.
    http.body = request.dataToSend.is_null()
                    ? "{}"
                    : request.dataToSend.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    http.headers.push_back({"Content-Type", "application/json"});
    return http;
}

// Reports through done as an error flag and a text. Without a connection the text is
// NoConnectionError with the client's reason in brackets; otherwise it is the response body.
void KDBWebService::SendOverHttp(const Request& request, RequestDone done) {
    engine::HttpClient::Send(BuildHttpRequest(request))
        .ContinueWith([done](const engine::Task<engine::HttpResponse>& reply) {
            // The client reports failures as outcomes; should it ever fault, the caller still hears.
            if (!reply.IsSuccessful()) return done(true, "");
            const engine::HttpResponse& response = reply.Result();
            if (response.outcome == engine::HttpOutcome::ConnectionError)
                return done(true, std::string(NoConnectionError) + " (" + response.error + ")");
            // The body is passed on for a bad status as well, so the handlers can log what the
            // server answered.
            done(!response.ok(), response.body);
        });
}

// Suspends until the transport has called done and runs actionToDo afterwards in this coroutine,
// not inside the transport's call. The parameters are taken by value because the coroutine uses
// them after it has been suspended, when the caller's objects may be gone.
engine::Routine KDBWebService::UtilDoWWWRequest(HttpRequestType requestType, std::string wwwMethod,
                                                Body dataToSend, RequestDone actionToDo, float limitTime) {
    struct Outcome {
        bool ended = false;
        bool wwwError = true;
        std::string wwwData;
    };
    // Shared, not a plain local: the transport may hold done longer than this routine lives, and a
    // late call must still have somewhere to write.
    auto outcome = std::make_shared<Outcome>();
    RequestDone done = [outcome](bool wwwError, const std::string& wwwData) {
        // The first answer counts; a second call of done cannot change what the handler is about
        // to see.
        if (outcome->ended) return;
        *outcome = Outcome{true, wwwError, wwwData};
    };
    // wwwMethod is copied, not moved, as the log lines below still need it.
    Request request{requestType, wwwMethod, std::move(dataToSend), limitTime};
    if (const Transport& transport = CurrentTransport())
        transport(request, done);
    else
        SendOverHttp(request, done);

    auto ended = [outcome] { return outcome->ended; };
    // This wait has no limit of its own, so a transport must call done in the end, for failures
    // and time-outs too. limitTime is merely handed to the transport.
    co_await engine::WaitUntil(ended);
    if (!actionToDo) co_return;
    // A handler's exception is logged and stops here, so the routine that awaits this one carries
    // on. KSaveWebPlayerData and KSyncPlayerGold rely on that to clear their flags, and others to
    // reach their final callback.
    try {
        actionToDo(outcome->wwwError, outcome->wwwData);
    } catch (const std::exception& e) {
        KDebug::LogError("www " + wwwMethod + " callback failed: " + e.what());
    } catch (...) {
        KDebug::LogError("www " + wwwMethod + " callback failed");
    }
}

std::string KDBWebService::localDebugWebServiceUrl() {
    return "http://127.0.0.1:8080/";
}

std::string KDBWebService::BaseAddress() {
    // The local server wins when both debug flags are set; webServiceUrl is used when neither is.
    if (KDebug::isLocalServerTestingActive) return localDebugWebServiceUrl();
    if (KDebug::isKumbaDebugActive) return debugWebServiceUrl;
    return webServiceUrl;
}

// Returns the value of the reply's "Request" member. returnData receives the whole object whenever
// that flag can be read, even when it is false, and is an empty object in every other case, so
// callers can search it without checking its type.
bool KDBWebService::UtilIsRequestSuccsses(const std::string& data, Body& returnData) {
    returnData = Body::object();
    if (data.empty()) return false;
    try {
        Body value = Body::parse(data);
        // The reply may be the object itself or a JSON string that holds the object's text. One
        // layer of string is taken off; a bare object is dumped and parsed again to the same
        // content.
        std::string text = value.is_string() ? value.get<std::string>() : value.dump();
        Body reply = Body::parse(text);
        if (!reply.is_object()) throw std::invalid_argument("the reply is not an object: " + text);
        auto flag = reply.find("Request");
        // A missing "Request" fails without a warning, while an unreadable one throws and is
        // logged below.
        if (flag == reply.end()) return false;
        // May throw, so it runs before returnData is filled: a reply with a bad flag leaves no
        // half-accepted body behind.
        bool success = RequestFlag(*flag);
        returnData = std::move(reply);
        return success;
    } catch (const std::exception& e) {
        returnData = Body::object();
        KDebug::LogWarning(std::string("WWW Request exception: ") + e.what());
        return false;
    }
}

// Collects the ids under which the backend may know this player. useFirstDeviceId swaps the
// current device id for the stored first one, which FetchUserUniqueIdOriginal asks for; the save,
// load and gold calls use the current id.
KDBWebService::StringDictionary KDBWebService::GetMultiKeySetupForSyncing(bool useFirstDeviceId) {
    StringDictionary keys;
    keys["deviceId"] = useFirstDeviceId ? KPlayerPrefs::GetFirstDeviceId() : DeviceInfo::GetDeviceID();
    // Never empty: a player who is not signed in is "0" to the backend.
    const std::string& fbID = KPlayer::myFBUser.fbID;
    keys["facebookId"] = fbID.empty() ? "0" : fbID;
    // With no such id the key is left out altogether, unlike facebookId, which is sent as "0".
    if (std::optional<std::string> gpgs = GamesServiceIdToSend()) keys["gpgsId"] = *gpgs;
    return keys;
}

KDBWebService::Body KDBWebService::GetMultiKeySetupForSyncingInDynamoDbFormat(bool useFirstDeviceId) {
    return DynamoDictionaryFormat(GetMultiKeySetupForSyncing(useFirstDeviceId));
}

// Turns a dictionary into a list of pairs: gold 5 under "Gold" becomes
// [{"Key":"Gold","Value":"5"}]. An empty dictionary gives an empty list, not null.
KDBWebService::Body KDBWebService::DynamoDictionaryFormat(const StringDictionary& dictionary) {
    Body list = Body::array();
    for (const auto& [key, value] : dictionary) list.push_back(Pair(key, value));
    return list;
}

KDBWebService::Body KDBWebService::DynamoDictionaryFormat(const Body& dictionary) {
    Body list = Body::array();
    // Anything but an object, null included, gives an empty list instead of an error.
    if (!dictionary.is_object()) return list;
    for (const auto& [key, value] : dictionary.items()) list.push_back(Pair(key, ValueText(value)));
    return list;
}

// A snapshot of the device and the player with every value as text. It goes into the new-player,
// the Facebook user and the gold sync requests, so a key added here changes all three.
KDBWebService::StringDictionary KDBWebService::GetPlayerDeviceData() {
    StringDictionary data;
    data["DeviceModel"] = DeviceInfo::GetDeviceModel();
    data["DeviceName"] = DeviceInfo::GetDeviceName();
    data["DeviceType"] = DeviceInfo::GetDeviceType();
    data["DeviceID"] = DeviceInfo::GetDeviceID();
    data["Gold"] = std::to_string(KPlayer::gold);
    data["Potions"] = std::to_string(KPlayer::GetPlayerPotions());
    data["Lives"] = std::to_string(KPlayer::GetPlayerLives());
    // Boosters count from 1, so the keys run from "Booster1" up to and including kBoosterCount.
    for (int booster = 1; booster <= KPlayer::kBoosterCount; ++booster)
        data["Booster" + std::to_string(booster)] = KPlayer::GetPlayerBoostersString(booster);
    data["Segmentation"] = std::to_string(KPlayer::GetPlayerSegmentation());
    data["LastSaveTime"] = KPlayer::lastSaveTime;
    data["Last5LivesTime"] = KPlayer::last5LivesTime;
    data["OperatingSystem"] = PlatformInfo::GetOperatingSystem();
    data["Platform"] = PlatformInfo::GetRuntimePlatform();
    data["AppVersion"] = VersionInfo::Current().ToString();
    data["Language"] = PlatformInfo::GetSystemLanguage();
    return data;
}

bool KDBWebService::GetFacebookID(std::optional<std::string>& fbid) const {
    fbid.reset();
    const std::string& id = KPlayer::myFBUser.fbID;
    // An empty id and "0" both mean that nobody is signed in.
    if (!id.empty() && id != "0") {
        fbid = id;
        return true;
    }
    // In the editor the device name taken at construction stands in for the id. Elsewhere the call
    // returns false and fbid stays without a value.
    if (PlatformInfo::IsEditor()) {
        fbid = machineID_;
        return true;
    }
    return false;
}

void KDBWebService::SaveWebData(const std::string& dataToSave) {
    // Queued before the flag is checked, so texts are saved in the order of the calls. While a
    // save is running this is all that happens, and the loop in KSaveWebPlayerData picks the text
    // up.
    webDataToSaveQueue.push_back(dataToSave);
    if (webDataSaveInProgress) return;
    std::string next = std::move(webDataToSaveQueue.front());
    webDataToSaveQueue.pop_front();
    StartCoroutine(KSaveWebPlayerData(std::move(next)));
}

engine::Routine KDBWebService::KSaveWebPlayerData(std::string webDataToSave) {
    // Held for the whole run and not per request, so a text that arrives while one is being sent
    // waits in the queue and does not start a second routine.
    webDataSaveInProgress = true;
    for (;;) {
        // Built anew for each text, so a save that waited in the queue carries the player id valid
        // when it is sent.
        Body body = {{"fbid", KPlayer::GetPlayerFBID()}, {"dataToSave", webDataToSave}};
        co_await UtilDoWWWRequest(HttpRequestType::POST, "SaveWebData", std::move(body), SaveEnded,
                                  kRequestTimeLimit);
        // A failed save is not put back: SaveEnded logs it and the loop goes on to the next text.
        if (webDataToSaveQueue.empty()) break;
        // Swapping takes over the next text without a copy; the one already sent ends up in the
        // queue's front and is popped with it.
        webDataToSaveQueue.front().swap(webDataToSave);
        webDataToSaveQueue.pop_front();
    }
    // Nothing suspends between the check for an empty queue and this line, so no other coroutine
    // on this thread can add a text in between that would be left waiting.
    webDataSaveInProgress = false;
}

// ---- Player record ----

namespace {

// The reply's dictionary merged into a copy of `current`; `current` itself when the merge fails.
Player MergedReply(const Player& current, const KDBWebService::Body& reply, bool& merged) {
    // The merge may throw after changing some members, so it works on a copy and the caller gets
    // either a complete merge or the old data.
    Player copy = current;
    merged = false;
    try {
        copy.UpdatePlayerDataFromDictionary(reply);
        merged = true;
        return copy;
    } catch (const std::exception& e) {
        KDebug::LogWarning(std::string("www player data does not read: ") + e.what());
        return current;
    }
}

// A bare reply value as text: a JSON string's content, any other value's JSON; none for empty
// text, null or text that is not JSON.
std::optional<std::string> BareText(const std::string& data, std::string& why) {
    auto parsed = engine::JsonRecord::ParseText(data);
    if (!parsed) {
        why = parsed.error();
        return std::nullopt;
    }
    if (parsed->is_null()) {
        why = "the reply is null";
        return std::nullopt;
    }
    // A quoted empty string yields an empty text here, not none, which is why FetchUserUniqueId
    // tests for empty itself. The number 42 comes back as "42".
    return parsed->is_string() ? parsed->get<std::string>() : engine::JsonRecord::Dump(*parsed);
}

}  // namespace

void KDBWebService::SavePlayerData(Player::UpdateDictionary dataToSave, const std::string& log) {
    StartCoroutine(KSavePlayerData(std::move(dataToSave), log));
}

engine::Routine KDBWebService::KSavePlayerData(Player::UpdateDictionary dataToSave,
                                               std::string logActionDescription) {
    // These five entries replace any of the same name in the caller's dictionary. They are read
    // when the routine runs, not when the change was collected.
    dataToSave["LastSaveTime"] = KPlayer::lastSaveTime;
    dataToSave["Platform"] = PlatformInfo::GetPlayingPlatform();
    dataToSave["Point"] = logActionDescription;
    dataToSave["Email"] = KPlayer::GetPlayerEmail();
    dataToSave["PlayerName"] = KPlayer::GetPlayerName();
    StringDictionary changes(dataToSave.begin(), dataToSave.end());
    Body body = Body::object();
    body["allKeys"] = GetMultiKeySetupForSyncingInDynamoDbFormat(false);
    body["dataToUpdate"] = DynamoDictionaryFormat(changes);
    co_await UtilDoWWWRequest(HttpRequestType::POST, "SaveUserDataMultiKey", std::move(body), SaveEnded,
                              kRequestTimeLimit);
}

// Asks for the stored record and merges it over a copy of the loaded user. The callback gets the
// merged copy and true, or the unchanged copy and false after an error, a refusal or a reply that
// does not merge. The loaded user is not replaced here; that is left to the callback.
engine::Routine KDBWebService::KGetPlayerData(PlayerCallback returnPlayerCallback) {
    auto copy = std::make_shared<Player>(Player::GetCurrentLoadedUser());
    auto success = std::make_shared<bool>(false);
    Body body = Body::object();
    body["allKeys"] = GetMultiKeySetupForSyncingInDynamoDbFormat(false);
    body["playerData"] = nullptr;
    // Present on the Facebook platform alone; elsewhere the key is missing, not false.
    if (PlatformInfo::IsFbPlatform()) body["isWeb"] = true;
    // The handler and the routine share copy and success through the captured pointers. The
    // handler has run by the time the co_await below returns, so the callback sees its results.
    auto done = [copy, success](bool wwwError, const std::string& wwwData) {
        if (wwwError) {
            KDebug::LogWarning("www KSGetPlayerData error. error data: " + wwwData);
            return;
        }
        Body reply;
        if (!UtilIsRequestSuccsses(wwwData, reply)) return;
        *copy = MergedReply(*copy, reply, *success);
    };
    co_await UtilDoWWWRequest(HttpRequestType::POST, "GetAllUserDataMultiKey", std::move(body), done,
                              kRequestTimeLimit);
    if (returnPlayerCallback) returnPlayerCallback(*copy, *success);
}

// Registers this device with its player data and learns whether the backend regards it as a new
// game. There is no callback: the outcome is KPlayer::newGame and a save, and both are skipped
// when the reply fails or lacks a readable "NewGame".
engine::Routine KDBWebService::KSetNewPlayer() {
    Body body = Body::object();
    body["deviceID"] = DeviceInfo::GetDeviceID();
    body["playerData"] = DynamoDictionaryFormat(GetPlayerDeviceData());
    auto done = [](bool wwwError, const std::string& wwwData) {
        if (wwwError) {
            KDebug::LogWarning("www KSGetPlayerData error. error data: " + wwwData);
            return;
        }
        Body reply;
        if (!UtilIsRequestSuccsses(wwwData, reply)) return;
        auto newGame = reply.find("NewGame");
        if (newGame == reply.end()) return;
        // Stricter than RequestFlag: a number or null is not taken as a flag, so a "NewGame" of 1
        // is logged and dropped.
        std::optional<bool> flag = newGame->is_boolean()  ? std::optional<bool>(newGame->get<bool>())
                                   : newGame->is_string() ? ParseBooleanText(newGame->get<std::string>())
                                                          : std::nullopt;
        if (!flag) {
            KDebug::LogWarning("www SetNewPlayer: \"NewGame\" is not a boolean: " + newGame->dump());
            return;
        }
        // The Facebook platform ends up with false whatever the flag says, but the flag must still
        // be readable to get this far.
        KPlayer::newGame = PlatformInfo::IsFbPlatform() ? false : *flag;
        // Saved after newGame is set, so that the save can take in the new value.
        KSaveLoad::SaveData("NewGameSet", std::nullopt);
    };
    co_await UtilDoWWWRequest(HttpRequestType::POST, "SetNewPlayer", std::move(body), done,
                              kRequestTimeLimit);
}

engine::Routine KDBWebService::CreateUserWithFbId(
    std::string fbid, std::function<void(const Player& player)> returnPlayerCallback) {
    // Adapts the callback to the answered form and drops the flag, so this caller cannot tell a
    // fresh record from the unchanged copy.
    std::function<void(const Player&, bool)> ignoringTheAnswer = [returnPlayerCallback](const Player& player, bool) {
        if (returnPlayerCallback) returnPlayerCallback(player);
    };
    co_await CreateUserWithFbIdAnswered(std::move(fbid), std::move(ignoringTheAnswer));
}

// answered tells that the backend accepted the request, not that its record could be used: when
// the merge fails it is still true and the player is the unchanged copy. KGetPlayerData reports
// false in that case.
engine::Routine KDBWebService::CreateUserWithFbIdAnswered(
    std::string fbid, std::function<void(const Player& player, bool answered)> returnPlayerCallback) {
    StringDictionary data = GetPlayerDeviceData();
    // Level scores and the garden are added to the device data for this request alone; the
    // new-player and gold requests go without them.
    data["Levels"] = KPlayer::GetLevelScoresToString();
    data["Garden"] = KPlayer::GetGardenToString();
    auto copy = std::make_shared<Player>(Player::GetCurrentLoadedUser());
    auto answered = std::make_shared<bool>(false);
    Body body = Body::object();
    body["deviceID"] = DeviceInfo::GetDeviceID();
    body["fbid"] = fbid;
    body["playerData"] = DynamoDictionaryFormat(data);
    auto done = [copy, answered](bool wwwError, const std::string& wwwData) {
        if (wwwError) {
            KDebug::LogWarning("www CreateUserWithFbId error. error data: " + wwwData);
            return;
        }
        Body reply;
        if (!UtilIsRequestSuccsses(wwwData, reply)) return;
        bool merged = false;
        *copy = MergedReply(*copy, reply, merged);
        *answered = true;
    };
    co_await UtilDoWWWRequest(HttpRequestType::POST, "CreateUserWithFbId", std::move(body), done,
                              kRequestTimeLimit);
    if (returnPlayerCallback) returnPlayerCallback(*copy, *answered);
}

// Runs success when the backend answers with status 0. Any other status, a missing one or a failed
// request is logged and success is not called, so a caller must not wait for it.
void KDBWebService::CheckLogAppVersion(std::function<void()> success) {
    Body body = Body::object();
    body["appVersion"] = VersionInfo::Current().ToString();
    auto done = [success](bool wwwError, const std::string& wwwData) {
        if (wwwError) {
            KDebug::LogWarning("www WCheckLogAppVersion error. error data: " + wwwData);
            return;
        }
        Body reply;
        // The result is ignored because "status" decides here. If the reply cannot be read or has
        // no "Request", it is an empty object, and the search below ends in the branch for a
        // missing status.
        UtilIsRequestSuccsses(wwwData, reply);
        auto status = reply.find("status");
        if (status == reply.end()) {
            KDebug::LogWarning("www WCheckLogAppVersion data[status] exception");
            return;
        }
        // The number 0 and the text "0" both come out as "0", so either form is accepted.
        const std::string text = status->is_string() ? status->get<std::string>() : status->dump();
        if (text == "0") {
            if (success) success();
        } else {
            KDebug::LogWarning("www WCheckLogAppVersion status != 0");
        }
    };
    StartCoroutine(UtilDoWWWRequest(HttpRequestType::POST, "CheckLogAppVersion", std::move(body), done,
                                    kRequestTimeLimit));
}

// Asks the backend for the player's id, which arrives as a bare value and not as an object with a
// "Request" flag. The callback runs after failures too.
engine::Routine KDBWebService::FetchUserUniqueId(UniqueIdCallback callback, bool useFirstDeviceId) {
    Body body = Body::object();
    body["allKeys"] = GetMultiKeySetupForSyncingInDynamoDbFormat(useFirstDeviceId);
    // Stays as constructed unless the handler reads an id that is not empty, so this is what the
    // callback gets after any failure.
    auto response = std::make_shared<UniqueIdResponse>();
    auto done = [response](bool wwwError, const std::string& wwwData) {
        if (wwwError) {
            KDebug::LogWarning("www GetUserGuidMultiKey error. error data: " + wwwData);
            return;
        }
        std::string why;
        std::optional<std::string> id = BareText(wwwData, why);
        // An empty id is no id: it would make every later look-up ask again anyway.
        if (id && id->empty()) why = "the id is empty";
        if (!id || id->empty()) {
            KDebug::LogError("www GetUserGuidMultiKey: " + why);
            return;
        }
        *response = UniqueIdResponse(UniqueIdStatus::Success, *id);
    };
    co_await UtilDoWWWRequest(HttpRequestType::POST, "GetUserGuidMultiKey", std::move(body), done,
                              kRequestTimeLimit);
    if (callback) callback(*response);
}

engine::Routine KDBWebService::FetchUserUniqueIdCurrent(UniqueIdCallback callback) {
    co_await FetchUserUniqueId(std::move(callback), false);
}

engine::Routine KDBWebService::FetchUserUniqueIdOriginal(UniqueIdCallback callback) {
    co_await FetchUserUniqueId(std::move(callback), true);
}

// Asks for the deletion itself, with the Facebook id as KPlayer gives it, "0" included. The calls
// that request, cancel or query a deletion send an empty text in place of "0".
engine::Routine KDBWebService::DeleteData(std::function<void(bool)> callback) {
    const std::string& social = KPlayer::GetPlayerFBID();
    Body body = Body::object();
    body["fbid"] = social;
    body["deviceid"] = DeviceInfo::GetDeviceID();
    auto deleted = std::make_shared<bool>(false);
    auto done = [deleted](bool wwwError, const std::string& wwwData) {
        if (wwwError) {
            KDebug::LogWarning("www DeleteAllUserData error. error data: " + wwwData);
            return;
        }
        auto parsed = engine::JsonRecord::ParseText(wwwData);
        std::optional<bool> flag;
        // Both true and "True" are accepted. A number, null or an unreadable reply leaves the flag
        // unset and is reported as not deleted.
        if (parsed && parsed->is_boolean()) flag = parsed->get<bool>();
        if (parsed && parsed->is_string()) flag = ParseBooleanText(parsed->get<std::string>());
        if (!flag) {
            KDebug::LogWarning("www DeleteAllUserData: the reply is not a boolean: " + wwwData);
            return;
        }
        *deleted = *flag;
    };
    co_await UtilDoWWWRequest(HttpRequestType::POST, "DeleteAllUserData", std::move(body), done,
                              kRequestTimeLimit);
    if (callback) callback(*deleted);
}

// ---- Account deletion and what's new ----

std::string KDBWebService::SocialIdOrEmpty() {
    const std::string& social = KPlayer::GetPlayerFBID();
    return social == "0" ? std::string() : social;
}

namespace {

// A bare true or false, as a JSON boolean or as text in any letter case.
std::optional<bool> BareBoolean(const std::string& wwwData, std::string& why) {
    // BareText turns a JSON true into the text true, so both forms pass through one parser. The
    // number 1 becomes "1" and is refused, with the reason in why.
    std::optional<std::string> text = BareText(wwwData, why);
    if (!text) return std::nullopt;
    std::optional<bool> flag = ParseBooleanText(*text);
    if (!flag) why = "String '" + *text + "' was not recognized as a valid Boolean.";
    return flag;
}

// Shared by the request, the cancellation and the status query for a deletion, so all three name
// the player in the same way.
KDBWebService::Body DeletionBody() {
    KDBWebService::Body body = KDBWebService::Body::object();
    body["fbid"] = KDBWebService::SocialIdOrEmpty();
    body["deviceid"] = DeviceInfo::GetDeviceID();
    return body;
}

}  // namespace

void KDBWebService::RequestDataDeletion(std::function<void(bool, int64_t)> callback) {
    // Taken once, before sending: the backend and the callback get the same time, however long the
    // answer takes.
    const int64_t ticks = TimeProvider::Current().Now().Ticks();
    Body body = DeletionBody();
    body["timeRequested"] = std::to_string(ticks);
    auto done = [callback, ticks](bool wwwError, const std::string& wwwData) {
        if (wwwError) {
            KDebug::LogWarning("www RequestDataDeletion error. error data: " + wwwData);
            if (callback) callback(false, 0);
            return;
        }
        std::string why;
        std::optional<bool> accepted = BareBoolean(wwwData, why);
        if (!accepted) KDebug::LogWarning("www RequestDataDeletion: " + why);
        const bool ok = accepted.value_or(false);
        // The time goes along with an acceptance alone; a refusal or an unreadable answer gives
        // false and 0, just like a failed request.
        if (callback) callback(ok, ok ? ticks : 0);
    };
    StartCoroutine(UtilDoWWWRequest(HttpRequestType::POST, "RequestDataDeletion", std::move(body), done,
                                    kRequestTimeLimit));
}

void KDBWebService::RemoveDataDeletionRequest(std::function<void(bool)> callback) {
    auto done = [callback](bool wwwError, const std::string& wwwData) {
        if (wwwError) {
            KDebug::LogWarning("CancelDataDeletion error data: " + wwwData);
            if (callback) callback(false);
            return;
        }
        std::string why;
        std::optional<bool> accepted = BareBoolean(wwwData, why);
        if (!accepted) KDebug::LogWarning("CancelDataDeletion: " + why);
        // False covers a refusal as well as an unreadable answer; the log tells them apart.
        if (callback) callback(accepted.value_or(false));
    };
    StartCoroutine(UtilDoWWWRequest(HttpRequestType::POST, "CancelDataDeletion", DeletionBody(), done,
                                    kRequestTimeLimit));
}

// Reads the state of a deletion request as its time in ticks and whether it stands. A
// timeRequested of "123" with a deleteRequested of "True" gives 123 and true. A reply that cannot
// be read in full gives 0 and false, never one half of the pair.
std::pair<int64_t, bool> KDBWebService::ParseDataDeletionStatus(const std::string& wwwData) {
    const std::pair<int64_t, bool> none{0, false};
    auto outer = engine::JsonRecord::ParseText(wwwData);
    if (!outer) {
        KDebug::LogWarning("www GetRequestedDataStatus: " + outer.error());
        return none;
    }
    // A string holding the object's text and the bare object read alike.
    const std::string inner = outer->is_string() ? outer->get<std::string>() : engine::JsonRecord::Dump(*outer);
    auto dictionary = engine::JsonRecord::ParseText(inner);
    if (!dictionary) {
        KDebug::LogWarning("www GetRequestedDataStatus: " + dictionary.error());
        return none;
    }
    // An empty object, or one that lacks either key, means no request and is not logged, unlike
    // text that cannot be read.
    if (!dictionary->is_object() || dictionary->empty()) return none;
    auto time = dictionary->find("timeRequested");
    auto requested = dictionary->find("deleteRequested");
    if (time == dictionary->end() || requested == dictionary->end()) return none;
    // Either value may come as text or as a plain JSON value: 123 and "123" give the same text
    // here, as do true and "true" below.
    const std::string timeText = time->is_string() ? time->get<std::string>() : time->dump();
    const std::string flagText = requested->is_string() ? requested->get<std::string>() : requested->dump();
    int64_t ticks = 0;
    const char* end = timeText.data() + timeText.size();
    auto [at, error] = std::from_chars(timeText.data(), end, ticks);
    std::optional<bool> flag = ParseBooleanText(flagText);
    // from_chars stops at the first character it cannot use, so "12ab" would pass as 12 without
    // the comparison with end. It skips no blanks and takes no plus sign, so " 12" and "+12" are
    // refused as well.
    if (error != std::errc() || at != end || !flag) {
        KDebug::LogWarning("www GetRequestedDataStatus: unreadable status " + inner);
        return none;
    }
    return {ticks, *flag};
}

engine::Routine KDBWebService::GetDataDeletionInfo(std::function<void(int64_t, bool)> callback) {
    // Starts as "no request", which is also what the callback gets when the call fails.
    auto status = std::make_shared<std::pair<int64_t, bool>>(0, false);
    auto done = [status](bool wwwError, const std::string& wwwData) {
        if (wwwError) {
            KDebug::LogWarning("www GetRequestedDataStatus error. error data: " + wwwData);
            return;
        }
        *status = ParseDataDeletionStatus(wwwData);
    };
    // Named first: a temporary made inside co_await is destroyed twice by this compiler.
    Body body = DeletionBody();
    co_await UtilDoWWWRequest(HttpRequestType::POST, "GetRequestedDataStatus", std::move(body), done,
                              kRequestTimeLimit);
    if (callback) callback(status->first, status->second);
}

// ---- Gold ----

void KDBWebService::SyncPlayerGold(int32_t gold, const std::string& product, GoldSyncDone actionToDo,
                                   bool syncGold) {
    // Wraps the caller's callback with the bookkeeping that follows a sync. The callback runs
    // first, so the checks below see any change it makes to the player.
    GoldSyncDone completion = [gold, product, actionToDo = std::move(actionToDo)](bool dbConnect, bool sync) {
        if (actionToDo) actionToDo(dbConnect, sync);
        // A spend is a negative amount: -30 is recorded as 30 spent on product, and only if the
        // backend confirmed the sync.
        if (gold < 0 && sync && KPlayer::GetPlayerGold(true) >= 0) KPlayer::RecordGoldSpend(-gold, product);
        // Does not depend on the sync's outcome. For a segmentation of 1 or more it lifts
        // goldPurchased from 0 to 1 and leaves other values alone.
        if (KPlayer::GetPlayerSegmentation() >= 1 && KPlayer::goldPurchased == 0) KPlayer::goldPurchased = 1;
    };
    StartCoroutine(KSyncPlayerGold(gold, product, syncGold, std::move(completion)));
}

KDBWebService::Body KDBWebService::GoldSyncBody(int32_t gold, const std::string& product, bool syncGold) {
    StringDictionary playerData = GetPlayerDeviceData();
    // Replaces the player's current gold, which GetPlayerDeviceData has just put there, with the
    // amount being synced.
    playerData["Gold"] = std::to_string(gold);  // keeps its place in the block
    playerData["SyncGold"] = syncGold ? "True" : "False";
    playerData["NewGame"] = KPlayer::newGame ? "True" : "False";
    Body body = Body::object();
    body["allKeys"] = GetMultiKeySetupForSyncingInDynamoDbFormat(false);
    body["playerData"] = DynamoDictionaryFormat(playerData);
    // Without a product the key is left out, not sent empty.
    if (!product.empty()) body["product"] = product;
    body["campaign"] = KPlayerPrefs::GetCampaignName();
    return body;
}

// Installs the gold and the segmentation the backend reports and returns its "Sync" flag. The two
// values are taken over even when that flag is false, as long as "Request" was true and the
// members can be read.
bool KDBWebService::ApplyGoldReply(const std::string& wwwData) {
    Body reply;
    if (!UtilIsRequestSuccsses(wwwData, reply)) return false;
    auto synced = reply.find("Sync");
    if (synced == reply.end()) return false;
    try {
        const bool sync = RequestFlag(*synced);
        // Read both before installing either, so a bad member changes nothing.
        std::optional<int32_t> total, segment;
        // A missing member leaves its value alone. A member of the wrong type, such as the text
        // "50", throws and ends in the catch below.
        if (auto it = reply.find("Gold"); it != reply.end()) total = it->get<int32_t>();
        if (auto it = reply.find("Segmentation"); it != reply.end()) segment = it->get<int32_t>();
        if (total) KPlayer::SetPlayerGold(*total);
        if (segment) KPlayer::segmentationOld = *segment;
        return sync;
    } catch (const std::exception& e) {
        KDebug::LogWarning(std::string("SyncPlayerGold reply not read: ") + e.what());
        return false;
    }
}

// Sends one gold change at a time: a routine that finds another sync under way looks again every
// half second. completion is called without a check, so it must not be empty; SyncPlayerGold
// passes its own wrapper.
engine::Routine KDBWebService::KSyncPlayerGold(int32_t gold, std::string product, bool syncGold,
                                               GoldSyncDone completion) {
    bool dbConnect = false;
    bool sync = false;
    while (isGoldSyncing) co_await engine::WaitForSeconds(0.5f);
    // Nothing suspends between the last check of the flag and this line, so two waiting routines
    // on one thread cannot both go ahead.
    isGoldSyncing = true;
    // Refers to locals of this coroutine. That holds because the handler is run by the request
    // routine awaited below, while this frame is still alive.
    RequestDone ended = [&dbConnect, &sync](bool wwwError, const std::string& wwwData) {
        if (wwwError) {
            engine::Log::Warning("www SyncPlayerGold error. error data: " + wwwData);
            return;
        }
        // Any answer counts as a connection, even one that is refused or unreadable, so completion
        // may get true and false.
        dbConnect = true;
        sync = ApplyGoldReply(wwwData);
    };
    // The body is built after the wait, so the device data is current when it is sent, while gold
    // is still the amount the caller gave.
    engine::Routine request =
        UtilDoWWWRequest(HttpRequestType::POST, "SyncPlayerGoldMultiKey",
                         GoldSyncBody(gold, product, syncGold), std::move(ended), goldSyncTimeLimit);
    co_await std::move(request);
    // Cleared before completion runs, so a completion that starts another sync finds the way free,
    // and one that throws cannot leave the flag set.
    isGoldSyncing = false;
    completion(dbConnect, sync);
}
