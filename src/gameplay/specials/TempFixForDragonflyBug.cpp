/*
 * Watches a dragonfly level for dragonflies that never got collected and lowers the count of
 * entered ones to make up for them. Start launches one routine that waits for feeding to finish,
 * then looks at the board once a second until it is empty or the game ends. It acts at most once
 * per start.
 */
#include "gameplay/specials/TempFixForDragonflyBug.h"

#include <algorithm>
#include <string>

#include "analytics/EvError.h"
#include "analytics/SnowPlowAnalyticsManager.h"
#include "engine/GameObject.h"
#include "gameplay/KBall.h"
#include "gameplay/KEndLevel.h"
#include "gameplay/KMain.h"
#include "gameplay/KMetaData.h"
#include "gameplay/specials/KDragonFlyBall.h"

void TempFixForDragonflyBug::Start() {
    StartCoroutine(FixForMissingDragonfly());
}

int TempFixForDragonflyBug::CountDragonflies() {
    KMain* main = KMain::Instance();
    engine::GameObject* root = main ? main->BallsRoot : nullptr;
    if (!root) return 0;
    int count = 0;
    for (KDragonFlyBall* dragonfly : root->GetComponentsInChildren<KDragonFlyBall>(true)) {
        const KBall* ball = dragonfly->attachedBall.get();
        // A marble that is back in the pool or has changed its type no longer carries a dragonfly
        // to collect, so it counts as lost.
        if (ball && !ball->InPool && ball->Type() == KBallType::ball_dragonFly) ++count;
    }
    return count;
}

engine::Routine TempFixForDragonflyBug::FixForMissingDragonfly() {
    if (KMetaData::GetCurrentLevelType() != LevelType::DRAGONFLY) co_return;
    auto fedAll = [] {
        // Without a main object this is false, so the routine keeps waiting frame by frame.
        KMain* main = KMain::Instance();
        return main && KEndLevel::BallsInsertingTimePassed() &&
               main->dragonflyEntered >= main->currentLevel.dragonflyToCollect;
    };
    while (!fedAll()) co_await engine::NextFrame();
    ballsFinishedSpawning = true;
    for (;;) {
        co_await engine::WaitForSeconds(1);
        if (KEndLevel::IsEndGame()) co_return;
        if (!KEndLevel::NoBallsOnPath()) continue;
        KMain* main = KMain::Instance();
        if (!main) co_return;
        // With 8 left to collect and 5 still on marbles, 3 are missing and 3 are given back; with
        // 30 missing, the limit makes it 20.
        const int missing = main->dragonFlyLeftToCollect - CountDragonflies();
        if (missing > 0) {
            const int givenBack = std::min(missing, MaxGivenBack);
            main->dragonflyEntered -= givenBack;
            if (auto* pipeline = FHAnalytics::SnowPlowAnalyticsManager::Instance())
                pipeline->LogEvent(FHAnalytics::EvError("DragonflyStuck", "DragonflyTempFix", std::to_string(givenBack)));
        }
        // Set even when nothing was missing: the first empty board ends the watch either way.
        fixDragonflyDone = true;
        co_return;
    }
}
