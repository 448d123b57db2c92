/*
 * Turns marbles into mines and sets them off. Explode handles a direct hit and walks out from the
 * mine both ways, while CheckMine handles a shot that has settled beside a mine and walks only
 * away from the marble the shot hit. Both mark marbles for destruction and leave the rebuilding of
 * the chains to KRechainer, which is told through SomethingDestroyed. The taken marbles burst
 * after delayTime, so the nodes are still linked while a walk passes over them.
 */
#include "gameplay/specials/KMine.h"

#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "gameplay/KBall.h"
#include "gameplay/KBallPool.h"
#include "gameplay/KLevelTrace.h"
#include "gameplay/KMain.h"
#include "gameplay/KRechainer.h"
#include "gameplay/KTextureResources.h"
#include "gameplay/specials/ShotGapBonus.h"
#include "gameplay/specials/SpecialCarrier.h"
#include "gameplay/specials/SpecialMarbleOffer.h"

using engine::Vector3;

engine::Random& KMine::randomGenerator() {
    static engine::Random generator;
    return generator;
}

bool KMine::AddMineSprite(KBall& ball) {
    if (!SpecialMarbleOffer::Accepts(ball, KBallType::mine_ball, &KLevel::mineAverageShow, randomGenerator()))
        return false;
    MakeMineFromBall(ball);
    return true;
}

void KMine::MakeMineFromBall(KBall& ball) {
    ball.IsSpecialEffectAttached = true;
    ball.SetBallTexture(KBallType::mine_ball);
    // A graphic left from the marble's earlier life as a mine goes first.
    DestroyMineObject(ball);

    const KTextureResources* textures = KTextureResources::Instance();
    // Without a graphic the marble's own look (painted for the mine's code) shows the mine.
    const SpecialCarrier graphic =
        SpecialCarrier::Attach(ball, textures ? textures->mineGraphic : std::string(), "mineGraphic");
    // The marble's own look is hidden only when a template supplied the graphic; the fallback
    // object would leave nothing to see.
    if (graphic.fromTemplate) ball.DisableNormalBallTextureAndPowerUpSprite();
    // This component is what DestroyMineObject searches for, so without it the graphic would stay
    // on the marble after it stops being a mine.
    graphic.object->GetOrAddComponent<KMine>();
}

void KMine::DestroyMineObject(KBall& ball) {
    for (KMine* mine : ball.gameObject().GetComponentsInChildren<KMine>(true))
        engine::GameObject::Destroy(&mine->gameObject());
}

namespace {

bool IsMine(const KBall* ball) {
    return ball->Type() == KBallType::mine_ball;
}

}  // namespace

void KMine::Explode(KBall* shooterBall, const std::shared_ptr<KChain::Node>& mineNode) {
    KMain* main = KMain::Instance();
    if (!main || !mineNode || !mineNode->Value()) return;
    ShotGapBonus::Check();
    if (main->currentLevel.levelIndex == 9) KMain::GF(KMain::GameFlow::FORWARD);

    int32_t count = 0;
    Vector3 sum{};
    if (shooterBall && !KBall::IsSpecial(shooterBall->Type())) {
        // The position is copied before the marble goes back to the pool, since the sum below
        // still needs it.
        const Vector3 at = shooterBall->transform().position();
        if (KTextureResources* textures = KTextureResources::Instance())
            textures->InstantiateExplosion(at, shooterBall->Type());
        KBallPool::InstanceShooter()->ReturnToBallPool(shooterBall);
        if (main->shooterFlyingBall == shooterBall) main->shooterFlyingBall = nullptr;
        ++count;
        sum += at;
    }
    // The mine that was hit is marked here and enters neither count nor sum.
    mineNode->Value()->IsForDestroying = true;
    if (KLevelTrace::enabled()) KLevelTrace::Emit("mine hit at " + std::to_string(mineNode->Value()->positionInPath));

    // Out from the mine, first towards the start, then towards the hole.
    auto walk = [&](auto step) {
        // Take a row A, mine, hit mine, B, C. Towards A the walk takes the mine, shows its
        // explosion, goes on and takes A, then stops. The other way it takes B and stops, so C
        // stays. A marble that cannot be destroyed ends the walk untouched.
        for (KChain::Node* node = step(mineNode.get()); node; node = step(node)) {
            KBall* ball = node->Value();
            if (!KBall::IsDestroyable(ball->Type())) return;
            // Count and sum grow together, and only when the call reports true, so they describe
            // the same marbles when passed to KRechainer.
            if (ball->Match3DestroyBall(true, delayTime)) {
                ++count;
                sum += ball->transform().position();
            }
            if (!IsMine(ball)) return;
            DoMineExplosion(*ball);
        }
    };
    walk([](KChain::Node* node) { return node->Previous(); });
    walk([](KChain::Node* node) { return node->Next(); });
    KRechainer::SomethingDestroyed(0, count, 0, sum);
}

