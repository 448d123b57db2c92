/*
 * Draws the calendar's days and its map button. A popup hands its days to
 * PresentSockets::InitClaimables, which gives each box its day; the box lays out reward cells
 * through CalendarRewardCells::Lay, then picks its animation and tap action from the day's state.
 * ClaimableReward does the same for a plain cell, without setting a tap action. Tap and claim
 * callbacks hold handles instead of raw pointers, because they can run after the view is gone.
 * CalendarButton works apart from these and counts down to the event's end.
 */
#include "liveops/calendar/CalendarViews.h"

#include <algorithm>
#include <utility>

#include "engine/Templates.h"
#include "engine/ui/RectTransform.h"
#include "foundation/Extensions.h"
#include "foundation/KLocalization.h"
#include "foundation/TimeConverter.h"
#include "foundation/TimeProvider.h"
#include "player/KPlayer.h"
#include "shell/ui/Tooltip.h"
#include "shop/RewardItem.h"

namespace {

constexpr float kSingleRewardScale = 1.5f;

// Replaces the colours outright instead of blending them, so the cell's own tint is lost; with the
// default fadedColour the picture and the count become white at 0.3 opacity.
void Fade(RewardItem& cell, engine::Color faded) {
    if (engine::Image* image = cell.image.get()) image->SetColor(faded);
    if (engine::Text* count = cell.countText.get()) count->SetColor(faded);
}

// The colours are copied, changed and assigned back as a whole, which keeps the button's other
// state colours.
void SetNormalColour(engine::Button& button, engine::Color colour) {
    auto colours = button.colors;
    colours.normalColor = colour;
    button.colors = colours;
}

}  // namespace

void CalendarTooltip::Show(engine::GameObject& on, const std::string& text) {
    Tooltip::CreateNew(on.transform(), text, kOptions, kSeconds, nullptr, 1);
}

// ---- Reward cells ----

void CalendarRewardCells::Lay(const CalendarRewardsUnlockData& day, const std::string& rewardTemplate,
                              const std::function<void()>& onSkinItem) {
    // Cells of an earlier layout go first, or laying the same day twice would stack them. Handles
    // whose cell is already gone are skipped.
    for (const auto& cell : made)
        if (RewardItem* live = cell.get()) engine::GameObject::Destroy(&live->gameObject());
    made.clear();
    // Skin items count here too: a day with one skin item and one other reward is not single, so
    // the other reward uses rewardPositions and keeps its normal scale.
    const bool single = day.RewardItems.size() == 1;
    for (size_t i = 0; i < day.RewardItems.size(); ++i) {
        const Reward& reward = day.RewardItems[i];
        if (reward.type == RewardType::SkinItem) {
            if (engine::Image* image = skinImage.get()) {
                // The makeover catalogue ships no item pictures yet: the template's own tint shows.
                image->gameObject().SetActive(true);
                if (day.IsRewardCollected) image->SetColor(fadedColour);
            }
            if (onSkinItem) onSkinItem();
            continue;
        }
        // The index wraps round the places: with two of them, rewards 0, 1 and 2 go to places 0, 1
        // and 0. A skin item uses up its index although it makes no cell. A reward whose place is
        // missing is left out.
        engine::GameObject* parent =
            single ? rewardPosition.get()
                   : (rewardPositions.empty() ? nullptr : rewardPositions[i % rewardPositions.size()].get());
        if (!parent) continue;
        engine::GameObject* made_ = engine::Templates::Instantiate(rewardTemplate, parent);
        auto* cell = made_ ? made_->GetComponent<RewardItem>() : nullptr;
        // An instance without a RewardItem is destroyed at once, since it would never enter made
        // and no later Lay could remove it.
        if (!cell) {
            if (made_) engine::GameObject::Destroy(made_);
            continue;
        }
        cell->Init(reward.type, true, false, nullptr);
        cell->SetCount(reward.GetAmountString());
        // Fading takes precedence over enlarging: a collected single reward is faded at its normal
        // size, an uncollected one grows to 1.5 times the scale its template gave it.
        if (day.IsRewardCollected)
            Fade(*cell, fadedColour);
        else if (single)
            cell->transform().SetLocalScale(cell->transform().localScale() * kSingleRewardScale);
        made.push_back(cell->handle<RewardItem>());
    }
}

// ---- Present box ----

void PresentBox::Awake() {
    // References already set are kept; only missing ones are looked up on the object or among its
    // children.
    if (!_animator.get())
        if (auto* a = gameObject().GetComponent<engine::Animator>()) _animator = a->handle<engine::Animator>();
    if (!_btnToClick.get())
        if (auto* b = gameObject().GetComponentInChildren<engine::Button>(true)) _btnToClick = b->handle<engine::Button>();
    // The button stays off until SetBoxStates gives it an action.
    if (engine::Button* button = _btnToClick.get()) button->SetInteractable(false);
    if (engine::Image* image = cells.skinImage.get()) image->gameObject().SetActive(false);
}

