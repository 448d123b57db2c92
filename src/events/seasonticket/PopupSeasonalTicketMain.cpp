/*
 * Shows the ticket's reward track, progress bar, beast and countdown, and leads the player through
 * a staged tutorial. OnShow builds the content in InitializePopup, which ends in Open to set the
 * buttons for the event's state; InitUI then lays out the list and starts either the tutorial or a
 * scroll to a reward. The methods share the current SeasonalTicket and the row handles, so the
 * rows must be built before they are masked, refreshed or scrolled. Animations and the timer run
 * as coroutines, and callbacks that touch the popup hold a handle to it.
 */
#include "events/seasonticket/PopupSeasonalTicketMain.h"

#include <algorithm>

#include "analytics/KAnalyticsController.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/GridLayoutGroup.h"
#include "events/seasonticket/SeasonalTicket.h"
#include "events/seasonticket/SeasonalTicketViews.h"
#include "foundation/KLocalization.h"
#include "foundation/KLocalizationElement.h"
#include "foundation/TimeConverter.h"
#include "foundation/TimeProvider.h"
#include "liveops/LiveOpsService.h"
#include "map/chapters/KChapters.h"
#include "map/scene/KSceneMap.h"
#include "player/KPlayer.h"
#include "shell/ui/KSkinEvent.h"
#include "shell/ui/TutorialBubble.h"

namespace {

using Phase = SeasonalTicketTutorialPhase;

// Can be null, so callers test the result before they use it.
KSingletonePopupController* Popups() { return KSingletonePopupController::Instance(); }

using seasonticket::Bind;

void SetActive(engine::GameObject* object, bool on) {
    if (object) object->SetActive(on);
}

// Empty when the player has no skin for the event; the tutorial steps then show their spotlight
// without a bubble.
std::string SkinText(const char* key) {
    std::optional<KSkin> skin = KPlayer::GetSkin(KSkinEvent::SeasonalTicket);
    return skin ? skin->GetText(key) : std::string();
}

}  // namespace

void PopupSeasonalTicketMain::OnShow(const Parameters& params) {
    PopupBase::OnShow(params);
    InitializePopup();
    InitUI();
}

// Builds the popup in a fixed order. InitializeRewards may raise the stage, so it runs before the
// bar reads that stage. SetBeastMask needs the rows, GetSeasonalBeast needs the spawn position
// taken from the stand, and Open refreshes the rows. Without a ticket or its data nothing is built
// and the popup hides itself.
void PopupSeasonalTicketMain::InitializePopup() {
    seasonalTicket = SeasonalTicket::Current();
    scrollRewardObjects.clear();
    if (!seasonalTicket || !seasonalTicket->GetSeasonalTicketData()) {
        // OnShow is still running here, so the hide waits for the end of the frame instead of
        // closing the popup in the middle of its own opening.
        StartCoroutine(HideAtEndOfFrame());
        return;
    }
    auto self = handle<PopupSeasonalTicketMain>();
    // Worked out once per showing: the play button keeps leading to this level until
    // InitializePopup binds it again.
    const int32_t next = seasonalTicket->GetSeasonalTicketData()->levelData.NextLevelToPlay();
    Bind(playButtonPortrait, [self, next] {
        if (auto* popup = self.get()) popup->GoToChapterAndPlay(next);
    });
    Bind(infoButtonPortrait, [self] {
        if (auto* popup = self.get()) popup->Hide();
        if (auto* popups = Popups()) popups->ShowPopupNext(PopupType::PopupSeasonalTicketProgressTutorial);
    });
    auto* stand = portraitBeastHolder ? portraitBeastHolder.get()->GetComponentInChildren<SeasonalTicketBeastStandController>(true)
                                      : nullptr;
    if (stand) {
        beastSpawnPosition = stand->beastRoot;
        beastHolder = stand->Root().handle();
    } else {
        engine::Log::Error("beast holders not initialized");
    }
    InitializeRewards();
    SetupProgressBar();
    SetBeastMask();
    GetSeasonalBeast();
    Open();
}

engine::Routine PopupSeasonalTicketMain::HideAtEndOfFrame() {
    co_await engine::EndOfFrame();
    Hide();
}

// Raises the reward stage by at most one per call, when the collected total has reached the next
// threshold. With thresholds 0, 10, 25, stage 0 and a total of 30, this showing moves to stage 1
// and the next one to stage 2.
void PopupSeasonalTicketMain::InitializeRewards() {
    SeasonalTicketData& data = *seasonalTicket->GetSeasonalTicketData();
    const auto& S = seasonalTicket->specialItemsByStages;
    const int32_t r = data.currentRewardLevel;
    const int32_t T = data.levelData.GetTotalSpecialItemCount();
    const int32_t last = seasonalTicket->LastStage();
    // The empty and range tests come first because the last two terms index the thresholds at r
    // and r + 1.
    const bool upgrade = !S.empty() && r < last && T != 0 && r >= 0 && T >= S[static_cast<size_t>(r)] &&
                         T >= S[static_cast<size_t>(r + 1)];
    if (upgrade) {
        // The new stage is stored at once, so the same unlock is not reported again at the next
        // showing.
        data.currentRewardLevel = r + 1;
        SeasonalTicket::SaveSeasonalTicketData();
        if (auto* analytics = KAnalyticsController::Instance())
            analytics->EvSeasonalTicketStageUnlocked(seasonalTicket->versionNumber, r + 1);
    }
    SetupCurrentLevel(upgrade);
}

