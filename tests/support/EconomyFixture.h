#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "EconomyPaths.h"
#include "StandIn.h"
#include "backend/economy/PlayerInventoryItem.h"
#include "engine/App.h"

namespace testsupport {

// The economy service's stand-in on a free port of 127.0.0.1 with the economy client pointed at
// it and authorised as `kUser`; a short time-out so a held answer gives up quickly. The
// address, the time-out and the authorisation are put back after.
class EconomyStandIn {
public:
    static constexpr const char* kUser = "economy-test-user";

    EconomyStandIn();
    ~EconomyStandIn();
    EconomyStandIn(const EconomyStandIn&) = delete;
    EconomyStandIn& operator=(const EconomyStandIn&) = delete;

    void SetGems(int32_t gems);
    int32_t Gems();
    void SetInventory(const std::vector<PlayerInventoryItem>& items);
    std::vector<PlayerInventoryItem> Inventory();

    // Runs frames until no request is out and every answer has been handled (answers may send
    // further requests); false when that takes longer than `timeout` of real time.
    static bool Settle(engine::App& app, std::chrono::milliseconds timeout = std::chrono::seconds(10));

    standin::StandIn server;

private:
    std::string savedUrl_;
    int32_t savedTimeout_;
};

}  // namespace testsupport
