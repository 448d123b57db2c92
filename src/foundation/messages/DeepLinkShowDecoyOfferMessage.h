#pragma once

namespace CustomEventSystem {

// A deep link asks for the decoy offer.
struct DeepLinkShowDecoyOfferMessage {};

}  // namespace CustomEventSystem
