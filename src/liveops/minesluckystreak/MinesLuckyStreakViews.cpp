/*
 * Drives the on-screen side of the mine streak: popups, the splash that turns marbles into mines,
 * the charge bar and the panels for a lost or won level. The panels and the bar read the streak
 * from MinesLuckyStreak::Current() and cope with it being null. The save offer never touches a bar
 * directly: it sends a bought or timeout message through the Notifier, and each enabled bar fills
 * or drains in answer. Timed work runs in coroutines, and widgets are looked up through handles at
 * the moment of use, because they may be gone by then.
 */
#include "liveops/minesluckystreak/MinesLuckyStreakViews.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "foundation/Extensions.h"
#include "foundation/InfoPopupUtil.h"
#include "foundation/Notifier.h"
#include "foundation/messages/MinesLuckyStreakSaveProgressBoughtMessage.h"
#include "foundation/messages/MinesLuckyStreakSaveProgressTimeoutMessage.h"
#include "foundation/messages/MinesLuckyStreakWinPopupShowMessage.h"
#include "gameplay/KBall.h"
#include "gameplay/KMain.h"
#include "gameplay/specials/KMine.h"
#include "levelflow/popups/KPopupLevelPlay.h"
#include "liveops/minesluckystreak/MinesLuckyStreak.h"
#include "player/KPlayer.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shop/ShopManager.h"

using PopupType = KSingletonePopupController::PopupType;

namespace {

// Binds a member function to a handle rather than a bare pointer. The handle is resolved on each
// call, so a click that comes after the component is gone does nothing.
template <class C>
std::function<void()> Call(C& component, void (C::*member)()) {
    return [self = component.template handle<C>(), member] {
        if (C* c = self.get()) (c->*member)();
    };
}

// Clears the button before adding the action. Popups and panels wire their buttons each time they
// open, and without the clearing a second opening would run the action twice per click.
void Wire(const engine::Handle<engine::Button>& button, std::function<void()> action) {
    if (engine::Button* b = button.get()) {
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener(std::move(action));
    }
}

void ShowInfoPopupOver() {
    if (auto* popups = KSingletonePopupController::Instance()) popups->ShowPopupOver(PopupType::MinesLuckyStreakInfoPopup);
}

}  // namespace

// ---- Start and info popups ----

void MinesLuckyStreakStartEventPopup::OnShow(const Parameters& params) {
    PopupBase::OnShow(params);
    // The template argument is spelled out because deduction would find two different types, this
    // popup from the object and PopupBase from the member pointer. The button is wired before the
    // early return below, so the popup can be closed even when no end time was passed.
    Wire(okButton, Call<PopupBase>(*this, &PopupBase::Close));
    engine::DateTime end;
    if (!Extensions::TryGetElementAtIndex(params, 0, end)) return;
    if (TimerUI* timer = timerUI.get()) {
        timer->Initialize(end, HurryMinutes, false);
        timer->StartTicking();
    }
}

void MinesLuckyStreakInfoPopup::OnShow(const Parameters& params) {
    PopupBase::OnShow(params);
    bool withPlay = false;
    // A missing first parameter counts as false: the popup then just informs, and the play button
    // is neither shown nor wired here.
    if (!Extensions::TryGetElementAtIndex(params, 0, withPlay) || !withPlay) return;
    if (engine::Button* play = playButton.get()) play->gameObject().SetActive(true);
    Wire(playButton, Call(*this, &MinesLuckyStreakInfoPopup::CloseAndOpenPlayPopup));
}

void MinesLuckyStreakInfoPopup::CloseAndOpenPlayPopup() {
    KPopupLevelPlay::OpenWithNextPlayableLevel(true);
    Close();
}

// ---- Flying mine ----

void MinesLuckyStreakFlyInMine::Init(engine::Vector2 toPosition, std::function<void()> action) {
    _toPosition = toPosition;
    _action = std::move(action);
    _fly = true;
}

