#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Routine.h"

class KLevelPath;
class TutorialLevels;

// Watches each path of the running level for its front marble near the hole. The first near
// loss of the level slows the chains for a while and shows a red alert; every near loss points
// at a booster the player could use. Made by the level start, one per level.
class NearLossSlowDown {
public:
    static constexpr float NearLossPercentage = 0.9f;
    static constexpr float NearLossSlowDownDurationSeconds = 5.0f;

    NearLossSlowDown(std::string redAlertShadowTemplate, const TutorialLevels* tutorialLevels);

    // The per-path watcher; runs every rendered frame for the whole level on the controller.
    engine::Routine PeriodicallyCheck(engine::Handle<KLevelPath> path);
    // The path has exactly one chain whose front marble is at 90 % of the path or beyond.
    static bool IsNearLoss(const KLevelPath& path);

    // The booster button to point at: a free booster of this level, else the most owned one
    // (lower index on a tie), else the default; 0 for none. Indices: 1 blue, 2 green, 3 red.
    int32_t GetHighestStashedBooster() const;
    int32_t GetDefaultBoosterToPulse() const;

    bool nearLossSlowActivated() const { return state_->nearLossSlowActivated; }
    bool isRedAlertOnScreen() const { return state_->isRedAlertOnScreen; }
    // The booster buttons pulsing now.
    const std::set<int32_t>& pulsingBoosters() const { return state_->pulsing; }

private:
    // Outlives the level scene: the routines on the persistent runner hold it.
    struct State {
        bool nearLossSlowActivated = false;
        bool isRedAlertOnScreen = false;
        engine::Handle<engine::GameObject> redAlertShadow;
        std::set<int32_t> pulsing;
        bool pulseWatched = false;
    };

    void ApplyMinorSlowDownFirstTime(const engine::Handle<KLevelPath>& path);
    void PulseHighestStashedBooster(const engine::Handle<KLevelPath>& path);
    static bool StillNearLoss(const engine::Handle<KLevelPath>& path);

    const std::string redAlertShadowTemplate_;
    const TutorialLevels* tutorialLevels_;
    std::shared_ptr<State> state_ = std::make_shared<State>();
};
