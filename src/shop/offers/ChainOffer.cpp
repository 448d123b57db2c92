/*
 * Advances a chain offer by one purchase, or turns its closing rotation.
 */
#include "shop/offers/ChainOffer.h"

#include "engine/Log.h"
#include "platform/LiveOpsOffers.h"

void ChainOfferShopContent::LogPurchase() {
    // With LastOfferIndex 9, steps 7, 8 and 9 turn the rotation 0, 1, 2, 0 and leave the index
    // alone.
    if (CurrentOfferIndex >= LastOfferIndex - 2) {
        ChainRotation = (ChainRotation + 1) % 3;
        return;
    }
    const auto at = static_cast<size_t>(CurrentOfferIndex);
    if (CurrentOfferIndex >= 0 && at < Steps.size())
        platform::LiveOpsOffers().ReportPurchase(Steps[at].productId, Steps[at].priceUsd);
    else
        engine::Log::Warning("Chain offer: step " + std::to_string(CurrentOfferIndex) + " has no store item to report");
    ++CurrentOfferIndex;
}
