/*
 * Turns the level clock into a fill each frame, without the fill coroutine the other kinds use.
 * The bar is full when the clock reads 0.
 */
#include "gameplay/LevelProgressBarTimeState.h"

#include <algorithm>

#include "engine/Time.h"
#include "gameplay/KHUD.h"
#include "gameplay/KMain.h"
#include "gameplay/LevelProgressBar.h"

namespace {

float Clock() {
    KHUD* hud = KHUD::Instance();
    return hud ? hud->tempTimeInLevel : 0.0f;
}

}  // namespace

void LevelProgressBarTimeState::SStart() {
    LevelProgressBarState::SStart();
    KMain* main = KMain::Instance();
    timeToCompleteLevelMax = main ? main->currentLevel.timeToCompleteLevel : 0.0f;
    SetText(KHUD::FloatSecondsToTimeFormat(Clock()));
}

void LevelProgressBarTimeState::SUpdate() {
    LevelProgressBarState::SUpdate();
    // Once the bar is full, the fill and the text keep their last values.
    if (barFilled) {
        SetEmission(LevelProgressBar::EdgeDust, false);
        SetEmission(LevelProgressBar::FillStream, false);
        return;
    }
    const float clock = Clock();
    // In a 60 second level a clock of 45 gives 25.
    percentDone = timeToCompleteLevelMax > 0
                      ? std::clamp(100 - clock / timeToCompleteLevelMax * 100, 0.0f, 100.0f)
                      : 100.0f;
    const float target = owner_.progressCurve.Evaluate(percentDone / 100.0f);
    const float fill = Fill();
    float d = target - fill;
    if (d < 0) {
        // Time was added: slide back at 1.5 times the gap per second.
        SetEmission(LevelProgressBar::FillStream, false);
        d *= 1.5f;
        // A clock above the maximum becomes the new maximum, so the share is measured against the
        // longer time from the next frame on.
        if (clock > timeToCompleteLevelMax) timeToCompleteLevelMax = clock;
    } else {
        SetEmission(LevelProgressBar::FillStream, true);
    }
    const float x = fill + d * engine::Time::deltaTime();
    // A falling fill slides, stopping at the target. A rising one normally lands short of it in x
    // and is set straight to the target.
    SetFill(x >= target ? std::min(x, 1.0f) : target);
    SetText(KHUD::FloatSecondsToTimeFormat(clock));
}
