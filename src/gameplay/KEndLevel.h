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
    // Unless the level has ended: a loss ends it with LOOSE.
    static void CheckIfEndGame();
    // Whether the feed still wants new marbles: not while the roll-in runs.
    static bool CheckIfShouldInsertBalls();
    // Ended already, or a marble reached the hole while the level was not paused.
    static bool CheckLoose();

    static bool IsEndGame() { return endGame; }
    static EndGameCause GetEndGameCause() { return endGameCause; }
    static bool AnyBallLeftPath() { return BallLeftPath; }
    static bool LevelTimePassed() { return TimeEqualZero; }

private:
    static bool isEndGameBallsEntering;
};
