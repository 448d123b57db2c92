#include "support/ShotLauncher.h"

#include "gameplay/KBall.h"
#include "gameplay/KMain.h"
#include "gameplay/KShooter.h"
#include "gameplay/specials/KSkull.h"

namespace testsupport {

KBall* LaunchCurrentBall(engine::Vector3 at, float rotation) {
    KShooter* shooter = KShooter::Instance();
    KBall* ball = shooter ? shooter->currentBall() : nullptr;
    if (!ball || !KMain::Instance()) return nullptr;
    // The launch keeps the marble's place and gives it its root's direction.
    if (const engine::Transform* root = ball->transform().parent())
        shooter->transform().SetRotation(shooter->transform().rotation() + rotation - root->rotation());
    ball->transform().SetPosition({at.x, at.y, ball->transform().position().z});
    KSkull::ShotHappend = true;  // as every shot of the shooter does
    KBall* flying = shooter->ReleaseCurrentBall();
    if (flying) shooter->CreateBallForShooter();
    return flying;
}

}  // namespace testsupport