// Moves one unit per call along the straight line to the target, then snaps once the rest is one
// unit or less. With 2.5 units to go, the rest is 1.5 after one frame, 0.5 after two, and the
// third frame lands on the target and runs the action.
void MinesLuckyStreakFlyInMine::Update() {
    if (!_fly) return;
    engine::Transform& t = transform();
    const engine::Vector3 at = t.position();
    const engine::Vector2 to = _toPosition;
    const float dx = to.x - at.x, dy = to.y - at.y;
    const float distance = std::sqrt(dx * dx + dy * dy);
    if (distance > 1) {
        // Dividing by the distance gives a step of length one. Depth is kept during the flight and
        // becomes 0 on landing.
        t.SetPosition({at.x + dx / distance, at.y + dy / distance, at.z});
    } else {
        t.SetPosition({to.x, to.y, 0});
    }
    const engine::Vector3 now = t.position();
    const float rx = to.x - now.x, ry = to.y - now.y;
    if (std::sqrt(rx * rx + ry * ry) > 0.01f) return;
    // The flag is cleared and the action moved out before the call, so it runs once per Init. The
    // action may destroy this object, so no member is touched after it.
    _fly = false;
    auto action = std::move(_action);
    _action = nullptr;
    if (action) action();
}

// ---- Splash ----

void MinesLuckyStreakInLevelSplashPopup::OnShow(const Parameters& params) {
    PopupBase::OnShow(params);
    Extensions::TryGetElementAtIndex(params, 0, _callOnClose);
    Extensions::TryGetElementAtIndex(params, 1, _amountToSpawn);
    StartCoroutine(SpawnMines());
}

void MinesLuckyStreakInLevelSplashPopup::Hide() {
    PopupBase::Hide();
    // Moving the callback out first means a second Hide finds nothing to run.
    auto action = std::move(_callOnClose);
    _callOnClose = nullptr;
    if (action) action();
}

std::vector<KBall*> MinesLuckyStreakInLevelSplashPopup::EligibleMarbles() {
    std::vector<KBall*> out;
    const KMain* main = KMain::Instance();
    if (!main) return out;
    for (KBall* ball : main->GetAllBallsOnScreen()) {
        // Types 1 to 6 are accepted, both ends included; null entries are skipped as well.
        if (!ball || static_cast<int32_t>(ball->Type()) > 6 || static_cast<int32_t>(ball->Type()) < 1) continue;
        if (ball->IsSpecialEffectAttached || ball->isSwapColor || ball->isPowerUpAttached || ball->IsTutorialPrefixed)
            continue;
        out.push_back(ball);
    }
    return out;
}

