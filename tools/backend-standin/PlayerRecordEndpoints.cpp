#include "PlayerRecordEndpoints.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <optional>
#include <random>
#include <string>

#include "Identity.h"

namespace standin {

namespace {

Reply Failed(const std::string& why) {
    return Reply::Envelope({{"Request", false}, {"Error", why}});
}

// The server's clock as ISO 8601 UTC, to the second.
std::string UtcNowText() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

std::string NewGuid() {
    static std::mutex mutex;
    static std::mt19937_64 random{std::random_device{}()};
    std::lock_guard lock(mutex);
    char text[40];
    uint64_t a = random(), b = random();
    std::snprintf(text, sizeof text, "%08x-%04x-4%03x-%04x-%012llx", static_cast<unsigned>(a >> 32),
                  static_cast<unsigned>((a >> 16) & 0xFFFF), static_cast<unsigned>(a & 0xFFF),
                  static_cast<unsigned>(0x8000 | ((b >> 48) & 0x3FFF)),
                  static_cast<unsigned long long>(b & 0xFFFFFFFFFFFFULL));
    return text;
}

// A player's creation stamp, made once.
void MarkCreated(PlayerStore& players, int64_t player) {
    if (!players.Get(player, "DateCreated")) players.Set(player, "DateCreated", UtcNowText());
}

// Stores every Key/Value pair of a list member; false when the member is not such a list.
bool StorePairs(const nlohmann::json& body, const char* member, PlayerStore& players, int64_t player) {
    auto list = body.find(member);
    if (list == body.end() || !list->is_array()) return false;
    for (const auto& pair : *list) {
        if (!pair.is_object()) return false;
        auto key = pair.find("Key");
        auto value = pair.find("Value");
        if (key == pair.end() || !key->is_string() || value == pair.end()) return false;
        players.Set(player, key->get<std::string>(),
                    value->is_string() ? value->get<std::string>() : value->dump());
    }
    return true;
}

// The player's whole record: every stored part by name, the creation date and the server clock.
nlohmann::json RecordObject(PlayerStore& players, int64_t player) {
    nlohmann::json reply = {{"Request", true}};
    for (const auto& [name, value] : players.GetAll(player)) reply[name] = value;
    reply["ServerDataTime"] = UtcNowText();
    return reply;
}

Reply Record(PlayerStore& players, int64_t player) {
    return Reply::Envelope(RecordObject(players, player));
}

Reply SaveUserDataMultiKey(const nlohmann::json& body, PlayerStore& players) {
    std::optional<int64_t> player = players.FindOrCreate(Identity::FromBody(body));
    if (!player) return Failed("no player named");
    MarkCreated(players, *player);
    if (!StorePairs(body, "dataToUpdate", players, *player))
        return Failed("dataToUpdate is not a Key/Value list");
    return Reply::Envelope({{"Request", true}});
}

// The web build's players come from the social network, so every one of them has a record: an
// id seen for the first time gets a new one. Its web key-value text always travels, empty when
// none was saved, which tells the game that its copy arrived.
Reply GetAllUserDataMultiKey(const nlohmann::json& body, PlayerStore& players) {
    const Identity identity = Identity::FromBody(body);
    auto web = body.find("isWeb");
    const bool isWeb = web != body.end() && web->is_boolean() && web->get<bool>();
    std::optional<int64_t> player = isWeb && !identity.socialId.empty() ? players.FindOrCreate(identity)
                                                                         : players.Find(identity);
    if (!player) return Failed("no such player");
    if (!isWeb) return Record(players, *player);
    MarkCreated(players, *player);
    if (!players.Get(*player, "WebSave")) players.Set(*player, "WebSave", "");
    nlohmann::json record = RecordObject(players, *player);
    // A record nothing was saved into yet says so with the earliest save time, so that the
    // game keeps the new player it made on the device.
    if (!record.contains("LastSaveTime")) record["LastSaveTime"] = "0001-01-01T00:00:00.0000000";
    return Reply::Envelope(record);
}

// A device seen for the first time is a new game; a known one is not.
Reply SetNewPlayer(const nlohmann::json& body, PlayerStore& players) {
    Identity identity = Identity::FromBody(body);
    const bool known = players.Find(identity).has_value();
    std::optional<int64_t> player = players.FindOrCreate(identity);
    if (!player) return Failed("no player named");
    MarkCreated(players, *player);
    if (!known && !StorePairs(body, "playerData", players, *player))
        return Failed("playerData is not a Key/Value list");
    return Reply::Envelope({{"Request", true}, {"NewGame", !known}});
}

// The first sign-in on a device: a new social player starts from the device's data.
Reply CreateUserWithFbId(const nlohmann::json& body, PlayerStore& players) {
    Identity identity = Identity::FromBody(body);
    if (identity.socialId.empty()) return Failed("no social id");
    const bool known = players.Find(identity).has_value();
    std::optional<int64_t> player = players.FindOrCreate(identity);
    if (!player) return Failed("no player named");
    MarkCreated(players, *player);
    if (!known && !StorePairs(body, "playerData", players, *player))
        return Failed("playerData is not a Key/Value list");
    return Record(players, *player);
}

Reply CheckLogAppVersion(const nlohmann::json& body, PlayerStore&) {
    auto version = body.find("appVersion");
    if (version == body.end() || !version->is_string()) return Failed("appVersion missing");
    return Reply::Envelope({{"Request", true}, {"status", 0}});
}

Reply GetUserGuidMultiKey(const nlohmann::json& body, PlayerStore& players) {
    std::optional<int64_t> player = players.FindOrCreate(Identity::FromBody(body));
    if (!player) return Reply::Bare(nullptr);
    std::optional<std::string> guid = players.Get(*player, "UserGuid");
    if (!guid) {
        guid = NewGuid();
        players.Set(*player, "UserGuid", *guid);
    }
    return Reply::Bare(*guid);
}

Reply DeleteAllUserData(const nlohmann::json& body, PlayerStore& players) {
    std::optional<int64_t> player = players.Find(Identity::FromBody(body));
    if (!player) return Reply::Bare(false);
    players.Remove(*player);
    return Reply::Bare(true);
}

}  // namespace

void AddPlayerRecordEndpoints(Endpoints& endpoints) {
    endpoints.Add("SaveUserDataMultiKey", SaveUserDataMultiKey);
    endpoints.Add("GetAllUserDataMultiKey", GetAllUserDataMultiKey);
    endpoints.Add("SetNewPlayer", SetNewPlayer);
    endpoints.Add("CreateUserWithFbId", CreateUserWithFbId);
    endpoints.Add("CheckLogAppVersion", CheckLogAppVersion);
    endpoints.Add("GetUserGuidMultiKey", GetUserGuidMultiKey);
    endpoints.Add("DeleteAllUserData", DeleteAllUserData);
}

}  // namespace standin