// Builds one row per ticket reward and moves the divider to the current stage. It must run after
// the stage was raised, since it reads the stage from the ticket data.
void PopupSeasonalTicketMain::SetupCurrentLevel(bool upgraded) {
    SeasonalTicketData& data = *seasonalTicket->GetSeasonalTicketData();
    const int32_t r = data.currentRewardLevel;
    if (auto* text = currentRewardStage.get()) text->SetText(std::to_string(r));
    // Recounted from zero while the rows are built, so repeated showings do not add up.
    data.SetBeastRewardStageCounter(0);
    engine::RectTransform* content = scrollViewContent.get();
    const auto& ticket = seasonalTicket->ticketRewards;
    const auto& free = seasonalTicket->freeRewards;
    auto self = handle<PopupSeasonalTicketMain>();
    for (size_t i = 0; i < ticket.size(); ++i) {
        engine::GameObject* row = engine::Templates::Instantiate(scrollRewardTemplate, content ? &content->gameObject() : nullptr);
        auto* view = row ? row->GetComponent<SeasonalTicketScrollRewardObject>() : nullptr;
        if (!view) {
            // A template that gives no usable row would fail for the later rewards too, so the
            // loop stops after one error and the rows built so far stay.
            engine::Log::Error("SeasonalTicket: the row template " + scrollRewardTemplate + " has no row");
            if (row) engine::GameObject::Destroy(row);
            break;
        }
        // A free track shorter than the ticket track leaves the free cell empty.
        const Reward bottom = i < free.size() ? free[i] : Reward{};
        view->Initialize(ticket[i], bottom, static_cast<int32_t>(i), self);
        if (auto* rt = row->GetComponent<engine::RectTransform>()) rt->SetAnchoredPosition({0, 0});
        row->transform().SetLocalPosition({row->transform().localPosition().x, row->transform().localPosition().y, 0});
        row->transform().SetLocalScale({1.41f, 1.41f, 1.41f});
        scrollRewardObjects.push_back(view->handle<SeasonalTicketScrollRewardObject>());
        if (ticket[i].type == RewardType::RazoRaviver) data.IncrementBeastRewardStageCounter();
    }
    const auto rows = static_cast<int32_t>(scrollRewardObjects.size());
    // After an upgrade the divider leaves the previous row and appears on the new one: a move from
    // stage 2 to 3 passes false to row 2 and true to row 3. Without an upgrade there is no old
    // divider to take away.
    if (upgraded && r - 1 >= 0 && r - 1 < rows)
        if (auto* row = scrollRewardObjects[static_cast<size_t>(r - 1)].get()) row->StartCoroutine(row->ShowDivider(false));
    if (r < rows)
        if (auto* row = scrollRewardObjects[static_cast<size_t>(r)].get()) row->StartCoroutine(row->ShowDivider(true));
}

// How far the total has come from this stage's threshold to the next, in percent. The stage must
// not be negative, which SetupProgressBar checks first. The result is not limited: a total under
// the stage's threshold gives a negative value, one past the next threshold more than 100.
float PopupSeasonalTicketMain::GetProgressBarPercent(int32_t total, int32_t stage) const {
    const auto& S = seasonalTicket->specialItemsByStages;
    if (stage >= seasonalTicket->LastStage()) return 100;
    const int32_t span = S[static_cast<size_t>(stage + 1)] - S[static_cast<size_t>(stage)];
    // Equal thresholds from the backend: the stage is as good as passed.
    if (span <= 0) return 100;
    return static_cast<float>(total - S[static_cast<size_t>(stage)]) * 100.f / static_cast<float>(span);
}

// Rows count from 0, so with 30 ticket rewards row 29 is the last. False without a ticket.
bool PopupSeasonalTicketMain::IsLastReward(int32_t row) const {
    return seasonalTicket && row >= static_cast<int32_t>(seasonalTicket->ticketRewards.size()) - 1;
}

