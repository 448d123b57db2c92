/*
 * Fills and animates the race's popups. The main popup receives everything in one PopupData:
 * OnShow wires the buttons, passes the placings to the gifts and the scores to the lanes, then
 * sets the player's flower and the silhouette of the best streak, and lastly applies the end state
 * if the race is over. Every height comes from the same score curve, so equal scores stand level.
 * Closing the popup in its end state is what runs the collect callback.
 */
#include "liveops/flowerdash/FlowerDashViews.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/anim/AnimationEvents.h"
#include "engine/anim/Tween.h"
#include "foundation/Extensions.h"
#include "foundation/KLocalization.h"
#include "foundation/Notifier.h"
#include "foundation/messages/OpenBubbleMessage.h"
#include "liveops/LiveOpsService.h"
#include "liveops/flowerdash/FlowerDash.h"
#include "player/UserUniqueId.h"
#include "shell/popups/KSingletonePopupController.h"

namespace {

// An empty handle is skipped, so a popup still works when its template lacks an optional part.
void SetShown(const engine::Handle<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.get()) o->SetActive(shown);
}

void SetLabel(const engine::Handle<engine::Text>& label, const std::string& text) {
    if (engine::Text* t = label.get()) t->SetText(text);
}

// The height share of `score` out of `maxScore`; a maximum that is not positive leaves every
// flower at the foot of its lane rather than dividing by it.
float LaneProgress(int32_t score, int32_t maxScore) {
    if (maxScore <= 0) return 0;
    // A negative score counts as 0. A score above the maximum gives a fraction above 1, and the
    // flower limits the curve's result when it is placed.
    const float fraction = std::max(0.0f, static_cast<float>(score) / static_cast<float>(maxScore));
    return FlowerDash::ProgressCurve(fraction);
}

}  // namespace

// ---- FlowerDashFlower ----

void FlowerDashFlower::Initialize(float normalizedProgress, int32_t scoreCount) {
    // The score goes first, because placing the flower writes the label again from StreakScore.
    SetStreakScore(scoreCount);
    SetFlowerPositionGrowth(normalizedProgress);
}

void FlowerDashFlower::SetStreakScore(int32_t streakScore) {
    StreakScore = streakScore;
    SetLabel(scoreText, std::to_string(streakScore));
}

