/*
 * Stores event progress per player and event key, and keeps the player's gold in step with the
 * game. The event handlers pass the text through unread, while GoldSync builds a handler that
 * applies a change to the stored total and reports the result. PairValue and WholeNumber turn the
 * game's Key/Value texts into numbers for it.
 */
#include "LiveOpsEndpoints.h"

#include <charconv>
#include <optional>
#include <utility>

#include "Identity.h"

namespace standin {

namespace {

Reply Refused(const std::string& why) {
    return Reply::Envelope({{"Request", false}, {"Error", why}});
}

std::string EventStoreName(const std::string& eventKey) {
    return "EventsPlayerData/" + eventKey;
}

// The value of `key` in a Key/Value list, or none.
std::optional<std::string> PairValue(const nlohmann::json& pairs, const std::string& key) {
    if (!pairs.is_array()) return std::nullopt;
    for (const auto& pair : pairs)
        if (pair.is_object() && pair.value("Key", "") == key && pair.contains("Value") && pair["Value"].is_string())
            return pair["Value"].get<std::string>();
    return std::nullopt;
}

// The whole text must be a number that fits 32 bits: "-5" is read, while "12a", "+5", an empty
// text and an overflowing number give none.
std::optional<int32_t> WholeNumber(const std::string& text) {
    int32_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

Reply SaveEventsPlayerData(const nlohmann::json& body, PlayerStore& players) {
    auto key = body.find("eventKey");
    auto data = body.find("playerData");
    if (key == body.end() || !key->is_string() || key->get<std::string>().empty()) return Refused("eventKey missing");
    if (data == body.end() || !data->is_string()) return Refused("playerData missing");
    auto player = players.FindOrCreate(Identity::FromBody(body));
    if (!player) return Refused("no player named");
    players.Set(*player, EventStoreName(key->get<std::string>()), data->get<std::string>());
    return Reply::Envelope({{"Request", true}});
}

Reply GetEventsPlayerData(const nlohmann::json& body, PlayerStore& players) {
    auto key = body.find("eventKey");
    if (key == body.end() || !key->is_string()) return Refused("eventKey missing");
    auto player = players.Find(Identity::FromBody(body));
    nlohmann::json reply = {{"Request", true}};
    if (player) {
        // Without saved data "PlayerData" is left out, and the request still counts as successful.
        if (auto data = players.Get(*player, EventStoreName(key->get<std::string>()))) reply["PlayerData"] = *data;
    }
    return Reply::Envelope(reply);
}

}  // namespace

// The starting gold is copied into the handler, which can therefore outlive this call.
Endpoints::Handler GoldSync(int32_t startingGold) {
    return [startingGold](const nlohmann::json& body, PlayerStore& players) {
        auto player = players.FindOrCreate(Identity::FromBody(body));
        if (!player) return Refused("no player named");
        const nlohmann::json pairs = body.value("playerData", nlohmann::json());
        auto changeText = PairValue(pairs, "Gold");
        auto change = changeText ? WholeNumber(*changeText) : std::nullopt;
        // A readable "Gold" entry is required even when reconciling, where its amount is then
        // ignored.
        if (!change) return Refused("no gold in playerData");
        const auto stored = players.Get(*player, "Gold");
        // The starting gold also replaces a stored total that does not read as a number.
        const int32_t total = stored ? WholeNumber(*stored).value_or(startingGold) : startingGold;
        const bool reconcile = PairValue(pairs, "SyncGold") == "True";
        // The sum is made in 64 bits so it cannot wrap. With 100 stored, a change of -30 gives 70;
        // a change of -150 gives -50, which is not stored, and the reply has "Sync" false and
        // "Gold" 100.
        const int64_t next = reconcile ? total : int64_t{total} + *change;
        const bool applied = next >= 0 && next <= INT32_MAX;
        if (applied) players.Set(*player, "Gold", std::to_string(next));
        nlohmann::json reply = {{"Request", true}, {"Sync", applied}, {"Gold", applied ? next : int64_t{total}}};
        if (auto segment = players.Get(*player, "Segmentation"))
            if (auto value = WholeNumber(*segment)) reply["Segmentation"] = *value;
        return Reply::Envelope(reply);
    };
}

void AddLiveOpsEndpoints(Endpoints& endpoints) {
    endpoints.Add("SaveEventsPlayerDataMultiKey", SaveEventsPlayerData);
    endpoints.Add("GetEventsPlayerDataMultiKey", GetEventsPlayerData);
    endpoints.Add("SyncPlayerGoldMultiKey", GoldSync(kStartingGold));
}

}  // namespace standin
