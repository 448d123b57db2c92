#pragma once

namespace CustomEventSystem {

// A deep link asks for pick-your-pack.
struct DeepLinkShowPickYourOfferMessage {};

}  // namespace CustomEventSystem
