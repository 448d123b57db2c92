#pragma once

namespace CustomEventSystem {

// The first-reward step of the pass's onboarding was tapped.
struct MonthlyPassFirstRewardClaimedInTutorialMessage {};

}  // namespace CustomEventSystem
