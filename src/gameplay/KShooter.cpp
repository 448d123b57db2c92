#include "gameplay/KShooter.h"

#include "engine/Random.h"
#include "foundation/KRandomExtensions.h"
#include "gameplay/KBall.h"
#include "gameplay/KBallPool.h"
#include "gameplay/KMain.h"

namespace {

void PlaceIn(KBall& ball, engine::GameObject* root, float scale) {
    if (root) ball.gameObject().SetParent(root, false);
    ball.transform().SetLocalPosition({0, 0, InnerShooter::BallZOffset});
    ball.transform().SetLocalScale({scale, scale, 1});
}

}  // namespace

void KShooter::CreateNextBallForShooter() {
    InnerShooter* inner = innerShooter.get();
    KBall* ball = KBallPool::InstanceShooter()->TakeFromBallPool();
    if (!inner || !ball) return;
    KBallType type = KBallType::red;
    if (predefinedFirstShooterBalls && !predefinedFirstShooterBalls->empty()) {
        type = predefinedFirstShooterBalls->front();
        predefinedFirstShooterBalls->erase(predefinedFirstShooterBalls->begin());
    } else if (!typeOfballsLeft.empty()) {
        engine::Random generator;
        KRandomExtensions::Shuffle(generator, typeOfballsLeft);
        type = typeOfballsLeft.front();
    } else if (KMain* main = KMain::Instance(); main && !main->currentLevel.typeOfballs.empty()) {
        type = main->currentLevel.typeOfballs.front();
    }
    inner->nextBallToShoot = ball;
    PlaceIn(*ball, inner->nextBallToShootRoot, InnerShooter::NextBallScale);
    ball->transform().SetRotation(transform().rotation());
    ball->SetBallTexture(type);
}

void KShooter::CreateBallForShooter() {
    InnerShooter* inner = innerShooter.get();
    if (!inner) return;
    if (!inner->nextBallToShoot) CreateNextBallForShooter();
    inner->currentBallToShoot = inner->nextBallToShoot;
    inner->nextBallToShoot = nullptr;
    if (KBall* current = inner->currentBallToShoot) PlaceIn(*current, inner->currentBallToShootRoot, 1);
    CreateNextBallForShooter();
    if (inner->currentBallToShoot && inner->currentBallToShoot->Type() == KBallType::firechakra_ball)
        KMain::GF(KMain::GameFlow::STANDING);
}
