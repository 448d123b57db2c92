#pragma once

#include <cstdint>

#include "engine/TimeSpan.h"

// The jewel carnival's one-time bonus: shortly after the player qualifies for the rankings a
// popup announces that ornaments count double for a day. Every ranking event holds one; only a
// jewel carnival leaves Disabled. "The event" is KPlayer::RankingEvent.
class ReJcDoubleBoosterCore {
public:
    enum class State : int32_t { Disabled = 0, Inactive = 1, InActivationTimeframe = 2, Activated = 3, Ended = 4 };

    // Before activation the earliest moment of it, after it the moment itself (UTC ticks); 0 none.
    int64_t ActivationTime = 0;
    // The announcement was queued during this visit of the map or home screen.
    bool popupScheduled = false;
    State state = State::Disabled;

    bool IsActive() const { return state == State::Activated; }
    // A jewel carnival's booster waits (Inactive) once the event starts.
    void Init();
    // Fixes the earliest activation: the start delay from now, but early enough for a full
    // day before the event's end, and now when even the delay overruns the end.
    void SetActivationTime();
    // The event left the rankings; the caller saves.
    void EndCuzJcExitedRanking();
    // The smaller of the event's end and the booster's day, from now; zero once past.
    engine::TimeSpan RemainingTime() const;
    // True once inside the activation window; an Inactive booster entering it moves on (or ends,
    // when the event has less than 2 hours left).
    bool IsInActivationTimeframe();
    // An expired booster ends; true when it did.
    bool EndIfExpire();
    // The announcement was shown: the day of doubled ornaments starts now.
    void TryActivate();
    // Every level of the event's window is played: nothing is left to double.
    void EndCuzAllShellLevelsPlayed();
    // The level-play popup is not open.
    static bool PopupLevelPlayNotOnScreen();

    // The map's and the home screen's hooks, in this order.
    void SceneMapStart() { popupScheduled = false; }
    void UpdateStateOnSceneMap();
};
