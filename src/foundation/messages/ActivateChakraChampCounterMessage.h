#pragma once

namespace CustomEventSystem {

// The chakra-champ event runs: the meter counts its uses on the crystal.
struct ActivateChakraChampCounterMessage {};

}  // namespace CustomEventSystem