// Sets the stage label, the counter and the bar from the total and the current stage. With
// thresholds 0, 10, 25, stage 1 and a total of 15, the counter reads 5/15 and the bar fills to a
// third.
void PopupSeasonalTicketMain::SetupProgressBar() {
    const SeasonalTicketData& data = *seasonalTicket->GetSeasonalTicketData();
    const auto& S = seasonalTicket->specialItemsByStages;
    const int32_t r = data.currentRewardLevel;
    const int32_t last = seasonalTicket->LastStage();
    const int32_t T = data.levelData.GetTotalSpecialItemCount();
    // The label names the stage being worked towards; at the last stage there is none further, so
    // it stays on the current number.
    if (auto* text = nextLevelText.get()) text->SetText(std::to_string(r >= last ? r : r + 1));
    if (S.empty() || r < 0 || r > last) {
        // A season without stages has nothing to fill towards.
        engine::Log::Error("SeasonalTicket: season " + std::to_string(seasonalTicket->versionNumber) +
                           " has no stage " + std::to_string(r) + "; the bar shows it complete");
        if (auto* text = counter.get()) text->SetText(KLocalization::Get("birthday2021_gratz"));
        StartCoroutine(FillBar(1));
        return;
    }
    const int32_t from = S[static_cast<size_t>(r)];
    // The index is held at the last stage, where r + 1 would run past the thresholds.
    const int32_t next = S[static_cast<size_t>(std::min(r + 1, last))];
    // A total below the stage's own threshold would give a negative count, so the congratulation
    // text stands in for it.
    if (auto* text = counter.get())
        text->SetText(T - from < 0 ? KLocalization::Get("birthday2021_gratz")
                                   : std::to_string(T - from) + "/" + std::to_string(next - from));
    if (r < last && next <= from)
        engine::Log::Error("SeasonalTicket: stages " + std::to_string(r) + " and " + std::to_string(r + 1) +
                           " have the same threshold; the bar shows the stage full");
    // The limit matters when the total is more than one stage ahead: at stage 1 of 0, 10, 25 a
    // total of 30 gives 133 percent, and the bar must stop at full.
    StartCoroutine(FillBar(std::clamp(GetProgressBarPercent(T, r) / 100.f, 0.f, 1.f)));
}

// Fills the bar from empty with a cubic curve, slow at first and fast at the end. For a target of
// 0.8 the bar stands at 0.1 halfway through, as 0.8 * 0.5 * 0.5 * 0.5 is 0.1.
engine::Routine PopupSeasonalTicketMain::FillBar(float target) {
    progressBarTarget = target;
    float elapsed = 0;
    for (;;) {
        // Capped at 1, so a long last frame still ends exactly on the target.
        const float t = std::min(elapsed / barFillSeconds, 1.f);
        // The image is looked up anew in each frame, because it may be gone after the wait.
        if (engine::Image* bar = progressBarForeground.get()) bar->SetFillAmount(target * t * t * t);
        if (t >= 1) co_return;
        co_await engine::NextFrame();
        elapsed += engine::Time::deltaTime();
    }
}

// Replaces the beast on the stand with the model for its evolution stage. Without an active ticket
// stage 0 is shown, whatever stage is stored.
void PopupSeasonalTicketMain::GetSeasonalBeast() {
    const bool ticket = seasonalTicket->IsTicketActive();
    const int32_t stage = ticket ? seasonalTicket->GetSeasonalTicketData()->beastEvolutionStage : 0;
    // The old model goes first, so a second call does not leave two beasts on the stand.
    if (engine::GameObject* old = beastModel.get()) engine::GameObject::Destroy(old);
    engine::GameObject* model = seasonalTicket->GetCurrentBeastTemplate(stage, beastSpawnPosition.get());
    if (!model) return;
    model->transform().SetLocalScale({220, 220, 1});
    beastModel = model->handle();
    // The orders are shifted rather than set, which keeps the parts of the beast in the same order
    // among themselves.
    for (auto* renderer : model->GetComponentsInChildren<engine::SpriteRenderer>(true))
        renderer->SetSortingOrder(renderer->sortingOrder() + 100);
    // The front limit rises by 300 while the sprites rise by 100, so a sprite that lay under the
    // limit before still does.
    for (auto* mask : model->GetComponentsInChildren<engine::SpriteMask>(true)) {
        mask->SetEnabled(true);
        mask->backSortingOrder = 0;
        mask->frontSortingOrder += 300;
    }
    for (auto* particles : model->GetComponentsInChildren<engine::ParticleSystem>(true))
        particles->SetSortingOrder(particles->sortingOrder() + 100);
}

// Prepares the sprites in the rows for clipping to the list's visible area. It works on the rows
// as they stand, so rows added later would not be covered.
void PopupSeasonalTicketMain::SetBeastMask() {
    engine::RectTransform* content = scrollViewContent.get();
    if (!content) return;
    // The particles of the beast rewards are switched off; the mask setting below is applied to
    // sprite renderers and does not reach them.
    for (const auto& row : scrollRewardObjects)
        if (auto* view = row.get())
            if (auto* top = view->rewardTop.get())
                if (engine::GameObject* root = top->beastRewardRoot.get())
                    for (auto* particles : root->GetComponentsInChildren<engine::ParticleSystem>(true))
                        particles->SetEnabled(false);
    for (auto* renderer : content->gameObject().GetComponentsInChildren<engine::SpriteRenderer>(true))
        renderer->maskInteraction = engine::SpriteMaskInteraction::VisibleInsideMask;
    // Masks that came with the row content are turned off, since a sprite set to show inside masks
    // would also show inside these.
    for (auto* mask : content->gameObject().GetComponentsInChildren<engine::SpriteMask>(true)) mask->SetEnabled(false);
}

