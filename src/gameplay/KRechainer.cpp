#include "gameplay/KRechainer.h"

#include "gameplay/KBall.h"
#include "gameplay/KBallPool.h"
#include "gameplay/KChain.h"
#include "gameplay/KChainOfChains.h"
#include "gameplay/KHUD.h"
#include "gameplay/KLevelPath.h"
#include "gameplay/KMain.h"

bool KRechainer::isSomethingDestroyed = false;
std::array<int32_t, 3> KRechainer::sums{};
std::array<engine::Vector3, 3> KRechainer::poss{};
engine::Vector3 KRechainer::positionOfScore{};

void KRechainer::SomethingDestroyed(int32_t match3, int32_t special, int32_t booster,
                                    engine::Vector3 position) {
    isSomethingDestroyed = true;
    FillSums(match3, special, booster, position);
}

void KRechainer::FillSums(int32_t match3, int32_t special, int32_t booster, engine::Vector3 position) {
    const std::array<int32_t, 3> counts{match3, special, booster};
    for (int32_t kind = MATCH3; kind <= BOOSTER; ++kind) {
        if (counts[kind] == 0) continue;
        sums[kind] += counts[kind];
        poss[kind] = position;
        return;
    }
}

void KRechainer::RestartSums() {
    sums = {};
    positionOfScore = {};
}

int32_t KRechainer::sum = 0;
KBallType KRechainer::specialBehaviourType = KBallType::any;

void KRechainer::RechainWithoutDestroyedBalls_All() {
    KMain* main = KMain::Instance();
    if (!main) return;
    if (!isSomethingDestroyed) {
        main->SetSpeedByGameFlow();
        return;
    }
    positionOfScore = {};
    sum = 0;
    for (const auto& handle : main->levelPaths)
        if (auto* path = handle.get(); path && path->chainOfAllBalls) RechainWithoutDestroyedBalls_COC(*path);
    if (specialBehaviourType != KBallType::any) HandleSpecialBehaviour(specialBehaviourType, {});
    if (sum > 0) {
        main->somethingDestroyedSB = true;
        if (auto* hud = KHUD::Instance(); hud && sums[MATCH3] > 0) {
            const float n = static_cast<float>(sums[MATCH3]);
            hud->IncreseScoreTask(sums[MATCH3], {poss[MATCH3].x / n, poss[MATCH3].y / n, poss[MATCH3].z / n});
        }
    }
    specialBehaviourType = KBallType::any;
    positionOfScore = {};
    RestartSums();
}

void KRechainer::RechainWithoutDestroyedBalls_COC(KLevelPath& levelPath) {
    KMain* main = KMain::Instance();
    auto old = levelPath.chainOfAllBalls;
    auto rebuilt = std::make_shared<KChainOfChains>(&levelPath);
    const int32_t length = static_cast<int32_t>(levelPath.pathCordinatesArray.size());
    std::shared_ptr<KChain> lastAdded;
    for (const auto& chain : old->ToArray()) {
        if (!chain || chain->Count() == 0) continue;
        std::shared_ptr<KChain> current;
        bool firstPiece = true;
        for (KBall* ball : chain->ToArray()) {
            if (!ball->IsForDestroying) {
                if (!current) {
                    const bool continuing = firstPiece && chain->causeOfMovement != KChain::CauseOfMovement::BALLINSERTED;
                    current = continuing ? std::make_shared<KChain>(rebuilt.get(), *chain, lastAdded)
                                         : std::make_shared<KChain>(rebuilt.get());
                    if (continuing && main && main->collidedBallsChain == chain) main->collidedBallsChain = current;
                    rebuilt->AddLast(current);
                    firstPiece = false;
                }
                chain->Remove(ball);
                current->AddLast(ball);
                continue;
            }
            chain->Remove(ball);
            ball->IsForDestroying = false;
            if (ball->positionInPath >= 0 && ball->positionInPath < length) {
                ++sum;
                if (KBall::IsSpecial(ball->Type())) specialBehaviourType = ball->Type();
                positionOfScore = positionOfScore + ball->transform().position();
            }
            if (auto* pool = KBallPool::InstancePath()) pool->ReturnToBallPool(ball);
            if (current) lastAdded = current;
            current.reset();
            firstPiece = false;
        }
        if (current) lastAdded = current;
    }
    isSomethingDestroyed = false;
    levelPath.chainOfAllBalls = rebuilt;
}

void KRechainer::HandleSpecialBehaviour(KBallType type, engine::Vector3 /*position*/) {
    KMain* main = KMain::Instance();
    if (!main || ToCode(type) < 20 || KMain::powerUpActive != KMain::PowerUpType::NO || main->IsInSpeedUpMode() ||
        main->SpeedUpModeCondition())
        return;
    if (type == KBallType::rewind_ball) main->StartRewindMovement();
}
