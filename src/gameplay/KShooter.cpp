#include "gameplay/KShooter.h"

#include "gameplay/KBall.h"
#include "gameplay/KBallPool.h"
#include "gameplay/KChainOfChains.h"
#include "gameplay/KMain.h"

KBall* KShooter::MakeShooterBall() {
    auto* pool = KBallPool::InstanceShooter();
    auto* main = KMain::Instance();
    KBall* ball = pool ? pool->TakeFromBallPool() : nullptr;
    if (!ball || !main) return ball;
    const auto& colours = main->currentLevel.typeOfballs;
    if (!colours.empty())
        ball->SetBallTexture(
            colours[static_cast<size_t>(KChainOfChains::randomGenerator().Next(static_cast<int32_t>(colours.size())))]);
    ball->ballState = KBall::BallState::WAITINGFORSHOT;
    return ball;
}

void KShooter::CreateBallForShooter() {
    if (!nextBall) nextBall = MakeShooterBall();
    currentBall = nextBall;
    nextBall = MakeShooterBall();
}
