/*
 * Moves the bar only when a dragonfly enters the hole: the listener raises the count, rewrites the
 * text and starts the base class's fill animation.
 */
#include "gameplay/LevelProgressBarDragonflyState.h"

#include <string>

#include "gameplay/KMain.h"
#include "gameplay/LevelProgressBar.h"
#include "gameplay/LevelProgressBarGlobal.h"

void LevelProgressBarDragonflyState::SStart() {
    LevelProgressBarState::SStart();
    KMain* main = KMain::Instance();
    dragonFlyToCollectMax = main ? main->dragonFlyLeftToCollect : 0;
    SetText(std::to_string(dragonFlyToCollectMax));
    owner_.fillTime = 2;
    subscription_ =
        LevelProgressBarGlobal::OnDragonBallEnterHole.AddListener([this] { OnDragonBallEnterHole(); });
}

void LevelProgressBarDragonflyState::SOnDisable() {
    // The listener captures this, so it has to be gone before the state is destroyed.
    LevelProgressBarGlobal::OnDragonBallEnterHole.RemoveListener(subscription_);
}

void LevelProgressBarDragonflyState::OnDragonBallEnterHole() {
    ++dragonFlyReleased;
    // Three of four gives 75. With nothing to collect the goal counts as complete, which also
    // avoids dividing by zero.
    percentDone = dragonFlyToCollectMax > 0 ? static_cast<float>(dragonFlyReleased) /
                                                  static_cast<float>(dragonFlyToCollectMax) * 100
                                            : 100.0f;
    SetText(std::to_string(dragonFlyReleased) + "/" + std::to_string(dragonFlyToCollectMax));
    StartFillBarCoroutine();
}
