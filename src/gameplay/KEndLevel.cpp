/*
 * Decides when a level ends and carries it from that moment to the result popup. CheckIfEndGame
 * latches endGame with a cause, and HandleEndGame then reacts once to that cause according to the
 * level type. SetEndGameBallsEntering sets the remaining marbles rolling, and each call to
 * HandleEndGameBallsEntering moves them on until the paths are empty. The state is static and
 * outlives a level, so Initialize has to run before the next one or the latches would suppress its
 * ending.
 */
#include "gameplay/KEndLevel.h"

#include "devtools/LevelEndBlocker.h"
#include "events/legacy/LevelCrusherEventController.h"
#include "foundation/KSingletoneAudioController.h"
#include "gameplay/KBallPool.h"
#include "gameplay/KChain.h"
#include "gameplay/KChainChecker.h"
#include "gameplay/KChainOfChains.h"
#include "gameplay/KHUD.h"
#include "gameplay/KLevelPath.h"
#include "gameplay/KMain.h"
#include "gameplay/KMetaData.h"
#include "gameplay/KSceneGame.h"
#include "gameplay/specials/KDetachableBall.h"
#include "gameplay/specials/KVizozud.h"
#include "levelflow/popups/KPopupLevelFailed.h"
#include "liveops/LiveOpsService.h"
#include "map/scene/KSceneMap.h"
#include "player/KPlayer.h"
#include "ranking/KArenaData.h"
#include "shell/KDebug.h"
#include "shell/popups/KSingletonePopupController.h"

using PopupType = KSingletonePopupController::PopupType;

bool KEndLevel::endGame = false;
KEndLevel::EndGameCause KEndLevel::endGameCause = KEndLevel::EndGameCause::NONE;
bool KEndLevel::BallLeftPath = false;
bool KEndLevel::TimeEqualZero = false;
bool KEndLevel::endGameHandled = false;
bool KEndLevel::isEndGameBallsEntering = false;

namespace {

constexpr const char* kRollInLoop = "BallRollIn";

void ShowPopup(PopupType type, bool isNewType) {
    if (auto* popups = KSingletonePopupController::Instance()) popups->ShowPopupNow(type, {}, isNewType);
}

// Skips null paths and paths without a chain list, so callbacks may dereference chainOfAllBalls
// unchecked.
template <class F>
void ForEachPath(F&& f) {
    if (KMain* main = KMain::Instance())
        for (auto& handle : main->levelPaths)
            if (KLevelPath* path = handle.get(); path && path->chainOfAllBalls) f(*path);
}

}  // namespace

// The loop sound starts or stops only when the flag changes, so repeated calls with the same value
// do not restart it. Timed levels change the flag without the sound.
void KEndLevel::endGameBallsEntering(bool on) {
    if (on != isEndGameBallsEntering && KMetaData::GetCurrentLevelType() != LevelType::TIMED) {
        if (auto* audio = KSingletoneAudioController::Instance()) {
            if (on)
                audio->PlaySoundLoop(kRollInLoop);
            else
                audio->StopSoundLoop(kRollInLoop);
        }
    }
    isEndGameBallsEntering = on;
}

void KEndLevel::Initialize() {
    endGame = false;
    endGameCause = EndGameCause::NONE;
    BallLeftPath = false;
    TimeEqualZero = false;
    endGameHandled = false;
    isEndGameBallsEntering = false;
}

// Overwrites an earlier cause, so Break() after a win turns the cause into BREAK. It leaves
// endGameHandled alone: an ending already handled is not handled again.
void KEndLevel::End(EndGameCause cause) {
    endGame = true;
    endGameCause = cause;
}

void KEndLevel::CheckIfEndGame() {
    if (endGame) return;
    // Loss goes first: when a marble leaves the path in the same check that reaches the goal, the
    // level is lost.
    if (CheckLoose())
        End(EndGameCause::LOOSE);
    else if (CheckWin())
        End(EndGameCause::WIN);
}

bool KEndLevel::GoalReached(LevelType type) {
    switch (type) {
        case LevelType::DESTROY_ALL:
            // An empty path alone is not enough, because it is also empty before marbles arrive or
            // between them while insertion still runs.
            return BallsInsertingTimePassed() && NoBallsOnPath();
        case LevelType::TIMED:
            return TimeEqualZero;
        case LevelType::DRAGONFLY:
            return DragonflyCollected();
        default:
            return false;
    }
}

