/*
 * Works out a two-phase percentage, first from the level clock and then from the balls still on
 * the paths, and moves the bar in bursts. SUpdate refreshes percentDone each frame but leaves the
 * fill alone. A destroyed ball starts a short countdown, and when it runs out TriggerFill animates
 * the fill towards the latest percentDone.
 */
#include "gameplay/LevelProgressBarDestroyAllState.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Random.h"
#include "engine/Time.h"
#include "gameplay/KChainOfChains.h"
#include "gameplay/KHUD.h"
#include "gameplay/KLevelPath.h"
#include "gameplay/KMain.h"
#include "gameplay/LevelProgressBar.h"
#include "gameplay/LevelProgressBarGlobal.h"

void LevelProgressBarDestroyAllState::SStart() {
    LevelProgressBarState::SStart();
    subscription_ = LevelProgressBarGlobal::OnBallDestroyed.AddListener([this] { OnBallDestroyed(); });
    KMain* main = KMain::Instance();
    timeForInsertingBallsMax = main ? static_cast<float>(main->currentLevel.timeForInsertingBalls) : 0.0f;
    SetText("0%");
    leftPart = 1 - timePart;
}

void LevelProgressBarDestroyAllState::SOnDisable() {
    LevelProgressBarGlobal::OnBallDestroyed.RemoveListener(subscription_);
}

void LevelProgressBarDestroyAllState::OnBallDestroyed() {
    collectDestroyedCD = 0.5f;
}

int32_t LevelProgressBarDestroyAllState::BallsOnAllPaths() {
    KMain* main = KMain::Instance();
    if (!main) return 0;
    int32_t count = 0;
    for (const auto& path : main->levelPaths) {
        if (!path) continue;
        if (path->chainOfAllBalls) count += path->chainOfAllBalls->CountOfBalls();
        count += static_cast<int32_t>(path->reversedBalls.size());
    }
    return count;
}

void LevelProgressBarDestroyAllState::SUpdate() {
    LevelProgressBarState::SUpdate();
    // The idle value is 10, so anything below 9 is a running countdown. Each new burst sets it
    // back to 0.5, which delays the fill until half a second passes without one.
    if (collectDestroyedCD < 9) {
        collectDestroyedCD -= engine::Time::deltaTime();
        if (collectDestroyedCD < 0) {
            collectDestroyedCD = 10;
            TriggerFill();
        }
    }
    KHUD* hud = KHUD::Instance();
    const float clock = hud ? hud->tempTimeInLevel : 0.0f;
    timerPercent = timeForInsertingBallsMax > 0
                       ? std::clamp(clock / timeForInsertingBallsMax * 100, 0.0f, 100.0f)
                       : 100.0f;
    if (clock <= timeForInsertingBallsMax) {
        // Halfway through the insertion time this gives 50 * 0.8 = 40, as leftoversPercent is
        // still 0. The outer max keeps the value from falling.
        percentDone =
            std::max(percentDone, std::min(timerPercent * timePart + leftoversPercent * leftPart, 100.0f));
        return;
    }
    // -99 marks that the board has not been counted yet, so this runs once. With a fill of 0.6, 20
    // balls counted here and 5 left later, the result is 60 + 0.4 * 75 = 90.
    if (leftoversMax == -99) {
        // From here the fill so far is the time's share and the rest is the board's.
        timePart = Fill();
        leftPart = 1 - timePart;
        leftoversMax = BallsOnAllPaths();
    }
    const float left =
        leftoversMax > 0 ? static_cast<float>(BallsOnAllPaths()) / static_cast<float>(leftoversMax) : 0.0f;
    leftoversPercent = std::clamp(100 - left * 100, 0.0f, 100.0f);
    percentDone = timePart * 100 + leftPart * leftoversPercent;
}

void LevelProgressBarDestroyAllState::TriggerFill() {
    // An older animation would write the same fill, so it has to end first.
    owner_.StopAllCoroutines();
    const float from = Fill();
    float to = owner_.progressCurve.Evaluate(percentDone / 100.0f);
    // Before the insertion time has passed the bar creeps forward in small steps.
    if (leftoversMax == -99 && to - from > 0.1f) to = from + engine::Random::Global().Range(0.05f, 0.1f);
    auto showPercent = [this](float target) {
        // The text follows the moving fill, not percentDone, and is capped at the target: 0.437
        // shows as 43%.
        const float shown = std::min(std::max(Fill(), 0.0f), target) * 100;
        SetText(std::to_string(static_cast<int32_t>(std::floor(shown))) + "%");
    };
    owner_.StartCoroutine(FillBarEffect(from, to, owner_.fillTime, showPercent));
}
