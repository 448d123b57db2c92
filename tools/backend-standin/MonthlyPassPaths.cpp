/*
 * Keeps one record text per player id in the player store and serves it over GET, POST and DELETE.
 * Answer checks the request and hands it to Data or SetData, which both reach the store through
 * PassPlayer; Seed fills the same records from a JSON description. A forgotten record is written
 * as an empty part, and a kept one is wrapped as a JSON string, which is never empty, so the two
 * cannot be confused.
 */
#include "MonthlyPassPaths.h"

#include <cctype>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "Identity.h"
#include "Seed.h"

namespace standin {

namespace {

using json = nlohmann::ordered_json;

constexpr const char* kPart = "MonthlyPassPlayerData";

// The pass store's players live beside the backend's under an identity of their own.
std::optional<int64_t> PassPlayer(PlayerStore& players, const std::string& playerId) {
    // The prefix keeps a pass id such as "7" from finding a player whose device id is "7". It also
    // makes the identity non-empty, so FindOrCreate makes a player even when an unknown id is only
    // read.
    Identity identity;
    identity.deviceId = "monthlypass-player:" + playerId;
    return players.FindOrCreate(identity);
}

// Kept as a JSON string, so an empty record text stays apart from "no record" (an empty part).
std::optional<std::string> Load(PlayerStore& players, int64_t player) {
    std::optional<std::string> stored = players.Get(player, kPart);
    if (!stored || stored->empty()) return std::nullopt;
    // With exceptions off, a damaged part parses to a discarded value, which is not a string and
    // so reads as no record.
    json value = json::parse(*stored, nullptr, false);
    if (!value.is_string()) return std::nullopt;
    return value.get<std::string>();
}

std::optional<std::string> PlayerIdOf(const std::multimap<std::string, std::string>& params) {
    auto it = params.find("playerId");
    if (it == params.end() || it->second.empty()) return std::nullopt;
    return it->second;
}

bool IsJson(const std::string& contentType) {
    // "Application/JSON ; charset=utf-8" is cut to "Application/JSON ", then loses its trailing
    // blank and is lowered to "application/json". Without a semicolon, find gives npos and the
    // whole text stays.
    std::string type = contentType.substr(0, contentType.find(';'));
    while (!type.empty() && type.back() == ' ') type.pop_back();
    for (char& c : type) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return type == "application/json";
}

}  // namespace

void MonthlyPassPaths::SetData(PlayerStore& players, const std::string& playerId,
                               const std::optional<std::string>& data) {
    auto player = PassPlayer(players, playerId);
    // An empty text is stored as its two quotes, nullopt as an empty part; Load relies on that
    // difference.
    if (player) players.Set(*player, kPart, data ? json(*data).dump() : std::string());
}

std::optional<std::string> MonthlyPassPaths::Data(PlayerStore& players, const std::string& playerId) {
    auto player = PassPlayer(players, playerId);
    return player ? Load(players, *player) : std::nullopt;
}

std::optional<std::string> MonthlyPassPaths::Seed(PlayerStore& players, const nlohmann::json& description) {
    auto list = description.is_object() ? description.find(kEndpoint) : description.end();
    if (list == description.end() || !list->is_array()) return std::string("no \"") + kEndpoint + "\" list";
    std::vector<std::pair<std::string, std::string>> records;
    // Everything is checked before anything is stored, so a bad entry leaves the store as it was.
    for (size_t i = 0; i < list->size(); ++i) {
        const nlohmann::json& entry = (*list)[i];
        const std::string where = "record " + std::to_string(i + 1) + ": ";
        if (!entry.is_object()) return where + "not an object";
        auto id = entry.find("PlayerId");
        if (id == entry.end() || !id->is_string() || id->get<std::string>().empty())
            return where + "PlayerId is not a text";
        auto data = entry.find("Data");
        if (data == entry.end() || !(data->is_object() || data->is_string()))
            return where + "Data is neither an object nor a text";
        // A text must hold a record the game can read, or the seeded player would start broken.
        if (data->is_string() && !json::parse(data->get<std::string>(), nullptr, false).is_object())
            return where + "Data text is not a JSON object";
        // An object is kept as its dump, with its keys sorted because the description is a plain
        // nlohmann::json; a text is kept character for character.
        records.emplace_back(id->get<std::string>(), data->is_string() ? data->get<std::string>() : data->dump());
    }
    // When an id is listed twice, the later record replaces the earlier one.
    for (const auto& [id, data] : records) SetData(players, id, data);
    return std::nullopt;
}

std::optional<std::string> MonthlyPassPaths::SeedFromFile(PlayerStore& players, const std::string& path) {
    // The qualifier is needed because the member of the same name hides the free function.
    return standin::SeedFromFile(players, path, Seed);
}

Reply MonthlyPassPaths::Answer(const std::string& method, const std::string& endpoint,
                               const std::multimap<std::string, std::string>& params, const std::string& contentType,
                               const std::string& body, PlayerStore& players) {
    if (endpoint != kEndpoint) return Reply::Status(404, "No path " + endpoint);
    if (method == "GET" || method == "DELETE") {
        std::optional<std::string> playerId = PlayerIdOf(params);
        if (!playerId) return Reply::Status(400, "playerId is missing");
        if (method == "DELETE") {
            // Forgetting a player that holds no record ends the same way and also answers true.
            SetData(players, *playerId, std::nullopt);
            return Reply::Status(200, "true");
        }
        std::optional<std::string> data = Data(players, *playerId);
        json reply = data ? json{{"Data", *data}, {"HasData", true}} : json{{"HasData", false}};
        return Reply::Status(200, reply.dump());
    }
    if (method != "POST") return Reply::Status(405, "GET, POST or DELETE");
    if (!IsJson(contentType)) return Reply::Status(415, "Content-Type must be application/json");
    json entry = json::parse(body, nullptr, false);
    // is_object comes first because value() throws on anything else. The null default lets a
    // missing member fail is_string just like one of the wrong type. An empty Data passes, an
    // empty PlayerId does not.
    if (!entry.is_object() || !entry.value("PlayerId", json()).is_string() || !entry.value("Data", json()).is_string() ||
        entry["PlayerId"].get<std::string>().empty()) {
        return Reply::Status(400, "expected {\"PlayerId\": text, \"Data\": text}");
    }
    SetData(players, entry["PlayerId"].get<std::string>(), entry["Data"].get<std::string>());
    return Reply::Status(200, json{{"PlayerId", entry["PlayerId"]}, {"Data", entry["Data"]}}.dump());
}

}  // namespace standin
