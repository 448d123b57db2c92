#pragma once

namespace CustomEventSystem {

// The quests-tab step of the pass's onboarding was tapped.
struct MonthlyPassQuestsTabClickedInTutorialMessage {};

}  // namespace CustomEventSystem
