// The small calls other features make of the backend: the player's motive segments, the
// segmentation and behaviour counters behind offers and ads, the survey's status, the support
// form and the games-service id. Their replies are bare JSON values. A reply that does not read
// gives the call's failure value with one warning; nothing throws past a call.
#include <algorithm>
#include <cctype>
#include <charconv>
#include <memory>
#include <utility>

#include "analytics/KAnalyticsController.h"
#include "backend/api/KDBWebService.h"
#include "engine/JsonRecord.h"
#include "foundation/DeviceInfo.h"
#include "foundation/KGooglePlayService.h"
#include "foundation/PlatformInfo.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "shell/KDebug.h"

namespace {

using engine::Json;
using engine::JsonRecord;

// A bare reply value as text: a JSON string's content, any other value's JSON, so an object and
// a string holding its text read alike.
engine::Result<std::string> ValueText(const std::string& wwwData) {
    // The reply is parsed before its kind is known. The string "{\"a\":1}" and the bare object
    // {"a":1} both come out as the text {"a":1}, which the caller then parses for itself.
    auto parsed = JsonRecord::ParseText(wwwData);
    if (!parsed) return engine::Failure{parsed.error()};
    if (parsed->is_string()) return parsed->get<std::string>();
    return JsonRecord::Dump(*parsed);
}

// The reply as an object; a JSON null reads as no object without a failure.
engine::Result<std::optional<Json>> ReplyObject(const std::string& wwwData) {
    // Two parses: the first takes off a possible string wrapping, the second reads the content. A
    // string holding null thus counts as null, just as a bare null does.
    auto text = ValueText(wwwData);
    if (!text) return engine::Failure{text.error()};
    auto object = JsonRecord::ParseText(*text);
    if (!object) return engine::Failure{object.error()};
    // The outcome has three forms: a failure, a success without an object and a success with one.
    // Callers test the result first and the optional inside it second.
    if (object->is_null()) return std::optional<Json>();
    if (!object->is_object())
        return engine::Failure{std::string("expected an object, got ") + object->type_name()};
    return std::optional<Json>(std::move(*object));
}

std::string Trimmed(std::string text) {
    // std::isspace is defined only for unsigned char values and EOF, so a negative char from a
    // non-ASCII byte must be converted first.
    auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
    text.erase(text.begin(), std::find_if_not(text.begin(), text.end(), blank));
    // base() of the reverse position points just past the last character that is not blank. For a
    // text of blanks the first erase has left nothing, and this one then erases an empty range.
    text.erase(std::find_if_not(text.rbegin(), text.rend(), blank).base(), text.end());
    return text;
}

// A whole 32-bit number, blanks around allowed.
std::optional<int32_t> ParseInt32(const std::string& raw) {
    const std::string text = Trimmed(raw);
    int32_t value = 0;
    const char* begin = text.data();
    // std::from_chars takes a minus sign but no plus, so a leading plus is stepped over: " +7 "
    // gives 7.
    if (!text.empty() && *begin == '+') ++begin;
    const char* end = text.data() + text.size();
    auto [at, error] = std::from_chars(begin, end, value);
    // at != end refuses trailing characters, as in "12a" or "1.0"; the error code covers a text
    // without digits and a number out of range, such as 2147483648.
    if (text.empty() || error != std::errc() || at != end) return std::nullopt;
    return value;
}

// A member value's text, as the backend may send numbers either bare or quoted.
std::string MemberText(const Json& value) {
    // ParseInt32 can then read 5 and "5" alike. A JSON null becomes the text null, which it
    // refuses.
    return value.is_string() ? value.get<std::string>() : JsonRecord::Dump(value);
}

// The player's social id as the player state holds it ("0" while signed out).
std::string RawSocialId() {
    // Unlike CheckedSocialId, this hands on the signed-out "0" as it is, so a call that must not
    // send it has to test for it.
    return KPlayer::GetPlayerFBID();
}

// An empty body is an answer; text that is not JSON is not.
bool ReadsAsJson(const std::string& wwwData, std::string& why) {
    // why is written only on a parse failure. Callers fill it with the body beforehand, so after a
    // request error their warning still shows the body.
    if (wwwData.empty()) return true;
    auto parsed = JsonRecord::ParseText(wwwData);
    if (parsed) return true;
    why = parsed.error();
    return false;
}

}  // namespace

