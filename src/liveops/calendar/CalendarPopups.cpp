/*
 * Shows the calendar popup, lets the player claim or buy back days, and handles the gold purchase
 * behind a missed day. PopupCalendarMain receives a live view of the event's days and passes it to
 * the present boxes, which call back when a missed day is pressed or a day can be claimed. Buying
 * opens PopupBirthdayPurchaseDay with a closure that it runs only after the payment went through.
 * Callbacks here can run after a popup or the days are gone, so they keep handles and positions
 * and look both up again when they fire.
 */
#include "liveops/calendar/CalendarPopups.h"

#include <algorithm>
#include <any>
#include <utility>

#include "analytics/KAnalyticsController.h"
#include "engine/Random.h"
#include "foundation/Extensions.h"
#include "foundation/InfoPopupUtil.h"
#include "foundation/KLocalization.h"
#include "liveops/LiveOpsService.h"
#include "player/KPlayer.h"
#include "shop/ShopManager.h"

namespace {

using PopupType = KSingletonePopupController::PopupType;

// May be null, so callers test it before use.
KSingletonePopupController* Popups() {
    return KSingletonePopupController::Instance();
}

// The position of `day` in `days`; -1 when it is not one of them.
int32_t IndexOf(const CalendarDays& days, const CalendarRewardsUnlockData& day) {
    // Goes by address, not content: the fourth element gives 3, while a copy of it gives -1.
    // Callers must pass a reference into the list itself.
    auto* list = days.get();
    if (!list || list->empty() || &day < list->data() || &day >= list->data() + list->size()) return -1;
    return static_cast<int32_t>(&day - list->data());
}

// A claim swaps available for collected, so the day keeps counting and the shown total does not
// drop.
bool Counts(const CalendarRewardsUnlockData& day) {
    return day.IsRewardAvailable || day.IsRewardCollected;
}

}  // namespace

// ---- The calendar ----

void PopupCalendarMain::OnShow(const Parameters& params) {
    // A missing parameter leaves the earlier value in place. The tooltips come last because they
    // need the sockets found by SetDataIntoSockets.
    PopupBase::OnShow(params);
    CalendarDays days;
    if (Extensions::TryGetElementAtIndex(params, 0, days)) {
        _calendarRewardsUnlockDatas = days;
        SetDataIntoSockets();
    }
    int32_t level = 0;
    if (Extensions::TryGetElementAtIndex(params, 1, level)) _levelToOpenNext = level;
    ShowTooltips();
}

void PopupCalendarMain::SetDataIntoSockets() {
    if (engine::GameObject* shown = portrait.get()) shown->SetActive(true);
    engine::GameObject* root = socketRootPortrait.get();
    // The sockets are expected on the first child of the root, which is where CalendarMainTemplate
    // puts them.
    engine::GameObject* first = root && root->childCount() > 0 ? root->GetChild(0) : nullptr;
    PresentSockets* sockets = first ? first->GetComponent<PresentSockets>() : nullptr;
    // Reset to an empty handle when nothing is found, so later calls skip the sockets and do not
    // reach for old ones.
    _presentSockets = sockets ? sockets->handle<PresentSockets>() : engine::Handle<PresentSockets>{};
    if (sockets && _calendarRewardsUnlockDatas.size() > 0) SetClaimables(_calendarRewardsUnlockDatas, *sockets);
}

// With 7 days, 2 collected and 1 waiting to be claimed, the text is "3/7".
std::string PopupCalendarMain::AmountText(const CalendarDays& days) {
    int32_t counted = 0;
    if (auto* list = days.get()) counted = static_cast<int32_t>(std::count_if(list->begin(), list->end(), Counts));
    return std::to_string(counted) + "/" + std::to_string(days.size());
}

// Runs when the popup is shown and again after a purchase, so boxes and count follow the changed
// days. The callbacks capture a handle and do nothing once the popup is gone.
void PopupCalendarMain::SetClaimables(const CalendarDays& days, PresentSockets& sockets) {
    auto self = handle<PopupCalendarMain>();
    sockets.InitClaimables(
        days, templateForReward,
        [self](int32_t index, CalendarRewardsUnlockData& day) {
            if (PopupCalendarMain* popup = self.get()) popup->PurchaseMissedReward(index, day);
        },
        [self](CalendarRewardsUnlockData& day, std::function<void()> openBox) {
            if (PopupCalendarMain* popup = self.get()) popup->SetClaimButtonForCurrent(day, std::move(openBox));
        });
    const std::string text = AmountText(days);
    for (const auto& amount : amounts)
        if (engine::Text* t = amount.get()) t->SetText(text);
}

