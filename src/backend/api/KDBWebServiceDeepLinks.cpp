// Deep links on the backend: an older reward link's claim, a stored link's reward status and a
// link visit.
#include <utility>

#include "analytics/EvReward.h"
#include "analytics/KAnalyticsController.h"
#include "analytics/SnowPlowAnalyticsManager.h"
#include "backend/api/KDBWebService.h"
#include "engine/JsonRecord.h"
#include "foundation/DeviceInfo.h"
#include "foundation/PlatformInfo.h"
#include "integrations/KDeepLinksController.h"
#include "player/KPlayer.h"
#include "shell/KDebug.h"

namespace {

using Body = KDBWebService::Body;

// The envelope of a reply in the backend's usual form, a JSON string holding the object's
// text; nothing for any other form, a bare object included.
std::optional<std::string> StringWrappedEnvelope(const std::string& wwwData) {
    // Parses twice: the reply itself, then the text inside it. The reply "{\"resultNumber\":1}",
    // outer quotes included, gives back {"resultNumber":1}; the same object without the outer
    // quotes gives nothing. The second parse only checks that the text is an object, and the text
    // is what is returned.
    auto value = engine::JsonRecord::ParseText(wwwData);
    if (!value || !value->is_string()) return std::nullopt;
    auto inner = engine::JsonRecord::ParseText(value->get<std::string>());
    if (!inner || !inner->is_object()) return std::nullopt;
    return value->get<std::string>();
}

// "resultNumber" as a whole number, quoted or not.
std::optional<int32_t> ResultNumber(const Body& reply) {
    auto found = reply.find("resultNumber");
    if (found == reply.end()) return std::nullopt;
    // Both 3 and "3" read as 3. A number written with a fraction, such as 3.0, is not an integer
    // to the JSON library and yields nothing, as does a text that does not parse.
    if (found->is_number_integer()) return found->get<int32_t>();
    if (found->is_string()) {
        auto parsed = engine::JsonRecord::Parse<int32_t>(found->get<std::string>());
        if (parsed) return *parsed;
    }
    return std::nullopt;
}

}  // namespace

// Reports the claim to analytics and then asks the backend for it. The events go out before the
// reply is known, so they count attempts, including those the backend turns down.
void KDBWebService::InsertDeepLink(const std::string& deepLinkId, const std::string& deepLinksType,
                                   const std::string& reachNo) {
    KDebug::Log("InsertDeepLink " + deepLinkId + " (" + deepLinksType + ")");
    // Either analytics service may be absent; the claim itself is sent regardless.
    if (auto* hub = KAnalyticsController::Instance()) hub->EvDeepLinkRewardClaimed(deepLinkId);
    if (auto* pipeline = FHAnalytics::SnowPlowAnalyticsManager::Instance())
        pipeline->LogEvent(FHAnalytics::EvReward("", "DeepLinkReward", pipeline->GetGroupId("", -1)));
    Body body = Body::object();
    body["deviceID"] = DeviceInfo::GetDeviceID();
    body["fbid"] = KPlayer::myFBUser.fbID;
    body["DeepLinkID"] = deepLinkId;
    body["ReachNo"] = reachNo;
    // The link type is captured by value because the reply comes after this method has returned,
    // when the caller's string may be gone.
    auto done = [deepLinksType](bool wwwError, const std::string& wwwData) {
        if (wwwError) {
            KDebug::LogWarning("www insertdeeplink error. error data: " + wwwData);
            return;
        }
        std::optional<std::string> envelope = StringWrappedEnvelope(wwwData);
        Body reply;
        // The form is tested first, so a bare object ends the claim here without a log.
        // UtilIsRequestSuccsses fills reply, which is therefore read only after it has returned
        // true.
        if (!envelope || !UtilIsRequestSuccsses(wwwData, reply)) return;
        const std::optional<int32_t> result = ResultNumber(reply);
        // Comparing an empty optional with 1 is false, so a reply without a readable number falls
        // through both branches and changes nothing.
        if (result == 1) {
            // The second argument tells which kind of link data is present: true for dataJSON,
            // false for dataURL. dataJSON wins when both are set, and with neither no flag is set.
            if (KDeepLinksController::dataJSON)
                KDeepLinksController::SetFlags(deepLinksType, true);
            else if (KDeepLinksController::dataURL)
                KDeepLinksController::SetFlags(deepLinksType, false);
        } else if (result && *result >= 2 && *result <= 4) {
            // Results 2 to 4 are kept as they are for the popup. Others, such as 0 or 5, leave the
            // earlier value in place.
            KDeepLinksController::LinkPartInfoPopupShow = *result;
        }
    };
    StartCoroutine(UtilDoWWWRequest(HttpRequestType::POST, "InsertDeepLink2", std::move(body), done,
                                    kRequestTimeLimit));
}

