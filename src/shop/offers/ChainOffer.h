#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/DateTime.h"
#include "shop/offers/RemoteOffer.h"

// The steps of a chain offer: which one the player has reached.
class ChainOfferShopContent {
public:
    struct Step {
        std::string productId;
        double priceUsd = 0;
    };
    int32_t CurrentOfferIndex = 0;
    int32_t LastOfferIndex = 0;
    std::vector<Step> Steps;
    // Which of the last three steps repeats; they turn over instead of ending the chain.
    int32_t ChainRotation = 0;

    // A bought step: on the last three the rotation turns; before them the step is reported to
    // the live-ops service and the chain moves on.
    void LogPurchase();
};

// The chain offer: a run of offers bought one after the other. So far what the notifications
// read of it.
class ChainOffer : public RemoteOffer {
public:
    // On the local clock.
    engine::DateTime StartTime;
    // None until its content arrived.
    std::shared_ptr<ChainOfferShopContent> ShopContent;
};
