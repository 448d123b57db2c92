/*
 * Turns the bursts reported during a step into new chains, effects, score and at most one
 * power-up. SomethingDestroyed raises a flag and fills the sums; RechainWithoutDestroyedBalls_All
 * later tests that flag, rebuilds each path and finishes with AfterDestroying. The rebuild walks
 * the old chains marble by marble, keeps the unmarked ones and hands the marked ones to
 * DestroyBall or straight back to the pool. All state between these calls is static, so it
 * outlives any scene and has to be emptied after each use.
 */
#include "gameplay/KRechainer.h"

#include <memory>
#include <string>

#include "foundation/KGameSettings.h"
#include "foundation/KSingletoneAudioController.h"
#include "foundation/Notifier.h"
#include "foundation/VibrationManager.h"
#include "foundation/messages/LevelRewindUsedMessage.h"
#include "foundation/messages/ReversePowerUpActivatedMessage.h"
#include "foundation/messages/SlowPowerUpActivatedMessage.h"
#include "foundation/messages/StopPowerUpActivatedMessage.h"
#include "gameplay/KBall.h"
#include "gameplay/KBallPool.h"
#include "gameplay/KChain.h"
#include "gameplay/KChainOfChains.h"
#include "gameplay/KEndLevel.h"
#include "gameplay/KHUD.h"
#include "gameplay/KLevelPath.h"
#include "gameplay/KLevelTimer.h"
#include "gameplay/KTextureResources.h"
#include "gameplay/LevelProgressBarGlobal.h"
#include "gameplay/LevelStatsForQuest.h"
#include "gameplay/specials/KFirefly.h"
#include "gameplay/specials/KSpecialArenaItem.h"
#include "gameplay/specials/KMine.h"
#include "gameplay/specials/KPearl.h"
#include "gameplay/specials/KSkull.h"

using Cause = KChain::CauseOfMovement;
using engine::Vector3;

bool KRechainer::isSomethingDestroyed = false;
std::array<int32_t, 3> KRechainer::sums{};
std::array<engine::Vector3, 3> KRechainer::poss{};
engine::Vector3 KRechainer::positionOfScore{};
int32_t KRechainer::sum = 0;
KBallType KRechainer::specialBehaviourType = KBallType::any;
engine::Vector3 KRechainer::specialBehaviourPosition{};

// Static values last as long as the program, so without this one test's reports would leak into
// the next.
void KRechainer::ResetForTests() {
    isSomethingDestroyed = false;
    sums = {};
    poss = {};
    positionOfScore = {};
    sum = 0;
    specialBehaviourType = KBallType::any;
    specialBehaviourPosition = {};
}

void KRechainer::SomethingDestroyed(int32_t match3, int32_t special, int32_t booster,
                                    engine::Vector3 position) {
    isSomethingDestroyed = true;
    FillSums(match3, special, booster, position);
}

void KRechainer::FillSums(int32_t match3, int32_t special, int32_t booster, engine::Vector3 position) {
    // The order here must match MATCH3, SPECIAL and BOOSTER, which index both this array and sums.
    // With counts 0, 3, 2 the loop adds 3 to SPECIAL and returns, so the 2 is not recorded; one
    // call reports one kind.
    const std::array<int32_t, 3> counts{match3, special, booster};
    for (int32_t kind = MATCH3; kind <= BOOSTER; ++kind) {
        if (counts[kind] == 0) continue;
        sums[kind] += counts[kind];
        poss[kind] = position;
        return;
    }
}

void KRechainer::RestartSums() {
    // poss keeps its old values. That does no harm, because AfterDestroying reads an entry only
    // when its sum is above zero, and FillSums overwrites the entry whenever it adds to the sum.
    sums = {};
    positionOfScore = {};
}

// ---- The rebuild ---------------------------------------------------------------------------

void KRechainer::RechainWithoutDestroyedBalls_All() {
    KMain* main = KMain::Instance();
    if (!isSomethingDestroyed) {
        if (main) main->SetSpeedByGameFlow();
        return;
    }
    positionOfScore = {};
    // Counts burst marbles over all paths of this step, so it is zeroed here and not in the
    // rebuild of a single path.
    sum = 0;
    if (main)
        for (auto& path : main->levelPaths)
            if (KLevelPath* levelPath = path.get()) RechainWithoutDestroyedBalls_COC(*levelPath);
    isSomethingDestroyed = false;
    // Runs after the loop so that a power-up acts on the new chains of every path, not on lists
    // that are about to be replaced.
    AfterDestroying();
}