bool KEndLevel::CheckLoose() {
    if (endGame) return true;
    if (KMain::isGamePaused || LevelEndBlocker::ShouldBlockEnd) return false;
    // Cleared on every evaluation and set again only by the goal branch below. The early return on
    // endGame above keeps the final value intact for HandleEndGame.
    KPopupLevelFailed::notEnoughPoints = false;
    if (BallLeftPath) return true;
    const LevelType type = KMetaData::GetCurrentLevelType();
    switch (type) {
        case LevelType::DESTROY_ALL:
        case LevelType::TIMED:
        case LevelType::DRAGONFLY:
            // Reaching the goal below the first star is a loss, told apart from a marble in the hole.
            if (!GoalReached(type) || EnoughPoints()) return false;
            KPopupLevelFailed::notEnoughPoints = true;
            return true;
        case LevelType::VIZOZUD:
            return VizozudDefeated() && !EnoughPoints();
        default:
            return false;
    }
}

// Not a pure query: a won DESTROY_ALL level also starts the bonus coroutine. CheckIfEndGame
// latches endGame right after a true result, which keeps the next check from starting it twice. A
// nonzero unchainedCntr postpones the win but not a loss.
bool KEndLevel::CheckWin() {
    if (endGame || KMain::isGamePaused || BallLeftPath || KDetachableBall::unchainedCntr != 0) return false;
    const LevelType type = KMetaData::GetCurrentLevelType();
    switch (type) {
        case LevelType::DESTROY_ALL:
            if (!GoalReached(type) || !EnoughPoints()) return false;
            // The clear-board bonus opens the result when it has paid.
            if (KMain* main = KMain::Instance()) main->StartCurveClearBonusCoroutine();
            return true;
        case LevelType::TIMED:
        case LevelType::DRAGONFLY:
            return GoalReached(type) && EnoughPoints();
        case LevelType::VIZOZUD:
            return EnoughPoints() && VizozudDefeated();
        default:
            return false;
    }
}

bool KEndLevel::CheckIfShouldInsertBalls() {
    if (isEndGameBallsEntering) return false;
    const LevelType type = KMetaData::GetCurrentLevelType();
    if (type == LevelType::DRAGONFLY) {
        KMain* main = KMain::Instance();
        const int32_t toCollect = main ? main->currentLevel.dragonflyToCollect : 0;
        const int32_t entered = main ? main->dragonflyEntered : 0;
        // Insertion stops only when both conditions hold. With 5 to collect and 3 entered, marbles
        // keep coming after the time has passed, since otherwise the goal could not be reached.
        return !(BallsInsertingTimePassed() && entered >= toCollect);
    }
    if (type == LevelType::DESTROY_ALL) return !BallsInsertingTimePassed();
    return true;
}

void KEndLevel::HandleEndGame() {
    if (!endGame || endGameHandled) return;
    endGameHandled = true;
    const bool win = endGameCause == EndGameCause::WIN;
    const bool loss = endGameCause == EndGameCause::LOOSE;
    switch (KMetaData::GetCurrentLevelType()) {
        case LevelType::DESTROY_ALL:
            if (loss) {
                if (KPopupLevelFailed::notEnoughPoints)
                    ShowPopup(PopupType::PopupLevelFailed, true);
                else
                    OpenRewindPopup();
            }
            break;
        case LevelType::TIMED:
            // Running out of time shows the same popup whether or not the points suffice; the
            // rewind offer is left for a loss with time remaining.
            if (win || (loss && TimeEqualZero))
                ShowPopup(PopupType::PopupTimeIsUp, false);
            else if (loss)
                OpenRewindPopup();
            break;
        case LevelType::DRAGONFLY:
            if (win)
                ShowPopup(PopupType::PopupDragonflyLevelCleared, false);
            else if (loss && !DragonflyCollected())
                OpenRewindPopup();
            else
                ShowPopup(PopupType::PopupLevelFailed, true);
            break;
        case LevelType::VIZOZUD:
            if (win) {
                // The boss's defeat opens the result when it ends.
                if (KVizozud* boss = KVizozud::instance) boss->PlayDefeat();
                if (auto* audio = KSingletoneAudioController::Instance()) audio->StopMusic();
                const int32_t level = KMetaData::CurrentLevel();
                // With 20 scores stored, winning level 20 sets the flag, while winning level 21
                // does not; the last level never sets it on a win. A loss sets it unconditionally.
                if (KPlayer::GetLevelScoresCount() >= level && level != KMetaData::GetNumberOfAllLevels())
                    KSceneMap::decreaseCurrentMapPart = true;
            } else if (loss) {
                ShowPopup(PopupType::PopupLevelRewind, true);
                KSceneMap::decreaseCurrentMapPart = true;
            }
            break;
        default:
            break;
    }
}

void KEndLevel::Break() {
    End(EndGameCause::BREAK);
}

