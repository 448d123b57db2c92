#pragma once

#include <memory>
#include <utility>

class OfferGroupInfo;

namespace CustomEventSystem {

// The live-ops service activated an offer group.
struct NewOfferGroupActivatedMessage {
    explicit NewOfferGroupActivatedMessage(std::shared_ptr<const ::OfferGroupInfo> OfferGroupInfo)
        : OfferGroupInfo(std::move(OfferGroupInfo)) {}

    const std::shared_ptr<const ::OfferGroupInfo> OfferGroupInfo;  // the service's description of it
};

}  // namespace CustomEventSystem