// Splits each old chain at its marked marbles. For A B x x C D, A and B form the first piece, the
// first x closes it, the second x finds no open piece, and C opens a second one: two chains
// result. A chain is made only when there is a marble to put in it, so the new list holds no empty
// chains.
void KRechainer::RechainWithoutDestroyedBalls_COC(KLevelPath& levelPath) {
    KMain* main = KMain::Instance();
    // This shared pointer keeps the old list alive while it is walked and until the function
    // returns, even after the path has been given the new one.
    auto oldChains = levelPath.chainOfAllBalls;
    if (oldChains) KPearl::FixTypes(*oldChains);
    auto newChains = std::make_shared<KChainOfChains>(&levelPath);
    const auto pathLength = static_cast<int32_t>(levelPath.pathCordinatesArray.size());
    std::shared_ptr<KChain> lastAddedChain;
    if (oldChains) {
        for (const std::shared_ptr<KChain>& oldChain : oldChains->ToArray()) {
            if (!oldChain || oldChain->Count() == 0) continue;
            // The piece behind the first gap keeps moving; pieces ahead of a gap stand.
            bool firstPiece = true;
            std::shared_ptr<KChain> current;
            for (KBall* ball : oldChain->ToArray()) {
                if (!ball->IsForDestroying) {
                    if (!current) {
                        // Only the first surviving piece is built from the old chain, and not if
                        // that chain was moving because of an insertion; all others start as plain
                        // new chains. firstPiece stays true through marked marbles at the front,
                        // so losing those does not use up the inheritance.
                        if (firstPiece && oldChain->causeOfMovement != Cause::BALLINSERTED) {
                            current = std::make_shared<KChain>(newChains.get(), *oldChain, lastAddedChain);
                            if (main && main->collidedBallsChain == oldChain)
                                main->collidedBallsChain = current;
                        } else {
                            current = newChains->NewChain();
                        }
                        firstPiece = false;
                        newChains->AddLast(current);
                    }
                    current->AddLast(ball);
                    continue;
                }
                // A marked marble outside 0 to pathLength - 1 has no place on the path: it goes
                // back without effects and without counting in sum. It still splits the chain
                // below.
                if (ball->positionInPath < 0 || ball->positionInPath >= pathLength) {
                    KBallPool::InstancePath()->ReturnToBallPool(ball);
                } else {
                    ++sum;
                    if (KBall::IsSpecial(ball->Type())) {
                        // Each special marble overwrites the one before it, so when several burst
                        // in one step only the last one visited gets its power-up.
                        specialBehaviourType = ball->Type();
                        specialBehaviourPosition = ball->transform().position();
                    }
                    DestroyBall(ball);
                }
                if (current) lastAddedChain = current;
                current.reset();
            }
            if (current) lastAddedChain = current;
        }
    }
    // RechainWithoutDestroyedBalls_All tests the flag before its loop over the paths, so lowering
    // it here does not stop the remaining paths from being rebuilt.
    isSomethingDestroyed = false;
    levelPath.chainOfAllBalls = newChains;
}

void KRechainer::DestroyBall(KBall* ball) {
    if (!ball) return;
    // Type and position are copied first because they are still needed after the marble has been
    // handed to the specials and returned to the pool.
    const KBallType type = ball->Type();
    const engine::Vector3 at = ball->transform().position();
    LevelProgressBarGlobal::OnBallDestroyed.Invoke();
    SpecialDestroy(ball);
    // Mines and skulls burst with their own effects; every other marble bursts in its colour.
    if (type == KBallType::mine_ball)
        KMine::DoMineExplosion(*ball);
    else if (type == KBallType::skull_ball)
        KSkull::InstantiateFX(*ball);
    else if (KTextureResources* textures = KTextureResources::Instance())
        textures->InstantiateExplosion(at, type);
    positionOfScore += at;
    KBallPool::InstancePath()->ReturnToBallPool(ball);
    if (KMain* main = KMain::Instance(); main && main->stats) main->stats->AddDestroyedBall(type);
    if (VibrationManager* vibration = VibrationManager::Instance())
        vibration->StartCoroutine(vibration->DestroyBallVibration());
}

void KRechainer::SpecialDestroy(KBall* ball) {
    if (!ball) return;
    KFirefly::DestroyingBall(*ball);
    KSpecialArenaItem::DestroyingBall(*ball);
}

void KRechainer::AfterDestroying() {
    if (specialBehaviourType != KBallType::any)
        HandleSpecialBehaviour(specialBehaviourType, specialBehaviourPosition);
    // A step whose marked marbles all lay off the path leaves sum at 0 and scores nothing, but the
    // resets below still run.
    if (sum > 0) {
        KMain* main = KMain::Instance();
        if (main) main->somethingDestroyedSB = true;
        if (KHUD* hud = KHUD::Instance()) {
            if (sums[MATCH3] > 0)
                hud->IncreseScoreTask(sums[MATCH3], poss[MATCH3] / static_cast<float>(sums[MATCH3]));
            if (sums[SPECIAL] > 0)
                hud->IncreseScoreSpecial(sums[SPECIAL], poss[SPECIAL] / static_cast<float>(sums[SPECIAL]));
            if (sums[BOOSTER] > 0)
                hud->IncreseScoreBooster(sums[BOOSTER], poss[BOOSTER] / static_cast<float>(sums[BOOSTER]));
        }
    }
    // Back to any, or the same power-up would start again after the next rebuild.
    specialBehaviourType = KBallType::any;
    specialBehaviourPosition = {};
    positionOfScore = {};
    RestartSums();
}

