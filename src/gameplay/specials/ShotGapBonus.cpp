/*
 * Looks up the flying marble and the shooter's loaded one through their singletons and passes both
 * positions to KGap, leaving the gaps untouched unless both marbles exist.
 */
#include "gameplay/specials/ShotGapBonus.h"

#include "gameplay/KBall.h"
#include "gameplay/KGap.h"
#include "gameplay/KMain.h"
#include "gameplay/KShooter.h"

bool ShotGapBonus::Check() {
    const KMain* main = KMain::Instance();
    const KShooter* shooter = KShooter::Instance();
    const KBall* loaded = shooter ? shooter->currentBall() : nullptr;
    if (!main || !main->shooterFlyingBall || !loaded) return false;
    KGap::PopupateGaps();
    KGap::CheckGapNew(main->shooterFlyingBall->transform().position(), loaded->transform().position());
    return true;
}
