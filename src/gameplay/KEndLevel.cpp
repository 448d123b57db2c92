#include "gameplay/KEndLevel.h"

#include "gameplay/KMain.h"

bool KEndLevel::endGame = false;
KEndLevel::EndGameCause KEndLevel::endGameCause = KEndLevel::EndGameCause::NONE;
bool KEndLevel::BallLeftPath = false;
bool KEndLevel::TimeEqualZero = false;
bool KEndLevel::endGameHandled = false;
bool KEndLevel::isEndGameBallsEntering = false;

void KEndLevel::Initialize() {
    endGame = false;
    endGameCause = EndGameCause::NONE;
    BallLeftPath = false;
    TimeEqualZero = false;
    endGameHandled = false;
    isEndGameBallsEntering = false;
}

void KEndLevel::CheckIfEndGame() {
    if (endGame) return;
    if (CheckLoose()) {
        endGame = true;
        endGameCause = EndGameCause::LOOSE;
    }
}

bool KEndLevel::CheckLoose() {
    if (endGame) return true;
    if (KMain::isGamePaused) return false;
    return BallLeftPath;
}

bool KEndLevel::CheckIfShouldInsertBalls() {
    return !isEndGameBallsEntering;
}