// Asks for the reward status of a stored link. Each way through the reply handler ends in
// SaveUpdateLinkData, and a new path must do the same so that the check is closed.
void KDBWebService::CheckDeepLinkDataForRewardType(const DeepLinkData& deepLinkData) {
    Body body = Body::object();
    body["deviceID"] = DeviceInfo::GetDeviceID();
    body["fbid"] = KPlayer::myFBUser.fbID;
    body["DeepLinkID"] = deepLinkData.DeepLinkID;
    body["urlDataPart"] = deepLinkData.UrlDataPart;
    // The handler owns a copy of the link and is mutable because it writes the status into that
    // copy. The caller's object is not changed; the result reaches the controller through
    // SaveUpdateLinkData.
    auto done = [link = deepLinkData](bool wwwError, const std::string& wwwData) mutable {
        if (wwwError) {
            KDeepLinksController::SaveUpdateLinkData(link, true);
            KDebug::LogWarning("www insertdeeplink error. error data: " + wwwData);
            return;
        }
        // Unreadable: the check ends with the link as it was, for a later pass to retry.
        if (!StringWrappedEnvelope(wwwData)) {
            KDeepLinksController::SaveUpdateLinkData(link, true);
            return;
        }
        Body reply;
        // A refused check ends too, or the flag it holds would stop every later pass.
        if (!UtilIsRequestSuccsses(wwwData, reply)) {
            KDeepLinksController::SaveUpdateLinkData(link, true);
            return;
        }
        // The number is cast straight to the enum, so the enum's values have to match the numbers
        // the backend sends. Without a readable number the link keeps its earlier status and is
        // still saved.
        if (std::optional<int32_t> result = ResultNumber(reply))
            link.Status = static_cast<DeepLinkData::DeepLinkServerResponseStatus>(*result);
        KDeepLinksController::SaveUpdateLinkData(link, true);
    };
    StartCoroutine(UtilDoWWWRequest(HttpRequestType::POST, "InsertDeepLinkForReward", std::move(body),
                                    std::move(done), kRequestTimeLimit));
}

// Sends one real identity and "-1" in place of the other: the Facebook id on that platform, the
// device id elsewhere. The member is spelled "FBID" here but "fbid" in the other two requests, and
// JSON names are case-sensitive.
void KDBWebService::RecordDeepLink(const std::string& deepLink) {
    Body body = Body::object();
    if (PlatformInfo::IsFbPlatform()) {
        body["deviceID"] = "-1";
        body["FBID"] = KPlayer::myFBUser.fbID;
    } else {
        body["deviceID"] = KPlayer::deviceID();
        body["FBID"] = "-1";
    }
    body["deepLink"] = deepLink;
    // Nothing depends on the outcome of a recorded visit, so a successful reply is not read.
    auto done = [](bool wwwError, const std::string& wwwData) {
        if (wwwError) KDebug::LogWarning("www insertdeeplink error. error data: " + wwwData);
    };
    StartCoroutine(UtilDoWWWRequest(HttpRequestType::POST, "RecirdDeepLink", std::move(body), done,
                                    kRequestTimeLimit));
}