engine::Routine MinesLuckyStreakInLevelSplashPopup::SpawnMines() {
    co_await engine::WaitForSeconds(PauseSeconds);
    if (KMain* main = KMain::Instance()) main->mineInsertedInLvlOutsidePLB = true;
    engine::Random& random = engine::Random::Global();
    // Draws a random sample without repeats: each marble gets a random key, the list is sorted by
    // key and then cut. With 40 marbles and an amount of 3, the three lowest keys win. If fewer
    // marbles qualify than asked for, each of them gets a mine, and a negative amount counts as 0.
    std::vector<std::pair<float, KBall*>> keyed;
    for (KBall* ball : EligibleMarbles()) keyed.emplace_back(random.Value(), ball);
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    if (keyed.size() > static_cast<size_t>(std::max(0, _amountToSpawn))) keyed.resize(static_cast<size_t>(std::max(0, _amountToSpawn)));
    if (engine::Animator* bar = progressBar.get()) bar->Play("BarGlow");
    engine::Vector3 from{0, 0, 0};
    engine::Camera* camera = engine::Camera::main();
    // The spawn point belongs to the UI, so its centre goes through screen space into world space.
    // Without a spawn point or a camera the mines start from the world origin.
    if (engine::RectTransform* spawn = mineSpawnPosition.get(); spawn && camera) {
        const engine::Vector2 screen = engine::RectTransformUtility::CenterOnScreen(*spawn);
        from = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
    }
    for (const auto& [key, ball] : keyed) {
        (void)key;
        // Marked at launch, not on arrival, so that EligibleMarbles passes over this marble while
        // its mine is still in the air.
        ball->IsSpecialEffectAttached = true;
        // The mine flies in world space, where the marbles are.
        engine::GameObject* mine = engine::Templates::Has(flyInMine) ? engine::Templates::Instantiate(flyInMine)
                                                                    : engine::GameObject::Create(flyInMine);
        mine->transform().SetPosition({from.x, from.y, -1});
        const engine::Vector3 target = ball->transform().position();
        auto* flying = mine->GetOrAddComponent<MinesLuckyStreakFlyInMine>();
        // The target is a copy of the marble's position at launch, so the flight does not follow a
        // marble that moves on. The action holds handles, since the marble may vanish before the
        // mine lands.
        flying->Init({target.x, target.y},
                     [marble = ball->handle<KBall>(), object = mine->handle()] {
                         if (KBall* b = marble.get()) KMine::MakeMineFromBall(*b);
                         if (engine::GameObject* o = object.get()) engine::GameObject::Destroy(o);
                     });
        if (engine::Animator* bar = progressBar.get()) bar->Play("BarScale");
        // Waits for a random gap, not for the landing, so several mines can be in flight together.
        co_await engine::WaitForSeconds(random.Range(0.0f, MaxSpawnGapSeconds));
    }
    if (engine::Animator* bar = progressBar.get()) bar->Play("BarGlowReverse");
    co_await engine::WaitForSeconds(PauseSeconds);
    Close();
}

// ---- Streak bar ----

float MinesLuckyStreakProgressBar::FillFor(int32_t value, int32_t max) {
    if (max <= 0) return VisualOffset;
    return static_cast<float>(value) / static_cast<float>(max) * (1 - VisualOffset) + VisualOffset;
}

std::vector<float> MinesLuckyStreakProgressBar::DividerPositions() const {
    std::vector<float> out;
    // Stops before the max, whose place is the slider's right end. A max of 3 gives shares 0.4 and
    // 0.7; a max of 1 or less gives no dividers.
    for (int32_t i = 1; i < _maxChargeValue; ++i) out.push_back(FillFor(i, _maxChargeValue));
    return out;
}

void MinesLuckyStreakProgressBar::OnEnable() {
    auto& bus = CustomEventSystem::Notifier::Instance();
    // Subscribes whatever the mode is, so each enabled bar reacts to the save offer. The handlers
    // capture a bare this, which is why OnDisable drops the subscriptions.
    subscriptions_.push_back(bus.Subscribe<CustomEventSystem::MinesLuckyStreakSaveProgressBoughtMessage>(
        [this](const CustomEventSystem::MinesLuckyStreakSaveProgressBoughtMessage&) { AddCharge(); }));
    subscriptions_.push_back(bus.Subscribe<CustomEventSystem::MinesLuckyStreakSaveProgressTimeoutMessage>(
        [this](const CustomEventSystem::MinesLuckyStreakSaveProgressTimeoutMessage&) { RemoveAllCharges(); }));
}

void MinesLuckyStreakProgressBar::OnDisable() {
    subscriptions_.clear();
}

