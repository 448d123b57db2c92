#include "support/GoldLedger.h"

#include <string>

#include "Identity.h"

namespace testsupport {

namespace {

// The value of `key` in a Key/Value list, or none.
std::optional<std::string> PairValue(const nlohmann::json& pairs, const std::string& key) {
    if (!pairs.is_array()) return std::nullopt;
    for (const auto& pair : pairs)
        if (pair.is_object() && pair.value("Key", "") == key && pair.contains("Value") &&
            pair["Value"].is_string())
            return pair["Value"].get<std::string>();
    return std::nullopt;
}

standin::Reply Refused(const std::string& why) {
    return standin::Reply::Envelope({{"Request", false}, {"Error", why}});
}

}  // namespace

GoldLedger::GoldLedger(standin::StandIn& backend, int32_t startingGold) : backend_(backend) {
    backend.AddEndpoint(kEndpoint, [startingGold](const nlohmann::json& body, standin::PlayerStore& players) {
        auto player = players.FindOrCreate(standin::Identity::FromBody(body));
        if (!player) return Refused("no player named");
        auto change = PairValue(body.value("playerData", nlohmann::json()), "Gold");
        if (!change) return Refused("no gold in playerData");
        const int32_t total = std::stoi(players.Get(*player, "Gold").value_or(std::to_string(startingGold)));
        const bool reconcile = PairValue(body["playerData"], "SyncGold") == "True";
        const int32_t next = reconcile ? total : total + std::stoi(*change);
        const bool applied = next >= 0;
        if (applied) players.Set(*player, "Gold", std::to_string(next));
        nlohmann::json reply = {{"Request", true}, {"Sync", applied}, {"Gold", applied ? next : total}};
        if (auto segment = players.Get(*player, "Segmentation")) reply["Segmentation"] = std::stoi(*segment);
        return standin::Reply::Envelope(reply);
    });
}

std::optional<int32_t> GoldLedger::Total() const {
    if (backend_.players().PlayerCount() != 1) return std::nullopt;
    auto gold = backend_.players().Get(1, "Gold");
    if (!gold) return std::nullopt;
    return std::stoi(*gold);
}

}  // namespace testsupport
