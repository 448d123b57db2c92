#include "gameplay/LevelState.h"

#include "gameplay/KBall.h"
#include "gameplay/KBallPool.h"
#include "gameplay/KChain.h"
#include "gameplay/KChainOfChains.h"
#include "gameplay/KEndLevel.h"
#include "gameplay/KLevelPath.h"
#include "gameplay/KMain.h"
#include "gameplay/KRechainer.h"

void ResetLevelState() {
    KBallPool::ClearAndDropBoth();
    KMain::ResetForTests();
    KEndLevel::Initialize();
    KChain::ResetForTests();
    KChainOfChains::ResetForTests();
    KRechainer::ResetForTests();
    KLevelPath::hasReversedBalls = false;
    KLevelPath::createdBallIsPredefined = false;
    KBall::idCounter = 0;
}
