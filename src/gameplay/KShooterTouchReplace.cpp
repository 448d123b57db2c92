/*
 * Polls for a tap in the shooter's second input collider and has the shooter swap its marbles, on
 * touch devices only and not during a pause.
 */
#include "gameplay/KShooterTouchReplace.h"

#include "engine/Input.h"
#include "gameplay/KMain.h"
#include "gameplay/KShooter.h"
#include "gameplay/KShooterInput.h"

void KShooterTouchReplace::Start() {
    if (KShooter::IsMouseDevice()) SetEnabled(false);
}

void KShooterTouchReplace::MouseUp() {
    KShooter* shooter = KShooter::Instance();
    if (!shooter || KMain::isGamePaused || !shooter->nextBall()) return;
    if (engine::Input::touchCount() == 0 || engine::Input::GetTouch(0).phase != engine::TouchPhase::Ended)
        return;
    shooter->TrySwapBalls();
}

void KShooterTouchReplace::Update() {
    KShooter* shooter = KShooter::Instance();
    // Entry 1 is the swap area, so a shorter list has nothing to test.
    if (!shooter || shooter->inputColliders.size() < 2) return;
    if (auto tap = KShooterInput::TapThisFrame(); tap && shooter->inputColliders[1].Contains(*tap)) MouseUp();
}
