#pragma once

#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "monthlypass/MonthlyPassMilestoneView.h"

namespace MonthlyPass::View {

// The pass tab: the milestone rows in a scrolling track, a line between two rows and the
// barrier after the last reached milestone.
class MonthlyPassMilestonesUI : public engine::Component {
public:
    struct ViewData {
        std::vector<MonthlyPassMilestoneView::ViewData> Milestones;
        int32_t LastUnlockedMilestoneNumber = 0;
        bool OnboardingFlowInProgress = false;
    };

    engine::Handle<engine::ScrollRect> scrollRect;
    engine::Handle<engine::RectTransform> milestonesHolder;

    static MonthlyPassMilestonesUI* Create(engine::GameObject& parent, engine::Vector2 size);

    void Initialize(ViewData data);
    const std::vector<engine::Handle<MonthlyPassMilestoneView>>& Rows() const { return _rows; }
    // The row the tab scrolls to when it shows; none when it stays at the top.
    MonthlyPassMilestoneView* ScrollTarget() const { return _scrollTarget.get(); }

    void OnEnable() override;

private:
    void ScrollToTarget();

    std::vector<engine::Handle<MonthlyPassMilestoneView>> _rows;
    engine::Handle<MonthlyPassMilestoneView> _scrollTarget;
};

}  // namespace MonthlyPass::View
