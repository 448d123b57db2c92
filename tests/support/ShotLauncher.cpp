#include "support/ShotLauncher.h"

#include "gameplay/InnerShooter.h"
#include "gameplay/KBall.h"
#include "gameplay/KMain.h"
#include "gameplay/KShooter.h"

namespace testsupport {

KBall* LaunchCurrentBall(engine::Vector3 at, float rotation) {
    auto* shooter = KShooter::Instance();
    auto* main = KMain::Instance();
    InnerShooter* inner = shooter ? shooter->innerShooter.get() : nullptr;
    if (!inner || !main || !inner->currentBallToShoot) return nullptr;
    KBall* ball = inner->currentBallToShoot;
    ball->ballState = KBall::BallState::FLYING;
    main->shooterFlyingBall = ball;
    ball->gameObject().SetParent(main->BallsRoot, false);
    ball->transform().SetLocalScale({1, 1, 1});
    ball->transform().SetPosition({at.x, at.y, -7});
    ball->transform().SetRotation(rotation);
    inner->currentBallToShoot = nullptr;
    shooter->CreateBallForShooter();
    return ball;
}

}  // namespace testsupport
