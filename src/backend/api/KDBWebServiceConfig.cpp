// The backend client's remote configurations: the start-up's fetch with the routing of each
// configuration to its owner, and the event service's fetch of any keys.
#include <exception>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "analytics/FPSdata.h"
#include "backend/api/KDBWebService.h"
#include "engine/JsonRecord.h"
#include "engine/Log.h"
#include "events/chests/CharmedChest.h"
#include "events/chests/StarChest.h"
#include "events/chests/TreasureChest.h"
#include "events/legacy/LiveEventType.h"
#include "foundation/InternetConnectivity.h"
#include "gameplay/KMetaData.h"
#include "gameplay/specials/shooters/ShooterManager.h"
#include "integrations/SurveyManager.h"
#include "liveops/BirthdayGift.h"
#include "liveops/CollectablesController.h"
#include "liveops/KDailyPrizeData.h"
#include "liveops/LiveOpsService.h"
#include "liveops/SecretSanta.h"
#include "liveops/WomensDayGift.h"
#include "player/KPlayerPrefs.h"
#include "player/KSaveLoad.h"
#include "foundation/PlatformInfo.h"
#include "ranking/KArenaData.h"
#include "ranking/KReCore.h"
#include "shell/KDebug.h"
#include "shop/TreasureMap.h"