// Lays out the list and the stand, then picks where the player's attention goes: the tutorial
// while it is unfinished, otherwise a scroll to the first reward still open. An inactive popup is
// left alone.
void PopupSeasonalTicketMain::InitUI() {
    if (!seasonalTicket || !gameObject().activeInHierarchy()) return;
    if (engine::ScrollRect* s = scroll.get()) {
        s->horizontal = false;
        s->vertical = true;
    }
    if (engine::RectTransform* content = scrollViewContent.get()) {
        content->gameObject().transform().SetLocalPosition({0, 0, 0});
        if (auto* grid = content->gameObject().GetComponent<engine::GridLayoutGroup>()) {
            grid->padding.top = 120;
            grid->padding.left = 122;
            grid->cellSize = {607.5f, 300};
            grid->spacing = {7.4f, 0};
            grid->startAxis = engine::GridLayoutGroup::Axis::Vertical;
            grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
        }
    }
    // The stand is moved only when it sits under another parent, and then stretched to fill its
    // new one.
    if (engine::GameObject* stand = beastHolder.get(); stand && portraitBeastHolder)
        if (stand->parent() != portraitBeastHolder.get()) {
            stand->SetParent(portraitBeastHolder.get(), false);
            if (auto* rt = stand->GetComponent<engine::RectTransform>()) rt->Stretch();
        }
    // The tutorial does its own scrolling, so the scroll to a claim must not start beside it.
    if (IsInTutorialPhase()) {
        ShowTutorial();
        return;
    }
    const SeasonalTicketData& data = *seasonalTicket->GetSeasonalTicketData();
    const int32_t r = data.currentRewardLevel;
    int32_t target = r;
    const auto claimed = [](const std::vector<int32_t>& list, int32_t stage) {
        return std::find(list.begin(), list.end(), stage) != list.end();
    };
    // Looks for the lowest passed stage with something to claim. At stage 4 with free rewards 0, 1
    // and 3 claimed, the list goes to row 2. Ticket rewards count here only with an active ticket
    // and the EightLives type. If nothing is open, the target stays the current stage.
    for (int32_t stage = 0; stage < r; ++stage) {
        const bool freeOpen = !claimed(data.claimedFreeRewardIndexes, stage);
        const bool ticketOpen = seasonalTicket->IsTicketActive() && !claimed(data.claimedTicketRewardIndexes, stage) &&
                                stage < static_cast<int32_t>(seasonalTicket->ticketRewards.size()) &&
                                seasonalTicket->ticketRewards[static_cast<size_t>(stage)].type == RewardType::EightLives;
        if (freeOpen || ticketOpen) {
            target = stage;
            break;
        }
    }
    StartCoroutine(ScrollTo(target, {}, scrollToClaimSeconds));
}

// Turns a row index into the scroll position, where 1 is the top and 0 the bottom. With the 300
// high cells and no vertical spacing that InitUI sets, row 3 of 30 gives 900 / 9000 = 0.1, hence
// 0.9.
float PopupSeasonalTicketMain::ScrollTargetFor(int32_t c) const {
    const engine::RectTransform* content = scrollViewContent.get();
    const auto* grid = content ? content->gameObject().GetComponent<engine::GridLayoutGroup>() : nullptr;
    const float h = grid ? grid->cellSize.y : 300.f;
    const float s = grid ? grid->spacing.y : 0.f;
    const int32_t n = seasonalTicket ? static_cast<int32_t>(seasonalTicket->ticketRewards.size()) : 0;
    const auto R = static_cast<int32_t>(scrollRewardObjects.size());
    // A season without stages has no rows to scroll to.
    if (R == 0 || h + s <= 0) return 1;
    const float x = (h + s * static_cast<float>(std::clamp(c, 0, n))) * static_cast<float>(c) /
                    ((h + s) * static_cast<float>(R));
    // Kept between 0 and 1: a negative index goes to the top, one past the end to the bottom.
    return x < 0 ? 1 : 1 - std::min(x, 1.f);
}

// Glides the list to a row at even speed and then calls onFinished, if there is one. The duration
// must be above zero, because the first pass already divides by it.
engine::Routine PopupSeasonalTicketMain::ScrollTo(int32_t c, std::function<void()> onFinished, float seconds) {
    // Gives the layout a frame to take in the rows just created before positions are read or set.
    co_await engine::NextFrame();
    engine::ScrollRect* s = scroll.get();
    const float target = ScrollTargetFor(c);
    const float start = s ? s->verticalNormalizedPosition() : target;
    float elapsed = 0;
    while (elapsed <= seconds) {
        // Looked up again after each wait, as the list may have gone in the meantime.
        if ((s = scroll.get()))
            s->SetVerticalNormalizedPosition(start + std::clamp(elapsed / seconds, 0.f, 1.f) * (target - start));
        co_await engine::NextFrame();
        elapsed += engine::Time::deltaTime();
    }
    // The loop can end a little short of the goal, so the exact position is set once more.
    if ((s = scroll.get())) s->SetVerticalNormalizedPosition(target);
    engine::RectTransform* content = scrollViewContent.get();
    // For the last child and beyond, a fixed position of the content replaces the calculated one.
    if (content && c >= content->gameObject().childCount() - 1) content->SetAnchoredPosition({0, 4120});
    if (onFinished) onFinished();
}

