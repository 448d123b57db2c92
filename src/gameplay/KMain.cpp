#include "gameplay/KMain.h"

#include <cmath>

#include "gameplay/KChain.h"
#include "gameplay/KChainOfChains.h"
#include "gameplay/KLevelPath.h"
#include "gameplay/KLevelTimer.h"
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
}

void KMain::SetSpeedByGameFlow() {
    if (!KChain::ballsEntered) return;
    bool comboRunning = false;
    for (auto& path : levelPaths)
        if (KLevelPath* levelPath = path.get(); levelPath && levelPath->chainOfAllBalls) {
            levelPath->chainOfAllBalls->SetSpeedByGameFlow();
            for (auto* node = levelPath->chainOfAllBalls->First(); node; node = node->Next())
                if (node->Value() && node->Value()->causeOfMovement == KChain::CauseOfMovement::COMBOBACKWARD)
                    comboRunning = true;
        }
    // The chain reaction is over once no chain is pulled back by a match any more.
    if (!comboRunning) SettleComboSeries();
}

void KMain::SetGameFlowByPowerUpActive() {
    if (isInRewindActive) return;
    switch (powerUpActive) {
        case PowerUpType::NO:
            GF(GameFlow::FORWARD);
            break;
        case PowerUpType::REVERSE:
            GF(GameFlow::BACKWARD);
            break;
        case PowerUpType::SLOW:
            GF(GameFlow::SLOW);
            break;
        case PowerUpType::STOP:
            GF(GameFlow::STANDING);
            break;
        case PowerUpType::PLUS5:
            break;
    }
    if (KLevelTimer* timer = timerInstance.get()) timer->SpecialBlock = false;
}