void PopupCalendarMain::PurchaseMissedReward(int32_t index, CalendarRewardsUnlockData& day) {
    auto* popups = Popups();
    if (!popups) return;
    // The position is kept in place of the reference, because the days may have been replaced by
    // the time the purchase is answered.
    const int32_t position = IndexOf(_calendarRewardsUnlockDatas, day);
    auto self = handle<PopupCalendarMain>();
    const CalendarDays days = _calendarRewardsUnlockDatas;
    std::function<void()> afterPurchase = [self, days, index, position] {
        if (auto* analytics = KAnalyticsController::Instance()) analytics->CalendarRewardGot(index, false);
        // -1 cast to size_t would be a huge index, so it is raised to 0 for the lookup; the test
        // on the next line then rejects it.
        CalendarRewardsUnlockData* bought = days.at(static_cast<size_t>(std::max(position, 0)));
        if (position < 0 || !bought) return;
        // Set before Claim(), and outside the popup checks: a paid day is marked and saved even if
        // the calendar was closed meanwhile.
        bought->IsRewardAvailable = true;
        PopupCalendarMain* popup = self.get();
        if (popup)
            if (PresentSockets* sockets = popup->_presentSockets.get()) sockets->Claim(index);
        if (auto* service = LiveOpsService::Instance())
            if (Calendar* calendar = service->Calendar()) calendar->Save();
        // Draws the boxes again and renews the count, for example from "3/7" to "4/7".
        if (popup)
            if (PresentSockets* sockets = popup->_presentSockets.get()) popup->SetClaimables(days, *sockets);
    };
    popups->ShowPopupOver(PopupType::PopupBirthdayPurchaseDay, {std::move(afterPurchase), int32_t{0}});
}

// Shows the claim button, which the template leaves hidden, and binds it to this day. An unopened
// box takes two presses, one to open it and one to claim; a day already shown takes one.
void PopupCalendarMain::SetClaimButtonForCurrent(CalendarRewardsUnlockData& day, std::function<void()> openBox) {
    engine::Button* button = claim.get();
    if (!button) return;
    button->gameObject().SetActive(true);
    const int32_t position = IndexOf(_calendarRewardsUnlockDatas, day);
    auto self = handle<PopupCalendarMain>();
    const CalendarDays days = _calendarRewardsUnlockDatas;
    // Finds popup and day again at the press. A day outside the list, a closed popup or replaced
    // days make the press do nothing.
    auto claimDay = [self, days, position] {
        PopupCalendarMain* popup = self.get();
        CalendarRewardsUnlockData* live = position < 0 ? nullptr : days.at(static_cast<size_t>(position));
        if (popup && live) popup->ClaimReward(*live);
    };
    if (day.IsRewardShown) {
        Extensions::SetListenerWithSound(button->onClick, std::function<void()>(claimDay));
        return;
    }
    auto handleButton = button->handle<engine::Button>();
    Extensions::SetListenerWithSound(button->onClick, std::function<void()>([openBox, claimDay, handleButton] {
        if (openBox) openBox();
        // The button is reached through its handle again, since openBox() has run in between.
        if (engine::Button* live = handleButton.get())
            Extensions::SetListenerWithSound(live->onClick, std::function<void()>(claimDay));
    }));
}

void PopupCalendarMain::ClaimReward(CalendarRewardsUnlockData& day) {
    // Once: the reward popup and the closing animation leave the button within reach.
    if (day.IsRewardCollected) return;
    if (engine::Button* button = claim.get()) button->gameObject().SetActive(false);
    if (auto* popups = Popups())
        // On the newer canvas: drawn above the calendar while it closes.
        popups->ShowPopupOver(PopupType::PopupShopPurchase, {day.RewardItems, false, true, day.SkinId}, true);
    if (day.HasSkinItem()) {
        // Copied, so the callback does not depend on the day still existing when it runs.
        const std::string skinId = day.SkinId;
        InitializeSkinTutorial([skinId] {
            if (auto* popups = Popups()) popups->ShowPopupNext(PopupType::PopupMakeoverSelection, {skinId}, false);
        });
    }
    // Sets the collected flag that the check at the top relies on, then grants and saves. The
    // calendar closes only after that.
    day.ClaimReward();
    Close();
}

void PopupCalendarMain::InitializeSkinTutorial(std::function<void()> callback) {
    // The heroine's makeover surface is what the spotlight points at; no scene of this build has
    // it yet, so a skin item leads to no tutorial.
    (void)callback;
}