// Shows exactly one popup, by priority: the level crusher offer, then the marble challenge rewind,
// then the ordinary rewind.
void KEndLevel::OpenRewindPopup() {
    if (const LiveOpsService* liveOps = LiveOpsService::Instance()) {
        auto* crusher = liveOps->GetGameEvent<LevelCrusherEventController>();
        if (crusher && crusher->CheckIfLevelCrusherOfferAvailable()) {
            ShowPopup(PopupType::PopupLevelCrusher, true);
            return;
        }
    }
    if (KArenaData::arenaPlaying)
        if (const auto arena = KArenaData::GetArenaDataFromDevice(); arena && arena->IsMarbleChallenge()) {
            // Calls the controller directly because ShowPopup always passes an empty argument
            // list.
            if (auto* popups = KSingletonePopupController::Instance())
                popups->ShowPopupNow(PopupType::PopupMarbleChallengeRewind, {int32_t{1}}, true);
            return;
        }
    ShowPopup(PopupType::PopupLevelRewind, true);
}

void KEndLevel::SetEndGameBallsEntering() {
    ForEachPath([](KLevelPath& path) {
        KChainOfChains& chains = *path.chainOfAllBalls;
        // Only the chain nearest the start is driven. The others stand still until it reaches them
        // and the end-of-level collision pass joins them to it.
        for (auto* node = chains.First(); node; node = node->Next()) {
            KChain& chain = *node->Value();
            if (node == chains.First())
                chain.SetSetSpeedForward(KMain::EndGameSpeed);
            else
                chain.SetStop();
        }
    });
    endGameBallsEntering(true);
}

void KEndLevel::HandleEndGameBallsEntering() {
    if (NoBallsOnPath()) {
        endGameBallsEntering(false);
        if (KMain* main = KMain::Instance()) main->gameIsStarted = false;
        KBallPool::ClearAndDropBoth();
        if (endGameCause == EndGameCause::WIN) {
            // A won DESTROY_ALL level opens nothing here, since its bonus opens the result; a
            // second popup would appear otherwise.
            if (KMetaData::GetCurrentLevelType() != LevelType::DESTROY_ALL)
                KSceneGame::OpenPopupLevelComplete();
        } else if (endGameCause == EndGameCause::LOOSE || endGameCause == EndGameCause::BREAK) {
            KSceneGame::OpenPopupLevelFailed();
        }
        return;
    }
    // A won boss level waits for the boss's defeat animation, which opens the result.
    if (endGameCause == EndGameCause::WIN && KMetaData::GetCurrentLevelType() == LevelType::VIZOZUD) return;
    ForEachPath([](KLevelPath& path) {
        KChainOfChains& chains = *path.chainOfAllBalls;
        if (chains.Count() == 0) return;
        path.MoveAllBalls();
        // The flags are shared by all paths, so they are cleared and resized to this path's chain
        // count before its collision pass.
        KMain::collisionHandled.assign(static_cast<size_t>(chains.Count()), false);
        chains.CheckComboAndCollision(true);
        KChainChecker::CheckOrder(chains, true);
    });
}

bool KEndLevel::BallsInsertingTimePassed() {
    KMain* main = KMain::Instance();
    KHUD* hud = KHUD::Instance();
    // Without a main object or HUD the time counts as not passed, so a DESTROY_ALL level cannot
    // reach its goal and insertion continues.
    if (!main || !hud) return false;
    return hud->tempTimeInLevel > static_cast<float>(main->currentLevel.timeForInsertingBalls);
}

bool KEndLevel::NoBallsOnPath() {
    // Marbles that rolled into the hole stay hidden at its last point; they are gone.
    bool none = true;
    // With no paths the callback never runs and the answer stays true.
    ForEachPath([&none](KLevelPath& path) {
        if (path.chainOfAllBalls->CountOfBalls() > 0) none = false;
    });
    return none;
}

bool KEndLevel::EnoughPoints() {
    if (KArenaData::arenaPlaying) return true;
    KMain* main = KMain::Instance();
    const int32_t score = main ? main->scoreInCurrentLevel : 0;
    LevelData entry;
    // A level without star scores counts as having enough points, so missing data is logged but
    // cannot cause a loss.
    if (!KMetaData::TryGetLevel(KMetaData::CurrentLevel(), entry) || entry.scoreStars.empty()) {
        KDebug::LogError("Level " + std::to_string(KMetaData::CurrentLevel()) + " has no star scores");
        return true;
    }
    // Reaching the first star exactly is enough: with a threshold of 1000, a score of 1000 passes
    // and 999 fails.
    return score >= entry.scoreStars[0];
}

bool KEndLevel::DragonflyCollected() {
    KMain* main = KMain::Instance();
    return main && main->dragonFlyLeftToCollect == 0;
}

bool KEndLevel::VizozudDefeated() {
    return KVizozud::GetNumerOfStandsLeft() == 0;
}
