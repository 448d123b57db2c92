/*
 * Hands out marbles and takes them back, so that play can reuse them. Two pools sit behind static
 * instances made on first use, and each wraps a shared KQueue. Taking resets a marble's flags and
 * shows its parts; returning strips the attached effects, then finishes at once or after a
 * dissolve. InPool tells whether a marble is already queued, and it links the two halves.
 */
#include "gameplay/KBallPool.h"

#include "engine/GameObject.h"
#include "foundation/KGameSettings.h"
#include "gameplay/KBall.h"
#include "gameplay/KLevelPath.h"
#include "gameplay/KMain.h"
#include "gameplay/SubtreeHolds.h"
#include "gameplay/specials/KDetachableBall.h"
#include "gameplay/specials/KDragonfly.h"
#include "gameplay/specials/KMine.h"
#include "gameplay/specials/chakra/ChakraBounceBallHandler.h"
#include "gameplay/specials/chakra/KChakraBallHandlerl.h"
#include "gameplay/specials/KSpecialArenaItem.h"
#include "gameplay/specials/boosters/BoosterParts.h"

namespace {

std::unique_ptr<KBallPool>& PathPool() {
    static std::unique_ptr<KBallPool> pool;
    return pool;
}

std::unique_ptr<KBallPool>& ShooterPool() {
    static std::unique_ptr<KBallPool> pool;
    return pool;
}

void SetActive(engine::GameObject* object, bool active) {
    if (object) object->SetActive(active);
}

void DestroyMarker(engine::Handle<engine::GameObject>& marker) {
    if (auto* object = marker.get()) engine::GameObject::Destroy(object);
    marker.reset();
}

// The marble template's fixed children; anything beyond them is an attached effect.
constexpr int kFixedChildren = 5;
constexpr int kFixedRollingChildren = 1;

}  // namespace

KBallPool* KBallPool::InstancePath() {
    if (!PathPool()) PathPool() = std::make_unique<KBallPool>(true);
    return PathPool().get();
}

KBallPool* KBallPool::InstanceShooter() {
    if (!ShooterPool()) ShooterPool() = std::make_unique<KBallPool>(false);
    return ShooterPool().get();
}

// Replaces the pool and destroys the one held before. Passing null empties the slot, and the next
// InstancePath() then makes a fresh pool.
void KBallPool::InstancePath(std::unique_ptr<KBallPool> pool) {
    PathPool() = std::move(pool);
}

void KBallPool::InstanceShooter(std::unique_ptr<KBallPool> pool) {
    ShooterPool() = std::move(pool);
}

void KBallPool::ClearAndDropBoth() {
    // The slots are tested directly, since InstancePath() would make a pool just to clear it.
    if (PathPool()) PathPool()->Clear();
    if (ShooterPool()) ShooterPool()->Clear();
    PathPool().reset();
    ShooterPool().reset();
}

KBallPool::KBallPool(bool path) : myQueue(std::make_shared<KQueue>(path)) {}

void KBallPool::AddNewToBallPool(int32_t howMuch) {
    myQueue->InstantiateNewObjects(howMuch);
}

KBall* KBallPool::TakeFromBallPool() {
    KBall* ball = myQueue->Dequeue();
    if (!ball) return nullptr;
    ball->IsForDestroying = false;
    ball->frozen = 0;
    ball->gummy = false;
    ball->isSwapColor = false;
    ball->markedDetachDestruction = false;
    for (engine::GameObject* part : {ball->powerUpSprite, ball->specialBallSprite, ball->ballShadowRoot,
                                     ball->dragonfly, ball->rotationRoot})
        SetActive(part, true);
    // Cleared so that the next return queues the marble again; FinishReturning does not queue one
    // that is still marked.
    ball->InPool = false;
    return ball;
}