void MinesLuckyStreakProgressBar::Start() {
    const MinesLuckyStreak* event = MinesLuckyStreak::Current();
    // Win and Fail bars begin from the streak the level was started with, so the change can be
    // animated from there; other modes show the current streak.
    _maxChargeValue = event ? event->MaxMineStreak() : 0;
    if (event)
        _value = mode == ProgressBarMode::Win || mode == ProgressBarMode::Fail ? event->GetStartLevelStreak()
                                                                               : event->GetCurrentStreak();
    _toValue = _value;
    engine::Image* fill = slider.get();
    // Old dividers are destroyed first, so running this again does not stack a second set on the
    // slider.
    for (auto& divider : _dividers)
        if (engine::GameObject* d = divider.get()) engine::GameObject::Destroy(d);
    _dividers.clear();
    if (fill) {
        const float width = fill->rectTransform()->rect().width;
        for (float share : DividerPositions()) {
            engine::GameObject* line = engine::Templates::Has(barRef) ? engine::Templates::Instantiate(barRef, &fill->gameObject())
                                                                      : engine::GameObject::Create("Divider", &fill->gameObject());
            if (auto* rect = line->GetComponent<engine::RectTransform>()) {
                // Anchored to the slider's left edge at mid height, so x is a plain distance from
                // the left: a share of 0.4 on a width of 200 lands at 80.
                rect->SetAnchorMin({0, 0.5f});
                rect->SetAnchorMax({0, 0.5f});
                rect->SetAnchoredPosition({width * share, 1});
            }
            _dividers.push_back(line->handle());
        }
    }
    UpdateVisuals();
    _started = true;
    switch (mode) {
        case ProgressBarMode::Fake:
            _value = 3;
            UpdateVisuals();
            break;
        case ProgressBarMode::Win:
            // Starts at zero size for the pop-out animation. Without an animator nothing would
            // bring the bar back, so the full scale is set at once.
            transform().SetLocalScale({0, 0, 1});
            if (engine::Animator* a = animator.get())
                a->Play("BarWinPopout");
            else
                transform().SetLocalScale({1, 1, 1});
            AddCharge();
            break;
        case ProgressBarMode::Fail:
            _shouldStopBlink = false;
            _blinkRoutine = StartCoroutine(LoseBlink());
            break;
        default:
            break;
    }
}

void MinesLuckyStreakProgressBar::UpdateVisuals() {
    if (engine::Text* text = counterText.get())
        text->SetText(std::to_string(_value) + "/" + std::to_string(_maxChargeValue));
    if (engine::Image* fill = slider.get()) fill->SetFillAmount(FillFor(_value, _maxChargeValue));
}

void MinesLuckyStreakProgressBar::AddCharge() {
    _shouldStopBlink = true;
    // The target stops at the max: 4 of 5 goes to 5, and 5 stays 5. The inner max keeps the upper
    // bound from falling below the lower one, which std::clamp requires.
    StartMove(std::clamp(_value + 1, 0, std::max(0, _maxChargeValue)));
}

void MinesLuckyStreakProgressBar::RemoveAllCharges() {
    // A resting bar at 0 still shows the 0.1 stub, so it is emptied directly and needs no
    // animation.
    if (_value == 0 && !moving()) {
        if (engine::Image* fill = slider.get()) fill->SetFillAmount(0);
        return;
    }
    StartMove(0);
}

void MinesLuckyStreakProgressBar::StartMove(int32_t target) {
    _toValue = target;
    if (moving()) return;
    _fillRoutine = StartCoroutine(Move(target));
}

// Animates the fill over MoveSeconds. Until it ends, _value and the counter keep the old number.
// Going from 2 to 3 of 5 runs from 0.46 to 0.64; at half time the eased share is 0.75, so the fill
// stands at 0.595. A target of 0 drains to a true 0, below the stub.
engine::Routine MinesLuckyStreakProgressBar::Move(int32_t target) {
    const float from = FillFor(_value, _maxChargeValue);
    const float to = target == 0 ? 0.0f : FillFor(target, _maxChargeValue);
    const float span = to - from;
    float covered = 0;
    while (std::abs(covered) < std::abs(span)) {
        co_await engine::NextFrame();
        covered += span * engine::Time::deltaTime() / MoveSeconds;
        // A long frame could carry the sum past the span, so it is capped to end exactly on the
        // target.
        if (std::abs(covered) > std::abs(span)) covered = span;
        const float share = span != 0 ? covered / span : 1.0f;
        // Ease-out: quick at first, settling on the charge.
        const float eased = 1 - (1 - share) * (1 - share);
        if (engine::Image* fill = slider.get()) fill->SetFillAmount(from + eased * span);
    }
    _value = target;
    UpdateVisuals();
    // UpdateVisuals has just drawn value 0 as the 0.1 stub, so the fill must be emptied after it,
    // not before.
    if (target == 0)
        if (engine::Image* fill = slider.get()) fill->SetFillAmount(0);
}