// Picks the tutorial up again if its stage has moved on; ShowTutorial ignores a stage it has
// already shown.
void PopupSeasonalTicketMain::AfterHidden() {
    if (seasonalTicket && IsInTutorialPhase()) ShowTutorial();
}

// Brings rows and buttons in line with the event's present state before the base class opens the
// popup. The active status is updated first, because the rows and the checks below depend on it.
void PopupSeasonalTicketMain::Open() {
    if (!seasonalTicket) return;
    seasonalTicket->UpdateAndCheckActiveStatus();
    for (const auto& row : scrollRewardObjects)
        if (auto* view = row.get()) {
            if (auto* top = view->rewardTop.get()) top->Refresh();
            if (auto* bottom = view->rewardBottom.get()) bottom->Refresh();
        }
    // The exchange and activation hints use the same spotlight and bubble, so one opening shows at
    // most one. While the exchange hint is up, CheckActivation is skipped as a whole, with its
    // button setup.
    bool hint = false;
    CheckExchange(hint);
    if (!hint) CheckActivation();
    CheckClaimAll();
    CheckPlay();
    // Comes after SetupProgressBar has written the counter, whose text it replaces.
    if (seasonalTicket->IsEventProgressCompleted()) CheckCompletition();
    // Stopped before it is started again, so that repeated openings do not leave several timers
    // writing the same label.
    StopCoroutine(countdown_);
    countdown_ = StartCoroutine(Countdown());
    PopupBase::Open();
}

// Swaps the counter for the exchange button while gold can be exchanged for progress. It sets
// hintShown to true when it shows the hint and otherwise leaves it untouched, so the caller must
// start with false.
void PopupSeasonalTicketMain::CheckExchange(bool& hintShown) {
    const bool exchange = !IsInTutorialPhase() && seasonalTicket->CanExchangeGoldForProgress();
    if (auto* text = counter.get()) text->gameObject().SetActive(!exchange);
    if (auto* b = exchangeButton.get()) b->gameObject().SetActive(exchange);
    if (!exchange) return;
    auto self = handle<PopupSeasonalTicketMain>();
    Bind(exchangeButton, [self] {
        if (auto* popups = Popups()) popups->ShowPopupNext(PopupType::PopupSeasonalTicketTimeUp);
        if (auto* popup = self.get()) popup->Hide();
    });
    // The button is bound before this point because the hint ends by pressing it.
    if (seasonalTicket->IsEventInPostEndPeriod() && !seasonalTicket->isExchangeTutorialComplete) {
        ShowExchangeTutorial();
        hintShown = true;
    }
}

// Turns the button into a plain label once the ticket is active; otherwise binds it and, late in
// the event, may point the player to it.
void PopupSeasonalTicketMain::CheckActivation() {
    engine::Button* b = activateButton.get();
    if (!b) return;
    if (seasonalTicket->IsTicketActive()) {
        // A localization element is given the new key if there is one; a bare text gets the
        // translated string directly.
        if (auto* element = b->gameObject().GetComponentInChildren<KLocalizationElement>(true))
            element->RefreshTranslation(activatedKey);
        else if (auto* label = b->gameObject().GetComponentInChildren<engine::Text>(true))
            label->SetText(KLocalization::Get(activatedKey));
        if (auto* image = b->gameObject().GetComponent<engine::Image>()) image->SetEnabled(false);
        if (auto* label = b->gameObject().GetComponentInChildren<engine::Text>(true)) label->SetColor(activatedTextColour);
        b->SetInteractable(false);
        return;
    }
    b->SetInteractable(true);
    auto self = handle<PopupSeasonalTicketMain>();
    Bind(activateButton, [self] {
        if (auto* popup = self.get()) popup->ActivatePressed();
    });
    // A player who has followed the exchange hint gets a day's pause before this one. If
    // activation ends at noon, the hint can come just after noon, or after noon the next day when
    // the exchange hint was followed.
    const double wait = seasonalTicket->isExchangeTutorialComplete ? 24 : 0;
    if (!IsInTutorialPhase() && seasonalTicket->IsEventInPostEndPeriod() && !seasonalTicket->isActivateTutorialComplete &&
        TimeProvider::Current().UtcNow() > seasonalTicket->activationEndTime.AddHours(wait))
        ShowActivateTutorial();
}

// Leads to the ticket's info popup and tells it whether the press came from the tutorial. Presses
// in the middle tutorial stages are ignored.
void PopupSeasonalTicketMain::ActivatePressed() {
    if (!CanActivateTicket()) return;
    if (auto* popups = Popups())
        popups->ShowPopupNext(PopupType::PopupSeasonalTicketTicketInfo, {isFromInitialTutorial});
    Hide();
}