// A fired chakra ball that comes back ends its chakra: a fire ball as a miss, a ricochet ball
// as it is. A handler that already ended its chakra repeats the end, which the meter allows.
void KBallPool::StripChakra(KBall& ball) {
    engine::GameObject& object = ball.gameObject();
    if (!SubtreeHolds<KChakraBallHandlerl, ChakraBounceBallHandler>(object)) return;
    if (auto* fire = object.GetComponentInChildren<KChakraBallHandlerl>(true); fire && !fire->IsDestroyRequested()) {
        fire->DoChakraExplosion(true);
        engine::GameObject::Destroy(&fire->gameObject());
        if (KMain* main = KMain::Instance()) main->SetGameFlowByPowerUpActive();
    }
    if (auto* bounce = object.GetComponentInChildren<ChakraBounceBallHandler>(true);
        bounce && !bounce->IsDestroyRequested()) {
        bounce->EndChakra();
        engine::GameObject::Destroy(&bounce->gameObject());
    }
}

// Attached effects go first, while the marble still has the kind and path position that decide
// which of them to undo. Parking and queueing come last, in FinishReturning, so that a
// half-stripped marble is not handed out.
void KBallPool::ReturnToBallPool(KBall* ball) {
    if (!ball) return;
    BoosterParts::OnMarbleReturned(*ball);
    StripChakra(*ball);
    DestroyMarker(ball->ballTrail);
    DestroyMarker(ball->attachedGummyEffect);
    if (ball->Type() == KBallType::mine_ball) KMine::DestroyMineObject(*ball);
    if (ball->Type() == KBallType::ball_dragonFly) KDragonfly::DestroyDragonflyObject(*ball);
    if (ball->Type() == KBallType::ball_stone || ball->Type() == KBallType::ball_gem ||
        ball->Type() == KBallType::ball_lava)
        KDetachableBall::DestroyObject(*ball);
    DestroyMarker(ball->fireflySprite);
    // An item on a marble that never reached the path is offered again.
    if (ball->specialArenaItemSprite && ball->positionInPath < 0) KSpecialArenaItem::GiveBack();
    DestroyMarker(ball->specialArenaItemSprite);
    ball->IsSpecialEffectAttached = false;
    DestroyMarker(ball->swapColorRoot);
    for (engine::GameObject* part :
         {ball->powerUpSprite, ball->specialBallSprite, ball->ballShadowRoot, ball->dragonfly})
        SetActive(part, false);

    // Colour marbles and their variants have codes from 1 to 199, so a visible red_slow (121)
    // dissolves, whereas rewind_ball (201), mine_ball (651) and any (0) finish at once.
    const int32_t code = ToCode(ball->Type());
    // A hidden marble runs no routine, so it cannot dissolve: it finishes at once.
    if (code < 1 || code > 200 || !ball->gameObject().activeInHierarchy()) {
        SetActive(ball->rotationRoot, false);
        FinishReturning(ball, myQueue.get());
        return;
    }
    // The callback may run after the marble or the pool is gone, so it keeps neither alive. A lost
    // marble gives a null handle and nothing happens; a dropped queue gives null, and the marble
    // is parked without being queued.
    engine::Handle<KBall> handle = ball->handle<KBall>();
    std::weak_ptr<KQueue> queue = myQueue;
    ball->DissolveRotationRoot([handle, queue] {
        if (KBall* returned = handle.get()) FinishReturning(returned, queue.lock().get());
    });
}

void KBallPool::FinishReturning(KBall* ball, KQueue* queue) {
    if (ball->ballState == KBall::BallState::INPATH)
        if (KLevelPath* path = ball->GetLevelPath()) path->indexOfLastDestroyedBall = ball->positionInPath;
    ball->transform().SetPosition(KGameSettings::positionOfDeadBalls);
    FinishCleaningBalls(ball);
    // A marble returned twice is queued once, because the second pass finds InPool set. Queued
    // twice, it could be handed to two users.
    if (!ball->InPool && queue) queue->Enqueue(ball);
    ball->InPool = true;
}

// Hides the attached children without destroying them. It goes by index, so the fixed children
// must stay in front: of 7 children, those at 5 and 6 are hidden.
void KBallPool::FinishCleaningBalls(KBall* ball) {
    const auto& children = ball->gameObject().children();
    for (size_t i = kFixedChildren; i < children.size(); ++i) children[i]->SetActive(false);
    if (!ball->rotationRoot) return;
    const auto& rolling = ball->rotationRoot->children();
    for (size_t i = kFixedRollingChildren; i < rolling.size(); ++i) rolling[i]->SetActive(false);
}

void KBallPool::Clear() {
    myQueue->Clear();
}
