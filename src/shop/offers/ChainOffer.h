#pragma once

#include <cstdint>
#include <memory>

#include "engine/DateTime.h"
#include "shop/offers/RemoteOffer.h"

// The steps of a chain offer: which one the player has reached.
class ChainOfferShopContent {
public:
    int32_t CurrentOfferIndex = 0;
    int32_t LastOfferIndex = 0;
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
