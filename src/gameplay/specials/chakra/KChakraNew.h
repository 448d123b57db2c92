#pragma once

#include <cstdint>

// The special-shot meter of a level. So far its class-wide state, which the rest of the level
// asks whether a chakra marble waits in the shooter.
class KChakraNew {
public:
    enum class ChakraState : int32_t {
        INCREASING = 0,
        NOMOVING = 1,
        DECREASINGTOZERO = 2,
        NOCHAKRA = 3,
        WAITINGFORSHOT = 4,
        PASSIVE = 5,
    };

    static inline ChakraState currentState = ChakraState::NOCHAKRA;

    static bool IsChakraWaitingForShot() { return currentState == ChakraState::WAITINGFORSHOT; }
};
