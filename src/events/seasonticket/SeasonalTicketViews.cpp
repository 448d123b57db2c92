/*
 * Drives the season ticket's list rows and cells, its map button and two small creature helpers,
 * all reading their state through SeasonalTicket. A row's Initialize fills a ticket cell and a
 * free cell for one stage, and Refresh then sets a cell's claim button, check mark and lock from
 * the stage reached, the ticket and the claimed lists. Initialize does not call Refresh, so the
 * caller has to run it afterwards. Refreshing a creature cell can also write progress into the
 * season data. The map button works apart from the list: enabling it or a season start event
 * rechecks its visibility and restarts its countdown.
 */
#include "events/seasonticket/SeasonalTicketViews.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "events/seasonticket/SeasonalTicket.h"
#include "foundation/KLocalization.h"
#include "foundation/TimeConverter.h"
#include "foundation/TimeProvider.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shell/ui/RewardTypeIconResources.h"

namespace {

using PopupType = KSingletonePopupController::PopupType;

// An empty handle is ignored here and counts as not shown in IsShown, so a cell works without its
// optional parts.
void SetActive(const engine::Handle<engine::GameObject>& object, bool on) {
    if (engine::GameObject* o = object.get()) o->SetActive(on);
}
bool IsShown(const engine::Handle<engine::GameObject>& object) {
    const engine::GameObject* o = object.get();
    return o && o->activeSelf();
}
bool Contains(const std::vector<int32_t>& list, int32_t value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

// Clearing first matters because cells can be initialized again: with two listeners left on the
// button, one click would claim twice. A missing button is skipped.
void seasonticket::Bind(const engine::Handle<engine::Button>& button, std::function<void()> action) {
    engine::Button* b = button.get();
    if (!b) return;
    b->onClick.RemoveAllListeners();
    b->onClick.AddListener(std::move(action));
}

// ---- Reward cell ----

std::string SeasonalTicketRewardObject::LivesCountText(int32_t minutes) {
    // Whole hours from 60 minutes up: 59 gives "59" with the minutes word, 60 gives "1" with the
    // hours word, and 150 gives "2", as integer division drops the rest.
    if (minutes > 59) return std::to_string(minutes / 60) + " " + KLocalization::Get("hours");
    return std::to_string(minutes) + " " + KLocalization::Get("minutes");
}

void SeasonalTicketRewardObject::Initialize(const Reward& reward, bool free, int32_t stage,
                                            engine::Handle<PopupSeasonalTicketMain> popup) {
    rewardInfo = currentReward = reward;
    isFree = free;
    rewardLevel = stage;
    mainPopup = popup;
    // The old model goes before SetRewardIconAndAmount, which may create a new one. Clearing the
    // handle keeps it empty when the new reward has no model or its loading stops early.
    if (engine::GameObject* model = beastModel.get()) engine::GameObject::Destroy(model);
    beastModel = {};
    SetRewardIconAndAmount(reward);
    SetBackground(reward, free);
    // The handler keeps a handle and its own copy of the reward, and looks the cell up on each
    // click instead of holding a raw pointer to it.
    seasonticket::Bind(claimButton, [self = handle<SeasonalTicketRewardObject>(), reward] {
        if (auto* cell = self.get()) cell->ClaimReward(reward);
    });
}

void SeasonalTicketRewardObject::SetRewardIconAndAmount(const Reward& reward) {
    engine::Image* icon = rewardIcon.get();
    engine::Text* count = rewardCount.get();
    // Icon and count are switched back on before the switch below, since an earlier reward in the
    // same cell may have hidden them.
    if (icon) {
        icon->SetSprite(RewardTypeIconResources::Shipped().GetRewardSprite(reward.type));
        icon->gameObject().SetActive(true);
    }
    if (count) {
        count->SetText("x" + std::to_string(reward.amount));
        count->gameObject().SetActive(true);
    }
    switch (reward.type) {
        case RewardType::infinity_lives:
            if (count) count->SetText(LivesCountText(reward.amount));
            break;
        case RewardType::RazoRaviver:
            if (icon) icon->gameObject().SetActive(false);
            if (count) count->gameObject().SetActive(false);
            LoadRazoRaviverBeastTemplate(reward);
            break;
        case RewardType::EightLives:
            if (count) count->gameObject().SetActive(false);
            break;
        default:
            break;
    }
}

// The model's stage comes from the season data's counter, and beastRewardRoot is passed along for
// it. Without a season, data or model the cell keeps an empty beastModel.
void SeasonalTicketRewardObject::LoadRazoRaviverBeastTemplate(const Reward&) {
    const SeasonalTicket* season = SeasonalTicket::Current();
    const SeasonalTicketData* data = season ? season->GetSeasonalTicketData() : nullptr;
    if (!season || !data) return;
    engine::GameObject* model = season->GetCurrentBeastTemplate(data->GetBeastRewardStageCounter(), beastRewardRoot.get());
    if (!model) return;
    model->transform().SetLocalScale({140, 140, 1});
    beastModel = model->handle();
}

// A free cell has its shines turned off. A ticket cell lights the first one, and the second only
// if the claim button is hidden at the moment of this call. A missing sprite leaves the previous
// background in place.
void SeasonalTicketRewardObject::SetBackground(const Reward& reward, bool free) {
    engine::Image* image = background.get();
    if (free) {
        if (image && backgroundFree) image->SetSprite(backgroundFree);
        for (const auto& shine : shines) SetActive(shine, false);
        return;
    }
    engine::SpritePtr sprite = reward.type == RewardType::RazoRaviver ? backgroundBeast : backgroundTicket;
    if (image && sprite) image->SetSprite(sprite);
    if (!shines.empty()) SetActive(shines[0], true);
    if (shines.size() > 1) SetActive(shines[1], !ClaimButtonShown());
}

// Only stage 0 has a condition of its own, the life bonus unlock; any other stage counts as
// activated, even without a season.
bool SeasonalTicketRewardObject::IsRewardActivated(int32_t stage) const {
    if (stage != 0) return true;
    const SeasonalTicket* season = SeasonalTicket::Current();
    return season && season->isLifeBonusRewardUnlocked;
}

std::vector<int32_t> SeasonalTicketRewardObject::GetClaimedRewardIndexes() const {
    const SeasonalTicketData* data = SeasonalTicket::seasonalTicketData ? &*SeasonalTicket::seasonalTicketData : nullptr;
    if (!data) return {};
    return isFree ? data->claimedFreeRewardIndexes : data->claimedTicketRewardIndexes;
}

// A free cell needs only its stage reached; a ticket cell also needs the active ticket and
// IsRewardActivated. With level 5 reached and no ticket, the unclaimed free cell of stage 3 offers
// its button while the ticket cell stays locked.
void SeasonalTicketRewardObject::Refresh() {
    const SeasonalTicket* season = SeasonalTicket::Current();
    const SeasonalTicketData* data = season ? season->GetSeasonalTicketData() : nullptr;
    if (!data) return;
    const bool reached = data->currentRewardLevel >= rewardLevel;
    bool claimable = reached;
    bool activated = true;
    if (!isFree) {
        const bool ticket = season->IsTicketActive();
        claimable = reached && ticket && IsRewardActivated(rewardLevel);
        // False only for a reached stage 0 with an active ticket and the life bonus still locked.
        // A claimed cell then shows the lock in place of the check mark.
        activated = reached && ticket ? IsRewardActivated(rewardLevel) : true;
    }
    // Claimed is tested first, because a claimed stage still meets the claimable conditions and
    // would get its button back.
    if (Contains(GetClaimedRewardIndexes(), rewardLevel)) {
        ShowClaimButton(false);
        ShowRewardClaimed(activated);
        LockReward(!activated);
    } else if (claimable) {
        ShowClaimButton(true);
        LockReward(false);
    } else {
        ShowClaimButton(false);
        LockReward(true);
    }
}

// For creature rewards this does more than toggle a button: once the stage is reached with an
// active ticket, it updates the season data whatever the value of show.
void SeasonalTicketRewardObject::ShowClaimButton(bool show) {
    engine::Button* b = claimButton.get();
    if (currentReward.type == RewardType::RazoRaviver) {
        SeasonalTicket* season = SeasonalTicket::Current();
        SeasonalTicketData* data = season ? season->GetSeasonalTicketData() : nullptr;
        if (season && data && data->currentRewardLevel >= rewardLevel && season->IsTicketActive()) {
            // Steps before the Adult come with the stage; only the Adult is claimed.
            data->beastEvolutionStage = std::max(data->beastEvolutionStage, currentReward.amount);
            // Amounts 1 and 2 are recorded as claimed right here, without a click. Amount 3 passes
            // this by and waits for the button, which is shown below only from 3 up.
            if (currentReward.amount <= 2) {
                data->AddClaimedTicketReward(rewardLevel);
                ShowRewardClaimed(true);
            }
        }
        if (b) b->gameObject().SetActive(show && currentReward.amount >= 3);
        return;
    }
    // This reward has no claim button in any state, so show is ignored.
    if (currentReward.type == RewardType::EightLives) {
        if (b) b->gameObject().SetActive(false);
        return;
    }
    if (b) b->gameObject().SetActive(show);
}

void SeasonalTicketRewardObject::ShowRewardClaimed(bool show) {
    if (claimedCheckmark) SetActive(claimedCheckmark, show);
}

void SeasonalTicketRewardObject::LockReward(bool locked) { SetActive(lockObject, locked); }

// The cell changes its look first, so the button is already hidden when the season handles the
// claim. The season gets the track, the reward and the stage, which together identify what was
// claimed.
void SeasonalTicketRewardObject::ClaimReward(const Reward& reward) {
    ShowRewardClaimed(true);
    ShowClaimButton(false);
    if (SeasonalTicket* season = SeasonalTicket::Current()) season->ClaimReward(isFree, reward, rewardLevel);
}

bool SeasonalTicketRewardObject::ClaimButtonShown() const {
    const engine::Button* b = claimButton.get();
    return b && b->gameObject().activeSelf();
}
bool SeasonalTicketRewardObject::LockShown() const { return IsShown(lockObject); }
bool SeasonalTicketRewardObject::CheckmarkShown() const { return IsShown(claimedCheckmark); }

// ---- Row ----

void SeasonalTicketScrollRewardObject::Initialize(const Reward& topReward, const Reward& bottomReward, int32_t stage,
                                                  engine::Handle<PopupSeasonalTicketMain> popup) {
    mainPopup = popup;
    // The flag is the free track: false makes the top cell read the ticket claims, true makes the
    // bottom one read the free claims. Both use the same stage number.
    if (auto* top = rewardTop.get()) top->Initialize(topReward, false, stage, popup);
    if (auto* bottom = rewardBottom.get()) bottom->Initialize(bottomReward, true, stage, popup);
    if (auto* text = rewardLevelCount.get()) text->SetText(std::to_string(stage));
    ReorderBasedOnRotation();
}

// Sets one fixed layout and reads no rotation. The values are absolute, so repeated calls do not
// add up.
void SeasonalTicketScrollRewardObject::ReorderBasedOnRotation() {
    if (auto* rt = rectRewardTop.get()) {
        rt->SetAnchoredPosition({328, 89.425f});
        rt->gameObject().transform().SetLocalScale({1.2f, 1.2f, 1});
    }
    if (auto* rt = rectRewardBottom.get()) {
        rt->SetAnchoredPosition({-212, 89.425f});
        rt->gameObject().transform().SetLocalScale({1.2f, 1.2f, 1});
    }
    if (auto* rt = rectDivider.get()) {
        rt->SetAnchoredPosition({-80, -9});
        rt->gameObject().transform().SetLocalRotation(0);
    }
    if (auto* rt = rectLevelCount.get()) {
        rt->SetAnchoredPosition({-88.9f, 97});
        rt->gameObject().transform().SetLocalScale({1.4f, 1.4f, 1});
    }
}

// The alpha follows the cube of the time, slow at first: halfway through the one second it is
// 0.125 when showing and 0.875 when hiding. The hidden flag is set before the fade begins, not at
// its end.
engine::Routine SeasonalTicketScrollRewardObject::ShowDivider(bool show) {
    float elapsed = 0;
    const float from = show ? 0.f : 1.f, to = show ? 1.f : 0.f;
    if (!show) isDividerHidden = true;
    for (;;) {
        // Clamping makes the last pass draw the exact end alpha: an elapsed time of 1.02 gives 1.
        // The exit test therefore comes after the drawing.
        const float t = std::min(elapsed / dividerFadeSeconds, 1.f);
        if (engine::Image* image = divider.get()) image->SetColor({1, 1, 1, from + (to - from) * t * t * t});
        if (elapsed >= dividerFadeSeconds) co_return;
        co_await engine::NextFrame();
        elapsed += engine::Time::deltaTime();
    }
}

// ---- Map button ----

void SeasonalTicketMapButton::Awake() {
    startToken_ = LiveEvent::OnEventStart.AddListener([self = handle<SeasonalTicketMapButton>()](const LiveEvent& e) {
        if (e.liveEventType != LiveEventType::SeasonalTicket) return;
        if (auto* button = self.get()) button->Initialize();
    });
}

// Pairs with Awake: the event list does not belong to this component, so the token is needed to
// take the listener out again.
void SeasonalTicketMapButton::OnDestroy() { LiveEvent::OnEventStart.RemoveListener(startToken_); }

void SeasonalTicketMapButton::OnEnable() {
    if (auto* rt = gameObject().GetComponent<engine::RectTransform>()) rt->SetAnchoredPosition({0, 0});
    Initialize();
}

void SeasonalTicketMapButton::Initialize() {
    // The component comes up before its template sets `button`: that first run must not count.
    if (!isInitialized && button.get()) {
        seasonticket::Bind(button, [self = handle<SeasonalTicketMapButton>()] {
            if (auto* mapButton = self.get()) mapButton->ButtonClicked();
        });
        isInitialized = true;
    }
    if (!CheckActiveStatus()) return;
    // Initialize can run many times, and SetTimerText never ends by itself. Without this stop,
    // several loops would write to the same text.
    StopCoroutine(timer_);
    timer_ = StartCoroutine(SetTimerText());
}

// The season updates its status before it is asked whether it is active; no season means hidden.
// OnEnable also leads here, so SetActive is called only on a real change.
bool SeasonalTicketMapButton::CheckActiveStatus() {
    SeasonalTicket* season = SeasonalTicket::Current();
    if (season) season->UpdateAndCheckActiveStatus();
    const bool shown = season && season->IsEventActiveInScene();
    if (gameObject().activeSelf() != shown) gameObject().SetActive(shown);
    return shown;
}

void SeasonalTicketMapButton::ButtonClicked() {
    SeasonalTicket* season = SeasonalTicket::Current();
    SeasonalTicketData* data = season ? season->GetSeasonalTicketData() : nullptr;
    auto* popups = KSingletonePopupController::Instance();
    if (!popups) return;
    // Until the tutorial is completed, each click sets its second stage before queuing the
    // tutorial popup. Missing season data leads to the main popup.
    if (data && data->currentTutorialPhase != SeasonalTicketTutorialPhase::Completed) {
        data->currentTutorialPhase = SeasonalTicketTutorialPhase::SecondStage;
        popups->ShowPopupLater(PopupType::PopupSeasonalTicketEventTutorial);
    } else {
        popups->ShowPopupLater(PopupType::PopupSeasonalTicketMain);
    }
}

engine::Routine SeasonalTicketMapButton::SetTimerText() {
    const std::string expired = KLocalization::Get("jewel_results");
    // The end time is copied once per start, so a changed end reaches the label only when
    // Initialize restarts the routine. At exactly zero time left the text is already the expired
    // one.
    if (const SeasonalTicket* season = SeasonalTicket::Current()) endOfEvent = season->activationEndTime;
    for (;;) {
        const engine::TimeSpan left = endOfEvent - TimeProvider::Current().UtcNow();
        if (engine::Text* text = timeText.get())
            text->SetText(left.TotalSeconds() > 0 ? TimeConverter::ToTimerString(left) : expired);
        co_await engine::WaitForSeconds(timerStepSeconds);
    }
}

// ---- Creature helpers ----

void InstantiateCurrentWildWonderInMe::Start() {
    // The returned model is not kept; this object is passed as the place for it.
    if (const SeasonalTicket* season = SeasonalTicket::Current())
        season->GetCurrentBeastTemplate(static_cast<int32_t>(razoRaviveRtage), &gameObject());
}

void SetSpriteToCurrentBeast::Start() {
    auto* image = gameObject().GetComponent<engine::Image>();
    if (!image) return;
    const SeasonalTicket* season = SeasonalTicket::Current();
    // Without a season the image's sprite is set to null instead of keeping the template's own.
    image->SetSprite(season ? season->GetCurrentBeastSprite(static_cast<int32_t>(EvolutionStage::Adult)) : nullptr);
}