engine::Routine MinesLuckyStreakProgressBar::LoseBlink() {
    co_await engine::NextFrame();
    const float start = engine::Time::time();
    for (;;) {
        // Maps the sine from -1..1 to 0..1 for the gradient. The blink speed is in radians per
        // second, so 6 gives roughly one blink a second.
        const float t = (std::sin((engine::Time::time() - start) * loseProgressBlinkSpeed) + 1) / 2;
        if (engine::Image* fill = slider.get()) fill->SetColor(loseBlinkGradient.Evaluate(t));
        // A stop request waits until the wave is near its low point, so the colour settles at the
        // gradient's start without a visible jump.
        if (_shouldStopBlink && t < 0.01f) break;
        co_await engine::NextFrame();
    }
    if (engine::Image* fill = slider.get()) fill->SetColor(loseBlinkGradient.Evaluate(0));
}

// ---- Save offer ----

void MinesLuckyStreakFailRoot::Init(std::function<void()> onFinishCall,
                                    std::vector<engine::Handle<engine::GameObject>> disableElementes) {
    if (engine::GameObject* r = root.get()) r->SetActive(true);
    Wire(closeButton, Call(*this, &MinesLuckyStreakFailRoot::CloseLoseSaveProgress));
    Wire(buyButton, Call(*this, &MinesLuckyStreakFailRoot::TryBuy));
    _onFinish = std::move(onFinishCall);
    gameObject().SetActive(true);
    _disabledCuzShopOpen = false;
    for (auto& element : disableElementes)
        if (engine::GameObject* o = element.get()) o->SetActive(false);
    const MinesLuckyStreak* event = MinesLuckyStreak::Current();
    // With no event or no streak there is nothing to save: the offer is hidden again, and neither
    // price nor countdown is set up.
    if (!event || !event->PlayerHasSomeMineStreak()) {
        if (engine::GameObject* r = root.get()) r->SetActive(false);
        return;
    }
    _time = StartSeconds;
    WriteTime();
    _buyPrice = event->GetBuyPrice();
    if (engine::Text* price = buyPriceTXT.get()) price->SetText(std::to_string(_buyPrice));
    // Shown again here because DisableTimer hides it, and an earlier offer or the activation above
    // may have gone through there.
    if (engine::GameObject* t = timerRoot.get()) t->SetActive(true);
    // Any earlier countdown has to stop first, or two routines would both take seconds off _time.
    _timer.Stop();
    _timer = StartCoroutine(TimeOut());
    // Opening the info popup ends the countdown for good; the offer then stays until the player
    // buys or closes it.
    Wire(infoButton, [self = handle<MinesLuckyStreakFailRoot>()] {
        if (auto* panel = self.get()) panel->DisableTimer();
        ShowInfoPopupOver();
    });
}

void MinesLuckyStreakFailRoot::WriteTime() {
    if (engine::Text* text = timerTXT.get()) text->SetText(std::to_string(_time) + "s");
}

engine::Routine MinesLuckyStreakFailRoot::TimeOut() {
    WriteTime();
    for (;;) {
        co_await engine::WaitForSeconds(1);
        --_time;
        // Leaves before writing, so "0s" is never shown: from 15 the text counts down to "1s", and
        // a second later the offer is given up.
        if (_time < 1) break;
        WriteTime();
    }
    CloseLoseSaveProgress();
}

void MinesLuckyStreakFailRoot::DisableTimer() {
    _timer.Stop();
    if (engine::GameObject* t = timerRoot.get()) t->SetActive(false);
}

void MinesLuckyStreakFailRoot::OnEnable() {
    // Back from under the shop: the offer no longer runs out.
    if (_disabledCuzShopOpen) DisableTimer();
}

void MinesLuckyStreakFailRoot::OnDisable() {
    _disabledCuzShopOpen = true;
}