// The index and day must be stored before the two steps below, which read them. The states come
// last, so they override what SetBoxRewards played for a skin item.
void PresentBox::Init(int32_t index, CalendarRewardsUnlockData& day, const std::string& rewardTemplate,
                      MissedDayAction missedDayAction) {
    _index = index;
    _data = &day;
    SetBoxRewards(rewardTemplate);
    SetBoxStates(std::move(missedDayAction));
}

// The names are kept even when there is no animator, so boxState and raysState still report the
// last request. Both arguments are taken by value because SetBoxRewards may pass on boxState_
// itself.
void PresentBox::Play(std::string box, std::string rays) {
    boxState_ = std::move(box);
    raysState_ = std::move(rays);
    if (engine::Animator* a = _animator.get()) {
        a->Play(boxState_, -1, 0);
        a->Play(raysState_, -1, 0);
    }
}

void PresentBox::SetBoxRewards(const std::string& rewardTemplate) {
    // Hidden before Lay, which shows the picture again only if the day holds a skin item.
    if (engine::Image* image = cells.skinImage.get()) image->gameObject().SetActive(false);
    const CalendarRewardsUnlockData& day = *_data;
    cells.Lay(day, rewardTemplate, [this, &day] {
        // A collected day shows the open box; otherwise the box keeps its last state, or idles if
        // it has none yet. Lay runs this callback before it returns, so capturing day by reference
        // is enough.
        Play(day.IsRewardCollected ? std::string(PresentBoxOpened) : boxState_.empty() ? PresentBoxIdle : boxState_,
             RaysClosed);
    });
}

// The order of the checks decides: missed, then collected, then not yet open, and what remains is
// a day that is available or current.
void PresentBox::SetBoxStates(MissedDayAction missedDayAction) {
    engine::Button* button = _btnToClick.get();
    CalendarRewardsUnlockData& day = *_data;
    const auto press = [button](std::function<void()> action) {
        if (!button) return;
        Extensions::SetListener(button->onClick, std::move(action));
        button->SetInteractable(true);
    };
    if (day.IsMissed()) {
        Play(PresentBoxLocked, RaysClosed);
        const int32_t index = _index;
        auto self = handle<PresentBox>();
        // The day is looked up again at the tap, so the action gets the entry the list holds then,
        // and nothing happens if the box or its day has gone.
        press([missedDayAction, index, self] {
            PresentBox* box = self.get();
            CalendarRewardsUnlockData* live = box ? box->data() : nullptr;
            if (missedDayAction && live) missedDayAction(index, *live);
        });
        return;
    }
    if (day.IsRewardCollected) {
        Play(PresentBoxOpened, RaysClosed);
        if (button) button->onClick.RemoveAllListeners();
        return;
    }
    if (!day.IsRewardAvailable && !day.IsInCurrentDay()) {
        Play(PresentBoxIdle, RaysClosed);
        auto self = handle<PresentBox>();
        press([self] {
            PresentBox* box = self.get();
            CalendarRewardsUnlockData* day = box ? box->data() : nullptr;
            if (!day) return;
            engine::GameObject* live = &box->gameObject();
            // Taking a day off the time to the reward's end gives the wait until its last 24 hours
            // begin: an end 30 hours away shows 6 hours. An end 20 hours away would give minus 4,
            // which is raised to zero.
            engine::TimeSpan wait = day->RewardEndTime() - TimeProvider::Current().Now().AddDays(1);
            if (wait < engine::TimeSpan()) wait = engine::TimeSpan();
            CalendarTooltip::Show(*live, TimeConverter::ToTimerString(wait));
        });
        return;
    }
    // IsRewardShown is set by Claim, so a box opened earlier comes back as ready with its rays,
    // while one not yet opened only explains itself when tapped.
    if (day.IsRewardShown) {
        Play(PresentBoxReady, RaysOpened);
    } else {
        Play(PresentBoxCurrent, RaysClosed);
        auto handle = gameObject().handle();
        press([handle] {
            if (engine::GameObject* live = handle.get())
                CalendarTooltip::Show(*live, KLocalization::Get("birthday2021_pass_one_today"));
        });
    }
    if (button) SetNormalColour(*button, engine::Color::White());
}

// Without a source_ this returns the pointer given to Init, so that day must outlive the box's use
// of it.
CalendarRewardsUnlockData* PresentBox::data() const {
    // Through the calendar's list when the box was laid out from one: it may have been replaced.
    if (source_) return source_->at(static_cast<size_t>(_index));
    return _data;
}

// Marking the day as shown makes the next layout choose the ready state.
void PresentBox::Claim() {
    Play(PresentBoxOpen, RaysOpened);
    if (CalendarRewardsUnlockData* day = data()) day->IsRewardShown = true;
}

// ---- The boxes ----

PresentBox* PresentSockets::Box(int32_t index) const {
    if (index < 0 || static_cast<size_t>(index) >= presentBoxes.size()) return nullptr;
    return presentBoxes[static_cast<size_t>(index)].get();
}

