#include "gameplay/specials/SpecialMarbleOffer.h"

#include "gameplay/KBall.h"
#include "gameplay/KLevelPath.h"

bool SpecialMarbleOffer::Accepts(const KBall& ball, KBallType code, float ratePercent, engine::Random& random,
                                 bool plainOnly) {
    if (ratePercent == 0 || ball.IsSpecialEffectAttached) return false;
    if (ball.Type() == code) return true;
    if (plainOnly && KBall::IsSpecial(ball.Type())) return false;
    if (KLevelPath::createdBallIsPredefined) return false;
    const double draw = 100.0 * random.NextDouble();
    return draw < ratePercent && !KLevelPath::hasReversedBalls;
}
