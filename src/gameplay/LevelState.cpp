/*
 * Puts class-wide gameplay state back to its starting values, so that one level's leftovers do not
 * reach the next.
 */
#include "gameplay/LevelState.h"

#include "gameplay/KBall.h"
#include "gameplay/KBallPool.h"
#include "gameplay/KChain.h"
#include "gameplay/KChainOfChains.h"
#include "gameplay/KEndLevel.h"
#include "gameplay/KLevelPath.h"
#include "gameplay/KMain.h"
#include "gameplay/KRechainer.h"
#include "gameplay/specials/KFrozen.h"
#include "gameplay/specials/chakra/KChakraNew.h"
#include "gameplay/specials/KGemBall.h"
#include "gameplay/specials/KLavaBall.h"
#include "gameplay/specials/KSpecialArenaItem.h"
#include "gameplay/specials/KStoneBall.h"
#include "gameplay/specials/KSwapColor.h"
#include "ranking/RuneRace.h"
#include "ranking/RuneRaceCollector.h"
#include "ranking/RuneRacePowerupEffector.h"

// Static values outlive the objects of a level, so each has to be reset by hand. A new static that
// a level writes needs its own line here.
void ResetLevelState() {
    KBallPool::ClearAndDropBoth();
    KMain::ResetForTests();
    KEndLevel::Initialize();
    KChain::ResetForTests();
    KChainOfChains::ResetForTests();
    KRechainer::ResetForTests();
    KLevelPath::hasReversedBalls = false;
    KLevelPath::createdBallIsPredefined = false;
    KBall::idCounter = 0;
    KChakraNew::currentState = KChakraNew::ChakraState::NOCHAKRA;
    // The spawners' class-wide state: a level that did not set it up makes none of them.
    KFrozen::freezeAverage.reset();
    KSwapColor::nextTime = 0;
    // The list, the position in it and its count belong together: a position kept over an emptied
    // list would point past its end.
    KSpecialArenaItem::itemIndexes.clear();
    KSpecialArenaItem::currentIndex = 0;
    KSpecialArenaItem::itemIndexesCount = 0;
    KStoneBall::stoneAverageShow = 0;
    KGemBall::gemAverageShow = 0;
    KLavaBall::lavaAverageShow = 0;
    // Cleared whether or not the last level used any of it.
    RuneRace::ClearPowerUpActivation();
    RuneRaceCollector::collectedInAtmLevel.clear();
    RuneRacePowerupEffector::ClearFlags();
}