void PresentSockets::InitClaimables(const CalendarDays& days, const std::string& rewardTemplate,
                                    PresentBox::MissedDayAction missedDayAction, ClaimListener claimListener) {
    for (size_t i = 0; i < presentBoxes.size(); ++i) {
        PresentBox* box = presentBoxes[i].get();
        CalendarRewardsUnlockData* day = days.at(i);
        // A box without a day keeps its template look.
        if (!box || !day) continue;
        // From here on data() finds the day through the list instead of the pointer passed to
        // Init.
        box->source_ = days;
        box->Init(static_cast<int32_t>(i), *day, rewardTemplate, missedDayAction);
        if (!day->IsRewardAvailable) continue;
        CalendarTooltip::Show(box->gameObject(), KLocalization::Get("birthday2022_info_2"));
        if (claimListener) {
            auto handle = box->handle<PresentBox>();
            // The listener decides when to open the box and may keep this callback, hence the
            // handle.
            claimListener(*day, [handle] {
                if (PresentBox* live = handle.get()) live->Claim();
            });
        }
    }
}

void PresentSockets::Claim(int32_t index) {
    if (PresentBox* box = Box(index)) box->Claim();
}

void PresentSockets::ShowTooltip(int32_t index) {
    if (PresentBox* box = Box(index)) CalendarTooltip::Show(box->gameObject(), KLocalization::Get("birthday2022_missed_days"));
}

// ---- The plain day cell ----

void ClaimableReward::Play(const char* state) {
    state_ = state;
    if (engine::Animator* a = giftAnimator.get()) a->Play(state, -1, 0);
}

void ClaimableReward::Init(CalendarRewardsUnlockData& data, const std::string& rewardTemplate) {
    if (engine::Image* image = cells.skinImage.get()) image->gameObject().SetActive(false);
    cells.Lay(data, rewardTemplate, nullptr);
    const auto show = [](const engine::Handle<engine::GameObject>& object, bool shown) {
        if (engine::GameObject* live = object.get()) live->SetActive(shown);
    };
    // All four markers are cleared first, so a cell that is laid out again keeps none from its
    // former state.
    show(locker, false);
    show(checkmark, false);
    show(glow, false);
    show(rays, false);
    engine::Button* button = btnToClick.get();
    if (data.IsMissed()) {
        show(locker, true);
        if (button) button->SetInteractable(true);
    } else if (data.IsRewardCollected) {
        Play("Opened");
        show(checkmark, true);
    } else if (data.IsRewardAvailable || data.IsInCurrentDay()) {
        // No animation is asked for here, so state() keeps its former value.
        show(glow, true);
        if (button) SetNormalColour(*button, engine::Color::White());
    } else {
        Play("Closed");
    }
}

void ClaimableReward::Claim() {
    Play("Open");
    if (engine::GameObject* r = rays.get()) r->SetActive(true);
    // Played directly on the animator, so state() still reports "Open". The rays object is
    // switched on beforehand.
    if (engine::Animator* a = giftAnimator.get()) a->Play("GreenRaysOpen", -1, 0);
    if (engine::GameObject* g = glow.get()) g->SetActive(false);
}

// ---- Map button ----

void CalendarButton::Initialize(engine::GameObject* root, int32_t minLevel, engine::DateTime endTime,
                                std::function<void()> onMapIconClick) {
    MapButtonHandler::Initialize(root);
    SetCallback(minLevel, endTime, std::move(onMapIconClick));
}

// With a minLevel of 10, a player with 9 level scores gets a hidden button with no countdown or
// click action; with 10 the button is set up.
void CalendarButton::SetCallback(int32_t minLevel, engine::DateTime endTime, std::function<void()> onMapIconClick) {
    if (KPlayer::GetLevelScoresCount() < minLevel) {
        gameObject().SetActive(false);
        return;
    }
    SetTime(endTime);
    if (engine::Button* button = eventButton.get()) Extensions::SetListener(button->onClick, std::move(onMapIconClick));
}

void CalendarButton::SetTime(engine::DateTime endTime) {
    // Stops the former countdown first, or two would write to the same text. An inactive button
    // starts none.
    _enumerator.Stop();
    if (!gameObject().activeInHierarchy()) return;
    _enumerator = StartCoroutine(Countdown(endTime));
}

engine::Routine CalendarButton::Countdown(engine::DateTime endTime) {
    for (;;) {
        // The time left is worked out from the clock on every pass, so late wake-ups do not add
        // up. If the end has already passed, the loop stops before writing any text and the button
        // is hidden.
        const engine::TimeSpan remaining = endTime - TimeProvider::Current().Now();
        if (remaining <= engine::TimeSpan()) break;
        if (engine::Text* text = eventDurationText.get()) text->SetText(TimeConverter::ToTimerString(remaining));
        co_await engine::WaitForSeconds(RefreshSeconds);
    }
    gameObject().SetActive(false);
}
