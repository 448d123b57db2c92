#include "support/EconomyFixture.h"

#include <gtest/gtest.h>

#include <thread>

#include "backend/economy/Authorization.h"
#include "backend/economy/Economy.h"
#include "engine/HttpClient.h"
#include "engine/JsonRecord.h"

namespace testsupport {

EconomyStandIn::EconomyStandIn() : savedUrl_(Economy::EconomyUrl), savedTimeout_(Economy::TimeoutSeconds) {
    if (server.Start() <= 0) ADD_FAILURE() << "the economy stand-in could not listen on 127.0.0.1";
    server.SetHoldTime(std::chrono::seconds(3));
    Economy::EconomyUrl = server.BaseUrl() + "economy/";
    Economy::TimeoutSeconds = 1;
    Economy::Instance().Rebuild();
    Authorization::Instance().Initialize(kUser);
}

EconomyStandIn::~EconomyStandIn() {
    server.Stop();
    Economy::EconomyUrl = savedUrl_;
    Economy::TimeoutSeconds = savedTimeout_;
    Economy::Instance().Rebuild();
    Authorization::Instance().ResetForTests();
}

void EconomyStandIn::SetGems(int32_t gems) {
    standin::EconomyPaths::SetBalance(server.players(), kUser, "Gem", gems);
}

int32_t EconomyStandIn::Gems() {
    return standin::EconomyPaths::BalanceOf(server.players(), kUser, "Gem");
}

void EconomyStandIn::SetInventory(const std::vector<PlayerInventoryItem>& items) {
    standin::EconomyPaths::SetInventory(server.players(), kUser, engine::JsonRecord::ToJson(items));
}

std::vector<PlayerInventoryItem> EconomyStandIn::Inventory() {
    auto items = engine::JsonRecord::Parse<std::vector<PlayerInventoryItem>>(
        standin::EconomyPaths::Inventory(server.players(), kUser).dump());
    return items ? *items : std::vector<PlayerInventoryItem>{};
}

bool EconomyStandIn::Settle(engine::App& app, std::chrono::milliseconds timeout) {
    using Clock = std::chrono::steady_clock;
    const auto end = Clock::now() + timeout;
    int quietFrames = 0;
    Clock::time_point quietSince = Clock::now();
    // Quiet for a few frames and some wall time in a row: an answer's continuation hops through a
    // worker and the main thread's queue before it sends the next request, and a loaded machine
    // can hold that hop for longer than a few fast frames.
    while (quietFrames < 5 || Clock::now() - quietSince < std::chrono::milliseconds(50)) {
        if (Clock::now() > end) return false;
        app.Step(1.0 / 60.0);
        if (engine::HttpClient::InFlight() == 0) {
            if (quietFrames++ == 0) quietSince = Clock::now();
        } else {
            quietFrames = 0;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace testsupport
