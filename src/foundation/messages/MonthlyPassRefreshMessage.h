#pragma once

namespace CustomEventSystem {

// The monthly pass should read the player's progress again (a level was won).
struct MonthlyPassRefreshMessage {
    MonthlyPassRefreshMessage(bool KeepPreviousProgress, bool ForceUpdateQuestStates, bool ForceUpdateXpBarStates)
        : KeepPreviousProgress(KeepPreviousProgress),
          ForceUpdateQuestStates(ForceUpdateQuestStates),
          ForceUpdateXpBarStates(ForceUpdateXpBarStates) {}

    const bool KeepPreviousProgress;
    const bool ForceUpdateQuestStates;
    const bool ForceUpdateXpBarStates;
};

}  // namespace CustomEventSystem
