#pragma once

namespace CustomEventSystem {

// The marbles of the second or a later level of a session have entered (booster-pack offer).
struct SecondLevelInSessionStartedMessage {};

}  // namespace CustomEventSystem
