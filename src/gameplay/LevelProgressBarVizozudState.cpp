/*
 * Polls the hits left each frame and starts a fill animation only when the share of hits dealt has
 * grown.
 */
#include "gameplay/LevelProgressBarVizozudState.h"

#include <numeric>
#include <string>

#include "gameplay/KMain.h"
#include "gameplay/LevelProgressBar.h"

int32_t LevelProgressBarVizozudState::CurrentHitsLeft() {
    if (HitsLeft) return HitsLeft();
    KMain* main = KMain::Instance();
    if (!main) return 0;
    // Without an installed count the stands' healths are added up: 3 and 2 give 5.
    const auto& health = main->currentLevel.vizozudHealth;
    return std::accumulate(health.begin(), health.end(), 0);
}

void LevelProgressBarVizozudState::SStart() {
    LevelProgressBarState::SStart();
    hitVizozudTimesMax = CurrentHitsLeft();
    SetText(std::to_string(hitVizozudTimesMax));
}

void LevelProgressBarVizozudState::SUpdate() {
    LevelProgressBarState::SUpdate();
    const int32_t left = CurrentHitsLeft();
    percentDone = hitVizozudTimesMax > 0
                      ? 100 - static_cast<float>(left) / static_cast<float>(hitVizozudTimesMax) * 100
                      : 100.0f;
    // oldPercent starts at 0, so nothing moves before the first hit. With 5 hits at the start and
    // 3 left, percentDone is 40.
    if (percentDone > oldPercent) {
        oldPercent = percentDone;
        SetText(std::to_string(left));
        StartFillBarCoroutine();
    }
}

bool LevelProgressBarVizozudState::ShouldSprinkleLikeCrazy() {
    return CurrentHitsLeft() < 2;
}