// ---- Power-ups of destroyed marbles --------------------------------------------------------

namespace {

void PlaySound(const std::string& clip) {
    if (KSingletoneAudioController* audio = KSingletoneAudioController::Instance()) audio->PlaySound(clip);
}

// The chains of every path that has any: (first chain, last chain).
template <class Visit>
void ForEachPathWithChains(KMain& main, Visit visit) {
    for (auto& path : main.levelPaths) {
        KLevelPath* levelPath = path.get();
        // The count test comes before First and Last, whose results are dereferenced straight
        // away.
        if (!levelPath || !levelPath->chainOfAllBalls || levelPath->chainOfAllBalls->Count() == 0) continue;
        visit(*levelPath->chainOfAllBalls->First()->Value(), *levelPath->chainOfAllBalls->Last()->Value());
    }
}

// The first chain stands and the last chain runs back, unless a match is pulling it back.
void SendLastChainsBack(KMain& main, int32_t speed) {
    ForEachPathWithChains(main, [speed](KChain& first, KChain& last) {
        // On a path with a single chain, first and last are the same object. The stop therefore
        // has to come before the backward order, or it would undo it.
        first.SetStop();
        if (last.causeOfMovement != Cause::COMBOBACKWARD) last.SetSetSpeedBackward(speed);
    });
}

}  // namespace

void KRechainer::HandleSpecialBehaviour(KBallType type, engine::Vector3 /*position*/) {
    KMain* main = KMain::Instance();
    // A power-up marble that bursts while another power-up is active, or in speed-up mode, has no
    // further effect; this holds for the rewind marble too. Past this test the code picks the
    // branch: 130, for example, lies in 121 to 140 and slows the first chain of each path.
    const int32_t code = ToCode(type);
    if (!main || code < 20 || KMain::powerUpActive != KMain::PowerUpType::NO || main->IsInSpeedUpMode())
        return;
    auto& bus = CustomEventSystem::Notifier::Instance();
    if (code >= 101 && code <= 120) {
        PlaySound("RewersePowerup");
        SendLastChainsBack(*main, KMain::BackwardSpeed);
        FixPowerUpActivation(KMain::PowerUpType::REVERSE);
        bus.Notify(CustomEventSystem::ReversePowerUpActivatedMessage{});
    } else if (code >= 121 && code <= 140) {
        PlaySound("SlowPowerup");
        ForEachPathWithChains(*main, [](KChain& first, KChain&) { first.SetSetSpeedSlow(); });
        FixPowerUpActivation(KMain::PowerUpType::SLOW);
        bus.Notify(CustomEventSystem::SlowPowerUpActivatedMessage{});
    } else if (code >= 141 && code <= 160) {
        PlaySound("StopPowerup");
        ForEachPathWithChains(*main, [](KChain& first, KChain&) { first.SetStop(); });
        FixPowerUpActivation(KMain::PowerUpType::STOP);
        bus.Notify(CustomEventSystem::StopPowerUpActivatedMessage{});
    } else if (type == KBallType::rewind_ball) {
        // Unlike the three branches above, the rewind does not pass through FixPowerUpActivation,
        // so it gets no end time.
        KMain::GF(KMain::GameFlow::BACKWARD);
        SendLastChainsBack(*main, KMain::RewindSpeed);
        KMain::rewindActive(true);
        ++main->rewindCounter;
        KEndLevel::Initialize();
        KMain::powerUpActive = KMain::PowerUpType::NO;
        main->IsInSpeedUpMode(false);
        KMain::PopupTimeIsUpShown = false;
        KMain::isGamePaused.ClearForRewind();
        bus.Notify(CustomEventSystem::LevelRewindUsedMessage{});
    }
}

void KRechainer::FixPowerUpActivation(KMain::PowerUpType powerUp) {
    KMain* main = KMain::Instance();
    if (!main) return;
    KMain::powerUpActive = powerUp;
    KLevelTimer* timer = main->timerInstance.get();
    // Despite its name, powerUpTimeLeft receives a point in time: the timer's present reading plus
    // the duration. If the timer reads 40 and the duration were 5, it would hold 45. Without a
    // timer the count starts from 0.
    float end = timer ? timer->TimeNoBoosterBlocking() : 0.0f;
    switch (powerUp) {
        case KMain::PowerUpType::REVERSE:
            end += KGameSettings::powerUpReverse;
            break;
        case KMain::PowerUpType::SLOW:
            end += KGameSettings::powerUpSlow;
            break;
        case KMain::PowerUpType::STOP:
            end += KGameSettings::powerUpStop;
            break;
        default:
            break;
    }
    main->powerUpTimeLeft = end;
    // Takes no argument, so the active power-up and its end time are both written before this
    // call.
    main->SetGameFlowByPowerUpActive();
}
