/*
 * Settles whether a new marble becomes a given special kind, with the fixed answers first and a
 * random draw only when they leave the matter open.
 */
#include "gameplay/specials/SpecialMarbleOffer.h"

#include "gameplay/KBall.h"
#include "gameplay/KLevelPath.h"
#include "gameplay/KMain.h"

bool SpecialMarbleOffer::Accepts(const KBall& ball, KBallType code, float KLevel::*rate,
                                 engine::Random& random, bool plainOnly) {
    const KMain* main = KMain::Instance();
    if (!main) return false;
    const float ratePercent = main->currentLevel.*rate;
    if (ratePercent == 0 || ball.IsSpecialEffectAttached) return false;
    if (ball.Type() == code) return true;
    if (plainOnly && KBall::IsSpecial(ball.Type())) return false;
    if (KLevelPath::createdBallIsPredefined) return false;
    // Drawn before the reversed marbles are considered, so the generator advances either way. With
    // a rate of 25, a draw of 24.9 passes and 25 does not.
    const double draw = 100.0 * random.NextDouble();
    return draw < ratePercent && !KLevelPath::hasReversedBalls;
}