namespace {

// The boolean text of a switch, as the backend writes it: true or false in any letter case.
std::optional<bool> ReadSwitch(std::string text) {
    // For " True\n" first is 1 and last is 4, so substr(1, 4) cuts out "True", which is then
    // lowered to "true". Blank text has no first character to keep, and substr at npos would
    // throw, so it becomes an empty text and ends as nullopt.
    const auto first = text.find_first_not_of(" \t\r\n");
    const auto last = text.find_last_not_of(" \t\r\n");
    text = first == std::string::npos ? "" : text.substr(first, last - first + 1);
    // std::tolower is defined only for EOF and values an unsigned char can hold, and a plain char
    // may be negative, hence the cast on the way in.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (text == "true") return true;
    if (text == "false") return false;
    return std::nullopt;
}

// The take functions return nothing, so a text that does not read is reported by throwing;
// RouteRemoteConfigs catches it, logs it with the key and goes on to the next row.
void TakeFpsSwitch(const std::string& text) {
    auto on = ReadSwitch(text);
    // A switch that does not read keeps the report as it was; the configurations after it
    // still go to their owners.
    if (!on) throw std::runtime_error("FPS_on is not a boolean text: " + text);
    FPSdata::FPS_on = *on;
}

// Has two callers: the route table, which passes only non-empty texts, and GetConfig, which passes
// an empty text when there is no connection. Without a live-ops service the text is dropped.
void TakeMonthlyPass(const std::string& text) {
    if (auto* liveOps = LiveOpsService::Instance()) liveOps->InitializeMonthlyPass(text);
}

// The beast event takes a delivery unless an egg still runs outside its window: an event that
// waits for its first configuration is never active, so it must take one.
bool BeastEventTakesData() {
    // Refuses in one state only: an event that is started, not active and not ended. With no
    // service, or no event created yet, the answer is yes, and SetRazoRaviverData does its own
    // check for the service.
    const auto* liveOps = LiveOpsService::Instance();
    if (!liveOps || !liveOps->RazoRaviver_) return true;
    const RazoRaviver& held = *liveOps->RazoRaviver_;
    return held.isActive || !held.isStarted || held.hasEnded;
}

// How loudly a missing key is logged. None keeps it silent, as for the daily prize row.
enum class Note { None, Log, Warning, Error };

// One row ties a backend key to the function that receives its text. The function is a plain
// pointer, so it has to be a free or static function; it is called with a non-empty text and may
// throw a std::exception to report a bad one.
struct ConfigRoute {
    const char* key;
    void (*take)(const std::string& text);
    Note level;
    // Logged under the debug switch when the key is missing; empty: "no <key> defined!".
    const char* missing;
    // Null means the row takes any delivery. Otherwise it is asked while the configurations are
    // being handed out, so the answer reflects what earlier rows have already changed.
    bool (*takesData)() = nullptr;
};

// In the order the configurations are handed out, which is not the order they are asked for.
const ConfigRoute kRoutes[] = {
    {"secretSanta", CollectablesController::InitializeCollectable<SecretSanta>, Note::Warning,
     "GetRemoteConfigData no Secret Santa Key defined!"},
    {"womensDay", CollectablesController::InitializeCollectable<WomensDayGift>, Note::Warning,
     "GetRemoteConfigData no womens day Key defined!"},
    {"birthdayGift", CollectablesController::InitializeCollectable<BirthdayGift>, Note::Warning,
     "GetRemoteConfigData no birthdayGift key defined!"},
    {"dailyPrizeData2023", KDBWebService::SetDailyPrizeData, Note::None, nullptr},
    {"tresureChestsData3_test", KDBWebService::SetTresureChestsData, Note::Log,
     "GetRemoteConfigData no new tresureChestsData2"},
    {"starChestData_test", KDBWebService::SetStarChestData, Note::Log, "GetRemoteConfigData no new star chest data"},
    {"razoRaviverData", KDBWebService::SetRazoRaviverData, Note::Log, "GetRemoteConfigData no new Razo Raviver data",
     BeastEventTakesData},
    {"seasonalTicketDataNew2", KDBWebService::SetSeasonalTicketEventData, Note::Log,
     "GetRemoteConfigData no new Seasonal Ticket data"},
    {"charmedChestData_test", KDBWebService::SetCharmedChestData, Note::Log,
     "GetRemoteConfigData no new charmed chest data"},
    {"arenaDataNew3", KArenaData::SetArenaData, Note::Log, "GetRemoteConfigData no new arenaData"},
    {"rankingEventData6", KReCore::LoadEvent, Note::Log, "GetRemoteConfigData no new ranking event data"},
    {"FPS_on", TakeFpsSwitch, Note::Log, "GetRemoteConfigData no new FPS_on"},
    {"lioraMakeover", KDBWebService::SetMakeoverData, Note::Error, "GetRemoteConfigData no Liora Makeover defined!"},
    {"treasureMap", KDBWebService::SetTreasureMapConfigData, Note::Error,
     "GetRemoteConfigData no Treasure Map Config defined!"},
    {"surveyConfigData", KDBWebService::SetSurveyConfigData, Note::Error,
     "GetRemoteConfigData no SurveyConfig defined!"},
    {"masterLevels", KDBWebService::SetMasterLevels, Note::Error, "GetRemoteConfigData no Master Level defined!"},
    {"ShooterConfig", KDBWebService::SetShooterConfigData, Note::Error, ""},
    {"MonthlyPassConfig", TakeMonthlyPass, Note::Error, ""},
    {"LevelPlayRewardsConfig", KPlayerPrefs::SetLevelPlayRewardsConfigData, Note::Error, ""},
};

// A null and an empty missing text both lead to the built one: the ShooterConfig row gives
// "GetRemoteConfigData no ShooterConfig defined!". The pointer is tested before it is
// dereferenced, as the daily prize row holds a null.
void NoteMissing(const ConfigRoute& route) {
    const std::string note =
        route.missing && *route.missing ? route.missing : std::string("GetRemoteConfigData no ") + route.key + " defined!";
    switch (route.level) {
        case Note::None: break;
        case Note::Log: KDebug::Log(note); break;
        case Note::Warning: KDebug::LogWarning(note); break;
        case Note::Error: KDebug::LogError(note); break;
    }
}

}  // namespace

// The keys asked for at start-up: a fixed list, then whatever the live-ops service adds. A new row
// in kRoutes needs its key here or from that service, or it is noted as missing. The two
// superSaleData keys and decoyOffer have no row, so their texts go only to StartLiveOpsFromConfig.
// Repeated keys are not filtered out.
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

