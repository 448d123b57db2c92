#include "shop/SegmentationManager.h"

#include <memory>
#include <optional>

#include "backend/api/KDBWebService.h"
#include "engine/JsonRecord.h"
#include "engine/Log.h"
#include "foundation/DeviceInfo.h"
#include "foundation/InternetConnectivity.h"
#include "foundation/Notifier.h"
#include "foundation/messages/SegmentationUpdatedMessage.h"
#include "player/KPlayerPrefs.h"

namespace {

// The text of the reply's "Segmentation" object, or nothing.
std::optional<std::string> SegmentationOf(const std::string& wwwData) {
    KDBWebService::Body reply;
    if (!KDBWebService::UtilIsRequestSuccsses(wwwData, reply)) return std::nullopt;
    auto it = reply.find("Segmentation");
    if (it == reply.end() || !it->is_object()) return std::nullopt;
    return it->dump();
}

}  // namespace

engine::Routine SegmentationManager::LoadSegmentation() {
    auto fetched = std::make_shared<std::optional<std::string>>();
    if (InternetConnectivity::Check() && KDBWebService::Instance()) {
        KDBWebService::Body body = KDBWebService::Body::object();
        body["deviceId"] = DeviceInfo::GetDeviceID();
        auto done = [fetched](bool wwwError, const std::string& wwwData) {
            if (!wwwError) *fetched = SegmentationOf(wwwData);
            if (!*fetched) engine::Log::Warning("The advertisement segmentation did not load: " + wwwData);
        };
        co_await KDBWebService::UtilDoWWWRequest(KDBWebService::HttpRequestType::POST, "GetAdSegmentation",
                                                 std::move(body), done, KDBWebService::kRequestTimeLimit);
    }
    if (*fetched) {
        KPlayerPrefs::SetString(KPlayerPrefs::SEGMENTATION_DATA, **fetched);
        Use(**fetched);
    } else {
        Use(KPlayerPrefs::GetString(KPlayerPrefs::SEGMENTATION_DATA));
    }
    CustomEventSystem::Notifier::Instance().Notify(SegmentationUpdatedMessage{});
}

void SegmentationManager::Use(std::string text) {
    auto parsed = engine::JsonRecord::ParseText(text);
    segmentation_ = parsed && parsed->is_object() ? std::move(text) : std::string(kDefault);
}

std::string SegmentationManager::GetSegmentationStage() {
    const SegmentationManager* manager = Instance();
    if (!manager) return "";
    auto parsed = engine::JsonRecord::ParseText(manager->segmentation_);
    if (!parsed || !parsed->is_object() || !parsed->contains("SegStage")) return "";
    const engine::Json& stage = (*parsed)["SegStage"];
    if (stage.is_number_integer()) return std::to_string(stage.get<int64_t>());
    return stage.is_string() ? stage.get<std::string>() : "";
}
