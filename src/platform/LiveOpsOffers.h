#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Task.h"
#include "platform/ScriptedReply.h"

namespace platform {

// The remote live-ops offer service. Start connects it for the player; it ends once the
// service has answered (faulted when it could not start).
class ILiveOpsOffers {
public:
    virtual ~ILiveOpsOffers() = default;
    virtual engine::Task<void> Start(const std::string& userId) = 0;
    // Tells the service that the player bought a product at its price in US dollars.
    virtual void ReportPurchase(const std::string& productId, double priceUsd) = 0;
};

// The desktop has no offer service: the start fails at once.
class DesktopLiveOpsOffers : public ILiveOpsOffers {
public:
    engine::Task<void> Start(const std::string&) override {
        return engine::Task<void>::FromError("no live-ops offer service on the desktop");
    }
    void ReportPurchase(const std::string&, double) override {}
};

class FakeLiveOpsOffers : public ILiveOpsOffers {
public:
    ScriptedReply<> reply;
    std::string lastUserId;

    engine::Task<void> Start(const std::string& userId) override {
        lastUserId = userId;
        return reply.Start();
    }
    struct Purchase {
        std::string productId;
        double priceUsd;
    };
    std::vector<Purchase> purchases;
    void ReportPurchase(const std::string& productId, double priceUsd) override {
        purchases.push_back({productId, priceUsd});
    }
};

ILiveOpsOffers& LiveOpsOffers();
void InstallLiveOpsOffers(std::unique_ptr<ILiveOpsOffers> service);

}  // namespace platform
