#include "gameplay/KEndLevel.h"

#include "devtools/LevelEndBlocker.h"
#include "gameplay/KBallPool.h"
#include "gameplay/KChainOfChains.h"
#include "gameplay/KLevelPath.h"
#include "gameplay/KLevelTimer.h"
#include "gameplay/KMain.h"
#include "gameplay/KMetaData.h"
#include "levelflow/KPopupLevelFailed.h"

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

namespace {

bool GoalReached(LevelType type, KMain& main) {
    const float clock = main.TimerInstance() ? main.TimerInstance()->time : 0;
    switch (type) {
        case LevelType::DESTROY_ALL:
            return clock > static_cast<float>(main.currentLevel.timeForInsertingBalls) &&
                   KEndLevel::NoBallsOnPath();
        case LevelType::TIMED:
            return KEndLevel::TimeEqualZero;
        case LevelType::DRAGONFLY:
            return main.dragonFlyLeftToCollect <= 0;
        default:
            return false;
    }
}

}  // namespace

bool KEndLevel::CheckIfShouldInsertBalls() {
    if (isEndGameBallsEntering) return false;
    auto* main = KMain::Instance();
    if (!main) return false;
    const float clock = main->TimerInstance()->time;
    const bool feedTimeOver = clock > static_cast<float>(main->currentLevel.timeForInsertingBalls);
    switch (KMetaData::GetCurrentLevelType()) {
        case LevelType::DRAGONFLY:
            return !(feedTimeOver && main->dragonflyEntered >= main->currentLevel.dragonflyToCollect);
        case LevelType::DESTROY_ALL:
            return !feedTimeOver;
        default:
            return true;
    }
}

bool KEndLevel::NoBallsOnPath() {
    auto* main = KMain::Instance();
    return !main || main->GetAllBallsOnScreen().empty();
}

bool KEndLevel::EnoughPoints() {
    auto* main = KMain::Instance();
    if (!main) return false;
    const auto entry = KMetaData::GetLevelTableEntry(main->currentLevel.levelIndex);
    return !entry || entry->scoreStars.empty() || main->scoreInCurrentLevel >= entry->scoreStars.front();
}

bool KEndLevel::CheckLoose() {
    if (endGame) return true;
    if (KMain::isGamePaused || LevelEndBlocker::ShouldBlockEnd) return false;
    KPopupLevelFailed::notEnoughPoints = false;
    if (BallLeftPath) return true;
    auto* main = KMain::Instance();
    const LevelType type = KMetaData::GetCurrentLevelType();
    if (!main || type == LevelType::NONE || type == LevelType::VIZOZUD) return false;
    if (!GoalReached(type, *main) || EnoughPoints()) return false;
    KPopupLevelFailed::notEnoughPoints = true;
    return true;
}

bool KEndLevel::CheckWin() {
    if (endGame || KMain::isGamePaused || BallLeftPath) return false;
    auto* main = KMain::Instance();
    return main && GoalReached(KMetaData::GetCurrentLevelType(), *main) && EnoughPoints();
}

void KEndLevel::CheckIfEndGame() {
    if (endGame) return;
    if (CheckLoose()) {
        endGame = true;
        endGameCause = EndGameCause::LOOSE;
    } else if (CheckWin()) {
        endGame = true;
        endGameCause = EndGameCause::WIN;
    }
}

void KEndLevel::HandleEndGameBallsEntering() {
    auto* main = KMain::Instance();
    if (!main) return;
    if (NoBallsOnPath()) {
        isEndGameBallsEntering = false;
        main->gameIsStarted = false;
        KBallPool::ClearAndDropBoth();
        return;
    }
    for (const auto& handle : main->levelPaths) {
        auto* path = handle.get();
        if (!path || !path->chainOfAllBalls || !path->chainOfAllBalls->First()) continue;
        path->MoveAllBalls();
        path->chainOfAllBalls->CheckComboAndCollision(true);
    }
}

void KEndLevel::Break() {
    endGame = true;
    endGameCause = EndGameCause::BREAK;
}
