#pragma once

#include <cstdint>

#include "engine/DateTime.h"
#include "engine/Routine.h"
#include "foundation/ISelfInstantiatingMonoSingleton.h"
#include "foundation/PersistentMonoSingleton.h"
#include "gameplay/LevelType.h"
#include "player/ListenerList.h"

// Counts play sessions: every session of the player on this device and those of the current
// calendar day. A session starts with the application and again when the player comes back
// after at least 30 minutes in the background. Also keeps per-run level counters and the
// per-session flags that pace offers. Created on first use; lives for the whole run.
class SessionManager : public PersistentMonoSingleton<SessionManager>, public ISelfInstantiatingMonoSingleton {
public:
    // Time in the background after which coming back starts a new session, in 100 ns ticks.
    static constexpr int64_t kNewSessionAfterTicks = 18'000'000'000;

    int32_t TotalSessions() const { return _noOfSessionTotal; }
    int32_t SessionsToday() const { return _noOfSessionsToday; }
    bool IsInSameDay() const { return _sessionStartDate == _previousSessionDate; }
    engine::DateTime PrevSessionStartDate() const { return _previousSessionDate; }
    // The first session has been counted.
    bool IsInited() const { return _isInited; }

    // Reads the stored session state as of today.
    void StartNewSession();
    void SaveSession();
    // The backend knows more lifetime sessions than the device.
    void SyncNoOfSessions(int32_t count);
    void IncreaseSessionCount();
    void StartNewDay();

    static void IncrementLevelsInSession() { ++levelsPlayedInSession; }
    static int32_t GetLevelsPlayedInSession() { return levelsPlayedInSession; }
    static void BoosterPackOfferShown() { IsBoosterPackOfferShown = true; }
    static bool GetIsBoosterPackOfferShown() { return IsBoosterPackOfferShown; }

    void OnLevelComplete(LevelType levelType);
    void OnLevelFailed(LevelType levelType);

    // Levels completed and failed since the application started; never stored.
    int32_t TotalLevelsPassed = 0;
    int32_t TotalLevelsFailed = 0;

    static inline int32_t levelsPlayedInSession = 0;
    static inline bool IsBoosterPackOfferShown = false;
    // Raised after a session that started on return from the background.
    static inline ListenerList<> NewSession;

    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationPause(bool paused) override;

protected:
    void OnAwake() override;

private:
    engine::Routine InitSessionManager();
    engine::Routine AppInBckgrnd(bool paused);
    void RestartInitSession();

    engine::DateTime _sessionStartDate;
    engine::DateTime _previousSessionDate;
    int32_t _noOfSessionTotal = 0;
    int32_t _noOfSessionsToday = 0;
    bool _isInited = false;
    engine::RoutineHandle _iInitSession;
    engine::RoutineHandle _appInBackground;
    uint64_t levelCompleteToken_ = 0;
    uint64_t levelFailedToken_ = 0;
};
