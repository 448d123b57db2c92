#pragma once

namespace CustomEventSystem {

// The monthly pass onboarding has reached its end (the play button was pressed in its tutorial).
struct MonthlyPassFinishOnboardingFlowMessage {};

}  // namespace CustomEventSystem
