#pragma once

#include <functional>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/Task.h"
#include "shell/startup/ILoadGame.h"

// The phone builds' start-up sequence (the desktop runs it too): the services in their order,
// the player record, the privacy consent, then the title scene once no popup is open.
class KLoadGameMobile : public engine::Component, public ILoadGame {
public:
    engine::RoutineHandle gamingCor;
    engine::RoutineHandle supportLogin;
    engine::RoutineHandle dataDeletation;
    engine::Task<void> friendCreation;
    engine::Task<void> economyInitialization;
    // Both tasks above have ended, whatever their outcome; set on the main thread.
    bool asyncTasksDone = false;

    // The worker task that builds the fake friends.
    static inline std::function<engine::Task<void>()> makeFakeFriends;

    engine::Routine StartInit() override;
    // Continues after a tracking-permission answer; callable from any thread.
    void ContinueAfterATT();
    engine::Routine IContinueAfterATT();
    engine::Routine FirstPartOfLoading();
    // The player-record load, after the games-service sign-in (at most 51 polls).
    engine::Routine StartLoadingAnroid();
    engine::Routine SecondPartOfLoading();
    // The bounded wait for the A/B flags: at most 51 polls of 0.1 s.
    engine::Routine WaitForFirebase();
    static void SetDeviceID();
    static bool ReadyToChangeScene();

    // The start-up's sync of the player's ranking event with the backend, when it is due.
    // `checkStart`: the event's window must have opened (the web build does not test it).
    static engine::Routine ReSyncRankingEvent(bool checkStart);

private:
    engine::Routine FinalStep();
    void JoinAsyncTasks();

    engine::RoutineHandle balancyInit_;
    engine::RoutineHandle segmentationLoad_;
    engine::RoutineHandle configFetch_;
};
