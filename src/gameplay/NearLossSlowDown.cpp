/*
 * Polls a path every frame and, while its front marble is near the end, drives two reactions: a
 * single slow-down with a red alert, and a set of boosters marked as pulsing. PeriodicallyCheck
 * detects the condition and starts the reactions. Separate routines on the persistent runner wait
 * for StillNearLoss to turn false and then undo them. All of them meet in the shared State, whose
 * flags keep the per-frame calls from starting a second routine.
 */
#include "gameplay/NearLossSlowDown.h"

#include <array>
#include <utility>

#include "engine/Templates.h"
#include "foundation/CoroutineRunner.h"
#include "gameplay/KBall.h"
#include "gameplay/KChain.h"
#include "gameplay/KChainOfChains.h"
#include "gameplay/KEndLevel.h"
#include "gameplay/KLevelPath.h"
#include "gameplay/KMain.h"
#include "gameplay/KMetaData.h"
#include "levelflow/tutorials/TutorialLevels.h"
#include "player/KPlayer.h"

namespace {

// The level on which each in-level booster (blue, green, red) is given for its tutorial.
constexpr std::array<int32_t, 3> kFreeBoosterLevel = {37, 19, 28};

void StartOnRunner(engine::Routine routine) {
    if (auto* runner = Util::CoroutineRunner::Instance())
        runner->StartCoroutine(std::move(routine));
    else
        engine::Routines::Start(std::move(routine));
}

}  // namespace

NearLossSlowDown::NearLossSlowDown(std::string redAlertShadowTemplate, const TutorialLevels* tutorialLevels)
    : redAlertShadowTemplate_(std::move(redAlertShadowTemplate)), tutorialLevels_(tutorialLevels) {}

bool NearLossSlowDown::IsNearLoss(const KLevelPath& path) {
    if (!path.chainOfAllBalls || path.chainOfAllBalls->Count() != 1) return false;
    // First() is read only after the count check has shown that the chain list is not empty.
    const KBall* front = path.chainOfAllBalls->First()->Value()->LastBall();
    if (!front) return false;
    // The limit scales with the number of path points: with 500 points it is 450, so a front
    // marble at 450 counts and one at 449 does not.
    const float limit = NearLossPercentage * static_cast<float>(path.pathCordinatesArray.size());
    return static_cast<float>(front->positionInPath) >= limit;
}

bool NearLossSlowDown::StillNearLoss(const engine::Handle<KLevelPath>& path) {
    const KLevelPath* p = path.get();
    // A destroyed path or the end of the game also counts as no longer near, so the waiting
    // routines finish and clean up.
    return p && !KEndLevel::endGame && IsNearLoss(*p);
}

engine::Routine NearLossSlowDown::PeriodicallyCheck(engine::Handle<KLevelPath> path) {
    while (path.get()) {
        if (IsNearLoss(*path.get())) {
            ApplyMinorSlowDownFirstTime(path);
            PulseHighestStashedBooster(path);
        }
        co_await engine::NextFrame();
    }
}

void NearLossSlowDown::ApplyMinorSlowDownFirstTime(const engine::Handle<KLevelPath>& path) {
    // Nothing here resets this flag, so later near losses skip both the slow-down and the alert.
    if (state_->nearLossSlowActivated) return;
    state_->nearLossSlowActivated = true;
    KMain::GF(KMain::GameFlow::MINORSLOW);
    StartOnRunner([]() -> engine::Routine {
        co_await engine::WaitForSeconds(NearLossSlowDownDurationSeconds);
        // Whatever changed the flow meanwhile (a power-up, a booster, the end) keeps it.
        if (KMain::GF() == KMain::GameFlow::MINORSLOW) KMain::GF(KMain::GameFlow::FORWARD);
    }());
    if (state_->isRedAlertOnScreen) return;
    engine::GameObject* shadow = engine::Templates::Instantiate(redAlertShadowTemplate_);
    if (!shadow) return;  // the engine logged the missing template
    state_->redAlertShadow = shadow->handle();
    state_->isRedAlertOnScreen = true;
    // State and path are passed as parameters because the coroutine frame keeps its own copies;
    // captures would die with the temporary lambda.
    StartOnRunner([](std::shared_ptr<State> state, engine::Handle<KLevelPath> watched) -> engine::Routine {
        while (StillNearLoss(watched)) co_await engine::NextFrame();
        if (engine::GameObject* object = state->redAlertShadow.get()) engine::GameObject::Destroy(object);
        state->redAlertShadow = {};
        state->isRedAlertOnScreen = false;
    }(state_, path));
}

void NearLossSlowDown::PulseHighestStashedBooster(const engine::Handle<KLevelPath>& path) {
    // A set makes the repeated per-frame insert harmless; if the best booster changes during one
    // near loss, both stay in it until the watcher clears them.
    if (const int32_t booster = GetHighestStashedBooster(); booster != 0) state_->pulsing.insert(booster);
    if (state_->pulseWatched) return;
    state_->pulseWatched = true;
    StartOnRunner([](std::shared_ptr<State> state, engine::Handle<KLevelPath> watched) -> engine::Routine {
        while (StillNearLoss(watched)) co_await engine::NextFrame();
        state->pulsing.clear();
        state->pulseWatched = false;
    }(state_, path));
}

int32_t NearLossSlowDown::GetHighestStashedBooster() const {
    const int32_t level = KMetaData::CurrentLevel();
    // A tutorial level overrides the stock: on level 19 the answer is 2, whatever the player owns.
    for (int32_t index = 1; index <= 3; ++index)
        if (kFreeBoosterLevel[static_cast<size_t>(index - 1)] == level) return index;
    int32_t best = 0, most = 0;
    for (int32_t index = 1; index <= 3; ++index) {
        const int32_t owned = KPlayer::GetPlayerBoostersNumber(index);
        // With 2, 3 and 3 owned, best goes to 1, then 2, and stays there; with nothing owned it
        // stays 0 and the default decides.
        if (owned > most) {
            most = owned;
            best = index;
        }
    }
    return best != 0 ? best : GetDefaultBoosterToPulse();
}

int32_t NearLossSlowDown::GetDefaultBoosterToPulse() const {
    if (!tutorialLevels_) return 0;
    const int32_t next = KPlayer::GetLevelScoresCount() + 1;
    // Tested first, so 3 wins once both tutorials have been reached.
    if (next >= tutorialLevels_->ShockwaveTutorial()) return 3;
    if (next >= tutorialLevels_->ThunderboltTutorial()) return 2;
    return 0;
}