void FlowerDashFlower::SetFlowerPositionGrowth(float normalizedProgress) {
    // Tested before clamping, since clamp would let a NaN through to the position. Infinite values
    // also end at the foot, while 0.5 stands halfway up the lane.
    NormalizedProgress = std::isfinite(normalizedProgress) ? std::clamp(normalizedProgress, 0.0f, 1.0f) : 0.0f;
    SetLabel(scoreText, std::to_string(StreakScore));
    const float height = NormalizedProgress * TopOfTheLane;
    if (auto* rect = gameObject().GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition({0, height});
    // The stem grows by exactly the flower's climb and keeps its width.
    if (engine::RectTransform* s = stem.get()) s->SetSizeDelta({s->sizeDelta().x, height});
}

void FlowerDashFlower::SetIcon(engine::SpritePtr sprite) {
    if (engine::Image* image = icon.get()) image->SetSprite(std::move(sprite));
}

engine::Vector2 FlowerDashFlower::LanePosition() const {
    const auto* rect = gameObject().GetComponent<engine::RectTransform>();
    return rect ? rect->anchoredPosition() : engine::Vector2{};
}

// ---- FlowerDashFlowersUI ----

std::vector<engine::SpritePtr> FlowerDashFlowersUI::ShuffledIcons(std::vector<engine::SpritePtr> icons,
                                                                  int32_t configVersion) {
    // The seed consists of the configuration's version and the user's id, so it stays the same for
    // one player as long as the version does. Both placeholders must occur in IconSeedFormat:
    // replace throws when find has not found its text.
    std::string seed = IconSeedFormat;
    seed.replace(seed.find("{0}"), 3, std::to_string(configVersion));
    seed.replace(seed.find("{1}"), 3, UserUniqueId::Get());
    Extensions::Shuffle(icons, std::optional<std::string>(seed));
    return icons;
}

float FlowerDashFlowersUI::Progress(int32_t score) const {
    return LaneProgress(score, _maxScore);
}

// Null if the row is too short to have the player's lane or the flower no longer exists.
FlowerDashFlower* FlowerDashFlowersUI::PlayerFlower() const {
    return flowers.size() > static_cast<size_t>(PlayerLane) ? flowers[PlayerLane].get() : nullptr;
}

// Can run again on each showing: it overwrites the stored scores and moves the flowers into their
// lanes without creating anything.
void FlowerDashFlowersUI::Initialize(std::vector<int32_t> botProgress, int32_t maxScore, int32_t configVersion) {
    _botProgress = std::move(botProgress);
    _maxScore = maxScore;
    _configVersion = configVersion;
    // A slot that no longer exists stays in the list as null, so that the positions still match
    // the opponents' numbers.
    std::vector<engine::RectTransform*> opponentSlots;
    for (size_t i = 0; i < flowerSlots.size(); ++i)
        if (i != static_cast<size_t>(PlayerLane)) opponentSlots.push_back(flowerSlots[i].get());
    // A shuffled copy; flowerIcons keeps its order, so a second showing starts from the same list
    // and does not shuffle an already shuffled one.
    const std::vector<engine::SpritePtr> icons = ShuffledIcons(flowerIcons, configVersion);
    for (size_t i = 0; i < flowers.size() && i < static_cast<size_t>(LaneCount); ++i) {
        FlowerDashFlower* flower = flowers[i].get();
        if (!flower) continue;
        // The player's flower only gets its lane here; its score and height follow through
        // InitializePlayerFlower.
        if (i == static_cast<size_t>(PlayerLane)) {
            if (engine::RectTransform* lane = flowerSlots.size() > i ? flowerSlots[i].get() : nullptr)
                flower->gameObject().SetParent(&lane->gameObject(), false);
            continue;
        }
        // Opponents are counted without the player's lane: with the player in lane 3, lane 2 holds
        // opponent 2 and lane 4 holds opponent 3.
        const size_t b = i < static_cast<size_t>(PlayerLane) ? i : i - 1;
        if (b < opponentSlots.size() && opponentSlots[b]) flower->gameObject().SetParent(&opponentSlots[b]->gameObject(), false);
        // An opponent without a score stands at 0.
        const int32_t score = b < _botProgress.size() ? _botProgress[b] : 0;
        flower->Initialize(Progress(score), score);
        if (b < icons.size()) flower->SetIcon(icons[b]);
    }
}

// Score and height come in separately, so the badge can already show the new streak while the
// flower still stands at its old height.
void FlowerDashFlowersUI::InitializePlayerFlower(float normalizedProgress, int32_t currentScore) {
    if (FlowerDashFlower* player = PlayerFlower()) {
        player->SetStreakScore(currentScore);
        player->SetFlowerPositionGrowth(normalizedProgress);
    }
}

// ---- FlowerDashRewardView ----

void FlowerDashRewardView::Awake() {
    // The names must match the events in the gift's animations. A change of placing passes through
    // all three: StartChangeAnimation sets the gift trigger, BetweenGiftAnimations puts in the new
    // gift, AfterGiftAnimations sets the plate trigger and DuringPlateAnimation puts in the new
    // number.
    engine::AnimationEvents::Register(*this, "BetweenGiftAnimations", std::function<void()>([this] { BetweenGiftAnimations(); }));
    engine::AnimationEvents::Register(*this, "DuringPlateAnimation", std::function<void()>([this] { DuringPlateAnimation(); }));
    engine::AnimationEvents::Register(*this, "AfterGiftAnimations", std::function<void()>([this] { AfterGiftAnimations(); }));
}

void FlowerDashRewardView::SetData(const PlacingRewardsConfig& data) {
    // Stored before the preview is checked, because the gift, the plate and the animation events
    // read it even when there is no preview.
    _data = data;
    ClickRewardPreview* preview = rewardPreview.get();
    if (!preview) return;
    // The preview adds cells: a popup shown again must not keep the previous showing's.
    if (engine::GameObject* cells = preview->rewardsParent.get()) {
        // The children are gathered first, so that destroying them cannot disturb the list being
        // walked.
        std::vector<engine::GameObject*> old;
        for (const auto& child : cells->children()) old.push_back(child.get());
        for (engine::GameObject* child : old) engine::GameObject::Destroy(child);
    }
    preview->Initialize(_data.rewards);
}

void FlowerDashRewardView::SetBubbleLayout() {
    // Depends on the number of rewards in _data, so it has to run after SetData.
    if (engine::LayoutElement* layout = bubbleLayout.get()) layout->priority = _data.rewards.size() == 1 ? 1 : 0;
}

void FlowerDashRewardView::ShowGift(int32_t placing) {
    // Only placings 1 to 3 have a picture of their own; anything else, including 0 for an unknown
    // previous placing, shows the low gift.
    const bool high = placing >= 1 && placing <= 3;
    if (engine::Image* image = giftHighImage.get()) {
        image->gameObject().SetActive(high);
        if (high) image->SetSprite(placing == 1 ? gift1Sprite : placing == 2 ? gift2Sprite : gift3Sprite);
    }
    if (engine::Image* image = giftLowImage.get()) image->gameObject().SetActive(!high);
}

void FlowerDashRewardView::ShowPlate(int32_t placing) {
    SetShown(winPlate, placing == 1);
    SetShown(losePlate, placing != 1);
    SetLabel(number, "#" + std::to_string(placing));
}

// Shows the previous placing while _data already holds the new one; the animation events then
// switch the gift and the plate to _data.
void FlowerDashRewardView::SetDataWithPlacementChanges(const PlacingRewardsConfig& data, int32_t previousPlacing) {
    SetData(data);
    SetBubbleLayout();
    ShowGift(previousPlacing);
    ShowPlate(previousPlacing);
    // A second showing must not leave two change routines running on the same gift.
    StopCoroutine(changeRoutine_);
    changeRoutine_ = StartCoroutine(StartChangeAnimation());
    StopCoroutine(idleRoutine_);
    idleRoutine_ = StartCoroutine(Idle());
}

void FlowerDashRewardView::SetDataWithoutPlacementChanges(const PlacingRewardsConfig& data) {
    SetData(data);
    SetBubbleLayout();
    ShowGift(_data.placing);
    ShowPlate(_data.placing);
    StopCoroutine(idleRoutine_);
    idleRoutine_ = StartCoroutine(Idle());
}

void FlowerDashRewardView::BetweenGiftAnimations() {
    ShowGift(_data.placing);
}

void FlowerDashRewardView::DuringPlateAnimation() {
    ShowPlate(_data.placing);
}

void FlowerDashRewardView::AfterGiftAnimations() {
    if (engine::Animator* a = animator.get()) a->SetTrigger(ChangeNumberPlateTrigger);
}

engine::Routine FlowerDashRewardView::StartChangeAnimation() {
    // A real-time wait, so it also passes while the game's time is stopped.
    co_await engine::WaitForSecondsRealtime(SecondsAfterRewardAnimationPlay);
    if (engine::Animator* a = animator.get()) a->SetTrigger(StartGiftAnimationTrigger);
}

engine::Routine FlowerDashRewardView::Idle() {
    // Has no end of its own, which is why both setters stop the old routine before starting
    // another. Each gift draws a new pause of 2.5 to 7 seconds every round, so the row does not
    // move in step.
    for (;;) {
        co_await engine::WaitForSecondsRealtime(engine::Random::Global().Range(2.5f, 7.0f));
        if (engine::Animator* a = animator.get()) a->Play(IdleState);
    }
}

// ---- FlowerDashRewardsUI ----

bool FlowerDashRewardsUI::SetData(const std::vector<PlacingRewardsConfig>& data,
                                  const std::vector<int32_t>& previousPlacings) {
    // A gift without a recorded placing gives 0, which does not count as a change.
    auto previousAt = [&previousPlacings](size_t i) { return i < previousPlacings.size() ? previousPlacings[i] : 0; };
    bool changed = false;
    // The whole row is checked before any gift is set, because one change animates them all: going
    // from 1, 2, 3 to 2, 1, 3 also plays the animation on the third gift.
    for (size_t i = 0; i < rewards.size() && i < data.size(); ++i) {
        const int32_t previous = previousAt(i);
        if (previous != 0 && previous != data[i].placing) changed = true;
    }
    for (size_t i = 0; i < rewards.size() && i < data.size(); ++i) {
        FlowerDashRewardView* view = rewards[i].get();
        if (!view) continue;
        if (changed)
            view->SetDataWithPlacementChanges(data[i], previousAt(i));
        else
            view->SetDataWithoutPlacementChanges(data[i]);
    }
    return changed;
}

// ---- FlowerDashIntroPopup ----

void FlowerDashIntroPopup::OnShow(const Parameters& params) {
    PopupBase::OnShow(params);
    // Wired here: the template sets the button after the component woke.
    if (engine::Button* ok = okButton.get()) {
        // Without clearing, each further showing would add one more listener to the same button.
        ok->onClick.RemoveAllListeners();
        // Holds a handle, not the popup itself, so a click after the popup has gone does nothing.
        ok->onClick.AddListener([self = handle<FlowerDashIntroPopup>()] {
            if (FlowerDashIntroPopup* popup = self.get()) popup->Close();
        });
    }
    engine::DateTime end;
    // A missing end time is only logged; the timer below still starts, with the default value.
    if (!Extensions::TryGetElementAtIndex(params, 0, end)) engine::Log::Error("FlowerDashIntroPopup shown without its end time");
    if (TimerUI* timer = timerUI.get()) timer->Initialize(end, 60, false);
}

// ---- FlowerDashMainPopup ----

float FlowerDashMainPopup::Progress(int32_t score) const {
    return LaneProgress(score, _popupData.maxScore);
}

// A missing preference counts as not set.
bool FlowerDashMainPopup::SilhouetteFlag() const {
    return _popupData.silhouetteActive && _popupData.silhouetteActive->Get();
}

void FlowerDashMainPopup::SetSilhouetteFlag(bool value) const {
    if (_popupData.silhouetteActive) _popupData.silhouetteActive->Set(value);
}

void FlowerDashMainPopup::OnShow(const Parameters& params) {
    PopupBase::OnShow(params);
    if (!Extensions::TryGetElementAtIndex(params, 0, _popupData))
        engine::Log::Error("FlowerDashMainPopup shown without its data");
    // A growth left over from an earlier showing would otherwise move the flower on with the new
    // data.
    StopCoroutine(growRoutine_);
    SetButtons();
    if (FlowerDashRewardsUI* row = rewardsUI.get()) row->SetData(_popupData.placingRewards, _popupData.previousPlacings);
    // Has to come before SetPlayerFlower, since it puts the player's flower into its lane.
    if (FlowerDashFlowersUI* lanes = flowersUI.get())
        lanes->Initialize(_popupData.botProgress, _popupData.maxScore, _popupData.version);
    if (TimerUI* timer = timerUI.get()) timer->Initialize(_popupData.endDate, 60, false);
    SetOpponentFlowers();
    SetPlayerFlower();
    SetSilhouette();
    // Comes last because it overrides results of the steps above: the play button's action and
    // text, the silhouette, and the height and growth of the player's flower.
    if (_popupData.popupState == PopupState::EndPopup) SetEndState();
}

void FlowerDashMainPopup::SetButtons() {
    if (engine::Button* detector = clickDetector.get()) {
        detector->onClick.RemoveAllListeners();
        // Sent without naming a bubble, so the popup need not know which one is open.
        detector->onClick.AddListener([] { CustomEventSystem::Notifier::Instance().Notify(OpenBubbleMessage()); });
    }
    SetLabel(infoText, KLocalization::Get("flower_dash_info"));
    SetLabel(playText, KLocalization::Get("play"));
    // The bubble of an earlier showing is released before a new one takes its place.
    if (_infoBubble) _infoBubble->Dispose();
    _infoBubble = std::make_unique<InfoBubble>(flowersUIAnimator, InfoOpenState, InfoCloseState);
    if (engine::Button* info = infoButton.get()) {
        info->onClick.RemoveAllListeners();
        info->onClick.AddListener([self = handle<FlowerDashMainPopup>()] {
            FlowerDashMainPopup* popup = self.get();
            if (popup && popup->_infoBubble) popup->_infoBubble->ToggleBubble();
        });
    }
    if (engine::Button* play = playButton.get()) {
        play->onClick.RemoveAllListeners();
        // The race is looked up at the moment of the tap, as it may have ended while the popup was
        // open.
        play->onClick.AddListener([] {
            auto* service = LiveOpsService::Instance();
            if (FlowerDash* race = service ? service->GetLiveOps<FlowerDash>() : nullptr) race->ShowPlayPopup();
        });
    }
}

void FlowerDashMainPopup::SetOpponentFlowers() {
    FlowerDashFlowersUI* lanes = flowersUI.get();
    if (!lanes) return;
    for (size_t i = 0; i < lanes->flowers.size(); ++i) {
        if (i == static_cast<size_t>(FlowerDashFlowersUI::PlayerLane)) continue;
        const size_t b = i < static_cast<size_t>(FlowerDashFlowersUI::PlayerLane) ? i : i - 1;
        const int32_t score = b < _popupData.botProgress.size() ? _popupData.botProgress[b] : 0;
        if (FlowerDashFlower* flower = lanes->flowers[i].get()) flower->Initialize(Progress(score), score);
    }
}

void FlowerDashMainPopup::SetPlayerFlower() {
    FlowerDashFlowersUI* lanes = flowersUI.get();
    if (!lanes) return;
    const int32_t current = _popupData.currentScore;
    // A negative value on either side means that there is nothing to animate.
    const bool animate = _popupData.animationCountFrom >= 0 && _popupData.animationCountTo >= 0;
    SetShown(plantGrowParticle, false);
    if (!animate) {
        lanes->InitializePlayerFlower(Progress(current), current);
    } else {
        // The badge shows the new streak at once; only the height starts from the old count and is
        // raised by Grow.
        lanes->InitializePlayerFlower(Progress(_popupData.animationCountFrom), current);
        growRoutine_ = StartCoroutine(Grow(Progress(_popupData.animationCountTo)));
    }
    SetShown(playerLaneParticle, current != 0);
}

void FlowerDashMainPopup::SetSilhouette() {
    FlowerDashFlower* shadow = silhouette.get();
    SetShown(catchUpSilhouette, false);
    // The flag remembers that the silhouette was showing. With a best of 5 and a streak of 4 it is
    // shown and the flag set; when the streak reaches 5 the scores are equal, but the flag keeps
    // it visible so that the flower can be seen catching up. A streak that sets new bests without
    // the flag shows none.
    if (!SilhouetteFlag() && _popupData.currentScore >= _popupData.bestScore) {
        if (shadow) shadow->gameObject().SetActive(false);
        return;
    }
    if (shadow) shadow->gameObject().SetActive(true);
    SetSilhouetteFlag(true);
    // At equal scores the silhouette's badge would repeat the number on the player's flower.
    SetShown(silhouetteScorePlate, _popupData.currentScore != _popupData.bestScore);
    if (shadow) shadow->Initialize(Progress(_popupData.bestScore), _popupData.bestScore);
}

engine::Routine FlowerDashMainPopup::Grow(float target) {
    co_await engine::WaitForSecondsRealtime(preFlowerGrowDelay);
    SetShown(plantGrowParticle, true);
    // Looked up after the wait, because the lanes may have gone in the meantime.
    FlowerDashFlowersUI* lanes = flowersUI.get();
    FlowerDashFlower* player = lanes ? lanes->PlayerFlower() : nullptr;
    if (player) {
        // Starts from the height the flower has now and reaches it through a handle, so a step
        // after the flower has gone changes nothing.
        engine::Tween::Value(player->NormalizedProgress, target, flowerGrowDuration,
                             [flower = player->handle<FlowerDashFlower>()](float value) {
                                 if (FlowerDashFlower* f = flower.get()) f->SetFlowerPositionGrowth(value);
                             })
            .SetUpdate(true)
            .SetTarget(player);
    }
    // The tween runs alongside this routine, so waiting for its duration makes the catch-up appear
    // when the flower arrives.
    co_await engine::WaitForSecondsRealtime(flowerGrowDuration);
    // Clearing the flag makes the catch-up play once; the next showing at an equal score has no
    // silhouette.
    if (_popupData.currentScore == _popupData.bestScore && SilhouetteFlag()) {
        SetSilhouetteFlag(false);
        SetShown(catchUpSilhouette, true);
        if (FlowerDashFlower* shadow = silhouette.get()) shadow->gameObject().SetActive(false);
    }
}

void FlowerDashMainPopup::SetEndState() {
    // Otherwise Grow would later pull the flower away from the best streak set below.
    StopCoroutine(growRoutine_);
    SetLabel(playText, KLocalization::Get("claim"));
    if (engine::Button* play = playButton.get()) {
        // The play action has to go first, or claiming would also open the level popup.
        play->onClick.RemoveAllListeners();
        play->onClick.AddListener([self = handle<FlowerDashMainPopup>()] {
            if (FlowerDashMainPopup* popup = self.get()) popup->Close();
        });
    }
    SetShown(blackScreen, true);
    SetLabel(infoText, KLocalization::Get("flower_dash_end_text"));
    // The call toggles, so an already open bubble would be closed by it.
    if (_infoBubble && !_infoBubble->IsOpen()) _infoBubble->ToggleBubble();
    if (FlowerDashFlower* shadow = silhouette.get()) shadow->gameObject().SetActive(false);
    // The final picture shows the best streak instead of the current one, which is why the
    // silhouette is not needed here.
    if (FlowerDashFlowersUI* lanes = flowersUI.get())
        lanes->InitializePlayerFlower(Progress(_popupData.bestScore), _popupData.bestScore);
}

void FlowerDashMainPopup::Close() {
    // The collect callback closes this popup by type, which must not close it twice.
    if (isClosing) return;
    isClosing = true;
    PopupBase::Close();
    // The level popup may have been opened from this one, so it is closed along with it.
    if (auto* popups = KSingletonePopupController::Instance())
        popups->ClosePopupByType(KSingletonePopupController::PopupType::PopupLevelPlay);
    if (_infoBubble) _infoBubble->Dispose();
    if (_popupData.popupState == PopupState::EndPopup) {
        // Moved out and cleared before the call, so that it runs at most once and does not depend
        // on the popup's data while running.
        auto collect = std::move(_popupData.collectPlacingRewardsCallback);
        _popupData.collectPlacingRewardsCallback = nullptr;
        // Cleared before collecting, so that the stored flag does not bring the silhouette into a
        // later race.
        SetSilhouetteFlag(false);
        if (collect) collect();
    }
}
