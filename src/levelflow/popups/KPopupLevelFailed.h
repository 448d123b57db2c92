#pragma once

#include <cstdint>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "gameplay/LevelType.h"
#include "player/ListenerList.h"
#include "shell/popups/KPopup.h"

class MinesLuckyStreakFailRoot;

// The popup of a lost level: it records the loss (analytics, the level's difficulty, the
// quests, the events), then after a short countdown or a button press leads back to the level
// start popup for another try, to the more-lives popup when no life is left, or to the arena.
class KPopupLevelFailed : public KPopup {
public:
    // The goal was reached with a score below the first star.
    static inline bool notEnoughPoints = false;
    // Raised with the current level's type when the popup shows.
    static inline ListenerList<LevelType> OnLevelFailed;
    // This level's loss has been recorded (analytics, difficulty): leaving afterwards must not
    // count it again. Cleared when a level starts.
    static inline bool lossRecorded = false;

    static void RegisterTemplate();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    // Parameters are ignored.
    void OnShow(const Parameters& params) override;
    void Hide() override { ClosePopup(); }
    // Plays the out state once; its end calls Hide.
    void RetryAction();
    void ClosePopup();

    engine::Handle<engine::Button> closePopupButton;
    engine::Handle<engine::Text> titleText;
    engine::Handle<engine::GameObject> title, halloween;
    engine::Handle<engine::GameObject> normalFailRoot, ChallengeFailRoot;
    engine::Handle<MinesLuckyStreakFailRoot> minesLuckyStreakFailRoot;
    engine::Handle<engine::GameObject> disableForLuckyStreakElements;
    engine::Handle<engine::Animator> animator;
    int32_t _timerCountdown = 3;
    int32_t tempScore = 0;

private:
    engine::Routine Countdown();
    engine::RoutineHandle countdown_;
    bool leaving_ = false;
};
