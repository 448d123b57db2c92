/*
 * Runs the life of a play session: a coroutine loads the stored dates and counts, adds this
 * session to them and writes them back. It is started on awake and again after a long enough stay
 * in the background; in the second case NewSession is raised once that run has ended. Pauses and
 * returns are ignored until the first session has been counted. Separately, level popup events
 * feed two in-memory counters while the object is enabled.
 */
#include "player/SessionManager.h"

#include "foundation/TimeProvider.h"
#include "levelflow/popups/KPopupLevelComplete.h"
#include "levelflow/popups/KPopupLevelFailed.h"
#include "player/KPlayerPrefs.h"

namespace {

engine::DateTime LocalNow() {
    return TimeProvider::Current().Now();
}

}  // namespace

void SessionManager::OnAwake() {
    RestartInitSession();
}

void SessionManager::RestartInitSession() {
    // A run that is still waiting is stopped first, so that one start is not counted twice.
    _iInitSession.Stop();
    _iInitSession = StartCoroutine(InitSessionManager());
}

engine::Routine SessionManager::InitSessionManager() {
    co_await engine::EndOfFrame();
    StartNewSession();
    // Compares the dates StartNewSession has just loaded, so that call must come first. With 3
    // sessions stored for today the result is 4; if the last session was on another day it is 1.
    _noOfSessionsToday = IsInSameDay() ? _noOfSessionsToday + 1 : 1;
    _noOfSessionTotal += 1;
    SaveSession();
    _isInited = true;
}

void SessionManager::StartNewSession() {
    _sessionStartDate = LocalNow().Date();
    _previousSessionDate = engine::DateTime(KPlayerPrefs::GetLastSessionTime(), engine::DateTimeKind::Local).Date();
    _noOfSessionTotal = KPlayerPrefs::GetTotalSessionCount();
    _noOfSessionsToday = KPlayerPrefs::GetCurrentDaySessionCount();
    levelsPlayedInSession = 0;
    IsBoosterPackOfferShown = false;
}

void SessionManager::SaveSession() {
    KPlayerPrefs::SetLastSessionTime(_sessionStartDate.Ticks());
    KPlayerPrefs::SetTotalSessionCount(_noOfSessionTotal);
    KPlayerPrefs::SetCurrentDaySessionCount(_noOfSessionsToday);
}

void SessionManager::SyncNoOfSessions(int32_t count) {
    _noOfSessionTotal = count;
    SaveSession();
}

// Changes memory only: the counts reach the store at the next SaveSession, and a StartNewSession
// before that loads the stored ones over them.
void SessionManager::IncreaseSessionCount() {
    ++_noOfSessionTotal;
    ++_noOfSessionsToday;
}

void SessionManager::StartNewDay() {
    _noOfSessionsToday = 0;
}

void SessionManager::OnLevelComplete(LevelType /*levelType*/) {
    ++TotalLevelsPassed;
}

void SessionManager::OnLevelFailed(LevelType /*levelType*/) {
    ++TotalLevelsFailed;
}

void SessionManager::OnEnable() {
    levelCompleteToken_ = KPopupLevelComplete::OnLevelComplete.AddListener(
        [self = handle<SessionManager>()](LevelType type) {
            if (SessionManager* manager = self.get()) manager->OnLevelComplete(type);
        });
    levelFailedToken_ = KPopupLevelFailed::OnLevelFailed.AddListener(
        [self = handle<SessionManager>()](LevelType type) {
            if (SessionManager* manager = self.get()) manager->OnLevelFailed(type);
        });
}

void SessionManager::OnDisable() {
    KPopupLevelComplete::OnLevelComplete.RemoveListener(levelCompleteToken_);
    KPopupLevelFailed::OnLevelFailed.RemoveListener(levelFailedToken_);
    levelCompleteToken_ = levelFailedToken_ = 0;
}

void SessionManager::OnApplicationPause(bool paused) {
    _appInBackground.Stop();
    _appInBackground = StartCoroutine(AppInBckgrnd(paused));
}

engine::Routine SessionManager::AppInBckgrnd(bool paused) {
    if (!_isInited) co_return;
    if (paused) {
        KPlayerPrefs::SetAppBckgrndEnterTime(LocalNow().Ticks());
        co_return;
    }
    const int64_t enteredBackground = KPlayerPrefs::GetAppBckgrndEnterTime();
    if (enteredBackground == 0 || LocalNow().Ticks() - enteredBackground < kNewSessionAfterTicks) co_return;
    RestartInitSession();
    // Copied so that the wait follows this run even if the member is later given another.
    engine::RoutineHandle initSession = _iInitSession;
    auto finished = [initSession] { return !initSession.IsRunning(); };
    co_await engine::WaitUntil(finished);
    NewSession.Invoke();
}