bool KMine::CheckMine(KChainOfChains::ChainNode* chainNode, bool addingAfter) {
    KMain* main = KMain::Instance();
    if (!main || !chainNode || !chainNode->Value()) return false;
    // A quick way out for levels that have no mines, neither by rate nor inserted by other means.
    if (main->currentLevel.mineAverageShow == 0 && !main->mineInsertedInLvlOutsidePLB) return false;

    // S, the marble that came to rest at the joint, and O, its neighbour away from the marble
    // it hit.
    KChain::Node* shot = nullptr;
    // With addingAfter the shot is the first marble of the next chain, otherwise the last of this
    // one. Either chain needs two marbles, or the shot would have no neighbour on its far side.
    if (addingAfter) {
        KChainOfChains::ChainNode* ahead = chainNode->Next();
        if (!ahead || !ahead->Value() || ahead->Value()->Count() < 2) return false;
        shot = ahead->Value()->First();
    } else {
        if (chainNode->Value()->Count() < 2) return false;
        shot = chainNode->Value()->Last();
    }
    auto away = [addingAfter](KChain::Node* node) { return addingAfter ? node->Next() : node->Previous(); };
    KChain::Node* beyond = away(shot);
    if (!beyond || !IsMine(beyond->Value())) return false;

    // From here on marbles are marked, so a false result further down does not mean that nothing
    // was set off.
    shot->Value()->DestroyAfterTime(delayTime);
    if (KLevelTrace::enabled()) KLevelTrace::Emit("mine set off beside " + std::to_string(shot->Value()->positionInPath));
    // With the shot beside mine, mine, A, B, both mines are marked and explode, A is taken and B
    // stays.
    for (KChain::Node* node = beyond; node; node = away(node)) {
        KBall* ball = node->Value();
        if (!KBall::IsDestroyable(ball->Type())) break;
        if (IsMine(ball)) {
            ball->IsForDestroying = true;
            DoMineExplosion(*ball);
            continue;
        }
        // A marble already marked is not burst a second time, but it still ends the walk.
        if (!ball->IsForDestroying) ball->Match3DestroyBall(true, delayTime);
        break;
    }

    // The return value follows the gap bonus: without it no rebuild is requested here and no
    // strike bonus is added.
    if (!ShotGapBonus::Check()) return false;
    DestructionExecution();
    if (const KBall* hit = main->collidedBallWithTheOneFromShooter)
        main->IncrementStrikeBonus(hit->transform().position());
    return true;
}

void KMine::DoMineExplosion(const KBall& ball) {
    const KTextureResources* textures = KTextureResources::Instance();
    if (!textures) return;
    // The effect is placed at depth 0 and takes the marble's rotation, so it lines up with the
    // mine on a bent path.
    const Vector3 at = ball.transform().position();
    if (engine::GameObject* effect =
            KTextureResources::SpawnEffect(textures->mineExplodeFX, nullptr, {at.x, at.y, 0}, true))
        effect->transform().SetRotation(ball.transform().rotation());
}

void KMine::DestructionExecution() {
    // Zero counts and a zero position make this a bare rebuild request, with no burst marbles to
    // report.
    KRechainer::SomethingDestroyed(0, 0, 0, {});
}
