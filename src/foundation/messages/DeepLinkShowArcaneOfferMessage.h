#pragma once

namespace CustomEventSystem {

// A deep link asks for the arcane offer.
struct DeepLinkShowArcaneOfferMessage {};

}  // namespace CustomEventSystem
