#include "support/GoldLedger.h"

#include "LiveOpsEndpoints.h"

namespace testsupport {

GoldLedger::GoldLedger(standin::StandIn& backend, int32_t startingGold) : backend_(backend) {
    backend.AddEndpoint(kEndpoint, standin::GoldSync(startingGold));
}

std::optional<int32_t> GoldLedger::Total() const {
    // Player 1 is read, so the total is only defined while exactly one player exists.
    if (backend_.players().PlayerCount() != 1) return std::nullopt;
    auto gold = backend_.players().Get(1, "Gold");
    if (!gold) return std::nullopt;
    return std::stoi(*gold);
}

}  // namespace testsupport
