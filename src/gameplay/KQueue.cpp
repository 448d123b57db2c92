/*
 * Keeps a stock of parked marbles in a singly linked list that owns its nodes but reaches the
 * marbles through handles. The constructor fills it and Dequeue tops it up before taking from the
 * front, both through InstantiateNewObjects and Append. The pointer first owns the chain of nodes,
 * so last and count have to change together with it at each link and unlink.
 */
#include "gameplay/KQueue.h"

#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "foundation/KGameSettings.h"
#include "gameplay/KBall.h"
#include "gameplay/KMain.h"
#include "shell/KDebug.h"

KQueue::KQueue(bool forPath) : path(forPath) {
    InstantiateNewObjects(MIN_NUMBER_OF_ELEMENTS);
}

KQueue::~KQueue() {
    Clear();
}

// Works on an empty queue too, which Enqueue refuses; InstantiateNewObjects relies on this to add
// the first element.
void KQueue::Append(KBall* ball) {
    auto element = std::make_unique<KQueueElement>();
    element->ball = ball->handle<KBall>();
    KQueueElement* raw = element.get();
    if (last)
        last->next = std::move(element);
    else
        first = std::move(element);
    last = raw;
    ++count;
}

void KQueue::Enqueue(KBall* ball) {
    if (!ball || !last) return;
    Append(ball);
}

KBall* KQueue::Dequeue() {
    // From 50 marbles one take leaves 49, so the next take first makes one more, unless a marble
    // came back in between.
    if (!HasEnoughElements()) InstantiateNewObjects(MIN_NUMBER_OF_ELEMENTS);
    // A marble destroyed behind the pool's back (its scene went away) is dropped, not handed out.
    while (first) {
        std::unique_ptr<KQueueElement> front = std::move(first);
        first = std::move(front->next);
        if (!first) last = nullptr;
        --count;
        if (KBall* ball = front->ball.get()) return ball;
    }
    return nullptr;
}

void KQueue::Clear() {
    // Unlinked one by one: a long queue must not unwind recursively.
    while (first) first = std::move(first->next);
    last = nullptr;
    count = 0;
}

void KQueue::InstantiateNewObjects(int32_t howMuch) {
    while (count < howMuch) {
        KBall* ball = InstanitateBall();
        // A failure does not raise count, so going on with a template that makes no marble would
        // loop forever.
        if (!ball) return;
        Append(ball);
    }
}

KBall* KQueue::InstanitateBall() {
    KMain* main = KMain::Instance();
    const std::string templateName = main ? main->ballTemplate : std::string("Ball");
    engine::GameObject* object =
        engine::Templates::Instantiate(templateName, main ? main->BallsRoot : nullptr);
    KBall* ball = object ? object->GetComponent<KBall>() : nullptr;
    if (!ball) {
        KDebug::LogError("KQueue: the marble template '" + templateName + "' makes no marble");
        if (object) engine::GameObject::Destroy(object);
        return nullptr;
    }
    object->transform().SetPosition(KGameSettings::positionOfDeadBalls);
    object->transform().SetRotation(0);
    ball->myId = KBall::idCounter++;
    ball->InPool = true;
    ball->ballState = static_cast<KBall::BallState>(path ? 1 : 0);
    return ball;
}
