#pragma once

#include <cstdint>
#include <functional>

#include "engine/Routine.h"
#include "foundation/PersistentMonoSingleton.h"

// Counts the whole minutes the game keeps the input focus without a break and reports each one
// to the milestone counters (UATotalMinutes5 ... 180). Minutes are game time, so a paused game
// counts none. Placed in the first scene, kept from then on.
class KSingletoneFocusChange : public PersistentMonoSingleton<KSingletoneFocusChange> {
public:
    void OnApplicationFocus(bool focused) override;

    // Ends the running count, if any, and starts a new one at 0.
    void StartTimeTracking();
    void StopTimeTracking();
    bool IsTracking() const { return _timeTracking.IsRunning(); }

    // Where each minute goes; the milestone counters unless a test listens instead.
    std::function<void(int32_t minutes)> reportMinute;

private:
    engine::Routine CountMinutes();
    void Report(int32_t minutes) const;

    engine::RoutineHandle _timeTracking;
};
