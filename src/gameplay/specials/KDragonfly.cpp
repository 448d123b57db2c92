/*
 * Decides which new marbles become dragonflies, equips them, and settles the count when one is
 * collected. The static interval and next time are shared by the functions here: InitAverageShow
 * derives the interval from the loaded level, and each dragonfly made draws the following time.
 * AddDragonifySprite filters the offered marble and hands an accepted one to
 * SetDrafonFlyComponents, which raises the entered count. An interval of 0 turns the feature off,
 * so InitAverageShow has to run before marbles are offered.
 */
#include "gameplay/specials/KDragonfly.h"

#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "foundation/Notifier.h"
#include "foundation/messages/DragonflyBallDestroyMessage.h"
#include "gameplay/KBall.h"
#include "gameplay/KBallPool.h"
#include "gameplay/KLevel.h"
#include "gameplay/KLevelPath.h"
#include "gameplay/KLevelTimer.h"
#include "gameplay/KLevelTrace.h"
#include "gameplay/KMain.h"
#include "gameplay/KTextureResources.h"
#include "gameplay/specials/KDragonFlyBall.h"
#include "gameplay/specials/SpecialCarrier.h"

namespace {

constexpr int32_t kDefaultBallsBefore = 10;
// The first dragonfly level introduces them early.
constexpr int32_t kIntroLevel = 5;
constexpr int32_t kIntroBallsBefore = 5;
// The last dragonfly never enters later than this before the insertion phase ends.
constexpr float kLastOneLead = 10;

}  // namespace

engine::Random& KDragonfly::randomGenerator() {
    static engine::Random generator;
    return generator;
}

void KDragonfly::InitAverageShow(const KLevel& level) {
    // For example, 120 seconds of insertion and 6 dragonflies give an interval of 20. The test for
    // 0 also avoids a division by zero.
    dragonflyAverageShow = level.dragonflyToCollect != 0
                               ? static_cast<float>(level.timeForInsertingBalls) /
                                     static_cast<float>(level.dragonflyToCollect)
                               : 0;
    // A level without dragonflies leaves the generator alone, so that it draws nothing from a
    // seeded run's shared sequence.
    if (dragonflyAverageShow == 0)
        nextTime = 0;
    else
        SetNextCreationTime();
}

void KDragonfly::ResetTimer() {
    nextTime = 0;
}

// The wait is spread evenly around the average: an interval of 20 draws from 1 to 39 seconds. It
// is added to AdvanceTime, the same clock that AddDragonifySprite compares against.
void KDragonfly::SetNextCreationTime() {
    const float low = 1;
    const float high = 2 * dragonflyAverageShow - 1;
    nextTime = AdvanceTime() + low + (high - low) * static_cast<float>(randomGenerator().NextDouble());
}

float KDragonfly::AdvanceTime() {
    KMain* main = KMain::Instance();
    // Read only: the level start makes the clock; before it no time has passed.
    const KLevelTimer* timer = main ? main->timerInstance.get() : nullptr;
    return timer ? timer->TimeFORWARD() + timer->TimeSLOW() : 0;
}

bool KDragonfly::AddDragonifySprite(KBall& ball) {
    KMain* main = KMain::Instance();
    if (!main || dragonflyAverageShow == 0 || ball.IsSpecialEffectAttached) return false;
    const KLevel& level = main->currentLevel;
    // Set again on each offer in this level, because the static value falls back to the default
    // below once the count has been passed.
    if (level.levelIndex == kIntroLevel) numberBallsBeforeDragonfly = kIntroBallsBefore;
    const float advance = AdvanceTime();
    // The last dragonfly is held back: with 120 seconds of insertion it is refused until advance
    // time 110. This comes before the type test, so it holds for marbles already typed as
    // dragonflies too.
    if (level.dragonflyToCollect == main->dragonflyEntered + 1 &&
        advance < static_cast<float>(level.timeForInsertingBalls) - kLastOneLead)
        return false;
    // A marble already of this type skips the count, quota and timer tests below, but still
    // restarts the wait.
    if (ball.Type() == KBallType::ball_dragonFly) {
        SetDrafonFlyComponents(ball);
        SetNextCreationTime();
        return true;
    }
    if (KLevelPath::createdBallIsPredefined) return false;
    if (main->ballsCreated <= numberBallsBeforeDragonfly) return false;
    numberBallsBeforeDragonfly = kDefaultBallsBefore;
    if (main->dragonflyEntered >= level.dragonflyToCollect) return false;
    // A refusal leaves nextTime alone, so the next marble offered can take the turn. After
    // ResetTimer the clock must have moved past 0.
    if (nextTime >= advance || KLevelPath::hasReversedBalls) return false;
    SetNextCreationTime();
    SetDrafonFlyComponents(ball);
    return true;
}

void KDragonfly::SetDrafonFlyComponents(KBall& ball) {
    KMain* main = KMain::Instance();
    ball.IsSpecialEffectAttached = true;
    ball.SetBallTexture(KBallType::ball_dragonFly);
    if (main) ++main->dragonflyEntered;
    // Old dragonfly objects go before the new one is attached, so the marble does not carry two.
    DestroyDragonflyObject(ball);

    const KTextureResources* textures = KTextureResources::Instance();
    // Without the graphic the marble's own look (painted for the dragonfly's code) shows it.
    const SpecialCarrier carrier = SpecialCarrier::Attach(
        ball, textures ? textures->dragonFlyBallAddon : std::string(), "dragonFlyBallAddon");
    engine::GameObject* graphic = carrier.object;
    const bool ownLook = !carrier.fromTemplate;
    if (!ownLook) {
        ball.DisableNormalBallTextureAndPowerUpSprite();
        graphic->transform().SetLocalScale({0.47f, 0.47f, 0.5f});
    }
    auto* dragonfly = graphic->GetOrAddComponent<KDragonFlyBall>();
    dragonfly->InitObject(ball, ownLook);
    // The entered count already includes this marble, so equality means it is the last one.
    if (main && main->dragonflyEntered == main->currentLevel.dragonflyToCollect) dragonfly->ShowLastOneMark(true);
}

void KDragonfly::DestroyingBall(KBall& ball) {
    if (KMain* main = KMain::Instance(); main && main->dragonFlyLeftToCollect > 0) {
        --main->dragonFlyLeftToCollect;
        if (KLevelTrace::enabled())
            KLevelTrace::Emit("dragonfly collected, " + std::to_string(main->dragonFlyLeftToCollect) + " left");
        CustomEventSystem::Notifier::Instance().Notify(DragonflyBallDestroyMessage{});
    }
    KBallPool::InstancePath()->ReturnToBallPool(&ball);
}

void KDragonfly::DestroyDragonflyObject(KBall& ball) {
    for (KDragonFlyBall* old : ball.gameObject().GetComponentsInChildren<KDragonFlyBall>(true)) {
        // Released first, so that the component has stopped acting when its object is destroyed.
        old->Release();
        engine::GameObject::Destroy(&old->gameObject());
    }
}
