#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/anim/Animator.h"
#include "engine/render/Gradient.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/Subscription.h"
#include "liveops/ui/TimerUI.h"
#include "shell/popups/PopupBase.h"

namespace CustomEventSystem {
struct MinesLuckyStreakSaveProgressBoughtMessage;
struct MinesLuckyStreakSaveProgressTimeoutMessage;
struct MinesLuckyStreakWinPopupShowMessage;
}  // namespace CustomEventSystem

class KBall;

// The greeting when the streak event starts, counting down to its end.
class MinesLuckyStreakStartEventPopup : public PopupBase {
public:
    static constexpr int32_t HurryMinutes = 60;

    engine::Handle<engine::Button> okButton;
    engine::Handle<TimerUI> timerUI;

    PopupType popupType() const override { return PopupType::MinesLuckyStreakStartEventPopup; }
    void OnShow(const Parameters& params) override;
};

// How the streak works; opened with `true` it also leads into the next level.
class MinesLuckyStreakInfoPopup : public PopupBase {
public:
    engine::Handle<engine::Button> playButton;

    PopupType popupType() const override { return PopupType::MinesLuckyStreakInfoPopup; }
    void OnShow(const Parameters& params) override;
    void CloseAndOpenPlayPopup();
};

// Flies towards its marble one world unit a frame and runs its action on arrival.
class MinesLuckyStreakFlyInMine : public engine::Component {
public:
    void Init(engine::Vector2 toPosition, std::function<void()> action);
    void Update() override;
    bool flying() const { return _fly; }

private:
    engine::Vector2 _toPosition;
    std::function<void()> _action;
    bool _fly = false;
};

// The streak's bar: a counter "value/max" over a slider with a divider per charge.
class MinesLuckyStreakProgressBar : public engine::Component {
public:
    enum class ProgressBarMode { Debug = 0, Fake = 1, InLevel = 2, Win = 3, Fail = 4, Play = 5 };
    static constexpr float VisualOffset = 0.1f;
    static constexpr float MoveSeconds = 1.0f;

    engine::Handle<engine::Text> counterText;
    ProgressBarMode mode = ProgressBarMode::Play;
    engine::Handle<engine::Image> slider;
    engine::Handle<engine::Animator> animator;
    std::string barRef;  // the divider's template
    float loseProgressBlinkSpeed = 6;
    engine::Gradient loseBlinkGradient;

    // The slider's share for a value of the bar.
    static float FillFor(int32_t value, int32_t max);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void AddCharge();
    void RemoveAllCharges();
    int32_t value() const { return _value; }
    int32_t maxChargeValue() const { return _maxChargeValue; }
    bool moving() const { return _fillRoutine.IsRunning(); }
    // The dividers' x, as shares of the slider's width.
    std::vector<float> DividerPositions() const;

private:
    void UpdateVisuals();
    void StartMove(int32_t target);
    engine::Routine Move(int32_t target);
    engine::Routine LoseBlink();

    int32_t _value = 0;
    int32_t _toValue = 0;
    int32_t _maxChargeValue = 0;
    bool _shouldStopBlink = false;
    bool _started = false;
    engine::RoutineHandle _fillRoutine;
    engine::RoutineHandle _blinkRoutine;
    std::vector<engine::Handle<engine::GameObject>> _dividers;
    std::vector<CustomEventSystem::Subscription> subscriptions_;
};

// The splash at a streak level's start: it flies one mine per charge onto plain marbles.
class MinesLuckyStreakInLevelSplashPopup : public PopupBase {
public:
    static constexpr float PauseSeconds = 0.25f;
    static constexpr float MaxSpawnGapSeconds = 0.2f;

    engine::Handle<engine::RectTransform> mineSpawnPosition;
    std::string flyInMine;  // the flying mine's template
    engine::Handle<engine::Animator> progressBar;
    engine::Handle<engine::GameObject> popupRoot;

    PopupType popupType() const override { return PopupType::MinesLuckyStreakInLevelSplashPopup; }
    void OnShow(const Parameters& params) override;
    void Hide() override;

    // Marbles that may become mines: plain colours, nothing attached, not changing colour, not
    // kept for a tutorial.
    static std::vector<KBall*> EligibleMarbles();

private:
    engine::Routine SpawnMines();

    int32_t _amountToSpawn = 0;
    std::function<void()> _callOnClose;
};

// The save offer in the level-failed popup: a countdown, a gold price, the info and close buttons.
class MinesLuckyStreakFailRoot : public engine::Component {
public:
    static constexpr const char* buyProductLog = "spendGoldLuckyStreakContinue";
    static constexpr int32_t StartSeconds = 15;

    engine::Handle<engine::Button> infoButton, closeButton, buyButton;
    engine::Handle<engine::Text> buyPriceTXT, timerTXT;
    engine::Handle<engine::GameObject> timerRoot, root;

    void Init(std::function<void()> onFinishCall, std::vector<engine::Handle<engine::GameObject>> disableElementes);
    void TryBuy();
    void CloseLoseSaveProgress();
    void DisableTimer();
    void OnEnable() override;
    void OnDisable() override;

    int32_t time() const { return _time; }
    int32_t buyPrice() const { return _buyPrice; }
    bool counting() const { return _timer.IsRunning(); }

private:
    void WriteTime();
    void RemoveButtonListeners();
    void AfterPurchase(bool connected, bool synced);
    engine::Routine TimeOut();
    engine::Routine BuySave();
    engine::Routine LoseSave();

    int32_t _time = StartSeconds;
    std::function<void()> _onFinish;
    engine::RoutineHandle _timer;
    int32_t _buyPrice = 0;
    bool _disabledCuzShopOpen = false;
};

// The streak's panel in the level-complete popup: shown when the level raised the streak.
class MinesLuckyStreakWinRoot : public engine::Component {
public:
    engine::Handle<engine::GameObject> root;
    engine::Handle<engine::GameObject> progressBar;

    void OnEnable() override;
    void OnDisable() override;

private:
    CustomEventSystem::Subscription subscription_;
};

// Builds the event's popups, panels and widgets.
class MinesLuckyStreakTemplates {
public:
    static constexpr const char* FlyInMineTemplate = "MinesLuckyStreakFlyInMine";
    static constexpr const char* DividerTemplate = "MinesLuckyStreakBarDivider";
    static constexpr const char* ProgressBarTemplate = "MinesLuckyStreakProgressBar";

    static void Register();
    // A streak bar in `mode` under `parent`.
    static MinesLuckyStreakProgressBar* CreateProgressBar(engine::GameObject& parent,
                                                          MinesLuckyStreakProgressBar::ProgressBarMode mode,
                                                          engine::Vector2 size, engine::Vector2 position);
    // The level-failed popup's save offer, hidden until Init.
    static MinesLuckyStreakFailRoot* CreateFailRoot(engine::GameObject& parent);
    // The level-complete popup's panel.
    static MinesLuckyStreakWinRoot* CreateWinRoot(engine::GameObject& parent, engine::Vector2 position);
};
