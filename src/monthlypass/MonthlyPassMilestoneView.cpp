/*
 * Builds one track row in code and keeps it in step with the pass. The row's own data is the
 * master copy: bus messages change it, and UpdateUI() then pushes it into both reward cells and
 * the number badge. Rows are set up in the order Create(), Initialize(), UpdateUI(). Row 0 also
 * starts the first-reward tutorial when the main popup has finished opening during the onboarding.
 */
#include "monthlypass/MonthlyPassMilestoneView.h"

#include <string>

#include "engine/ui/DefaultControls.h"
#include "engine/ui/RectTransform.h"
#include "foundation/Notifier.h"
#include "levelflow/tutorials/HandTutorialData.h"
#include "monthlypass/MonthlyPassMessages.h"
#include "shell/popups/KSingletonePopupController.h"

namespace MonthlyPass::View {

namespace ces = CustomEventSystem;
using engine::Color;
using engine::DefaultControls;
using engine::GameObject;
using engine::RectTransform;

// The number and the claimed mark both fill the badge and would overlap until the first UpdateUI()
// hides one of them. The number given here only names and labels the row; messages are matched
// against the one in the ViewData.
MonthlyPassMilestoneView* MonthlyPassMilestoneView::Create(GameObject& parent, int32_t number) {
    GameObject* row = GameObject::Create("Milestone" + std::to_string(number), &parent);
    row->AddComponent<RectTransform>()->SetSizeDelta({500, Height});
    auto* view = row->AddComponent<MonthlyPassMilestoneView>();
    MonthlyPassRewardView* regular = MonthlyPassRewardView::Create(*row, "RegularReward", false);
    regular->gameObject().GetComponent<RectTransform>()->SetAnchoredPosition({-150, 0});
    MonthlyPassRewardView* premium = MonthlyPassRewardView::Create(*row, "PremiumReward", true);
    premium->gameObject().GetComponent<RectTransform>()->SetAnchoredPosition({150, 0});
    GameObject* badge = DefaultControls::CreateImage(row, "NumberBadge", {70, 70}, Color::FromRGBA8(250, 196, 60));
    badge->GetComponent<engine::Graphic>()->SetRaycastTarget(false);
    GameObject* text = DefaultControls::CreateText(badge, "Number", std::to_string(number), 30, Color::Black());
    text->GetComponent<RectTransform>()->Stretch();
    text->GetComponent<engine::Text>()->SetAlignment(engine::TextAnchor::MiddleCenter);
    GameObject* claimed = DefaultControls::CreateText(badge, "ClaimedIcon", "OK", 26, Color::FromRGBA8(30, 110, 40));
    claimed->GetComponent<RectTransform>()->Stretch();
    claimed->GetComponent<engine::Text>()->SetAlignment(engine::TextAnchor::MiddleCenter);
    view->normalRewardView = regular->handle<MonthlyPassRewardView>();
    view->premiumRewardView = premium->handle<MonthlyPassRewardView>();
    view->numberText = text->GetComponent<engine::Text>()->handle<engine::Text>();
    view->claimedIcon = claimed->handle();
    return view;
}

// Hands each cell its part of the data; the badge changes only with the next UpdateUI().
void MonthlyPassMilestoneView::Initialize(ViewData data) {
    _data = std::move(data);
    if (auto* cell = normalRewardView.get()) cell->Initialize(_data.Regular);
    if (auto* cell = premiumRewardView.get()) cell->Initialize(_data.Premium);
}

// Overwrites the cells' data with the row's, so a change made only on a cell is lost here. Change
// the row's data first, as the message handlers do.
void MonthlyPassMilestoneView::UpdateUI() {
    MonthlyPassRewardView* regular = normalRewardView.get();
    MonthlyPassRewardView* premium = premiumRewardView.get();
    if (regular) {
        regular->Data() = _data.Regular;
        regular->UpdateUI();
    }
    if (premium) {
        premium->Data() = _data.Premium;
        premium->UpdateUI();
    }
    // Only the free reward decides between number and mark; a claimed premium reward leaves the
    // number showing.
    if (engine::Text* text = numberText.get()) {
        text->SetText(std::to_string(_data.MilestoneNumber));
        text->gameObject().SetActive(!_data.Regular.Claimed);
    }
    if (GameObject* mark = claimedIcon.get()) mark->SetActive(_data.Regular.Claimed);
}

// A premium reward counts only if the row and the cell both have premium active, so the two flags
// must be changed together.
bool MonthlyPassMilestoneView::IsClaimable() const {
    const auto claimable = [](const MonthlyPassRewardView::ViewData& d) {
        return !d.Locked && !d.Claimed && (!d.Premium || d.PremiumActivated);
    };
    return claimable(_data.Regular) || (_data.PremiumActivated && claimable(_data.Premium));
}

// Without premium the free reward is enough. A row with only that one claimed therefore stops
// being claimed once premium is activated.
bool MonthlyPassMilestoneView::IsClaimed() const {
    return _data.Regular.Claimed && (!_data.PremiumActivated || _data.Premium.Claimed);
}

// Subscribes on the first enabling only and keeps listening while disabled, so a hidden row does
// not miss a claim.
void MonthlyPassMilestoneView::OnEnable() {
    if (_subscribed) return;
    _subscribed = true;
    auto& bus = ces::Notifier::Instance();
    _subscriptions.push_back(
        bus.Subscribe<ces::MonthlyPassMilestoneClaimedMessage>([this](const ces::MonthlyPassMilestoneClaimedMessage& m) {
            if (m.MilestoneNumber != _data.MilestoneNumber) return;
            (m.IsPremium ? _data.Premium : _data.Regular).MarkAsClaimed();
            UpdateUI();
        }));
    _subscriptions.push_back(
        bus.Subscribe<ces::MonthlyPassPremiumActivatedMessage>([this](const ces::MonthlyPassPremiumActivatedMessage&) {
            _data.PremiumActivated = true;
            _data.Premium.MarkPremiumActivated();
            _data.Regular.MarkPremiumActivated();
            // The same rule as in the milestone service: premium alone does not open a reward
            // whose milestone is not filled yet.
            if (!_data.Regular.Locked) _data.Premium.MarkAsUnlocked();
            UpdateUI();
        }));
    _subscriptions.push_back(bus.Subscribe<ces::MonthlyPassMainPopupFinishedOpeningMessage>(
        [this](const ces::MonthlyPassMainPopupFinishedOpeningMessage&) {
            if (_data.MilestoneNumber == 0 && _data.OnboardingFlowInProgress) OpenFirstRewardTutorial();
        }));
}

// The handlers capture this row's address, so they must not outlive it.
void MonthlyPassMilestoneView::OnDestroy() { _subscriptions.clear(); }

void MonthlyPassMilestoneView::OpenFirstRewardTutorial() {
    MonthlyPassRewardView* regular = normalRewardView.get();
    auto* popups = KSingletonePopupController::Instance();
    // Checked before subscribing, so the cell does not wait for a tutorial that cannot be shown.
    if (!regular || !popups) return;
    regular->SubscribeToTutorialAction();
    HandTutorialData hand;
    // Without a claim button the tutorial still opens, but the hand gets no object to point to.
    if (GameObject* button = regular->ClaimButtonObject()) hand.pointToObject = button->handle();
    hand.rotationPortrait = {0, 0, 180};
    hand.scalePortrait = {1, 1, 1};
    popups->ShowPopupOver(KSingletonePopupController::PopupType::PopupTutorial,
                          {MonthlyPassFirstRewardTutorialSignal{regular->transform().position()}, hand}, true);
}

}  // namespace MonthlyPass::View