// Empty both when GetFacebookID returns false and when it gives no id, so a request body built
// from this holds a string in either case.
std::string KDBWebService::CheckedSocialId() const {
    std::optional<std::string> fbid;
    return GetFacebookID(fbid) ? fbid.value_or("") : std::string();
}

// ---- Segmentation ----

void KDBWebService::GetPlayerMotiveSegmentation(
    std::function<void(const std::map<std::string, bool>&)> OnSucess,
    std::function<void(const std::string&)> OnError) {
    // The id is sent with an "f" in front: "123" goes out as "f123". For "0" or an empty id the
    // member stays in the body but holds a default Body value instead of a string.
    const std::string social = RawSocialId();
    Body body = Body::object();
    body["deviceId"] = DeviceInfo::GetDeviceID();
    // Signed out is no social id at all to this call.
    body["facebookId"] = social == "0" || social.empty() ? Body() : Body("f" + social);
    body["googleAnalyticsId"] = KAnalyticsController::AnalyticsUserId();
    // The callbacks are captured by value because the request runs as a coroutine and its reply
    // can come after this call has returned.
    auto done = [OnSucess, OnError](bool wwwError, const std::string& wwwData) {
        auto fail = [&](const std::string& why) {
            KDebug::LogWarning("www GetPlayerMotiveSegmentation: " + why);
            if (OnError) OnError("Get player motive segmentation error: " + why);
        };
        // This call needs the segments themselves, so an empty body is a failure here, while
        // ReadsAsJson lets one pass for the calls that only report something.
        if (wwwError || wwwData.empty()) return fail(wwwData);
        auto text = ValueText(wwwData);
        if (!text) return fail(text.error());
        auto segments = JsonRecord::Parse<std::map<std::string, bool>>(*text);
        if (!segments) return fail(segments.error());
        if (OnSucess) OnSucess(*segments);
    };
    StartCoroutine(UtilDoWWWRequest(HttpRequestType::POST, "GetPlayerMotiveSegmentation", std::move(body),
                                    done, kLongTimeLimit));
}

// Calls data once per reply: with the record if it reads, and with nothing for a failed request, a
// null or an unreadable reply, so the caller cannot tell these three apart. The parameters are
// taken by value so that the coroutine holds its own copies.
engine::Routine KDBWebService::IGetSegmentation(
    std::string deviceModel, int32_t levelPassed,
    std::function<void(const std::optional<SegmentationData>&)> data) {
    Body body = Body::object();
    body["deviceID"] = DeviceInfo::GetDeviceID();
    body["fbid"] = RawSocialId();
    body["deviceModel"] = deviceModel;
    body["levelPassed"] = levelPassed;
    auto done = [data](bool wwwError, const std::string& wwwData) {
        if (wwwError) {
            KDebug::LogWarning("GetUserSegmentation error data: True");
            if (data) data(std::nullopt);
            return;
        }
        std::optional<SegmentationData> segmentation;
        auto text = ValueText(wwwData);
        if (!text) {
            KDebug::LogWarning("www GetUserSegmentation: " + text.error());
        } else if (auto json = JsonRecord::ParseText(*text); !json) {
            KDebug::LogWarning("www GetUserSegmentation: " + json.error());
        } else if (!json->is_null()) {
            auto record = JsonRecord::FromJson<SegmentationData>(*json);
            if (record)
                segmentation = std::move(*record);
            else
                KDebug::LogWarning("www GetUserSegmentation: " + record.error());
        }
        if (data) data(segmentation);
    };
    co_await UtilDoWWWRequest(HttpRequestType::POST, "GetUserSegmentation", std::move(body), done,
                              kRequestTimeLimit);
}

