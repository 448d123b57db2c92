#pragma once

#include <typeindex>

namespace CustomEventSystem {

// A remote offer ended.
struct OfferEndMessage {
    explicit OfferEndMessage(std::type_index OfferType) : OfferType(OfferType) {}

    const std::type_index OfferType;  // the class of the offer
};

}  // namespace CustomEventSystem
