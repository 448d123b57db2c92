// The start-up's requests of the backend client: the remote configurations.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "backend/api/KDBWebService.h"
#include "engine/JsonRecord.h"
#include "engine/Log.h"
#include "foundation/DeviceInfo.h"
#include "foundation/InternetConnectivity.h"
#include "liveops/LiveOpsService.h"
#include "gameplay/specials/shooters/ShooterManager.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "shell/KDebug.h"

namespace {

// A key counts only with a text value (a JSON null is missing).
std::map<std::string, std::string> ConfigDictionary(const nlohmann::json& reply) {
    std::map<std::string, std::string> out;
    for (auto it = reply.begin(); it != reply.end(); ++it)
        if (it->is_string()) out[it.key()] = it->get<std::string>();
    return out;
}

// The backend sends the object itself or a JSON string holding its text.
std::optional<nlohmann::json> ReplyObject(const std::string& wwwData) {
    auto parsed = engine::JsonRecord::ParseText(wwwData);
    if (!parsed) return std::nullopt;
    if (parsed->is_string()) {
        parsed = engine::JsonRecord::ParseText(parsed->get<std::string>());
        if (!parsed) return std::nullopt;
    }
    if (!parsed->is_object()) return std::nullopt;
    return *parsed;
}

}  // namespace

std::vector<std::string> KDBWebService::RemoteConfigKeys() {
    std::vector<std::string> keys = {"secretSanta",        "birthdayGift",          "womensDay",          "dailyPrizeData2023",
            "tresureChestsData3_test", "starChestData_test", "charmedChestData_test", "superSaleData_type1_new",
            "superSaleData_type2_new", "decoyOffer",        "FPS_on",             "arenaDataNew3",
            "razoRaviverData",    "seasonalTicketDataNew2", "lioraMakeover",      "treasureMap",
            "rankingEventData6",  "surveyConfigData",      "masterLevels",       "ShooterConfig",
            "MonthlyPassConfig",  "LevelPlayRewardsConfig"};
    if (const auto* liveOps = LiveOpsService::Instance())
        for (auto& key : liveOps->GetLiveOpsConfigKeys()) keys.push_back(std::move(key));
    return keys;
}

void KDBWebService::SetShooterConfigData(const std::string& data) {
    ShooterManager::Instance().shooterConfig.TryUpdateShootersConfigData(data);
}

engine::Routine KDBWebService::GetConfig() {
    // Among the special-event requests; the title's what's-new check reads its answer.
    GetWhatsNewData();
    if (InternetConnectivity::Check()) {
        co_await GetRemoteConfigData();
        co_return;
    }
    engine::Log::Info("GetConfig>CheckInternetConnectivity() == false");
}

engine::Routine KDBWebService::GetRemoteConfigData() {
    Body body = Body::object();
    body["remoteKeys"] = RemoteConfigKeys();
    auto done = [](bool wwwError, const std::string& wwwData) {
        if (wwwError || wwwData.empty()) {
            engine::Log::Warning("www GetRemoteConfigData error. error data: " + wwwData);
            return;
        }
        std::optional<nlohmann::json> reply = ReplyObject(wwwData);
        if (!reply) {
            engine::Log::Error("Couldn't deserialize wwwData!");
            return;
        }
        const auto configs = ConfigDictionary(*reply);
        if (configs.empty()) {
            engine::Log::Warning("GetRemoteConfigData empty data in GetRemoteConfigData");
            return;
        }
        // Only the owners built so far take their configuration.
        if (auto it = configs.find("LevelPlayRewardsConfig"); it != configs.end()) {
            KPlayerPrefs::SetLevelPlayRewardsConfigData(it->second);
        } else {
            engine::Log::Error("GetRemoteConfigData no LevelPlayRewardsConfig defined!");
        }
        // Last, after every other owner has taken its entry.
        if (auto* liveOps = LiveOpsService::Instance()) liveOps->StartLiveOpsFromConfig(configs);
        if (auto it = configs.find("ShooterConfig"); it != configs.end()) SetShooterConfigData(it->second);
    };
    co_await UtilDoWWWRequest(HttpRequestType::POST, "GetRemoteConfig", std::move(body), done, kRequestTimeLimit);
}