// The caller is not told how this ends: there is no callback, and a failure shows only as a
// warning in the log.
engine::Routine KDBWebService::IUpdatePlayerSegmentationBehaviour(int32_t totalSessions,
                                                                  int32_t totalAdImpressions) {
    Body body = Body::object();
    body["deviceID"] = DeviceInfo::GetDeviceID();
    body["fbid"] = RawSocialId();
    body["totalLifetimeSessions"] = totalSessions;
    body["totalAdImpressions"] = totalAdImpressions;
    auto done = [](bool wwwError, const std::string& wwwData) {
        std::string why = wwwData;
        if (wwwError || !ReadsAsJson(wwwData, why))
            KDebug::LogWarning("www SetSegmentationBehvaiourData error. error data: " + why);
    };
    co_await UtilDoWWWRequest(HttpRequestType::POST, "SetSegmentationBehvaiourData", std::move(body), done,
                              kRequestTimeLimit);
}

// The callback runs only for a non-empty object in which each counter present reads as a number.
// Otherwise it is not called at all, so a caller must not depend on it to go on.
engine::Routine KDBWebService::IGetPlayerSegmentationBehaviour(
    std::function<void(const SegmentationBehaviourData&)> callback) {
    Body body = Body::object();
    body["deviceID"] = DeviceInfo::GetDeviceID();
    body["fbid"] = RawSocialId();
    auto done = [callback](bool wwwError, const std::string& wwwData) {
        if (wwwError) {
            KDebug::LogWarning("www GetSegmentationBehaviourData error. error data: " + wwwData);
            return;
        }
        auto object = ReplyObject(wwwData);
        if (!object) {
            KDebug::LogWarning("www GetSegmentationBehaviourData: " + object.error());
            return;
        }
        // Null and {} end quietly, without warning or callback, so the caller does not take the
        // record's initial values for counters that were sent.
        if (!*object || (*object)->empty()) return;
        const Json& counters = **object;
        SegmentationBehaviourData record;
        // Each row ties a reply key to a reference into record, so writing target through the
        // const row changes record itself. Another counter needs only another row.
        const struct {
            const char* key;
            int32_t& target;
        } members[] = {{"totalAdImpressions", record.LifetimeAdImpressions},
                       {"totalLifetimeSessions", record.LifetimeSessions}};
        for (const auto& member : members) {
            auto it = counters.find(member.key);
            // A missing key is no error: {"totalAdImpressions":"12"} sets LifetimeAdImpressions to
            // 12 and leaves LifetimeSessions at its initial value.
            if (it == counters.end()) continue;
            std::optional<int32_t> value = ParseInt32(MemberText(*it));
            // One unreadable counter drops the whole reply, even if the other has been read
            // already, so the caller never gets a half-read record.
            if (!value) {
                KDebug::LogWarning(std::string("www GetSegmentationBehaviourData: ") + member.key +
                                   " is not a number: " + MemberText(*it));
                return;
            }
            member.target = *value;
        }
        if (callback) callback(record);
    };
    co_await UtilDoWWWRequest(HttpRequestType::POST, "GetSegmentationBehaviourData", std::move(body), done,
                              kRequestTimeLimit);
}

// ---- Survey ----

engine::Routine KDBWebService::GetPlayerSurveyRemoteStatus(std::function<void(SurveyRemoteStatus)> callback) {
    Body body = Body::object();
    body["fbid"] = CheckedSocialId();
    body["deviceID"] = DeviceInfo::GetDeviceID();
    auto done = [callback](bool wwwError, const std::string& wwwData) {
        if (wwwError) {
            KDebug::LogWarning("www get survey error data: " + wwwData);
            if (callback) callback(SurveyRemoteStatus::Failed);
            return;
        }
        std::string text = wwwData;
        // The quotes are simply removed instead of parsing JSON, so 2 and "2" both give 2. An
        // empty body leaves no number and ends as Failed.
        text.erase(std::remove(text.begin(), text.end(), '"'), text.end());
        std::optional<int32_t> value = ParseInt32(text);
        if (!value) {
            KDebug::LogError("Failed to deserilize data survey status");
            if (callback) callback(SurveyRemoteStatus::Failed);
            return;
        }
        // A number outside the span is pulled to its nearer end before the cast, so an unknown
        // status cannot reach the caller as a value beyond these two. std::clamp needs Failed not
        // to be above RewardCollected.
        const int32_t clamped = std::clamp(*value, static_cast<int32_t>(SurveyRemoteStatus::Failed),
                                           static_cast<int32_t>(SurveyRemoteStatus::RewardCollected));
        if (callback) callback(static_cast<SurveyRemoteStatus>(clamped));
    };
    co_await UtilDoWWWRequest(HttpRequestType::POST, "GetPlayerSurveyRemoteStatus", std::move(body), done,
                              kReSyncTimeLimit);
}

