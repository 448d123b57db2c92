#include "support/ShotLauncher.h"

#include "gameplay/KBall.h"
#include "gameplay/KMain.h"
#include "gameplay/KShooter.h"

namespace testsupport {

KBall* LaunchCurrentBall(engine::Vector3 at, float rotation) {
    auto* shooter = KShooter::Instance();
    auto* main = KMain::Instance();
    if (!shooter || !main || !shooter->currentBall) return nullptr;
    KBall* ball = shooter->currentBall;
    ball->ballState = KBall::BallState::FLYING;
    main->shooterFlyingBall = ball;
    ball->transform().SetPosition({at.x, at.y, -7});
    ball->transform().SetRotation(rotation);
    shooter->currentBall = nullptr;
    shooter->CreateBallForShooter();
    return ball;
}

}  // namespace testsupport
