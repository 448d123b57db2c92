#pragma once

#include <cstdint>

#include "gameplay/LevelType.h"

// The class-wide end-of-level state of the running level: the win and loss tests of the four
// level types, the popup that follows an end, and the end-game roll-in in which the remaining
// marbles run into the hole before the result popup opens.
class KEndLevel {
public:
    enum class EndGameCause : int32_t { NONE = 0, WIN = 1, LOOSE = 2, BREAK = 3 };

    static bool endGame;
    static EndGameCause endGameCause;
    // A marble reached the end of a path outside a rewind.
    static bool BallLeftPath;
    // The level clock of a timed level reached 0.
    static bool TimeEqualZero;
    // The popup for the current end has been chosen.
    static bool endGameHandled;

    // The end-game roll-in is running. Switching it plays or stops the roll-in loop, except on
    // timed levels, which have no roll-in sound.
    static bool endGameBallsEntering() { return isEndGameBallsEntering; }
    static void endGameBallsEntering(bool on);

    // Back to "playing": at each level load and each rewind taken.
    static void Initialize();

    // Unless the level has ended: a loss ends it with LOOSE, else a win with WIN.
    static void CheckIfEndGame();
    static bool CheckLoose();
    static bool CheckWin();
    // Once per end: opens what follows it.
    static void HandleEndGame();
    // The player left the level.
    static void Break();
    // The rewind offer after a loss.
    static void OpenRewindPopup();

    // Starts the roll-in: every path's rear chain runs forward, the others stop.
    static void SetEndGameBallsEntering();
    // One fixed step of the roll-in; opens the result once the board is empty.
    static void HandleEndGameBallsEntering();
    // Whether the feed still wants new marbles.
    static bool CheckIfShouldInsertBalls();
    static bool EndGameBallsEntering() { return endGame && isEndGameBallsEntering; }

    static bool IsEndGame() { return endGame; }
    static EndGameCause GetEndGameCause() { return endGameCause; }
    static bool AnyBallLeftPath() { return BallLeftPath; }
    static bool LevelTimePassed() { return TimeEqualZero; }

    // The level clock is past the level's feeding time.
    static bool BallsInsertingTimePassed();
    static bool NoBallsOnPath();
    // At least the first star's score (any score in the arena).
    static bool EnoughPoints();
    static bool DragonflyCollected();
    static bool VizozudDefeated();

private:
    static bool isEndGameBallsEntering;
    static void End(EndGameCause cause);
    // The goal of a clear-board, timed or dragonfly level is reached.
    static bool GoalReached(LevelType type);
};
