/*
 * Fills the pass tab's scroll view with milestone rows and separators and picks the row to bring
 * into view. Initialize() rebuilds everything and remembers the target; the scroll is done there
 * and again whenever the tab is enabled.
 */
#include "monthlypass/MonthlyPassMilestonesUI.h"

#include "engine/GameObject.h"
#include "engine/ui/DefaultControls.h"
#include "foundation/ScrollRectExtensions.h"

namespace MonthlyPass::View {

using engine::Color;
using engine::DefaultControls;
using engine::GameObject;
using engine::RectTransform;

MonthlyPassMilestonesUI* MonthlyPassMilestonesUI::Create(GameObject& parent, engine::Vector2 size) {
    GameObject* scroll = DefaultControls::CreateScrollView(&parent, "PassTab", size);
    auto* tab = scroll->AddComponent<MonthlyPassMilestonesUI>();
    tab->scrollRect = scroll->GetComponent<engine::ScrollRect>()->handle<engine::ScrollRect>();
    if (GameObject* content = scroll->FindChild("Viewport/Content"))
        tab->milestonesHolder = content->GetComponent<RectTransform>()->handle<RectTransform>();
    return tab;
}

void MonthlyPassMilestonesUI::Initialize(ViewData data) {
    RectTransform* holder = milestonesHolder.get();
    if (!holder) return;
    GameObject& content = holder->gameObject();
    // Walks a copy of the child list, because destroying a child may change the original.
    for (const auto& child : std::vector(content.children())) GameObject::Destroy(child.get());
    _rows.clear();
    _scrollTarget = {};
    for (size_t i = 0; i < data.Milestones.size(); ++i) {
        MonthlyPassMilestoneView::ViewData& rowData = data.Milestones[i];
        MonthlyPassMilestoneView* row = MonthlyPassMilestoneView::Create(content, rowData.MilestoneNumber);
        // Read before the row's data is moved away, as the separator below still needs it.
        const int32_t number = rowData.MilestoneNumber;
        row->Initialize(std::move(rowData));
        row->UpdateUI();
        _rows.push_back(row->handle<MonthlyPassMilestoneView>());
        // No separator follows the last row, so a fully unlocked track shows no barrier.
        if (i + 1 == data.Milestones.size()) break;
        const bool barrier = number == data.LastUnlockedMilestoneNumber;
        GameObject* separator = DefaultControls::CreateImage(
            &content, barrier ? "BarrierSeparator" : "LineSeparator", {480, barrier ? 14.f : 4.f},
            barrier ? Color::FromRGBA8(250, 196, 60) : Color{1, 1, 1, 0.3f});
        separator->GetComponent<engine::Graphic>()->SetRaycastTarget(false);
    }

    int firstClaimable = -1, lastClaimed = -1;
    for (size_t i = 0; i < _rows.size(); ++i) {
        MonthlyPassMilestoneView* row = _rows[i].get();
        if (firstClaimable < 0 && row->IsClaimable()) firstClaimable = static_cast<int>(i);
        if (row->IsClaimed()) lastClaimed = static_cast<int>(i);
    }
    // During the onboarding no target is set, so enabling the tab does not scroll away from the
    // first row, where the tutorial points.
    if (data.OnboardingFlowInProgress) return;
    // The first claimable row wins, otherwise the last claimed one. Index 0 sets no target, as it
    // is already at the top: if rows 0 and 4 are claimable, nothing scrolls.
    if (firstClaimable > 0) {
        _scrollTarget = _rows[static_cast<size_t>(firstClaimable)];
    } else if (firstClaimable < 0 && lastClaimed > 0) {
        _scrollTarget = _rows[static_cast<size_t>(lastClaimed)];
    }
    ScrollToTarget();
}

void MonthlyPassMilestonesUI::OnEnable() { ScrollToTarget(); }

// Does nothing without a target or once the target row has been destroyed.
void MonthlyPassMilestonesUI::ScrollToTarget() {
    MonthlyPassMilestoneView* target = _scrollTarget.get();
    engine::ScrollRect* scroll = scrollRect.get();
    if (!target || !scroll) return;
    if (auto* rect = target->gameObject().GetComponent<RectTransform>()) ScrollRectExtensions::ScrollTo(*scroll, *rect);
}

}  // namespace MonthlyPass::View
