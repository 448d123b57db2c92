#include "gameplay/KLevelPath.h"

#include "gameplay/KChainOfChains.h"

void KLevelPath::Awake() {
    if (!chainOfAllBalls) chainOfAllBalls = std::make_shared<KChainOfChains>(this);
}

void KLevelPath::MoveAllBalls() {
    if (chainOfAllBalls) chainOfAllBalls->MoveAllBalls();
}
