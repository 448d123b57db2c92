/*
 * Turns new path marbles into skulls and bursts the skulls lying beside a shot marble that came to
 * rest at a chain joint. CheckSkull finds the two marbles flanking the shot, destroys those that
 * are skulls and reports them for score. ShotHappend links this to the shot: nothing bursts here
 * unless it is set, and a check that scores clears it.
 */
#include "gameplay/specials/KSkull.h"

#include "engine/GameObject.h"
#include "foundation/KSingletoneAudioController.h"
#include "gameplay/KBall.h"
#include "gameplay/KLevelTrace.h"
#include "gameplay/KMain.h"
#include "gameplay/KRechainer.h"
#include "gameplay/KTextureResources.h"
#include "gameplay/specials/ShotGapBonus.h"
#include "gameplay/specials/SpecialMarbleOffer.h"

using engine::Vector3;

engine::Random& KSkull::randomGenerator() {
    static engine::Random generator;
    return generator;
}

bool KSkull::AddSkullSprite(KBall& ball) {
    if (!SpecialMarbleOffer::Accepts(ball, KBallType::skull_ball, &KLevel::skullAverageShow,
                                     randomGenerator()))
        return false;
    SetSkullComponents(ball);
    return true;
}

void KSkull::SetSkullComponents(KBall& ball) {
    // The flag marks the marble as taken, so a later offer that tests it, such as the arena
    // item's, passes it over.
    ball.IsSpecialEffectAttached = true;
    ball.SetBallTexture(KBallType::skull_ball);
}

bool KSkull::CheckSkull(KChainOfChains::ChainNode* chainNode, bool addingAfter) {
    KMain* main = KMain::Instance();
    // A zero skull rate or an unarmed ShotHappend ends the check before any marble is touched.
    if (!main || !chainNode || !chainNode->Value() || main->currentLevel.skullAverageShow == 0 ||
        !ShotHappend)
        return false;
    KChain& behind = *chainNode->Value();
    KChain* ahead = chainNode->Next() ? chainNode->Next()->Value().get() : nullptr;

    // The shot marble's two neighbours: the marble it hit across the joint, and the one on its
    // far side.
    KBall* hit = nullptr;
    KBall* other = nullptr;
    // With addingAfter the shot marble is the first of the chain ahead, so its far neighbour is
    // that chain's second marble. Otherwise it is the last of the chain behind, and the far
    // neighbour is the one before it. A chain holding the shot alone has no far neighbour.
    if (addingAfter) {
        hit = behind.LastBall();
        if (ahead && ahead->Count() > 1) other = ahead->First()->Next()->Value();
    } else {
        hit = ahead ? ahead->FirstBall() : nullptr;
        if (behind.Count() > 1) other = behind.Last()->Previous()->Value();
    }
    int32_t count = 0;
    Vector3 sum{};
    for (KBall* neighbour : {hit, other}) {
        if (!neighbour || neighbour->Type() != KBallType::skull_ball) continue;
        // Only a skull whose destruction reports success adds to the count and to the summed
        // positions.
        if (neighbour->Match3DestroyBall(false, 0)) {
            ++count;
            sum += neighbour->transform().position();
        }
    }
    if (count == 0) return false;
    if (KLevelTrace::enabled()) KLevelTrace::Emit("skull burst " + std::to_string(count));

    // The skulls are already destroyed by now; a false result here withholds the score and leaves
    // ShotHappend set.
    if (!ShotGapBonus::Check()) return false;
    KRechainer::SomethingDestroyed(0, count, 0, sum);
    ShotHappend = false;
    if (const KBall* struck = main->collidedBallWithTheOneFromShooter)
        main->IncrementStrikeBonus(struck->transform().position());
    return true;
}

void KSkull::InstantiateFX(const KBall& ball) {
    const Vector3 at = ball.transform().position();
    if (const KTextureResources* textures = KTextureResources::Instance())
        if (engine::GameObject* effect =
                KTextureResources::SpawnEffect(textures->ScullExplodeFX, nullptr, at, true))
            effect->transform().SetRotation(90);
    if (auto* audio = KSingletoneAudioController::Instance()) audio->PlaySound("SkullBall");
    KTextureResources::SpawnChakraMagnetParticles(at);
}
