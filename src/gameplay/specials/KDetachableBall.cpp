#include "gameplay/specials/KDetachableBall.h"

#include "engine/GameObject.h"
#include "gameplay/KBall.h"
#include "gameplay/KLevelPath.h"

void KDetachableBall::InitObject(KBall& rootBall) {
    attachedBall = rootBall.handle<KBall>();
    KLevelPath* path = rootBall.GetLevelPath();
    attachedLevelPath = path ? path->handle<KLevelPath>() : engine::Handle<KLevelPath>();
    attachedToChain = true;
    const auto& children = gameObject().children();
    if (!children.empty())
        if (auto* back = children.front()->GetComponent<engine::SpriteRenderer>())
            ballBack = back->handle<engine::SpriteRenderer>();
}

void KDetachableBall::DestroyObject(KBall& ball) {
    for (KDetachableBall* old : ball.gameObject().GetComponentsInChildren<KDetachableBall>(true))
        engine::GameObject::Destroy(&old->gameObject());
}
