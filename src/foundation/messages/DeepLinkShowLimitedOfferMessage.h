#pragma once

namespace CustomEventSystem {

// A deep link asks for the limited offer.
struct DeepLinkShowLimitedOfferMessage {};

}  // namespace CustomEventSystem