// Offers to claim everything at once when a reward is open and the event is either past its end or
// completed, but not during the tutorial.
void PopupSeasonalTicketMain::CheckClaimAll() {
    engine::Button* b = claimAllPortraitButton.get();
    if (!b) return;
    const bool shown = !IsInTutorialPhase() && seasonalTicket->CanClaimAnyRewards() &&
                       (seasonalTicket->IsEventInPostEndPeriod() || seasonalTicket->IsEventProgressCompleted());
    // The button's parent is switched where it has one, so whatever else sits in that holder
    // appears and disappears with the button.
    SetActive(b->gameObject().parent() ? b->gameObject().parent() : &b->gameObject(), shown);
    if (!shown) return;
    // The season is asked for at the press instead of being captured, so one that has since gone
    // is not touched.
    Bind(claimAllPortraitButton, [] {
        if (SeasonalTicket* season = SeasonalTicket::Current()) season->ClaimAllRewards();
    });
}

void PopupSeasonalTicketMain::CheckPlay() {
    if (auto* b = playButtonPortrait.get())
        b->gameObject().SetActive(seasonalTicket->CanPlayerProgress() && !seasonalTicket->IsEventProgressCompleted());
}

void PopupSeasonalTicketMain::CheckCompletition() {
    if (auto* text = counter.get()) text->SetText(KLocalization::Get("birthday2021_gratz"));
}

// Rewrites the time left about once a second until the season is gone. Past the end it shows the
// expired text and keeps running.
engine::Routine PopupSeasonalTicketMain::Countdown() {
    co_await engine::EndOfFrame();
    const std::string expired = KLocalization::Get("jewel_results");
    for (;;) {
        const SeasonalTicket* season = SeasonalTicket::Current();
        if (!season) co_return;
        // Calculated from the clock on each pass rather than counted down, so late frames do not
        // add up to an error.
        const engine::TimeSpan left = season->activationEndTime - TimeProvider::Current().UtcNow();
        if (engine::Text* text = timerLabelPort.get())
            text->SetText(left.TotalSeconds() > 0 ? TimeConverter::ToTimerString(left) : expired);
        co_await engine::WaitForSeconds(1);
    }
}

// Opens the level on the current map directly. For a level in another chapter it loads that map
// part and leaves the request and level number on the live-ops service, since this popup hides.
void PopupSeasonalTicketMain::GoToChapterAndPlay(int32_t level) {
    const int32_t part = KChapters::GetChapterNumber(level);
    if (part == KSceneMap::currentMapPart) {
        if (auto* popups = Popups()) popups->ShowPopupLater(PopupType::PopupLevelPlay, {level}, true);
    } else {
        KSceneMap::LoadMapPart(part);
        if (LiveOpsService* liveOps = LiveOpsService::Instance()) {
            liveOps->shouldOpenPlayPopup = true;
            liveOps->playPopupLevelNumber = level;
        }
    }
    Hide();
}

// True before the tutorial has led anywhere and after it is over, not in between. Without a ticket
// it counts as the first stage.
bool PopupSeasonalTicketMain::CanActivateTicket() const {
    const Phase phase = seasonalTicket ? seasonalTicket->GetCurrentTutorialPhase() : Phase::FirstStage;
    return phase == Phase::FirstStage || phase == Phase::Completed;
}

bool PopupSeasonalTicketMain::IsInTutorialPhase() const {
    return seasonalTicket && seasonalTicket->GetCurrentTutorialPhase() != Phase::Completed;
}

// ---- Tutorial ----

void PopupSeasonalTicketMain::ChangeStage(Phase phase) {
    if (seasonalTicket) seasonalTicket->StartTutorial(phase);
}

// Shows the step for the ticket's current tutorial stage, once per stage. InitUI, AfterHidden and
// the third step may each call it, and the comparison with currentTutorialStage stops a repeat.
// The first stage has no step here.
void PopupSeasonalTicketMain::ShowTutorial() {
    if (!seasonalTicket || !gameObject().activeInHierarchy()) return;
    const Phase phase = seasonalTicket->GetCurrentTutorialPhase();
    if (phase == currentTutorialStage) return;
    HideTutorialBubble();
    switch (phase) {
        case Phase::FourthStage: TutorialFourthStage(0); break;
        case Phase::ThirdStage: TutorialThirdStage(); break;
        case Phase::SecondStage: TutorialSecondStage(0); break;
        default: break;
    }
    // Takes the phase read at the start, as the fourth step has already asked the ticket for
    // Completed by now.
    currentTutorialStage = phase;
}

// Removes the canvases that lifted elements for a step. They are held as handles, because a row
// may have gone with its canvas.
void PopupSeasonalTicketMain::ClearTutorialCanvases() {
    for (auto& canvas : tutorialCanvases_)
        if (engine::Canvas* c = canvas.get()) engine::GameObject::Destroy(c);
    tutorialCanvases_.clear();
}

