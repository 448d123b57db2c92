#pragma once

#include <cstdint>

// The class-wide end-of-level state of the running level.
class KEndLevel {
public:
    enum class EndGameCause : int32_t { NONE = 0, WIN = 1, LOOSE = 2, BREAK = 3 };

    static bool endGame;
    static EndGameCause endGameCause;
    // A marble reached the end of a path outside a rewind.
    static bool BallLeftPath;
    static bool TimeEqualZero;
    static bool endGameHandled;

    // The end-game roll-in is running.
    static bool endGameBallsEntering() { return isEndGameBallsEntering; }
    static void endGameBallsEntering(bool on) { isEndGameBallsEntering = on; }

    // Clears the end state and the roll-in.
    static void Initialize();

    static bool IsEndGame() { return endGame; }
    static EndGameCause GetEndGameCause() { return endGameCause; }
    static bool AnyBallLeftPath() { return BallLeftPath; }
    static bool LevelTimePassed() { return TimeEqualZero; }

    // Whether the feed still wants new marbles.
    static bool CheckIfShouldInsertBalls();
    // No path holds a marble.
    static bool NoBallsOnPath();
    // The score reaches the first star of the running level.
    static bool EnoughPoints();
    // Decides a win or a loss once; the chain checker asks after every path's step.
    static void CheckIfEndGame();
    // One step of the end-game roll-in.
    static void HandleEndGameBallsEntering();
    // The level is left without a result.
    static void Break();
    // Ended already, or lost: a marble in the hole, or the goal reached below the first star.
    static bool CheckLoose();
    // The goal reached with at least the first star's score.
    static bool CheckWin();

private:
    static bool isEndGameBallsEntering;
};
