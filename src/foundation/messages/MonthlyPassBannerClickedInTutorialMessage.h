#pragma once

namespace CustomEventSystem {

// The banner step of the pass's onboarding was tapped.
struct MonthlyPassBannerClickedInTutorialMessage {};

}  // namespace CustomEventSystem
