/*
 * Runs the session manager through starts, pauses and level results, and checks its counters and
 * the values it stores. Launch imitates an application start by replacing the manager, and
 * Background imitates leaving and returning by moving the manual clock between pause and resume. A
 * session is counted only at the end of a frame, so the frames have to run before a counter is
 * read. Sessions begun by a return raise NewSession, and those begun by a start do not.
 */
#include "player/SessionManager.h"

#include <gtest/gtest.h>

#include "engine/DateTime.h"
#include "engine/GameObject.h"
#include "levelflow/popups/KPopupLevelComplete.h"
#include "levelflow/popups/KPopupLevelFailed.h"
#include "player/KPlayerPrefs.h"
#include "support/ManualTimeProvider.h"
#include "support/PlayerPrefsFixture.h"

namespace {

class SessionManagerTest : public testsupport::PlayerPrefsTest {
protected:
    // These counters are static and outlive the manager, so each test has to put them back itself.
    SessionManagerTest() {
        newSession = SessionManager::NewSession.AddListener([this] { ++newSessions; });
        SessionManager::levelsPlayedInSession = 0;
        SessionManager::IsBoosterPackOfferShown = false;
    }
    // The listener holds a pointer to this fixture, so it must be gone before the fixture is.
    ~SessionManagerTest() override { SessionManager::NewSession.RemoveListener(newSession); }

    // One application start: the manager is made on first use and counts at the end of the frame.
    SessionManager& Launch() {
        // The old manager has to be gone before Instance() is asked for a new one, and the
        // destroyed object needs a frame to disappear. The stored preferences stay, which is what
        // makes the next manager a second start.
        if (SessionManager* running = SessionManager::Instance()) {
            engine::GameObject::Destroy(&running->gameObject());
            Frames(1);
        }
        SessionManager* manager = SessionManager::Instance();
        Frames(1);
        return *manager;
    }
    void Background(double seconds) {
        app->SetPaused(true);
        clock().Advance(seconds);
        app->SetPaused(false);
        Frames(2);  // the new session counts at the end of a frame, the return is told after it
    }
    testsupport::ManualTimeProvider& clock() { return *installed.clock; }
    engine::DateTime LocalMidnight() { return clock().Now().Date(); }