void MinesLuckyStreakFailRoot::RemoveButtonListeners() {
    for (auto* button : {infoButton.get(), closeButton.get(), buyButton.get()})
        if (button) button->onClick.RemoveAllListeners();
}

void MinesLuckyStreakFailRoot::TryBuy() {
    // The countdown stops before anything else, so the offer cannot run out while the shop is open
    // or the payment is pending. It is not restarted if the purchase falls through.
    DisableTimer();
    if (KPlayer::GetPlayerGold(true) < _buyPrice) {
        ShopManager::OpenShop({}, false, false, false);
        return;
    }
    KPlayer::RemovePlayerGold(_buyPrice, buyProductLog, [self = handle<MinesLuckyStreakFailRoot>()](bool connected, bool synced) {
        if (auto* panel = self.get()) panel->AfterPurchase(connected, synced);
    });
}

void MinesLuckyStreakFailRoot::AfterPurchase(bool connected, bool synced) {
    auto* popups = KSingletonePopupController::Instance();
    // By type: the level-failed popup under the loading popup hosts this offer and must stay.
    if (popups) popups->ClosePopupByType(PopupType::PopupLoading);
    // Only a payment that is both connected and synced saves the streak. Connected but not synced
    // leads to the shop, and no connection shows a message; in both cases the buttons stay wired,
    // so the player can try again.
    if (connected && synced) {
        StartCoroutine(BuySave());
    } else if (connected) {
        ShopManager::OpenShop({}, false, false, false);
    } else {
        InfoPopupUtil::ShowConnectionProblem();
    }
}

engine::Routine MinesLuckyStreakFailRoot::BuySave() {
    // Buttons go dead before the one-second wait, so a click in that time can neither pay again
    // nor give the streak up.
    RemoveButtonListeners();
    CustomEventSystem::Notifier::Instance().Notify(CustomEventSystem::MinesLuckyStreakSaveProgressBoughtMessage{});
    // Lasts as long as the bar's MoveSeconds, giving the added charge time to fill before the
    // finish callback takes over.
    co_await engine::WaitForSeconds(1);
    auto finish = std::move(_onFinish);
    _onFinish = nullptr;
    if (finish) finish();
}

// Shared by the close button and the end of the countdown. Dropping the listeners keeps the player
// from buying while the loss plays out.
void MinesLuckyStreakFailRoot::CloseLoseSaveProgress() {
    DisableTimer();
    RemoveButtonListeners();
    StartCoroutine(LoseSave());
}

engine::Routine MinesLuckyStreakFailRoot::LoseSave() {
    // Also sent when the player closes the offer, not just when time runs out; the bars drain to 0
    // in answer.
    CustomEventSystem::Notifier::Instance().Notify(CustomEventSystem::MinesLuckyStreakSaveProgressTimeoutMessage{});
    co_await engine::WaitForSeconds(1);
    auto finish = std::move(_onFinish);
    _onFinish = nullptr;
    if (finish) finish();
}

// ---- Win panel ----

void MinesLuckyStreakWinRoot::OnEnable() {
    const MinesLuckyStreak* event = MinesLuckyStreak::Current();
    const bool show = event && event->ShouldShowOnLevelWin();
    if (engine::GameObject* r = root.get()) r->SetActive(show);
    subscription_ = CustomEventSystem::Notifier::Instance().Subscribe<CustomEventSystem::MinesLuckyStreakWinPopupShowMessage>(
        [this](const CustomEventSystem::MinesLuckyStreakWinPopupShowMessage&) {
            // The event is asked again when the message arrives, because it may have changed or
            // ended since the panel was enabled.
            const MinesLuckyStreak* current = MinesLuckyStreak::Current();
            if (engine::GameObject* bar = progressBar.get()) bar->SetActive(current && current->ShouldShowOnLevelWin());
        });
}

void MinesLuckyStreakWinRoot::OnDisable() {
    // The handler captures a bare this, so the subscription must not outlast the enabled panel.
    subscription_.Reset();
}