// Nothing means the reply could not be read as an object, while an empty list means it was an
// object without any non-null member. The callers treat the two differently, so they must stay
// apart.
std::optional<KDBWebService::RemoteConfigList> KDBWebService::ReadRemoteConfigReply(const std::string& wwwData) {
    // This first parse tells whether the object came wrapped in a JSON string. For
    // "{\"FPS_on\":\"true\"}" sent with its outer quotes, the string's content is parsed below;
    // for a bare object, wwwData itself is.
    auto parsed = engine::JsonRecord::ParseText(wwwData);
    if (!parsed) return std::nullopt;
    nlohmann::ordered_json reply;
    // The outer value has parsed by now, but the text inside a wrapping string may still be
    // malformed, and this parse reports that by throwing.
    try {
        // Member order matters to the event service, so the text is read again in order.
        reply = nlohmann::ordered_json::parse(parsed->is_string() ? parsed->get<std::string>() : wwwData);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    // An array, a number or a string wrapped a second time has no keys to route by, so it counts
    // as unreadable.
    if (!reply.is_object()) return std::nullopt;
    RemoteConfigList configs;
    for (auto it = reply.begin(); it != reply.end(); ++it) {
        // Null members are dropped, so the list can be shorter than the keys that were asked for,
        // and a position in it does not tell which key it belongs to. Text members are taken
        // without their quotes and others are dumped: both "true" and a bare true arrive as the
        // text true, which ReadSwitch accepts.
        if (it->is_null()) continue;
        // A configuration the backend sent as JSON itself rather than as its text reads the same.
        configs.emplace_back(it.key(), it->is_string() ? it->get<std::string>() : it->dump());
    }
    return configs;
}

// Indexes the list by key, then walks kRoutes, so the order of delivery comes from the table and
// not from the reply.
void KDBWebService::RouteRemoteConfigs(const RemoteConfigList& configs) {
    // emplace keeps the first value if a key occurs twice in the list.
    std::map<std::string, std::string> byKey;
    // An empty text configures nothing: missing for the owners and the live-ops registry alike.
    for (const auto& [key, value] : configs)
        if (!value.empty()) byKey.emplace(key, value);
    for (const ConfigRoute& route : kRoutes) {
        auto found = byKey.find(route.key);
        // Covers a key the reply left out, one it sent as null and one with an empty text, since
        // none of these reach the map.
        if (found == byKey.end()) {
            NoteMissing(route);
            continue;
        }
        // A refused delivery is passed over without a log. Its text stays in byKey, so the
        // live-ops service still sees it below.
        if (route.takesData && !route.takesData()) continue;
        // One owner's failure is its own: the others still get their configurations.
        try {
            route.take(found->second);
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("GetRemoteConfigData ") + route.key + " not taken: " + e.what());
        }
    }
    // Runs after the table's owners have had their texts and receives the whole map, routed keys
    // included. It has its own try, so a failure here is logged and does not leave through the
    // request's callback.
    try {
        if (auto* liveOps = LiveOpsService::Instance()) liveOps->StartLiveOpsFromConfig(byKey);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("GetRemoteConfigData live ops not configured: ") + e.what());
    }
}

// Starts the per-player event fetches. None of these calls waits for its reply, so the order here
// does not fix the order in which results arrive, and a fetch that lacks an identity sends
// nothing.
void KDBWebService::GetSpecialEventsData() {
    CheckCollectedGifts();
    CheckWelcomeBackCondition();
    CheckExtraGifts();
    GetMakeoverSkinsData();
    GetWhatsNewData();
}

// The event fetches are started before the connection is checked, so they do not depend on its
// result. With a connection, this routine ends only after the remote configuration request has
// finished.
engine::Routine KDBWebService::GetConfig() {
    GetSpecialEventsData();
    if (InternetConnectivity::Check()) {
        co_await GetRemoteConfigData();
        co_return;
    }
    engine::Log::Info("GetConfig>CheckInternetConnectivity() == false");
    // Offline, the monthly pass is still initialized, with an empty text; the other configurations
    // are not touched and their owners keep what they have.
    TakeMonthlyPass("");
}

engine::Routine KDBWebService::GetRemoteConfigData() {
    // In the editor the debug user data is loaded before the request is built and sent, so it is
    // in place when the configurations are handed out.
    if (PlatformInfo::IsEditor())
        if (auto* saveLoad = KSaveLoad::Instance()) saveLoad->Debug_LoadDebugUserData();
    Body body = Body::object();
    body["remoteKeys"] = RemoteConfigKeys();
    // The callback captures nothing and calls only static functions, so it does not rely on this
    // object when the reply arrives.
    auto done = [](bool wwwError, const std::string& wwwData) {
        // A failed request or an empty body ends here without routing: owners keep their present
        // configuration, and no key is noted as missing.
        if (wwwError || wwwData.empty()) {
            engine::Log::Warning("www GetRemoteConfigData error. error data: " + wwwData);
            return;
        }
        std::optional<RemoteConfigList> configs = ReadRemoteConfigReply(wwwData);
        if (!configs) {
            engine::Log::Error("Couldn't deserialize wwwData!");
            return;
        }
        // Without this return an object with no usable members would go through the table and log
        // a note for nearly every row.
        if (configs->empty()) {
            engine::Log::Warning("GetRemoteConfigData empty data in GetRemoteConfigData");
            return;
        }
        RouteRemoteConfigs(*configs);
    };
    co_await UtilDoWWWRequest(HttpRequestType::POST, "GetRemoteConfig", std::move(body), done, kRequestTimeLimit);
}