    testsupport::InstalledClock installed;
    uint64_t newSession = 0;
    int newSessions = 0;
};

TEST_F(SessionManagerTest, StartsCountSessionsPerDayAndInAll) {
    SessionManager& first = Launch();
    EXPECT_TRUE(first.IsInited());
    EXPECT_EQ(first.TotalSessions(), 1);
    EXPECT_EQ(first.SessionsToday(), 1);
    EXPECT_FALSE(first.IsInSameDay());  // nothing stored before: year 1
    // What is stored is the midnight of the session's day and not its exact time, so a later start
    // only has to compare dates.
    EXPECT_EQ(KPlayerPrefs::GetLastSessionTime(), LocalMidnight().Ticks());

    clock().Advance(3 * 3600);
    SessionManager& sameDay = Launch();
    EXPECT_TRUE(sameDay.IsInSameDay());
    EXPECT_EQ(sameDay.TotalSessions(), 2);
    EXPECT_EQ(sameDay.SessionsToday(), 2);

    clock().Advance(24 * 3600);
    SessionManager& nextDay = Launch();
    EXPECT_FALSE(nextDay.IsInSameDay());
    EXPECT_EQ(nextDay.PrevSessionStartDate().Ticks(), LocalMidnight().AddDays(-1).Ticks());
    EXPECT_EQ(nextDay.TotalSessions(), 3);
    // The total goes on to 3 while the count of the day begins again at 1.
    EXPECT_EQ(nextDay.SessionsToday(), 1);
    EXPECT_EQ(KPlayerPrefs::GetTotalSessionCount(), 3);
    EXPECT_EQ(KPlayerPrefs::GetCurrentDaySessionCount(), 1);
    EXPECT_EQ(newSessions, 0);  // starts are not returns
}

TEST_F(SessionManagerTest, ComingBackAfterHalfAnHourStartsANewSession) {
    SessionManager& manager = Launch();
    SessionManager::IncrementLevelsInSession();
    SessionManager::BoosterPackOfferShown();

    // One second short of 30 minutes, 1799 s, continues the session. Exactly 1800 s, further down,
    // already starts a new one, so the limit itself is included.
    Background(30 * 60 - 1);
    EXPECT_EQ(manager.TotalSessions(), 1);
    EXPECT_EQ(SessionManager::GetLevelsPlayedInSession(), 1);
    EXPECT_EQ(newSessions, 0);

    Background(30 * 60);
    EXPECT_EQ(manager.TotalSessions(), 2);
    EXPECT_EQ(manager.SessionsToday(), 2);
    EXPECT_EQ(SessionManager::GetLevelsPlayedInSession(), 0);
    EXPECT_FALSE(SessionManager::GetIsBoosterPackOfferShown());
    EXPECT_EQ(newSessions, 1);

    // Back on another day: today's count starts again.
    Background(20 * 3600);
    EXPECT_EQ(manager.TotalSessions(), 3);
    EXPECT_EQ(manager.SessionsToday(), 1);
    EXPECT_EQ(newSessions, 2);
}

TEST_F(SessionManagerTest, APauseBeforeTheFirstSessionIsCountedDoesNothing) {
    SessionManager* manager = SessionManager::Instance();
    app->SetPaused(true);
    // The pause comes before the first frame has ended, so no time of leaving is stored. The hour
    // that follows is then not taken for an absence, and only the start itself counts.
    EXPECT_EQ(KPlayerPrefs::GetAppBckgrndEnterTime(), 0);
    clock().Advance(3600);
    app->SetPaused(false);
    Frames(1);
    EXPECT_EQ(manager->TotalSessions(), 1);
    EXPECT_EQ(newSessions, 0);
}

TEST_F(SessionManagerTest, SyncAndDayResetAreStored) {
    SessionManager& manager = Launch();
    // Syncing replaces the total but leaves the count of the day alone: the next increase gives 40
    // + 1 = 41 in all and 1 + 1 = 2 today.
    manager.SyncNoOfSessions(40);
    EXPECT_EQ(KPlayerPrefs::GetTotalSessionCount(), 40);
    manager.IncreaseSessionCount();
    EXPECT_EQ(manager.TotalSessions(), 41);
    EXPECT_EQ(manager.SessionsToday(), 2);
    manager.StartNewDay();
    EXPECT_EQ(manager.SessionsToday(), 0);
}

TEST_F(SessionManagerTest, LevelResultsAreCountedWhileTheManagerIsEnabled) {
    SessionManager& manager = Launch();
    KPopupLevelComplete::OnLevelComplete.Invoke(LevelType::TIMED);
    KPopupLevelComplete::OnLevelComplete.Invoke(LevelType::DESTROY_ALL);
    KPopupLevelFailed::OnLevelFailed.Invoke(LevelType::DRAGONFLY);
    EXPECT_EQ(manager.TotalLevelsPassed, 2);
    EXPECT_EQ(manager.TotalLevelsFailed, 1);

    // Disabling the manager detaches it from the result events, so this failure is not counted.
    manager.SetEnabled(false);
    KPopupLevelFailed::OnLevelFailed.Invoke(LevelType::DRAGONFLY);
    EXPECT_EQ(manager.TotalLevelsFailed, 1);
    // It is enabled again so that its listeners are attached when it is destroyed. The zero counts
    // then prove that destroying it removes them.
    manager.SetEnabled(true);
    engine::GameObject::Destroy(&manager.gameObject());
    Frames(1);
    EXPECT_EQ(KPopupLevelComplete::OnLevelComplete.Count(), 0u);
    EXPECT_EQ(KPopupLevelFailed::OnLevelFailed.Count(), 0u);
}

}  // namespace
