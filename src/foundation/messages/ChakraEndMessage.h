#pragma once

namespace CustomEventSystem {

// A chakra power ended.
struct ChakraEndMessage {
    explicit ChakraEndMessage(bool reuseOldBall) : reuseOldBall(reuseOldBall) {}

    const bool reuseOldBall;  // put the marble that was in the shooter before the power back
};

}  // namespace CustomEventSystem
