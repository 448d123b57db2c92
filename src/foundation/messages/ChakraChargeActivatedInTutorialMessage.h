#pragma once

namespace CustomEventSystem {

// The chakra-charge tutorial's button was pressed.
struct ChakraChargeActivatedInTutorialMessage {};

}  // namespace CustomEventSystem
