#include "gameplay/KChainChecker.h"

#include <vector>

#include "gameplay/KBall.h"
#include "gameplay/KEndLevel.h"
#include "gameplay/KMain.h"

void KChainChecker::CheckEverything(KChainOfChains& chainOfChains) {
    if (chainOfChains.First()) CheckOrder(chainOfChains, false);
    KEndLevel::CheckIfEndGame();
}

void KChainChecker::CheckOrder(KChainOfChains& chainOfChains, bool flag) {
    using Cause = KChain::CauseOfMovement;
    auto inserting = [](const KChain& chain) {
        return chain.causeOfMovement == Cause::BALLINSERTING || chain.causeOfMovement == Cause::BALLINSERTED;
    };
    std::vector<KChainOfChains::ChainNode*> overlapping;
    size_t i = 0;
    for (auto* node = chainOfChains.First(); node && node->Next(); node = node->Next(), ++i) {
        const KChain& left = *node->Value();
        const KChain& right = *node->Next()->Value();
        if (!left.LastBall() || !right.FirstBall()) continue;
        if (right.FirstBall()->positionInPath - left.LastBall()->positionInPath >= KMain::GetBallSizeInPath()) continue;
        if (inserting(left) || (inserting(right) && !KEndLevel::endGame)) continue;
        const bool handled = i < KMain::collisionHandled.size() && KMain::collisionHandled[i];
        if (flag || !handled) overlapping.push_back(node);
    }
    for (auto* node : overlapping) chainOfChains.DoCombo(node, true, false);
}
