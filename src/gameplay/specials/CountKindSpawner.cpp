#include "gameplay/specials/CountKindSpawner.h"

#include "gameplay/KBall.h"
#include "gameplay/KLevelPath.h"
#include "gameplay/KLevelTrace.h"
#include "gameplay/KMain.h"
#include "gameplay/specials/KDetachableBall.h"
#include "gameplay/specials/KDragonfly.h"
#include "gameplay/specials/SpecialCarrier.h"

namespace {

// The last one of a level never enters later than this before the insertion phase ends.
constexpr float kLastOneLead = 10;

}  // namespace

void CountKindSpawner::InitAverageShow(const KLevel& level) const {
    const int32_t n = level.*count;
    const float share = n != 0 ? static_cast<float>(level.timeForInsertingBalls) / static_cast<float>(n) : 0;
    averageShow = gem ? 0.9f * share : share;
    // A level without the kind draws nothing, so seeded plays of other levels stay as they were.
    if (averageShow == 0)
        nextTime = 0;
    else
        SetNextCreationTime();
}

void CountKindSpawner::ResetTimer() const {
    nextTime = 0;
    if (averageShow != 0) SetNextCreationTime();
}

void CountKindSpawner::SetNextCreationTime() const {
    const float low = gem ? 0.6f * averageShow : 1;
    const float high = gem ? averageShow : 2 * averageShow - 1;
    nextTime = KDragonfly::AdvanceTime() + low + (high - low) * static_cast<float>(random().NextDouble());
}

bool CountKindSpawner::Offer(KBall& ball, void (*convert)(KBall&)) const {
    KMain* main = KMain::Instance();
    if (!main || averageShow == 0 || ball.IsSpecialEffectAttached) return false;
    const KLevel& level = main->currentLevel;
    const float advance = KDragonfly::AdvanceTime();
    if (level.*count == main->*entered + 1 && advance < static_cast<float>(level.timeForInsertingBalls) - kLastOneLead)
        return false;
    if (ball.Type() == code) {
        convert(ball);
        SetNextCreationTime();
        return true;
    }
    if (KLevelPath::createdBallIsPredefined) return false;
    if (main->ballsCreated <= ballsBefore) return false;
    if (main->*entered >= level.*count) return false;
    if (nextTime >= advance || KLevelPath::hasReversedBalls) return false;
    SetNextCreationTime();
    convert(ball);
    return true;
}

engine::GameObject* CountKindSpawner::Convert(KBall& ball, const std::string& templateName, const char* objectName) const {
    ball.IsSpecialEffectAttached = true;
    ball.SetBallTexture(code);
    if (KMain* main = KMain::Instance()) ++(main->*entered);
    KDetachableBall::DestroyObject(ball);
    const SpecialCarrier carrier = SpecialCarrier::Attach(ball, templateName, objectName);
    // The object's own picture rolls in place of the marble's body; a bare carrier leaves the
    // marble's painted look showing the kind.
    if (carrier.fromTemplate) ball.DisableNormalBallTextureAndPowerUpSprite();
    if (KLevelTrace::enabled())
        KLevelTrace::Emit("made " + ToString(code) + " at " + std::to_string(ball.positionInPath));
    return carrier.object;
}
