#include "gameplay/KEndLevel.h"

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
