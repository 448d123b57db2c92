#include "gameplay/KMain.h"

#include <cmath>

#include "gameplay/KMaths.h"
#include "gameplay/KMetaData.h"

bool KMain::isGamePaused = false;
KMain::GameFlow KMain::gameFlow = KMain::GameFlow::STANDING;
KMain::PowerUpType KMain::powerUpActive = KMain::PowerUpType::NO;
bool KMain::isInRewindActive = false;
bool KMain::PopupTimeIsUpShown = false;
std::vector<bool> KMain::collisionHandled;

int32_t KMain::ForwardSpeed = 30;
int32_t KMain::BackwardSpeed = -30;
int32_t KMain::SlowSpeed = 15;
int32_t KMain::MinorSlowSpeed = 17;
int32_t KMain::RewindSpeed = -120;
int32_t KMain::BackwardAfterInsertSpeed = -150;
int32_t KMain::BackwardAfterNoComboSpeed = -60;
int32_t KMain::StartGameSpeed = 500;
int32_t KMain::SpeedUpSpeed = 750;
int32_t KMain::EndGameSpeed = 250;
int32_t KMain::InsertBallIncreaseSpeed = 20;
int32_t KMain::NoComboIncrease = 20;
int32_t KMain::ComboBackwardDecreaseSpeed = 20;
int32_t KMain::ComboBackwardMinSpeed = -275;

int32_t KMain::ballSizeInPath = -1;

int32_t KMain::GetBallSizeInPath() {
    if (ballSizeInPath < 0)
        ballSizeInPath =
            static_cast<int32_t>(std::lround(KMaths::GetDubleRadiusOfBall() / KMetaData::pathPointSpacing));
    return ballSizeInPath;
}

void KMain::GF(GameFlow flow) {
    gameFlow = flow;
    if (flow == GameFlow::FORWARD) powerUpActive = PowerUpType::NO;
}

void KMain::rewindActive(bool on) {
    isInRewindActive = on;
}

void KMain::ResetForTests() {
    isGamePaused = false;
    gameFlow = GameFlow::STANDING;
    powerUpActive = PowerUpType::NO;
    isInRewindActive = false;
    PopupTimeIsUpShown = false;
    collisionHandled.clear();
    ForwardSpeed = 30;
    BackwardSpeed = -30;
    SlowSpeed = 15;
    MinorSlowSpeed = 17;
    RewindSpeed = -120;
    BackwardAfterInsertSpeed = -150;
    BackwardAfterNoComboSpeed = -60;
    StartGameSpeed = 500;
    SpeedUpSpeed = 750;
    EndGameSpeed = 250;
    InsertBallIncreaseSpeed = 20;
    NoComboIncrease = 20;
    ComboBackwardDecreaseSpeed = 20;
    ComboBackwardMinSpeed = -275;
    scoreInCurrentLevel = 0;
}
