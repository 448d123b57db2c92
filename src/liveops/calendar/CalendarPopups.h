#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "liveops/Calendar.h"
#include "liveops/calendar/CalendarViews.h"
#include "shell/popups/PopupBase.h"

// The calendar: one present box per day, the count of days won, and the claim button.
// Parameters: (CalendarDays, the level to play next).
class PopupCalendarMain : public PopupBase {
public:
    engine::Handle<engine::GameObject> portrait;
    engine::Handle<engine::GameObject> socketRootPortrait;
    std::vector<engine::Handle<engine::Text>> amounts;
    std::string templateForReward;
    engine::Handle<engine::Button> claim;

    int32_t _levelToOpenNext = 1;
    CalendarDays _calendarRewardsUnlockDatas;
    engine::Handle<PresentSockets> _presentSockets;

    PopupType popupType() const override { return PopupType::PopupCalendarMain; }
    void OnShow(const Parameters& params) override;

    void SetDataIntoSockets();
    void SetClaimables(const CalendarDays& days, PresentSockets& sockets);
    void PurchaseMissedReward(int32_t index, CalendarRewardsUnlockData& day);
    void SetClaimButtonForCurrent(CalendarRewardsUnlockData& day, std::function<void()> openBox);
    void ClaimReward(CalendarRewardsUnlockData& day);
    void InitializeSkinTutorial(std::function<void()> callback);
    void ShowTooltips();
    void PlayNextLevel();
    void ShowInfo();

    // "{0}/{1}": days available or collected over the day count.
    static std::string AmountText(const CalendarDays& days);
    // The box the opening tooltip points at: -1 for none, else a box index, chosen with `pick`
    // among the missed days (box 0 when every day is collected and none missed). `prizeTomorrow`
    // is set when the popup itself gets the tooltip instead.
    static int32_t OpeningTooltipBox(const CalendarDays& days, const std::function<size_t(size_t)>& pick,
                                     bool& prizeTomorrow);
};

// What the calendar is; closing it lets the calendar below (or queued after it) show.
class PopupCalendarInfo : public PopupBase {
public:
    PopupType popupType() const override { return PopupType::PopupCalendarInfo; }
    void ShowCalendar();
};

// Buys a missed day back for gold. Parameters: (what to do once bought, the gift's id).
class PopupBirthdayPurchaseDay : public PopupBase {
public:
    static constexpr int32_t kPrice = 5;
    static constexpr const char* kReasonPrefix = "BirthdayGift_";
    static constexpr const char* kShopContext = "PopupBirthdayPurchaseDay";

    engine::Handle<engine::Button> purchaseButton;
    std::function<void()> continueAfterPurchase;
    int32_t id = 0;

    PopupType popupType() const override { return PopupType::PopupBirthdayPurchaseDay; }
    void OnShow(const Parameters& params) override;
    void Hide() override;
    void AfterPurchase(bool connect, bool sync);
};
