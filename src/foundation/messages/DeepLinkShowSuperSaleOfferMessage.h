#pragma once

namespace CustomEventSystem {

// A deep link asks for the super sale.
struct DeepLinkShowSuperSaleOfferMessage {};

}  // namespace CustomEventSystem
