/*
 * Runs neighbouring chains that overlap through DoCombo and then tests for the level's end, with
 * separate passes for marble spacing, empty chains and speeds. Overlap is judged from path
 * positions alone. CheckOrder skips pairs flagged in KMain::collisionHandled, which
 * CheckComboAndCollision fills by pair index, so the chain list must keep its order and length
 * between the two.
 */
#include "gameplay/KChainChecker.h"

#include <vector>

#include "gameplay/KBall.h"
#include "gameplay/KChain.h"
#include "gameplay/KChainOfChains.h"
#include "gameplay/KEndLevel.h"
#include "gameplay/KMain.h"

using Cause = KChain::CauseOfMovement;

namespace {

bool IsInserting(const KChain& chain) {
    return chain.causeOfMovement == Cause::BALLINSERTING || chain.causeOfMovement == Cause::BALLINSERTED;
}

}  // namespace

void KChainChecker::CheckEverything(KChainOfChains& chainOfChains) {
    if (chainOfChains.Count() > 0) CheckOrder(chainOfChains, false);
    KEndLevel::CheckIfEndGame();
    KEndLevel::HandleEndGame();
}

void KChainChecker::CheckOrder(KChainOfChains& chainOfChains, bool flag) {
    const int32_t size = KMain::GetBallSizeInPath();
    std::vector<KChainOfChains::ChainNode*> overlapping;
    size_t i = 0;
    for (auto* node = chainOfChains.First(); node && node->Next(); node = node->Next(), ++i) {
        const KChain& left = *node->Value();
        const KChain& right = *node->Next()->Value();
        if (left.Count() == 0 || right.Count() == 0) continue;
        // With a size of 30, say, a last marble at 100 and a first at 125 overlap; at 130 they
        // just touch and are left alone.
        if (right.FirstBall()->positionInPath - left.LastBall()->positionInPath >= size) continue;
        if (IsInserting(left) || (IsInserting(right) && !KEndLevel::endGame)) continue;
        const bool handled = i < KMain::collisionHandled.size() && KMain::collisionHandled[i];
        if (flag || !handled) overlapping.push_back(node);
    }
    // Run after the scan, because DoCombo moves marbles between chains and would change what the
    // later pairs are tested on.
    for (auto* node : overlapping) chainOfChains.DoCombo(node, true, false);
}

void KChainChecker::CheckMovement(KChainOfChains& /*chainOfChains*/) {
    if (KMain* main = KMain::Instance()) main->SetSpeedByGameFlow();
}

void KChainChecker::CheckBallDistances(KChainOfChains& chainOfChains) {
    const int32_t size = KMain::GetBallSizeInPath();
    for (auto* node = chainOfChains.First(); node; node = node->Next()) {
        bool started = false;
        int32_t position = 0;
        for (auto* ballNode = node->Value()->First(); ballNode; ballNode = ballNode->Next()) {
            KBall* ball = ballNode->Value();
            // A marble not yet on the path is passed over and takes no slot in the spacing.
            if (ball->ballState != KBall::BallState::INPATH) continue;
            if (!started) {
                started = true;
                position = ball->positionInPath;
            }
            ball->positionInPath = position;
            ball->SetPositionOfBall();
            position += size;
        }
    }
}

void KChainChecker::CheckEmptyChains(KChainOfChains& chainOfChains) {
    std::vector<std::shared_ptr<KChain>> empty;
    for (auto& chain : chainOfChains.ToArray())
        if (chain->Count() == 0) empty.push_back(chain);
    // Tested again for each chain, so an empty one behind a filled one stays: of empty, empty,
    // filled, empty, the first two go.
    for (auto& chain : empty)
        if (chainOfChains.First() && chainOfChains.First()->Value() == chain) chainOfChains.Remove(chain);
}
