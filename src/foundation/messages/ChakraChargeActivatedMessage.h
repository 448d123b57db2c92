#pragma once

namespace CustomEventSystem {

// The level applied the chakra-charge pre-level booster.
struct ChakraChargeActivatedMessage {};

}  // namespace CustomEventSystem
