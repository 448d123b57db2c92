#pragma once

namespace CustomEventSystem {

// The pass's onboarding is complete; the season counts as seen.
struct MonthlyOnboardingCompleteMessage {};

}  // namespace CustomEventSystem
