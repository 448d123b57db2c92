/*
 * Shows the days of the prize cycle and pays out today's prize once. KDailyPrize::CheckShowPopup
 * passes in the day and a copy of the table; OnShow fills the day views from them, wires the claim
 * button and logs the showing. Claim then records the claim, queues the reveal, hides the popup
 * and hands the day to KDailyPrize::ClaimReward. The views and the button that OnShow works on are
 * made in RegisterTemplate.
 */
#include "liveops/DailyPrizePopup.h"

#include <any>

#include "analytics/EvReward.h"
#include "analytics/KAnalyticsController.h"
#include "analytics/SnowPlowAnalyticsManager.h"
#include "engine/Templates.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "foundation/KLocalization.h"
#include "foundation/RewardTypeNames.h"
#include "foundation/TimeProvider.h"
#include "liveops/KDailyPrize.h"
#include "shell/popups/PlainPopupPanel.h"
#include "shell/popups/PopupText.h"
#include "shop/PopupShopPurchase.h"

namespace {

constexpr int32_t kDayViews = 5;

}  // namespace

void DailyPrizePopup::OnShow(const Parameters& params) {
    PopupBase::OnShow(params);
    // The pointer form of any_cast gives null for another type instead of throwing, so a wrong
    // count and a wrong type both end in Hide before a view is filled or an event logged.
    const PopupData* given = params.size() == 1 ? std::any_cast<PopupData>(&params[0]) : nullptr;
    if (!given) {
        Hide();
        return;
    }
    data = *given;
    // Days count from 1 and views from 0: day 3 gives index 2, so views 0 and 1 are past and view
    // 2 is today.
    todayIndex = data.today - 1;
    for (size_t i = 0; i < dayViews.size(); ++i) {
        DailyPrizeDayView* view = dayViews[i].get();
        if (!view) continue;
        // A shorter delivered table leaves its last views empty.
        if (i >= data.table.size()) {
            view->SetEmpty();
            continue;
        }
        const int32_t index = static_cast<int32_t>(i);
        view->SetData({index + 1, index == todayIndex, index < todayIndex, data.table[i].rewardItems});
    }
    // The dimmed background's tap fires the claim button too.
    if (engine::Button* b = claimButton.get())
        Extensions::SetListenerWithSound(b->onClick, PlainPopupPanel::Call(*this, &DailyPrizePopup::Claim));

    if (auto* hub = KAnalyticsController::Instance()) hub->EvDailyPrize(data.today);
    // A day outside the table, or one without rewards, is still logged, with an empty reward name.
    // On a day of several rewards the first one names the event.
    const bool hasDay = todayIndex >= 0 && static_cast<size_t>(todayIndex) < data.table.size();
    const auto* first = hasDay && !data.table[static_cast<size_t>(todayIndex)].rewardItems.empty()
                            ? &data.table[static_cast<size_t>(todayIndex)].rewardItems.front()
                            : nullptr;
    if (auto* pipeline = FHAnalytics::SnowPlowAnalyticsManager::Instance())
        pipeline->LogEvent(FHAnalytics::EvReward(first ? std::string(RewardTypeName(first->type)) : std::string(),
                                                 KDailyPrize::RewardEventReason, pipeline->GetGroupId("", -1)));
}

void DailyPrizePopup::Claim() {
    // The button and the background tap both end up here, so a second tap must not queue another
    // reveal or grant again.
    if (claimed_) return;
    claimed_ = true;
    const int32_t day = data.today;
    // Written before the grant, so a failed grant cannot offer the same day twice.
    KDailyPrizeData::SetLastSavedDateTime(TimeProvider::Current().Now());
    KDailyPrizeData::SetCurrentDayIndex(day);
    // Queued while this popup still stands, so that closing it brings up the reveal and not
    // another waiting popup.
    const size_t index = static_cast<size_t>(day - 1);
    // Day 0 turns into a huge unsigned index; the range test keeps it away from the table.
    if (day >= 1 && index < data.table.size())
        if (auto* popups = KSingletonePopupController::Instance())
            popups->ShowPopupNext(PopupType::PopupShopPurchase,
                                  PopupShopPurchase::Params(data.table[index].rewardItems, true));
    Hide();
    // The grant takes its rewards from KDailyPrize::rewardData, the table of the last load, while
    // the reveal above uses this popup's own copy.
    KDailyPrize::ClaimReward(day);
}

void DailyPrizePopup::RegisterTemplate() {
    RewardItem::RegisterTemplate();
    engine::Templates::Register(TemplateName, [](engine::GameObject& root) {
        auto* popup = PlainPopupPanel::MakeRoot<DailyPrizePopup>(root);
        PlainPopupPanel look;
        look.size = {480, 800};
        look.colour = engine::Color::FromRGBA8(58, 40, 104);
        look.lines = {{"Title", 38, -48, 56}, {"Subtitle", 22, -92, 30}};
        look.buttons = {{"ButtonClaim", KLocalization::Get("daily_prize_claim"), 0, 220, nullptr}};
        // The indexes below rely on the parts coming back in the order described above: lines[0]
        // is the title, lines[1] the subtitle.
        const PlainPopupPanel::Parts parts = look.Build(root);
        parts.lines[0]->SetText(KLocalization::Get("daily_prize_title"));
        parts.lines[1]->SetText(KLocalization::Get("daily_prize_subtitle"));
        popup->claimButton = parts.buttons[0];
        // The fader's tap goes through the close button: here that is the claim.
        popup->closeButton = parts.buttons[0];

        engine::GameObject* days = engine::GameObject::Create("Days", parts.panel);
        auto* rt = days->AddComponent<engine::RectTransform>();
        rt->SetAnchors({0.5f, 1}, {0.5f, 1});
        rt->SetPivot({0.5f, 1});
        rt->SetSizeDelta({440, 580});
        rt->SetAnchoredPosition({0, -124});
        auto* layout = days->AddComponent<engine::VerticalLayoutGroup>();
        // Five views of height 100 with four gaps of 16 take 564, which fits the container's 580.
        layout->spacing = 16;
        layout->childAlignment = engine::TextAnchor::UpperCenter;
        layout->childForceExpandWidth = false;
        layout->childForceExpandHeight = false;
        for (int32_t i = 0; i < kDayViews; ++i) {
            DailyPrizeDayView* view = DailyPrizeDayView::Create(*days, "Day" + std::to_string(i + 1), {420, 100});
            popup->dayViews.push_back(view->handle<DailyPrizeDayView>());
        }
        PopupText::DefaultAnimator(root, "PopupDefault");
    });
}
