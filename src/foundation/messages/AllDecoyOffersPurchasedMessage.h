#pragma once

namespace CustomEventSystem {

// Declared; nothing posts it.
struct AllDecoyOffersPurchasedMessage {};

}  // namespace CustomEventSystem