// Returns at once and reports through the callbacks: when the request completes, one of the two is
// chosen, and either may be left empty by the caller. An object without members is a success with
// an empty list.
void KDBWebService::GetRemoteEventConfigs(const std::vector<std::string>& eventKeys,
                                          std::function<void(const std::vector<std::string>&)> OnSucess,
                                          std::function<void(const std::string&)> OnError) {
    std::vector<std::string> keys = eventKeys;
    // In debug mode the key "spring" is requested as "spring_debug". The caller does not see the
    // changed names, because only values are handed back.
    if (KDebug::isKumbaDebugActive)
        for (std::string& key : keys) key += "_debug";
    Body body = Body::object();
    body["remoteKeys"] = keys;
    auto done = [OnSucess = std::move(OnSucess), OnError = std::move(OnError)](bool wwwError,
                                                                              const std::string& wwwData) {
        // One message serves a failed request, an empty body and an unreadable reply; in the last
        // case it carries the text that did not read.
        const std::string failure = "Get remote live event config error: " + wwwData;
        std::optional<RemoteConfigList> configs;
        if (!wwwError && !wwwData.empty()) configs = ReadRemoteConfigReply(wwwData);
        if (!configs) {
            if (OnError) OnError(failure);
            return;
        }
        std::vector<std::string> values;
        // Only the texts are passed on, in the order of the reply's members, with null members
        // already left out.
        for (auto& entry : *configs) values.push_back(std::move(entry.second));
        if (OnSucess) OnSucess(values);
    };
    StartCoroutine(UtilDoWWWRequest(HttpRequestType::POST, "GetRemoteConfig", std::move(body), std::move(done),
                                    kLongTimeLimit));
}

// A text that is empty or fails the validity check is ignored, and the reward data set earlier
// stays in use.
void KDBWebService::SetDailyPrizeData(const std::string& data) {
    if (!data.empty() && KDailyPrizeData::IsValidRewardData(data)) KDailyPrizeData::SetRewardData(data);
}

void KDBWebService::SetTresureChestsData(const std::string& data) {
    TreasureChest::Instance().SetEventData(data);
}

void KDBWebService::SetStarChestData(const std::string& data) {
    StarChest::Instance().SetEventData(data);
}

void KDBWebService::SetCharmedChestData(const std::string& data) {
    CharmedChest::Instance().SetEventData(data);
}

// A std::exception from the event is caught and logged here, so RouteRemoteConfigs regards the
// delivery as taken. The season ticket and makeover setters leave theirs to the caller's catch.
void KDBWebService::SetRazoRaviverData(const std::string& data) {
    auto* liveOps = LiveOpsService::Instance();
    if (!liveOps) return;
    try {
        liveOps->SetLegacyLiveOpsData(data, LiveEventType::RazoRaviver);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("GetRemoteConfigData: ") + e.what());
    }
}

// A missing service is logged here, while the beast and makeover setters return silently in that
// case.
void KDBWebService::SetSeasonalTicketEventData(const std::string& data) {
    if (auto* liveOps = LiveOpsService::Instance())
        liveOps->SetLegacyLiveOpsData(data, LiveEventType::SeasonalTicket);
    else
        engine::Log::Warning("GetRemoteConfigData: no live-ops service for the season ticket's season");
}

void KDBWebService::SetMakeoverData(const std::string& data) {
    if (auto* liveOps = LiveOpsService::Instance()) liveOps->SetLegacyLiveOpsData(data, LiveEventType::LioraMakeover);
}

void KDBWebService::SetTreasureMapConfigData(const std::string& data) {
    TreasureMap::Instance().Config.Init(data);
}

void KDBWebService::SetSurveyConfigData(const std::string& data) {
    SurveyManager::Config().Init(data);
}

void KDBWebService::SetMasterLevels(const std::string& data) {
    KMetaData::SetMasterLevels(data);
}

void KDBWebService::SetShooterConfigData(const std::string& data) {
    ShooterManager::Instance().shooterConfig.TryUpdateShootersConfigData(data);
}
