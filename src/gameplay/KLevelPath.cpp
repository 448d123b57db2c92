#include "gameplay/KLevelPath.h"

#include "gameplay/KBall.h"
#include "gameplay/KBallPool.h"
#include "gameplay/KChain.h"
#include "gameplay/KChainOfChains.h"
#include "gameplay/KEndLevel.h"
#include "gameplay/KMain.h"

#include "gameplay/KChainOfChains.h"

void KLevelPath::Awake() {
    if (!chainOfAllBalls) chainOfAllBalls = std::make_shared<KChainOfChains>(this);
}

void KLevelPath::MoveAllBalls() {
    if (chainOfAllBalls) chainOfAllBalls->MoveAllBalls();
}

void KLevelPath::ControlInsertingBalls(bool /*firstPass*/) {
    if (!chainOfAllBalls || (reversedBalls.empty() && !KEndLevel::CheckIfShouldInsertBalls())) return;
    auto* main = KMain::Instance();
    auto* pool = KBallPool::InstancePath();
    if (!main || !pool) return;
    const int32_t size = KMain::GetBallSizeInPath();
    auto* rearChain = chainOfAllBalls->First();
    KBall* rear = rearChain ? rearChain->Value()->FirstBall() : nullptr;
    int32_t position = rear ? rear->positionInPath - size : 0;
    if (position < 0) return;
    KBall* ball = pool->TakeFromBallPool();
    if (!ball) return;
    ++main->ballsCreated;
    KBallType type = KBallType::any;
    if (!reversedBalls.empty()) {
        type = KBall::UnspecialType(reversedBalls.back());
        reversedBalls.pop_back();
    } else if (!firstEnteringBalls.empty()) {
        type = firstEnteringBalls.front();
        firstEnteringBalls.erase(firstEnteringBalls.begin());
    }
    const auto& colours = main->currentLevel.typeOfballs;
    if (type == KBallType::any && !colours.empty())
        type = colours[static_cast<size_t>(KChainOfChains::randomGenerator().Next(static_cast<int32_t>(colours.size())))];
    ball->SetBallTexture(type);
    if (!rear || (position >= size && !KMain::rewindActive())) {
        if (rear) {
            chainOfAllBalls->AddFirst(chainOfAllBalls->NewChain());
            KMain::GF(KMain::GameFlow::FORWARD);
        }
        position = 0;
    }
    ball->ballState = KBall::BallState::INPATH;
    ball->positionInPath = ball->lastPositionInPath = position;
    if (!chainOfAllBalls->First()) chainOfAllBalls->AddFirst(chainOfAllBalls->NewChain());
    chainOfAllBalls->First()->Value()->AddFirst(ball);
    ball->SetPositionOfBall(*this);
}
