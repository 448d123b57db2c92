#pragma once

#include <cstdint>
#include <functional>

#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/TimeSpan.h"
#include "map/hud/SidebarQuestCard.h"
#include "player/Quest.h"

namespace engine {
class Animator;
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

// One classic quest card of the events sidebar: a waiting quest's countdown (or a grey bar when
// its start is far), the quest itself once started, the two advertisement offers, the go action
// and the collection of a completed quest. The sidebar gives it its quest and switches it on.
class KQuestCard : public SidebarQuestCard {
public:
    engine::Handle<engine::Text> title, completedCount, rewardAmount, timer;
    engine::Handle<engine::Image> image, prizeImage;
    engine::Handle<engine::GameObject> questRoot, timerRoot;
    engine::Handle<engine::RectTransform> timerTitle, timeIcon;
    engine::Handle<engine::Button> replaceQuestAdButton, swapQuestAdButton;
    engine::Handle<engine::GameObject> newQuest;
    engine::Handle<engine::Button> go, swap;
    engine::Handle<engine::Image> scrollBar;
    engine::Handle<engine::Animator> anim;

    engine::TimeSpan duration;
    double durationInSeconds = 0;
    engine::RoutineHandle IECheckForSwapAd;
    std::function<void()> onEndAnimAction;
    int32_t playerQuestcompletetIndex = 0;

    // The card looks of the sidebar's layout.
    static constexpr float kWidth = 100;
    static constexpr float kQuestHeight = 100;
    static constexpr float kTimerHeight = 40;
    static constexpr float kGreyHeight = 1;
    // A quest this close to its start counts down; further away the card is grey.
    static constexpr double kCountdownMinutes = 300;

    // Registers the template "QuestCard" (the map scene's registration calls it).
    static void RegisterTemplates();

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    void SetFields(bool questActivated);
    void ActivateQuest();
    void SetTimer(bool active);
    void EnableGray(bool enable);
    void TimerDefaultLoc();
    void TimerAdLoc();
    void ActionSwap();
    void WatchToReduceTime();
    void AdWatchedToReduce();
    void WatchToSwapQuest();
    void AdWatchedToSwap();
    void SetGoButtonAction();
    void PlayCollectingAnim(std::function<void()> actionToDoOnEnd, int32_t finishedPlayerQuestIndex) override;
    // The collection animation's hand-over of the reward.
    void animGivePoption();

    // What the go button does for the card's quest.
    void Go();
    // Refreshes the countdown and the look from the clock (one tick of the routine); true once
    // the quest has been activated.
    bool TimerTick();

private:
    engine::Routine Timer();
    engine::Routine IECheckForAd();
    engine::Routine ScrollQuestsUp();
    void StartTimer();
    void SetCardHeight(float height);
    void RelayoutSidebar();
    void Bind(engine::Handle<engine::Button>& button, std::function<void()> action);

    engine::RoutineHandle timerRoutine_;
    bool collecting_ = false;
};
