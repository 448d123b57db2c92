#pragma once

#include <memory>
#include <utility>

class OfferInfo;

namespace CustomEventSystem {

// The live-ops service activated an offer.
struct NewOfferActivatedMessage {
    explicit NewOfferActivatedMessage(std::shared_ptr<const ::OfferInfo> OfferInfo)
        : OfferInfo(std::move(OfferInfo)) {}

    const std::shared_ptr<const ::OfferInfo> OfferInfo;  // the service's description of it
};

}  // namespace CustomEventSystem
