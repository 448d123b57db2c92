#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "StandIn.h"

namespace testsupport {

// The backend's side of "SyncPlayerGoldMultiKey" on the stand-in: each player's gold total is
// kept in the stand-in's store (starting at `startingGold`); a change is applied and answered
// with the new total and "Sync" true, a spend beyond the total is refused ("Sync" false, the
// total unchanged), and a reconciliation ("SyncGold" True) answers the total as it is. The
// player's stored "Segmentation", when set, is sent along.
class GoldLedger {
public:
    static constexpr const char* kEndpoint = "SyncPlayerGoldMultiKey";

    explicit GoldLedger(standin::StandIn& backend, int32_t startingGold = 50);

    // The total kept for the only player the stand-in knows; none before a first request.
    std::optional<int32_t> Total() const;

private:
    standin::StandIn& backend_;
};

}  // namespace testsupport