// The callback signals success only; after a failure there is just the warning. An empty body
// counts as success through ReadsAsJson.
engine::Routine KDBWebService::SetPlayerSurveyRemoteStatus(SurveyRemoteStatus status,
                                                           std::function<void()> callback) {
    Body body = Body::object();
    body["deviceID"] = DeviceInfo::GetDeviceID();
    body["fbid"] = CheckedSocialId();
    body["status"] = static_cast<int32_t>(status);
    auto done = [callback](bool wwwError, const std::string& wwwData) {
        std::string why = wwwData;
        if (wwwError || !ReadsAsJson(wwwData, why)) {
            KDebug::LogWarning("www Set surwey status error data: " + why);
            return;
        }
        if (callback) callback();
    };
    co_await UtilDoWWWRequest(HttpRequestType::POST, "SetPlayerSurveyRemoteStatus", std::move(body), done,
                              kRequestTimeLimit);
}

// ---- Support form ----

void KDBWebService::SendFeedback(const FeedbackDto& feedback, std::function<void(bool)> callback) {
    // The editor has no support desk to write to.
    if (PlatformInfo::IsEditor()) {
        // Here the callback runs before SendFeedback returns; with a real request it runs when the
        // reply is handled.
        if (callback) callback(true);
        return;
    }
    Body body = Body::object();
    body["feedback"] = JsonRecord::ToJson(feedback);
    auto done = [callback](bool wwwError, const std::string& wwwData) {
        // Stays false through a failed request, an unreadable reply and a word that is no boolean;
        // the callback gets it once at the end.
        bool sent = false;
        if (wwwError) {
            KDebug::LogWarning("www SubmitCustomerSupportForm error. error data: " + wwwData);
        } else if (auto text = ValueText(wwwData); !text) {
            KDebug::LogWarning("www SubmitCustomerSupportForm: " + text.error());
        } else {
            // Blanks and case do not matter: the bare value true and the string " True " both end
            // as the word true. A plain false is a valid answer and gives no warning.
            std::string word = Trimmed(*text);
            std::transform(word.begin(), word.end(), word.begin(),
                           [](unsigned char c) { return std::tolower(c); });
            sent = word == "true";
            if (!sent && word != "false")
                KDebug::LogWarning("www SubmitCustomerSupportForm: not a boolean: " + *text);
        }
        if (callback) callback(sent);
    };
    StartCoroutine(UtilDoWWWRequest(HttpRequestType::POST, "SubmitCustomerSupportForm", std::move(body), done,
                                    kRequestTimeLimit));
}

// ---- Games service ----

std::optional<std::string> KDBWebService::GamesServiceIdToSend() {
    // Only the store's Android build has the games service.
    if (!PlatformInfo::IsAndroid() || PlatformInfo::IsAmazonStore()) return std::nullopt;
    std::string id;
    if (!KGooglePlayService::TryGetUserId(id)) return std::nullopt;
    return id;
}

void KDBWebService::AddGPGS(std::function<void()> onFinished) {
    Body body = Body::object();
    body["deviceId"] = DeviceInfo::GetDeviceID();
    body["fbId"] = CheckedSocialId();
    // Without an id the member is left out of the body rather than sent empty.
    if (std::optional<std::string> id = GamesServiceIdToSend()) body["gpgsId"] = *id;
    auto done = [onFinished](bool wwwError, const std::string& wwwData) {
        // Runs before the reply is judged, so the caller can go on after a failure too. It also
        // runs before GPGSSet, so it must not rely on that having been called.
        if (onFinished) onFinished();
        std::string why = wwwData;
        if (wwwError || !ReadsAsJson(wwwData, why)) {
            KDebug::LogWarning("www AddGPGS error. error data: " + why);
            return;
        }
        KPlayerPrefs::GPGSSet();
    };
    StartCoroutine(
        UtilDoWWWRequest(HttpRequestType::POST, "AddGPGS", std::move(body), done, kRequestTimeLimit));
}