// Looks for something to claim or still to win today first, which needs no tooltip, then for
// missed days, then for a finished calendar. What remains is uncollected days yet to come. With
// days 0 to 2 collected and 3 to 6 ahead it returns -1 and sets `prizeTomorrow`.
int32_t PopupCalendarMain::OpeningTooltipBox(const CalendarDays& days, const std::function<size_t(size_t)>& pick,
                                             bool& prizeTomorrow) {
    // Cleared before the first return, so the caller can read it whatever the result.
    prizeTomorrow = false;
    auto* list = days.get();
    if (!list) return -1;
    std::vector<int32_t> missed;
    bool openToday = false;
    bool allCollected = true;
    for (size_t i = 0; i < list->size(); ++i) {
        const CalendarRewardsUnlockData& day = (*list)[i];
        if (day.IsMissed()) missed.push_back(static_cast<int32_t>(i));
        if (!day.IsRewardCollected) {
            allCollected = false;
            if (day.IsRewardAvailable || day.IsInCurrentDay()) openToday = true;
        }
    }
    if (openToday) return -1;
    // The remainder keeps the index within the list whatever `pick` returns; the empty test before
    // it rules out a division by zero.
    if (!missed.empty()) return missed[pick(missed.size()) % missed.size()];
    // An empty list also ends here with 0, as no day contradicted allCollected.
    if (allCollected) return 0;
    prizeTomorrow = true;
    return -1;
}

// The random choice is passed in as `pick`, which keeps OpeningTooltipBox itself free of
// randomness.
void PopupCalendarMain::ShowTooltips() {
    bool prizeTomorrow = false;
    const int32_t box = OpeningTooltipBox(
        _calendarRewardsUnlockDatas,
        [](size_t count) { return static_cast<size_t>(engine::Random::Global().Next(static_cast<int32_t>(count))); },
        prizeTomorrow);
    if (box >= 0) {
        if (PresentSockets* sockets = _presentSockets.get()) sockets->ShowTooltip(box);
    } else if (prizeTomorrow) {
        CalendarTooltip::Show(gameObject(), KLocalization::Get("birthday2021_prize_tomorrow"));
    }
}

// Uses the level number that came with the popup, or 1 if none did; it is not worked out again
// here.
void PopupCalendarMain::PlayNextLevel() {
    if (auto* popups = Popups()) popups->ShowPopupNext(PopupType::PopupLevelPlay, {_levelToOpenNext});
    Close();
}

void PopupCalendarMain::ShowInfo() {
    if (auto* popups = Popups()) popups->ShowPopupOver(PopupType::PopupCalendarInfo);
}

// ---- Info ----

void PopupCalendarInfo::ShowCalendar() {
    Close();
}

// ---- Buying a missed day back ----

void PopupBirthdayPurchaseDay::OnShow(const Parameters& params) {
    // Both parameters are read before the button is bound, since the press uses the id for the
    // payment reason and the answer uses the closure.
    PopupBase::OnShow(params);
    Extensions::TryGetElementAtIndex(params, 0, continueAfterPurchase);
    Extensions::TryGetElementAtIndex(params, 1, id);
    engine::Button* button = purchaseButton.get();
    if (!button) return;
    auto self = handle<PopupBirthdayPurchaseDay>();
    Extensions::SetListenerWithSound(button->onClick, std::function<void()>([self] {
        PopupBirthdayPurchaseDay* popup = self.get();
        if (!popup) return;
        // The backend decides whether the gold is there.
        KPlayer::RemovePlayerGold(kPrice, kReasonPrefix + std::to_string(popup->id), [self](bool connect, bool sync) {
            // The answer can arrive after the popup is gone, so the handle is checked a second
            // time.
            if (PopupBirthdayPurchaseDay* live = self.get()) live->AfterPurchase(connect, sync);
        });
    }));
}

// Three outcomes: no connection shows the connection notice, a connection without sync opens the
// shop, and both together run the stored action.
void PopupBirthdayPurchaseDay::AfterPurchase(bool connect, bool sync) {
    auto* popups = Popups();
    // Only the loading popup: an answer that comes without one must not take the calendar down.
    if (popups && popups->IsPopupOpened(PopupType::PopupLoading)) popups->ClosePopupByTypeReverse(PopupType::PopupLoading);
    if (!connect) {
        Hide();
        InfoPopupUtil::ShowConnectionProblem();
        return;
    }
    if (!sync) {
        Hide();
        ShopManager::OpenShop({std::string(kShopContext)}, false, false, false);
        return;
    }
    // Copied before Hide(), so the action does not depend on this popup's members afterwards. It
    // also runs with the popup already out of the way.
    auto action = continueAfterPurchase;
    Hide();
    if (action) action();
}

// AfterPurchase goes through here on each of its paths before it shows or runs anything else, so
// this popup has left the stack by then.
void PopupBirthdayPurchaseDay::Hide() {
    PopupBase::Hide();
    if (auto* popups = Popups()) popups->RemovePopupFromStack(popupType());
}
