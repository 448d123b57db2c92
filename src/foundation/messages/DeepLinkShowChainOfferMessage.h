#pragma once

namespace CustomEventSystem {

// A deep link asks for the chain offer.
struct DeepLinkShowChainOfferMessage {};

}  // namespace CustomEventSystem
