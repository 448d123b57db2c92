#pragma once

namespace CustomEventSystem {

// The decoy offer's rewards were collected.
struct DecoyRewardsCollectedMessage {};

}  // namespace CustomEventSystem
