/*
 * Lays out a straight path and a loaded shooter, then drives the chain code by hand instead of
 * through a played level. Chains fills the path, ChainNode and Ball find marbles in it by index,
 * and RestedShot writes the state a finished shot would leave. Step and Play then run the chains
 * over that state, so a test sets up its chains and shot before stepping.
 */
#include "support/SpecialMarbleFixture.h"

#include "engine/GameObject.h"
#include "gameplay/InnerShooter.h"
#include "gameplay/KBall.h"
#include "gameplay/KRechainer.h"
#include "gameplay/KShooter.h"
#include "gameplay/specials/SpecialMarbleSeeds.h"
#include "support/PathFixtures.h"

namespace testsupport {

SpecialMarbleTest::SpecialMarbleTest() {
    path = AddPath(StraightPathPoints(20000));
    KMain::GF(KMain::GameFlow::FORWARD);
    main->currentLevel.typeOfballs = {KBallType::red, KBallType::blue, KBallType::green, KBallType::yellow};
    auto* shooterObject = engine::GameObject::Create("KShooter");
    shooterObject->transform().SetPosition({0, -3, 0});
    shooter = shooterObject->AddComponent<KShooter>();
    // The inner shooter and the two blue kinds are set before CreateBallForShooter, so they are in
    // place when the first marble is made.
    auto* inner = engine::GameObject::Create("InnerShooter", shooterObject)->AddComponent<InnerShooter>();
    shooter->innerShooter = inner->handle<InnerShooter>();
    shooter->predefinedFirstShooterBalls = std::vector<KBallType>{KBallType::blue, KBallType::blue};
    shooter->CreateBallForShooter();
}

std::vector<std::shared_ptr<KChain>> SpecialMarbleTest::Chains(
    const std::vector<std::vector<KBallType>>& kinds) {
    std::vector<std::shared_ptr<KChain>> out;
    int32_t rear = 3000;
    for (const auto& chain : kinds) {
        out.push_back(AddChain(path, rear, chain));
        // Each chain starts where the one before it ends: after chains of 3 and 2 marbles the
        // third begins at 3000 plus 5 ball sizes. An empty list moves nothing on.
        rear += static_cast<int32_t>(chain.size()) * KMain::GetBallSizeInPath();
    }
    return out;
}

// Gives null when the index is past the last chain.
KChainOfChains::ChainNode* SpecialMarbleTest::ChainNode(size_t index) const {
    auto* node = path->chainOfAllBalls->First();
    for (size_t i = 0; i < index && node; ++i) node = node->Next();
    return node;
}

// The chain must exist, since its node is used unchecked.
KBall* SpecialMarbleTest::Ball(size_t chain, size_t index) const {
    return ChainNode(chain)->Value()->ToArray().at(index);
}

// The shot's kind is read here, so a later change of its type does not reach insertedBall. The
// side is a static and stays set until something writes it again.
void SpecialMarbleTest::RestedShot(KBall* shot, KBall* hit, bool after) {
    main->shooterFlyingBall = shot;
    main->collidedBallWithTheOneFromShooter = hit;
    main->insertedBall = shot->Type();
    KChainOfChains::addingAfter = after;
}

void SpecialMarbleTest::Step() {
    auto chains = path->chainOfAllBalls;
    for (const auto& chain : chains->ToArray()) chain->MyFixedUpdateBefore();
    chains->MoveAllBalls();
    // The state is tested once a step, so a shot that starts colliding here has its fitting
    // checked in the next step at the earliest.
    if (KBall* flying = main->shooterFlyingBall) {
        if (flying->ballState == KBall::BallState::FLYINGINPATH)
            chains->CheckIfFlyingBallEndedFitting();
        else if (flying->ballState == KBall::BallState::FLYING)
            chains->CheckIfFlyingBallStartedColiding(true);
    }
    Meet(path);
    // The chain list is read from the path again, so this pass covers what the path holds after
    // Meet.
    for (const auto& chain : path->chainOfAllBalls->ToArray()) chain->MyFixedUpdateAfter();
    KRechainer::RechainWithoutDestroyedBalls_All();
    Frames(1, 0.02);
}

// Three generators get neighbouring seeds, so they do not share one: seed 5 gives 5, 6 and 7.
void SpecialMarbleTest::Reseed(uint64_t seed) {
    SpecialMarbleSeeds::Reseed(seed);
    KChainOfChains::randomGenerator() = engine::Random(seed + 1);
    engine::Random::Global() = engine::Random(seed + 2);
}

// A part step counts as a whole one: 0.05 seconds runs three steps, and zero runs none.
void SpecialMarbleTest::Play(float seconds) {
    for (float t = 0; t < seconds; t += 0.02f) Step();
}

}  // namespace testsupport