// Points at the claim button of a free reward. If the first free reward is already claimed, or the
// row or its cell is missing, the third step is shown instead.
void PopupSeasonalTicketMain::TutorialSecondStage(int32_t row) {
    // Dragging is locked so that the button stays under the spotlight; ScrollTo still moves the
    // list from code.
    if (engine::ScrollRect* s = scroll.get()) s->vertical = false;
    const SeasonalTicketData& data = *seasonalTicket->GetSeasonalTicketData();
    const bool claimed = std::find(data.claimedFreeRewardIndexes.begin(), data.claimedFreeRewardIndexes.end(), 0) !=
                         data.claimedFreeRewardIndexes.end();
    SeasonalTicketScrollRewardObject* view =
        row < static_cast<int32_t>(scrollRewardObjects.size()) ? scrollRewardObjects[static_cast<size_t>(row)].get() : nullptr;
    SeasonalTicketRewardObject* cell = view ? view->rewardBottom.get() : nullptr;
    if (claimed || !cell) {
        TutorialThirdStage();
        return;
    }
    // Gives an element its own sorting so that it is drawn at the given order, and records the
    // canvas for ClearTutorialCanvases.
    auto addCanvas = [this](engine::GameObject& object, int order) {
        auto* canvas = object.GetComponent<engine::Canvas>();
        if (!canvas) canvas = object.AddComponent<engine::Canvas>();
        SetSortingOfATutorialElement(*canvas, true, order);
        tutorialCanvases_.push_back(canvas->handle<engine::Canvas>());
    };
    addCanvas(cell->gameObject(), 200);
    if (engine::GameObject* header = freeRewardsImage.get()) addCanvas(*header, 202);
    auto self = handle<PopupSeasonalTicketMain>();
    auto cellHandle = cell->handle<SeasonalTicketRewardObject>();
    // The hand waits for the scroll to finish, so it points at the button in its resting place.
    // Popup and cell are looked up again, because either may have gone meanwhile.
    StartCoroutine(ScrollTo(row, [self, cellHandle] {
        auto* popup = self.get();
        auto* c = cellHandle.get();
        engine::Button* claim = c ? c->claimButton.get() : nullptr;
        if (!popup || !claim) return;
        popup->ShowTutorialHand(
            [self, cellHandle] {
                auto* p = self.get();
                if (!p) return;
                if (auto* popups = Popups()) popups->HidePopup();
                p->ClearTutorialCanvases();
                // The stage changes before the claim is pressed, so an AfterHidden that follows
                // the claim finds the third stage and continues there.
                p->ChangeStage(Phase::ThirdStage);
                if (auto* c2 = cellHandle.get())
                    if (engine::Button* b = c2->claimButton.get()) b->Press();
            },
            &claim->gameObject(), handScale, handOrder, false, 0.11f);
        // The bubble hangs on the button's parent where there is one, beside the button rather
        // than inside it.
        engine::GameObject* anchor = claim->gameObject().parent() ? claim->gameObject().parent() : &claim->gameObject();
        popup->ShowTutorialBubble(anchor, KLocalization::Get("seasonal_ticket_tutorial_claim_first"), 15, -60, false,
                                  bubbleOrder);
    }, scrollToFirstSeconds));
}

// Explains the progress bar. A press asks for the fourth stage and calls ShowTutorial itself, as
// it opens no other popup whose closing could carry the tutorial on.
void PopupSeasonalTicketMain::TutorialThirdStage() {
    auto self = handle<PopupSeasonalTicketMain>();
    ShowTutorialHand(
        [self] {
            auto* p = self.get();
            if (!p) return;
            if (auto* popups = Popups()) popups->HidePopup();
            p->ChangeStage(Phase::FourthStage);
            p->ShowTutorial();
        },
        progressBarPanel.get(), handScale, handOrder, false, 0.13f);
    const std::string text = SkinText("TutorialEarn");
    if (!text.empty()) ShowTutorialBubble(progressBarBubblePoint.get(), text, 0, 0, false, bubbleOrder);
}

// Lifts the ticket rewards' header and the first ticket cell, and points at the activation button.
void PopupSeasonalTicketMain::TutorialFourthStage(int32_t row) {
    if (engine::ScrollRect* s = scroll.get()) s->vertical = true;
    auto addCanvas = [this](engine::GameObject* object, int order) {
        if (!object) return;
        auto* canvas = object->GetComponent<engine::Canvas>();
        if (!canvas) canvas = object->AddComponent<engine::Canvas>();
        // An order of 0 leaves the canvas with its own sorting settings, as for the ticket cell
        // below.
        if (order > 0) SetSortingOfATutorialElement(*canvas, true, order);
        tutorialCanvases_.push_back(canvas->handle<engine::Canvas>());
    };
    addCanvas(ticketRewardsImage.get(), 200);
    if (row < static_cast<int32_t>(scrollRewardObjects.size()))
        if (auto* view = scrollRewardObjects[static_cast<size_t>(row)].get())
            if (auto* top = view->rewardTop.get()) addCanvas(&top->gameObject(), 0);
    auto self = handle<PopupSeasonalTicketMain>();
    engine::Button* activate = activateButton.get();
    ShowTutorialHand(
        [self] {
            auto* p = self.get();
            if (!p) return;
            if (auto* popups = Popups()) popups->HidePopup();
            p->ClearTutorialCanvases();
            // Set before the press, because ActivatePressed passes it on to the info popup.
            p->isFromInitialTutorial = true;
            if (engine::Button* b = p->activateButton.get()) b->Press();
        },
        activate ? &activate->gameObject() : nullptr, handScale, handOrder, false, 0.12f);
    if (engine::ScrollRect* s = scroll.get()) s->vertical = false;
    // The tutorial is marked complete as soon as its last step is up, not at the press.
    // ActivatePressed refuses the fourth stage, so the press needs this to have happened.
    ChangeStage(Phase::Completed);
}

// Common path of the two late hints: a spotlight on the target and, if the skin has a text, a
// bubble. The member pointers name the flag to set and the button to press, both resolved at the
// press.
void PopupSeasonalTicketMain::ShowHint(bool SeasonalTicket::*followed, engine::Handle<engine::Button> PopupSeasonalTicketMain::*then,
                                       engine::GameObject* target, float spotSize, const char* skinKey,
                                       engine::GameObject* bubbleAt) {
    auto self = handle<PopupSeasonalTicketMain>();
    ShowTutorialHand(
        [self, followed, then] {
            auto* p = self.get();
            if (!p) return;
            if (auto* popups = Popups()) popups->HidePopup();
            // The flag is set when the hint is followed, not when it appears, so an ignored hint
            // can return at a later opening. It is saved before the press, because the press may
            // hide this popup.
            if (p->seasonalTicket) {
                p->seasonalTicket->*followed = true;
                p->seasonalTicket->SaveEventToPlayerPrefs();
            }
            if (engine::Button* b = (p->*then).get()) b->Press();
        },
        target, handScale, handOrder, false, spotSize);
    const std::string text = SkinText(skinKey);
    if (!text.empty() && bubbleAt) ShowTutorialBubble(bubbleAt, text, 0, 0, false, bubbleOrder);
}

// The spotlight rests on the progress bar panel, but following it presses the exchange button.
void PopupSeasonalTicketMain::ShowExchangeTutorial() {
    exchangeHintShown = true;
    ShowHint(&SeasonalTicket::isExchangeTutorialComplete, &PopupSeasonalTicketMain::exchangeButton,
             progressBarPanel.get(), 0.13f, "TimesUp", progressBarBubblePoint.get());
}

void PopupSeasonalTicketMain::ShowActivateTutorial() {
    activateHintShown = true;
    engine::GameObject* activate = activateButton ? &activateButton.get()->gameObject() : nullptr;
    ShowHint(&SeasonalTicket::isActivateTutorialComplete, &PopupSeasonalTicketMain::activateButton, activate, 0.11f,
             "LastChance", activate);
}

// Opens the spotlight above this popup; the callback is handed to it along with the target. The
// values form a plain ordered list, so their order must match what the spotlight reads.
void PopupSeasonalTicketMain::ShowTutorialHand(std::function<void()> callback, engine::GameObject* target, float scale,
                                               int order, bool canBeClosed, float spotSize, engine::Vector3 orientation) {
    // An x of 0 stands for no orientation given and is replaced by the mirrored one.
    if (orientation.x == 0) orientation = {-1, 1, 1};
    if (auto* popups = Popups())
        popups->ShowPopupOver(PopupType::PopupTutorialSpotlight,
                              {target, callback, scale, order, canBeClosed, spotSize, orientation});
}

// Moves the popup's one bubble to the target, so a new hint takes it away from the previous one.
// Nothing happens without a bubble or target.
void PopupSeasonalTicketMain::ShowTutorialBubble(engine::GameObject* target, const std::string& text, float x, float y,
                                                 bool flip, int order) {
    TutorialBubble* bubble = tutorialBubble.get();
    if (!bubble || !target) return;
    engine::GameObject& object = bubble->gameObject();
    object.SetActive(true);
    object.SetParent(target, false);
    if (auto* rt = object.GetComponent<engine::RectTransform>()) rt->SetAnchoredPosition({x, y});
    auto* canvas = object.GetComponent<engine::Canvas>();
    if (!canvas) canvas = object.AddComponent<engine::Canvas>();
    // The picture is mirrored by default, and flip shows it unmirrored.
    if (engine::Image* picture = bubble->image.get())
        picture->gameObject().transform().SetLocalScale({flip ? 1.f : -1.f, 1, 1});
    // The hint sits in front of the spotlight's button: taps on it go to what it points at.
    if (engine::Image* panel = bubble->image.get()) panel->SetRaycastTarget(false);
    if (engine::Text* label = bubble->text.get()) label->SetRaycastTarget(false);
    bubble->ShowNormal(text, 1.4f);
    // An order of 0 or less leaves the bubble's canvas sorting as it is.
    if (order > 0) SetSortingOfATutorialElement(*canvas, true, order);
}

// The bubble is switched off but stays under its last target until the next hint moves it.
void PopupSeasonalTicketMain::HideTutorialBubble() {
    if (TutorialBubble* bubble = tutorialBubble.get()) bubble->gameObject().SetActive(false);
}

// The override goes on first: a nested canvas follows its parent's sorting without it, and the
// layer and order would have no effect.
void PopupSeasonalTicketMain::SetSortingOfATutorialElement(engine::Canvas& canvas, bool overrideSorting, int order) {
    canvas.SetOverrideSorting(overrideSorting);
    canvas.SetSortingLayerName("Popup");
    canvas.SetSortingOrder(order);
}
